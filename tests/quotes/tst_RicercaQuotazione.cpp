// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttesaQuotazioni.h"
#include "FormatoProva.h"
#include "Numeri.h"
#include "ServerProva.h"
#include "TestiQuotazione.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QtTest>

Q_DECLARE_METATYPE(EsitoRicerca::Tipo)
Q_DECLARE_METATYPE(OrigineRicerca)

namespace {

const QByteArray Quotazione =
    "ENI.MI;12,5;6/14/2024;5:35pm;+0,12;12,2;12,4;12,1;1234567;12,34;12,35;12,225\r\n";

QByteArray RigaPer(const QByteArray& codice) {
    return "GET /d/quotes.csv?s=" + codice + "&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1";
}

QByteArray Risposta(int stato, const QByteArray& corpo) {
    return ServerProva::Testa(stato, corpo.size()) + corpo;
}

// A lookup of the twelve-field format at that address.
EsitoRicerca Cerca(const QString& testo, const QString& indirizzo,
                   int scadenzaMs = ScadenzaRicercaMs) {
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = testo;
    richiesta.Fonte.Indirizzo = indirizzo;
    richiesta.ScadenzaMs = scadenzaMs;
    return RicercaQuotazione(richiesta);
}

} // namespace

class TestRicercaQuotazione : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void CodiceDelTesto_data();
    void CodiceDelTesto();
    void TestoVuoto();
    void CodiceInviato_data();
    void CodiceInviato();
    void Esito_data();
    void Esito();
    void ScadenzaDellaRicerca();
    void OgniRicercaUnaRichiesta();
    void Messaggio_data();
    void Messaggio();
};

void TestRicercaQuotazione::initTestCase() {
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestRicercaQuotazione::CodiceDelTesto_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("codice");

    QTest::newRow("codice e descrizione") << "XYZ;Descrizione"
                                          << "XYZ";
    QTest::newRow("piu punti e virgola") << "A;B;C"
                                         << "A";
    QTest::newRow("inizia con punto e virgola") << ";x"
                                                << "";
    QTest::newRow("blank prima del punto e virgola") << "ABC ;x"
                                                     << "ABC ";
    QTest::newRow("senza punto e virgola") << "ABC"
                                           << "ABC";
    QTest::newRow("blank e minuscole conservati") << " eni mi "
                                                  << " eni mi ";
    QTest::newRow("vuoto") << ""
                           << "";
}

void TestRicercaQuotazione::CodiceDelTesto() {
    QFETCH(QString, testo);
    QFETCH(QString, codice);
    QCOMPARE(CodiceTitolo(testo), codice);
}

void TestRicercaQuotazione::TestoVuoto() {
    ServerProva server;
    server.RispondiCorpo(Quotazione);
    const EsitoRicerca esito = Cerca(QString(), server.Indirizzo());
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Nessuna);
    QCOMPARE(esito.UltimoPrezzo, 0.0);
    QCOMPARE(server.Connessioni(), 0);
}

void TestRicercaQuotazione::CodiceInviato_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("codiceInviato");

    QTest::newRow("codice e descrizione") << "ENI.MI;Eni S.p.A." << QByteArray("ENI.MI");
    QTest::newRow("piu punti e virgola") << "A;B;C" << QByteArray("A");
    QTest::newRow("codice vuoto") << ";x" << QByteArray("");
    QTest::newRow("blank in coda al codice") << "ABC ;x" << QByteArray("ABC%20");
    QTest::newRow("testo intero") << "abc" << QByteArray("abc");
    QTest::newRow("solo un blank") << " " << QByteArray("%20");
}

void TestRicercaQuotazione::CodiceInviato() {
    QFETCH(QString, testo);
    QFETCH(QByteArray, codiceInviato);

    FissaFormato(QStringLiteral(","));
    ServerProva server;
    server.RispondiCorpo(Quotazione);
    QCOMPARE(Cerca(testo, server.Indirizzo()).Esito, EsitoRicerca::Tipo::Riuscita);
    QCOMPARE(server.RigheRichiesta(), QList<QByteArray>{RigaPer(codiceInviato)});
}

void TestRicercaQuotazione::Esito_data() {
    QTest::addColumn<QString>("decimale");
    QTest::addColumn<QByteArray>("risposta");
    QTest::addColumn<EsitoRicerca::Tipo>("tipo");
    QTest::addColumn<double>("ultimoPrezzo");

    const QByteArray migliaia = "X;1.234,5;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A";
    for (const char* decimale : {",", "."}) {
        const QByteArray formato = QByteArray(" in formato ") + decimale;
        QTest::newRow(("quotazione" + formato).constData())
            << decimale << Risposta(200, Quotazione) << EsitoRicerca::Tipo::Riuscita << 12.5;
        QTest::newRow(("pagina di errore" + formato).constData())
            << decimale << Risposta(500, "Errore!\r\n") << EsitoRicerca::Tipo::Fallita << 0.0;
        // The client has already set LastPrice when field 5 turns out missing:
        // a failed lookup reports no price all the same.
        QTest::newRow(("due campi" + formato).constData())
            << decimale << Risposta(200, "ENI.MI;13") << EsitoRicerca::Tipo::Fallita << 0.0;
        QTest::newRow(("nessuna risposta" + formato).constData())
            << decimale << QByteArray() << EsitoRicerca::Tipo::Fallita << 0.0;
    }
    QTest::newRow("1.234,5 col punto di gruppo")
        << "," << Risposta(200, migliaia) << EsitoRicerca::Tipo::Riuscita << 1234.5;
    QTest::newRow("1.234,5 col punto decimale")
        << "." << Risposta(200, migliaia) << EsitoRicerca::Tipo::Fallita << 0.0;
}

void TestRicercaQuotazione::Esito() {
    QFETCH(QString, decimale);
    QFETCH(QByteArray, risposta);
    QFETCH(EsitoRicerca::Tipo, tipo);
    QFETCH(double, ultimoPrezzo);

    if (decimale == ",") {
        FissaFormato(QStringLiteral(","));
    } else {
        FissaFormato(QStringLiteral("."));
    }
    ServerProva server;
    server.Rispondi(risposta);
    const EsitoRicerca esito = Cerca("ENI.MI;Eni", server.Indirizzo(), 5000);
    QCOMPARE(esito.Esito, tipo);
    QCOMPARE(esito.UltimoPrezzo, ultimoPrezzo);
}

void TestRicercaQuotazione::ScadenzaDellaRicerca() {
    ServerProva server;
    server.Taci();
    QElapsedTimer orologio;
    orologio.start();
    QCOMPARE(Cerca("ENI.MI", server.Indirizzo(), 1000).Esito, EsitoRicerca::Tipo::Fallita);
    QVERIFY2(orologio.elapsed() < 1000 + 2000, qPrintable(QString::number(orologio.elapsed())));
    QCOMPARE(server.RigheRichiesta().size(), 1);
}

void TestRicercaQuotazione::OgniRicercaUnaRichiesta() {
    FissaFormato(QStringLiteral(","));
    ServerProva server;
    server.RispondiCorpo(Quotazione);
    QCOMPARE(Cerca("ENI.MI", server.Indirizzo()).UltimoPrezzo, 12.5);

    // Nothing of the first lookup survives into the second.
    server.RispondiCorpo("ENI.MI;N/A;;;;;;;;;;");
    const EsitoRicerca seconda = Cerca("ENI.MI", server.Indirizzo());
    QCOMPARE(seconda.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(seconda.UltimoPrezzo, 0.0);
    QCOMPARE(server.RigheRichiesta(), (QList<QByteArray>{RigaPer("ENI.MI"), RigaPer("ENI.MI")}));
}

void TestRicercaQuotazione::Messaggio_data() {
    QTest::addColumn<OrigineRicerca>("origine");
    QTest::addColumn<QString>("testo");

    QTest::newRow("scelta dall'elenco")
        << OrigineRicerca::Elenco
        << "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet\r\n"
           "Verificare la connessione ad Internet e il codice titolo";
    QTest::newRow("clic sull'immagine")
        << OrigineRicerca::Immagine
        << "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet\r\n"
           "Verificare correttezza codice inserito";
}

void TestRicercaQuotazione::Messaggio() {
    QFETCH(OrigineRicerca, origine);
    QFETCH(QString, testo);
    QCOMPARE(MessaggioErroreQuotazione(origine), testo);
}

QTEST_GUILESS_MAIN(TestRicercaQuotazione)
#include "tst_RicercaQuotazione.moc"
