// SPDX-License-Identifier: GPL-3.0-or-later
// The quote client plugin as the program finds it: in the first of its
// folders that holds it, with the user's number format handed across; no
// plugin, or a file that is no plugin, fails the lookup like any other
// failure; a key that cannot be used fails before anything is asked.

#include "FormatoProva.h"
#include "ModuloQuotazioni.h"
#include "Numeri.h"
#include "ServerProva.h"

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString CartellaModulo = QStringLiteral(QUOTALIX_CARTELLA_MODULO_PROVA);

// The answer of one lookup, which comes through the signal, never from
// within Avvia.
EsitoRicerca Cerca(ModuloQuotazioni& modulo, const QString& testo, const FonteQuotazioni& fonte) {
    QObject genitore;
    RicercaInCorso* ricerca = modulo.Avvia(testo, fonte, FormatoFissato(), &genitore);
    QSignalSpy risposte(ricerca, &RicercaInCorso::Conclusa);
    [&] { QVERIFY2(risposte.isEmpty(), "answered before the caller could connect"); }();
    if (!risposte.wait(10000)) {
        qWarning("no answer");
        return {};
    }
    return risposte.first().first().value<EsitoRicerca>();
}

// "1.234,5" reads 1234.5 only where "," is the decimal mark and "." groups.
const QByteArray Quotazione = "ENI.MI;1.234,5;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A";

} // namespace

class TestModuloQuotazioni : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void PrimaCartellaCheLoTiene();
    void NessunModulo_data();
    void NessunModulo();
    void ChiaveInutilizzabile();
    void TestoVuoto();
    void Annullata_data();
    void Annullata();
};

void TestModuloQuotazioni::initTestCase() {
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(QFile::exists(QDir(CartellaModulo).filePath(ModuloQuotazioni::NomeFile)));
}

void TestModuloQuotazioni::PrimaCartellaCheLoTiene() {
    QTemporaryDir vuota;
    QVERIFY(vuota.isValid());
    FissaFormato(QStringLiteral(","));
    ServerProva server;
    server.RispondiCorpo(Quotazione);
    FonteQuotazioni fonte;
    fonte.Indirizzo = server.Indirizzo();

    ModuloQuotazioni modulo({vuota.path(), CartellaModulo});
    const EsitoRicerca esito = Cerca(modulo, QStringLiteral("ENI.MI;Eni"), fonte);
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Riuscita);
    QCOMPARE(esito.UltimoPrezzo, 1234.5);
    QCOMPARE(server.RigheRichiesta().size(), 1);

    // The format of each lookup, not of the first.
    FissaFormato(QStringLiteral("."));
    QCOMPARE(Cerca(modulo, QStringLiteral("ENI.MI"), fonte).Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(server.RigheRichiesta().size(), 2);
}

void TestModuloQuotazioni::NessunModulo_data() {
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("fileEstraneo");
    QTest::addColumn<QString>("motivo");

    const QString mancante = QStringLiteral("Il modulo delle quotazioni libquotalix_quotazioni.so "
                                            "non si trova accanto al programma o non si può "
                                            "caricare");
    QTest::newRow("json, nessun file") << true << false << mancante;
    QTest::newRow("json, un file che non è il modulo") << true << true << mancante;
    QTest::newRow("csv, nessun file") << false << false << mancante;
}

void TestModuloQuotazioni::NessunModulo() {
    QFETCH(bool, json);
    QFETCH(bool, fileEstraneo);
    QFETCH(QString, motivo);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    if (fileEstraneo) {
        QFile falso(cartella.filePath(ModuloQuotazioni::NomeFile));
        QVERIFY(falso.open(QIODevice::WriteOnly));
        falso.write("\x7f"
                    "ELF, or so it says");
    }
    ServerProva server;
    server.RispondiCorpo(Quotazione);
    FonteQuotazioni fonte;
    fonte.Indirizzo = server.Indirizzo();
    if (json) {
        fonte = DescriviFonte({"json", server.Indirizzo() + "/{codice}", "/c", "", ""});
    }
    ModuloQuotazioni modulo({cartella.path()});
    for (int volta = 0; volta < 2; ++volta) {
        const EsitoRicerca esito = Cerca(modulo, QStringLiteral("ENI.MI"), fonte);
        QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
        QCOMPARE(esito.Motivo, motivo);
    }
    QCOMPARE(server.Connessioni(), 0);
}

void TestModuloQuotazioni::ChiaveInutilizzabile() {
    ServerProva server;
    server.RispondiCorpo(Quotazione);
    const FonteQuotazioni fonte = DescriviFonte({"json", server.Indirizzo() + "/q", "/c", "", ""});
    ModuloQuotazioni modulo({CartellaModulo});
    const EsitoRicerca esito = Cerca(modulo, QStringLiteral("ENI.MI"), fonte);
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.Motivo, QStringLiteral("Impostazione non utilizzabile: [QUOTAZIONI] indirizzo: "
                                          "manca {codice}, il posto del codice del titolo"));
    QCOMPARE(server.Connessioni(), 0);
}

void TestModuloQuotazioni::TestoVuoto() {
    ServerProva server;
    FonteQuotazioni fonte;
    fonte.Indirizzo = server.Indirizzo();
    ModuloQuotazioni modulo({CartellaModulo});
    const EsitoRicerca esito = Cerca(modulo, QString(), fonte);
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Nessuna);
    QCOMPARE(server.Connessioni(), 0);
}

// A cancelled lookup answers nothing, neither the service's answer that
// comes later nor a failure found before anything was asked.
void TestModuloQuotazioni::Annullata_data() {
    QTest::addColumn<bool>("chiaveRotta");
    QTest::addRow("risposta del servizio") << false;
    QTest::addRow("chiave inutilizzabile") << true;
}

void TestModuloQuotazioni::Annullata() {
    QFETCH(bool, chiaveRotta);
    FissaFormato(QStringLiteral(","));
    ServerProva server;
    server.RispondiDopo(ServerProva::Testa(200, Quotazione.size()) + Quotazione, 100);
    FonteQuotazioni fonte;
    fonte.Indirizzo = server.Indirizzo();
    if (chiaveRotta) {
        fonte.Problema = QStringLiteral("[QUOTAZIONI] chiave: vuota");
    }
    ModuloQuotazioni modulo({CartellaModulo});
    QObject genitore;
    RicercaInCorso* ricerca =
        modulo.Avvia(QStringLiteral("ENI.MI"), fonte, FormatoFissato(), &genitore);
    QSignalSpy risposte(ricerca, &RicercaInCorso::Conclusa);
    ricerca->Annulla();
    QTest::qWait(400);
    QVERIFY(risposte.isEmpty());
    // The same lookup not cancelled does answer within that time.
    const EsitoRicerca esito = Cerca(modulo, QStringLiteral("ENI.MI"), fonte);
    QCOMPARE(esito.Esito, chiaveRotta ? EsitoRicerca::Tipo::Fallita : EsitoRicerca::Tipo::Riuscita);
}

QTEST_GUILESS_MAIN(TestModuloQuotazioni)
#include "tst_ModuloQuotazioni.moc"
