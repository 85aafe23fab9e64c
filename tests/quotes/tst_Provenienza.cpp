// SPDX-License-Identifier: GPL-3.0-or-later
// Where a price comes from: the time of the quote and its currency, read
// where the settings point in each service's answer (or a currency the
// settings fix), and what follows from them: a price in another currency
// than the trade's is not taken, an old one is taken and marked. Against a
// real server on 127.0.0.1; the times are made from the clock at the test.

#include "AttesaQuotazioni.h"
#include "FonteQuotazioni.h"
#include "FormatoProva.h"
#include "Numeri.h"
#include "ServerProva.h"

#include <QNetworkProxy>
#include <QtTest>

namespace {

QByteArray Risposta(const QByteArray& corpo) {
    return ServerProva::Testa(200, corpo.size()) + corpo;
}

QByteArray Numero(qint64 n) {
    return QByteArray::number(n);
}

} // namespace

Q_DECLARE_METATYPE(ChiaviFonte)

class TestProvenienza : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void Provenienza_data();
    void Provenienza();
    void OraDellaRisposta_data();
    void OraDellaRisposta();
};

void TestProvenienza::initTestCase() {
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    FissaFormato(QStringLiteral(","));
}

void TestProvenienza::Provenienza_data() {
    QTest::addColumn<ChiaviFonte>("chiavi"); // the address after the server's
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QDateTime>("ora"); // invalid: none read
    QTest::addColumn<bool>("soloData");
    QTest::addColumn<QString>("valuta");
    QTest::addColumn<bool>("vecchia");
    QTest::addColumn<QString>("motivo"); // not empty: the lookup fails with it

    const QDateTime adesso = QDateTime::currentDateTimeUtc();
    const qint64 unOraFa = adesso.addSecs(-3600).toSecsSinceEpoch();
    const qint64 seiGiorniFa = adesso.addDays(-6).toSecsSinceEpoch();
    const auto utc = [](qint64 secondi) { return QDateTime::fromSecsSinceEpoch(secondi, Qt::UTC); };
    const QString grafico = "/v8/finance/chart/{codice}?range=1d&interval=1d";
    const QString prezzoGrafico = "/chart/result/0/meta/regularMarketPrice";
    const QString oraGrafico = "/chart/result/0/meta/regularMarketTime";
    const QString valutaGrafico = "/chart/result/0/meta/currency";
    const auto chart = [](const QByteArray& valuta, double prezzo, qint64 ora) {
        return R"({"chart":{"result":[{"meta":{"currency":")" + valuta +
               R"(","symbol":"X","regularMarketPrice":)" + QByteArray::number(prezzo) +
               R"(,"regularMarketTime":)" + QByteArray::number(ora) + "}}],\"error\":null}}";
    };
    const auto fonteGrafico = [&](const QString& operazione) {
        return ChiaviFonte{"json", grafico,    prezzoGrafico, "",
                           "",     oraGrafico, valutaGrafico, operazione};
    };

    QTest::newRow("grafico in EUR, un'ora fa")
        << fonteGrafico("") << chart("EUR", 14.5, unOraFa) << utc(unOraFa) << false << "EUR"
        << false << QString();
    QTest::newRow("grafico in pence, operazione in EUR")
        << fonteGrafico("") << chart("GBp", 72.5, unOraFa) << QDateTime() << false << "" << false
        << QStringLiteral("Il prezzo 72,5 è in GBp (pence di sterlina), non in EUR: non è stato "
                          "scritto");
    QTest::newRow("pence non sono sterline")
        << fonteGrafico("GBP") << chart("GBp", 72.5, unOraFa) << QDateTime() << false << "" << false
        << QStringLiteral("Il prezzo 72,5 è in GBp (pence di sterlina), non in GBP: non è stato "
                          "scritto");
    QTest::newRow("GBX e GBp sono pence entrambi")
        << fonteGrafico("GBp") << chart("GBX", 72.5, unOraFa) << utc(unOraFa) << false << "GBX"
        << false << QString();
    QTest::newRow("valuta in minuscolo") << fonteGrafico("") << chart("eur", 14.5, unOraFa)
                                         << utc(unOraFa) << false << "eur" << false << QString();
    // With a pointer for the currency, an answer that does not say it in
    // three letters is not taken: the price could be in any unit.
    const QString senzaValuta =
        QStringLiteral("Il prezzo %1 non è stato scritto: la risposta non dice in che valuta è "
                       "(in /chart/result/0/meta/currency non c'è un codice di valuta)");
    const auto chartValuta = [](const QByteArray& valuta) {
        return R"({"chart":{"result":[{"meta":{)" + valuta +
               R"("regularMarketPrice":14.5}}],"error":null}})";
    };
    QTest::newRow("grafico senza valuta") << fonteGrafico("") << chartValuta("") << QDateTime()
                                          << false << "" << false << senzaValuta.arg("14,5");
    QTest::newRow("grafico con la valuta 840")
        << fonteGrafico("") << chartValuta(R"("currency":840,)") << QDateTime() << false << ""
        << false << senzaValuta.arg("14,5");
    QTest::newRow("grafico con la valuta null")
        << fonteGrafico("") << chartValuta(R"("currency":null,)") << QDateTime() << false << ""
        << false << senzaValuta.arg("14,5");
    QTest::newRow("grafico con la valuta «Euro»")
        << fonteGrafico("") << chartValuta(R"("currency":"Euro",)") << QDateTime() << false << ""
        << false << senzaValuta.arg("14,5");
    QTest::newRow("grafico con la valuta vuota")
        << fonteGrafico("") << chartValuta(R"("currency":" ",)") << QDateTime() << false << ""
        << false << senzaValuta.arg("14,5");
    QTest::newRow("dollari, operazione in dollari")
        << fonteGrafico("usd") << chart("USD", 190.25, unOraFa) << utc(unOraFa) << false << "USD"
        << false << QString();

    // EODHD: Unix seconds, no currency in the answer; the settings fix it.
    const ChiaviFonte eodhd{
        "json", "/api/real-time/{codice}?api_token=K&fmt=json", "/close", "", "", "/timestamp",
        "EUR"};
    const auto risposta = [](const QByteArray& ora) {
        return R"({"code":"ENI.MI","timestamp":)" + ora + R"(,"gmtoffset":0,"close":14.562})";
    };
    QTest::newRow("EODHD, sei giorni fa: presa e vecchia")
        << eodhd << risposta(Numero(seiGiorniFa)) << utc(seiGiorniFa) << false << "EUR" << true
        << QString();
    ChiaviFonte settimana = eodhd;
    settimana.EtaMassima = QStringLiteral("7");
    QTest::newRow("EODHD, sei giorni fa con sette ammessi")
        << settimana << risposta(Numero(seiGiorniFa)) << utc(seiGiorniFa) << false << "EUR" << false
        << QString();
    ChiaviFonte mezzaGiornata = eodhd;
    mezzaGiornata.EtaMassima = QStringLiteral("0,5");
    QTest::newRow("EODHD, un'ora fa con mezza giornata ammessa")
        << mezzaGiornata << risposta(Numero(unOraFa)) << utc(unOraFa) << false << "EUR" << false
        << QString();
    QTest::newRow("EODHD, ora NA: nessuna ora")
        << eodhd << risposta(R"("NA")") << QDateTime() << false << "EUR" << false << QString();
    QTest::newRow("EODHD, secondi in una stringa")
        << eodhd << risposta('"' + Numero(unOraFa) + '"') << utc(unOraFa) << false << "EUR" << false
        << QString();

    // Alpha Vantage: the latest trading day, a date alone.
    const QDate ieri = QDate::currentDate().addDays(-1);
    const ChiaviFonte alpha{"json",
                            "/query?function=GLOBAL_QUOTE&symbol={codice}&apikey=K",
                            "/Global Quote/05. price",
                            "",
                            "",
                            "/Global Quote/07. latest trading day"};
    QTest::newRow("Alpha Vantage, data sola")
        << alpha
        << QByteArray(R"({"Global Quote":{"05. price":"14.5620","07. latest trading day":")" +
                      ieri.toString(Qt::ISODate).toLatin1() + R"("}})")
        << ieri.startOfDay() << true << "" << false << QString();

    // ISO 8601 with an offset, and with a blank in place of the "T".
    const QDateTime locale = QDateTime::fromSecsSinceEpoch(unOraFa, QTimeZone(3600));
    const ChiaviFonte iso{"json", "/q/{codice}", "/p", "", "", "/t", "/v"};
    QTest::newRow("ISO 8601 con lo scarto")
        << iso
        << QByteArray(R"({"p":1.5,"t":")" + locale.toString(Qt::ISODate).toLatin1() +
                      R"(","v":"EUR"})")
        << utc(unOraFa) << false << "EUR" << false << QString();
    QTest::newRow("ISO 8601 con il blank, UTC")
        << iso
        << QByteArray(R"({"p":1.5,"t":")" +
                      utc(unOraFa).toString(QStringLiteral("yyyy-MM-dd HH:mm:ssZ")).toLatin1() +
                      R"(","v":"EUR"})")
        << utc(unOraFa) << false << "EUR" << false << QString();
    QTest::newRow("ora illeggibile: nessuna ora")
        << iso << QByteArray(R"({"p":1.5,"t":"ieri","v":"EUR"})") << QDateTime() << false << "EUR"
        << false << QString();

    // The twelve-field format names no currency; the settings may.
    QTest::newRow("csv in dollari fissi")
        << ChiaviFonte{"csv", "", "", "", "", "", "USD"}
        << QByteArray("AAPL;190,25;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A") << QDateTime() << false << ""
        << false << QStringLiteral("Il prezzo 190,25 è in USD, non in EUR: non è stato scritto");
    QTest::newRow("csv senza valuta") << ChiaviFonte{"csv", "", "", "", ""}
                                      << QByteArray("AAPL;190,25;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A")
                                      << QDateTime() << false << "" << false << QString();
}

void TestProvenienza::Provenienza() {
    QFETCH(ChiaviFonte, chiavi);
    QFETCH(QByteArray, corpo);
    QFETCH(QDateTime, ora);
    QFETCH(bool, soloData);
    QFETCH(QString, valuta);
    QFETCH(bool, vecchia);
    QFETCH(QString, motivo);

    ServerProva server;
    server.Rispondi(Risposta(corpo));
    chiavi.Indirizzo = server.Indirizzo() + chiavi.Indirizzo;
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = QStringLiteral("ENI.MI;Eni");
    richiesta.Fonte = DescriviFonte(chiavi);
    richiesta.ScadenzaMs = 5000;
    QVERIFY2(richiesta.Fonte.Problema.isEmpty(), qPrintable(richiesta.Fonte.Problema));
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    QCOMPARE(esito.Motivo, motivo);
    if (!motivo.isEmpty()) {
        QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
        QCOMPARE(esito.UltimoPrezzo, 0.0);
        return;
    }
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Riuscita);
    // Not the http default port: it is part of the name.
    QCOMPARE(esito.Servizio, QStringLiteral("127.0.0.1:%1").arg(server.Porta()));
    QCOMPARE(esito.Ora.isValid(), ora.isValid());
    if (ora.isValid()) {
        QCOMPARE(esito.Ora.toSecsSinceEpoch(), ora.toSecsSinceEpoch());
    }
    QCOMPARE(esito.SoloData, soloData);
    QCOMPARE(esito.Valuta, valuta);
    QCOMPARE(esito.Vecchia, vecchia);
}

void TestProvenienza::OraDellaRisposta_data() {
    QTest::addColumn<QByteArray>("ora");  // the JSON value of /t
    QTest::addColumn<QDateTime>("letta"); // invalid: none
    QTest::addColumn<bool>("futura");
    QTest::addColumn<QString>("illeggibile");

    const qint64 adesso = QDateTime::currentSecsSinceEpoch();
    const auto utc = [](qint64 secondi) { return QDateTime::fromSecsSinceEpoch(secondi, Qt::UTC); };
    const auto numero = [](qint64 n) { return QByteArray::number(n); };
    QTest::newRow("trenta giorni nel futuro")
        << numero(adesso + 30 * 86400) << utc(adesso + 30 * 86400) << true << QString();
    QTest::newRow("un'ora nel futuro")
        << numero(adesso + 3600) << utc(adesso + 3600) << true << QString();
    // Two clocks that disagree by a minute or two: no warning.
    QTest::newRow("due minuti nel futuro")
        << numero(adesso + 120) << utc(adesso + 120) << false << QString();
    QTest::newRow("nel 2099") << QByteArray(R"("2099-01-01T12:00:00Z")")
                              << QDateTime(QDate(2099, 1, 1), QTime(12, 0), Qt::UTC) << true
                              << QString();
    // A field present but unreadable is named, never taken for no time.
    QTest::newRow("millisecondi") << QByteArray("1766400000000") << QDateTime() << false
                                  << QStringLiteral("1766400000000");
    QTest::newRow("mese 13 e ora 99") << QByteArray(R"("2026-13-45T99:00:00")") << QDateTime()
                                      << false << QStringLiteral("2026-13-45T99:00:00");
    QTest::newRow("ieri") << QByteArray(R"("ieri")") << QDateTime() << false
                          << QStringLiteral("ieri");
    QTest::newRow("zero") << QByteArray("0") << QDateTime() << false << QStringLiteral("0");
    QTest::newRow("un vero") << QByteArray("true") << QDateTime() << false
                             << QStringLiteral("true");
    QTest::newRow("un oggetto") << QByteArray(R"({"s":1})") << QDateTime() << false
                                << QStringLiteral(R"({"s":1})");
    QTest::newRow("controlli tolti, testo accorciato")
        << QByteArray(R"("\u202Eieri\u200B e\r\nl'altro ieri e l'altro ancora, molto tempo fa")")
        << QDateTime() << false << QStringLiteral("ieri e l'altro ieri e l'altro ancora, m…");
    // What services write for no time.
    QTest::newRow("null") << QByteArray("null") << QDateTime() << false << QString();
    QTest::newRow("NA") << QByteArray(R"("NA")") << QDateTime() << false << QString();
    QTest::newRow("stringa vuota") << QByteArray(R"("")") << QDateTime() << false << QString();
}

// The time at /t: read, ahead of the clock, or there and unreadable.
void TestProvenienza::OraDellaRisposta() {
    QFETCH(QByteArray, ora);
    QFETCH(QDateTime, letta);
    QFETCH(bool, futura);
    QFETCH(QString, illeggibile);

    ServerProva server;
    server.Rispondi(Risposta(R"({"p":1.5,"v":"EUR","t":)" + ora + "}"));
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = QStringLiteral("ENI.MI");
    richiesta.Fonte = DescriviFonte(
        ChiaviFonte{"json", server.Indirizzo() + "/q/{codice}", "/p", "", "", "/t", "/v"});
    richiesta.ScadenzaMs = 5000;
    QVERIFY2(richiesta.Fonte.Problema.isEmpty(), qPrintable(richiesta.Fonte.Problema));
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    QCOMPARE(esito.Motivo, QString());
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Riuscita);
    QCOMPARE(esito.Ora.isValid(), letta.isValid());
    if (letta.isValid()) {
        QCOMPARE(esito.Ora.toSecsSinceEpoch(), letta.toSecsSinceEpoch());
    }
    QCOMPARE(esito.Futura, futura);
    QCOMPARE(esito.Vecchia, false);
    QCOMPARE(esito.OraIlleggibile, illeggibile);
}

QTEST_GUILESS_MAIN(TestProvenienza)
#include "tst_Provenienza.moc"
