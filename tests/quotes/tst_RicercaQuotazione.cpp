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
Q_DECLARE_METATYPE(CausaErrore)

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
    void MotiviDelFormatoCsv_data();
    void MotiviDelFormatoCsv();
    void MessaggioSecondoLaCausa_data();
    void MessaggioSecondoLaCausa();
    void TestiDellaProvenienza_data();
    void TestiDellaProvenienza();
    void PrezzoImprobabile_data();
    void PrezzoImprobabile();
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
                                                     << "ABC";
    QTest::newRow("senza punto e virgola") << "ABC"
                                           << "ABC";
    QTest::newRow("blank attorno tolti, minuscole e blank dentro conservati") << " eni mi "
                                                                              << "eni mi";
    QTest::newRow("tabulazione e a capo attorno") << "\tENI.MI\r\n;Eni"
                                                  << "ENI.MI";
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
    // A service would take " ABC" for another code.
    QTest::newRow("blank in coda al codice") << "ABC ;x" << QByteArray("ABC");
    QTest::newRow("blank attorno al codice") << "  ENI.MI  ;Eni" << QByteArray("ENI.MI");
    QTest::newRow("blank dentro il codice") << "ENI MI" << QByteArray("ENI%20MI");
    QTest::newRow("testo intero") << "abc" << QByteArray("abc");
    QTest::newRow("solo un blank") << " " << QByteArray("");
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

void TestRicercaQuotazione::MotiviDelFormatoCsv_data() {
    QTest::addColumn<QByteArray>("risposta");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<CausaErrore>("causa");

    // The status first: twelve good fields under an error status are an
    // error page all the same.
    const QString senzaChiave =
        QStringLiteral(": questo servizio senza chiave rifiuta le richieste dei programmi");
    QTest::newRow("404 con dodici campi")
        << Risposta(404, Quotazione)
        << QStringLiteral("Il servizio ha risposto 404: indirizzo o codice sconosciuto")
        << CausaErrore::Codice;
    QTest::newRow("500 con dodici campi")
        << Risposta(500, Quotazione)
        << QStringLiteral("Il servizio ha risposto 500: errore del servizio") << CausaErrore::Altra;
    QTest::newRow("401") << Risposta(401, Quotazione)
                         << QStringLiteral("Il servizio ha risposto 401: chiave non valida o dati "
                                           "non inclusi nel piano")
                         << CausaErrore::Altra;
    QTest::newRow("429 di un servizio senza chiave")
        << Risposta(429, Quotazione) << QStringLiteral("Il servizio ha risposto 429") + senzaChiave
        << CausaErrore::Altra;
    QTest::newRow("303 senza Location")
        << Risposta(303, Quotazione) << QStringLiteral("Il servizio ha risposto 303")
        << CausaErrore::Altra;
    // A whole answer with a 2xx status that is no quote.
    QTest::newRow("pagina HTML")
        << Risposta(200, "<html><body>Benvenuti</body></html>")
        << QStringLiteral(
               "La risposta del servizio non è una quotazione di dodici campi separati da «;»")
        << CausaErrore::Altra;
    QTest::newRow("undici campi")
        << Risposta(200, "ENI.MI;12,5;;;;N/A;N/A;N/A;N/A;N/A;N/A")
        << QStringLiteral(
               "La risposta del servizio non è una quotazione di dodici campi separati da «;»")
        << CausaErrore::Altra;
    QTest::newRow("prezzo N/A") << Risposta(200, "ENI.MI;N/A;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A")
                                << QStringLiteral("Il servizio non ha un prezzo per questo codice "
                                                  "(N/A)")
                                << CausaErrore::Codice;
    QTest::newRow("apertura che non è un numero")
        << Risposta(200, "ENI.MI;12,5;;;;xx;N/A;N/A;N/A;N/A;N/A;N/A")
        << QStringLiteral("Nella risposta del servizio il campo 6 di 12 non è un numero valido")
        << CausaErrore::Altra;
    QTest::newRow("prezzo 0") << Risposta(200, "ENI.MI;0;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A")
                              << QStringLiteral("L'ultimo prezzo nella risposta del servizio non "
                                                "è sopra 0")
                              << CausaErrore::Altra;
}

// Every failure of the twelve-field format says why, and blames the code
// only when the service says it has nothing for it.
void TestRicercaQuotazione::MotiviDelFormatoCsv() {
    QFETCH(QByteArray, risposta);
    QFETCH(QString, motivo);
    QFETCH(CausaErrore, causa);
    FissaFormato(QStringLiteral(","));
    ServerProva server;
    server.Rispondi(risposta);
    const EsitoRicerca esito = Cerca("ENI.MI;Eni", server.Indirizzo(), 5000);
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.UltimoPrezzo, 0.0);
    QCOMPARE(esito.Motivo, motivo);
    QCOMPARE(esito.Causa, causa);
    QCOMPARE(server.RigheRichiesta().size(), 1);
}

void TestRicercaQuotazione::MessaggioSecondoLaCausa_data() {
    QTest::addColumn<OrigineRicerca>("origine");
    QTest::addColumn<CausaErrore>("causa");
    QTest::addColumn<QString>("testo");

    const QString prima = QStringLiteral(
        "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet");
    const QString motivo = QStringLiteral("Il motivo");
    QTest::newRow("rete, dall'elenco")
        << OrigineRicerca::Elenco << CausaErrore::Rete
        << prima + "\r\nVerificare la connessione ad Internet e il codice titolo\r\n" + motivo;
    QTest::newRow("rete, dall'immagine")
        << OrigineRicerca::Immagine << CausaErrore::Rete
        << prima + "\r\nVerificare correttezza codice inserito\r\n" + motivo;
    QTest::newRow("codice, dall'elenco")
        << OrigineRicerca::Elenco << CausaErrore::Codice
        << motivo + "\r\nVerificare il codice titolo nella lista dei titoli";
    QTest::newRow("codice, dall'immagine") << OrigineRicerca::Immagine << CausaErrore::Codice
                                           << motivo + "\r\nVerificare correttezza codice inserito";
    QTest::newRow("altro, dall'elenco") << OrigineRicerca::Elenco << CausaErrore::Altra << motivo;
    QTest::newRow("altro, dall'immagine")
        << OrigineRicerca::Immagine << CausaErrore::Altra << motivo;
}

// The connection and the code are blamed only when they are the cause;
// any other message opens with its cause.
void TestRicercaQuotazione::MessaggioSecondoLaCausa() {
    QFETCH(OrigineRicerca, origine);
    QFETCH(CausaErrore, causa);
    QFETCH(QString, testo);
    QCOMPARE(MessaggioErroreQuotazione(origine, QStringLiteral("Il motivo"), causa), testo);
}

void TestRicercaQuotazione::TestiDellaProvenienza_data() {
    QTest::addColumn<QDateTime>("ora"); // invalid: none
    QTest::addColumn<bool>("soloData");
    QTest::addColumn<bool>("vecchia");
    QTest::addColumn<bool>("futura");
    QTest::addColumn<QString>("illeggibile");
    QTest::addColumn<QString>("quando");
    QTest::addColumn<QString>("descrizione"); // after "Prezzo da h:8443, EUR, quotazione "
    QTest::addColumn<bool>("avviso");

    // Local times, shown as they are.
    const QDateTime adesso(QDate(2027, 1, 4), QTime(17, 0));
    const auto prima = [&](qint64 secondi) { return adesso.addSecs(-secondi); };
    QTest::newRow("un'ora fa") << prima(3600) << false << false << false << QString()
                               << "EUR, del 04/01/2027 16:00"
                               << "del 04/01/2027 16:00" << false;
    QTest::newRow("vecchia di 13 ore")
        << prima(13 * 3600) << false << true << false << QString()
        << "EUR, del 04/01/2027, di 13 ore fa"
        << "del 04/01/2027 04:00: attenzione, quotazione di 13 ore fa" << true;
    QTest::newRow("vecchia di un'ora")
        << prima(3600 + 59) << false << true << false << QString()
        << "EUR, del 04/01/2027, di 1 ora fa"
        << "del 04/01/2027 15:59: attenzione, quotazione di 1 ora fa" << true;
    QTest::newRow("vecchia di 5 minuti")
        << prima(5 * 60) << false << true << false << QString()
        << "EUR, del 04/01/2027, di 5 minuti fa"
        << "del 04/01/2027 16:55: attenzione, quotazione di 5 minuti fa" << true;
    QTest::newRow("vecchia di un minuto")
        << prima(60) << false << true << false << QString() << "EUR, del 04/01/2027, di 1 minuto fa"
        << "del 04/01/2027 16:59: attenzione, quotazione di 1 minuto fa" << true;
    QTest::newRow("vecchia di 6 giorni")
        << prima(6 * 86400) << false << true << false << QString()
        << "EUR, del 29/12/2026, di 6 giorni fa"
        << "del 29/12/2026 17:00: attenzione, quotazione di 6 giorni fa" << true;
    QTest::newRow("vecchia di un giorno")
        << prima(86400 + 1) << false << true << false << QString()
        << "EUR, del 03/01/2027, di 1 giorno fa"
        << "del 03/01/2027 16:59: attenzione, quotazione di 1 giorno fa" << true;
    // The year in four digits: "01/01/00" could be any century.
    QTest::newRow("nel 2099, nel futuro")
        << QDateTime(QDate(2099, 1, 1), QTime(12, 0)) << false << false << true << QString()
        << "EUR, del 01/01/2099, nel futuro"
        << "del 01/01/2099 12:00: attenzione, quotazione nel futuro" << true;
    QTest::newRow("data sola") << QDateTime(QDate(2026, 12, 31), QTime(0, 0)) << true << false
                               << false << QString() << "EUR, del 31/12/2026"
                               << "del 31/12/2026" << false;
    QTest::newRow("nessuna ora") << QDateTime() << false << false << false << QString()
                                 << "EUR, ora non indicata"
                                 << "ora non indicata" << false;
    QTest::newRow("ora illeggibile") << QDateTime() << false << false << false
                                     << QStringLiteral("1766400000000") << "EUR, ora non leggibile"
                                     << "ora non leggibile: «1766400000000»" << false;
}

// What the window shows of a price's provenance, in a locale whose short
// dates have two-digit years.
void TestRicercaQuotazione::TestiDellaProvenienza() {
    QFETCH(QDateTime, ora);
    QFETCH(bool, soloData);
    QFETCH(bool, vecchia);
    QFETCH(bool, futura);
    QFETCH(QString, illeggibile);
    QFETCH(QString, quando);
    QFETCH(QString, descrizione);
    QFETCH(bool, avviso);

    EsitoRicerca esito;
    esito.Esito = EsitoRicerca::Tipo::Riuscita;
    esito.Servizio = QStringLiteral("h:8443");
    esito.Valuta = QStringLiteral("EUR");
    esito.Ora = ora;
    esito.SoloData = soloData;
    esito.Vecchia = vecchia;
    esito.Futura = futura;
    esito.OraIlleggibile = illeggibile;
    const TestiProvenienza testi =
        ::TestiDellaProvenienza(esito, QLocale(QLocale::Italian, QLocale::Italy),
                                QDateTime(QDate(2027, 1, 4), QTime(17, 0)));
    QCOMPARE(testi.Servizio, QStringLiteral("Da h:8443"));
    QCOMPARE(testi.Quando, quando);
    QCOMPARE(testi.Descrizione, QStringLiteral("Prezzo da h:8443, EUR, quotazione ") + descrizione);
    QCOMPARE(testi.Avviso, avviso);
}

void TestRicercaQuotazione::PrezzoImprobabile_data() {
    QTest::addColumn<double>("prezzo");
    QTest::addColumn<double>("acquisto"); // NaN: none typed
    QTest::addColumn<QString>("domanda"); // empty: written without asking

    const QString sopra = QStringLiteral("Il prezzo scaricato, %1, è più di mille volte il prezzo "
                                         "di acquisto, %2.\r\nScriverlo come prezzo di vendita?");
    const QString sotto = QStringLiteral("Il prezzo scaricato, %1, è meno di un millesimo del "
                                         "prezzo di acquisto, %2.\r\nScriverlo come prezzo di "
                                         "vendita?");
    QTest::newRow("1e300 su 5") << 1e300 << 5.0 << sopra.arg("1E+300", "5");
    QTest::newRow("1e-300 su 5") << 1e-300 << 5.0 << sotto.arg("1E-300", "5");
    QTest::newRow("5001 su 5") << 5001.0 << 5.0 << sopra.arg("5001", "5");
    QTest::newRow("5000 su 5, proprio mille volte") << 5000.0 << 5.0 << QString();
    QTest::newRow("0,005 su 5, proprio un millesimo") << 0.005 << 5.0 << QString();
    QTest::newRow("0,0049 su 5") << 0.0049 << 5.0 << sotto.arg("0,0049", "5");
    QTest::newRow("12,5 su 5") << 12.5 << 5.0 << QString();
    QTest::newRow("senza prezzo di acquisto") << 1e300 << qQNaN() << QString();
    QTest::newRow("prezzo di acquisto 0") << 1e300 << 0.0 << QString();
    QTest::newRow("prezzo di acquisto negativo") << 12.5 << -5.0 << QString();
}

// Both figures named, in the user's format; a price within a thousand
// times either way is written without a question.
void TestRicercaQuotazione::PrezzoImprobabile() {
    QFETCH(double, prezzo);
    QFETCH(double, acquisto);
    QFETCH(QString, domanda);
    const std::optional<double> pagato =
        std::isnan(acquisto) ? std::nullopt : std::optional<double>(acquisto);
    const auto chiesta = DomandaPrezzoImprobabile(prezzo, pagato, FormatoNumeri{",", "."});
    QCOMPARE(chiesta.value_or(QString()), domanda);
}

QTEST_GUILESS_MAIN(TestRicercaQuotazione)
#include "tst_RicercaQuotazione.moc"
