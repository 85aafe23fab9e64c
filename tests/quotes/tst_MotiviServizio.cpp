// SPDX-License-Identifier: GPL-3.0-or-later
// What a failed lookup says, for the answers each service documents: its
// status, and its own words when the body carries them, on one line, with
// the key masked wherever it came from. Recorded bodies in each service's
// shape, served by a real server on 127.0.0.1 and read through the feed the
// settings describe.

#include "AttesaQuotazioni.h"
#include "FonteQuotazioni.h"
#include "FormatoProva.h"
#include "MotiviRisposta.h"
#include "Numeri.h"
#include "QuotazioneJson.h"
#include "ServerProva.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QtTest>

#include <zlib.h>

namespace {

enum class Servizio { Eodhd, AlphaVantage, TwelveData, Finnhub, Grafico };

// Each service as its block of the example settings describes it, at the
// test's server; the key written here is what must never be shown.
constexpr char Chiave[] = "K3Y-s3gr3ta-42";

FonteQuotazioni Fonte(Servizio servizio, const QString& base) {
    const QString chiave = QString::fromLatin1(Chiave);
    switch (servizio) {
    case Servizio::Eodhd:
        return DescriviFonte({"json",
                              base + "/api/real-time/{codice}?api_token=" + chiave + "&fmt=json",
                              "/close", "", ""});
    case Servizio::AlphaVantage:
        return DescriviFonte(
            {"json", base + "/query?function=GLOBAL_QUOTE&symbol={codice}&apikey=" + chiave,
             "/Global Quote/05. price", "", ""});
    case Servizio::TwelveData:
        return DescriviFonte({"json", base + "/price?symbol={codice}", "/price",
                              "Authorization: apikey " + chiave, ""});
    case Servizio::Finnhub:
        return DescriviFonte({"json", base + "/api/v1/quote?symbol={codice}", "/c",
                              "X-Finnhub-Token: " + chiave, ""});
    case Servizio::Grafico:
        return DescriviFonte({"json", base + "/v8/finance/chart/{codice}?range=1d&interval=1d",
                              "/chart/result/0/meta/regularMarketPrice", "", ""});
    }
    return {};
}

QByteArray Risposta(int stato, const QByteArray& corpo) {
    return ServerProva::Testa(stato, corpo.size()) + corpo;
}

// A gzip stream of so many zero bytes: a few hundred KB on the wire.
QByteArray Gzip(qint64 zeri) {
    z_stream flusso{};
    if (deflateInit2(&flusso, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return {};
    }
    QByteArray compresso;
    const QByteArray blocco(1024 * 1024, '\0');
    QByteArray uscita(256 * 1024, '\0');
    for (qint64 dati = 0; dati < zeri;) {
        const qint64 quanti = std::min<qint64>(blocco.size(), zeri - dati);
        dati += quanti;
        flusso.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(blocco.constData()));
        flusso.avail_in = uInt(quanti);
        const int fine = dati == zeri ? Z_FINISH : Z_NO_FLUSH;
        do {
            flusso.next_out = reinterpret_cast<Bytef*>(uscita.data());
            flusso.avail_out = uInt(uscita.size());
            deflate(&flusso, fine);
            compresso.append(uscita.constData(), uscita.size() - flusso.avail_out);
        } while (flusso.avail_out == 0);
    }
    deflateEnd(&flusso);
    return compresso;
}

} // namespace

Q_DECLARE_METATYPE(Servizio)
Q_DECLARE_METATYPE(ChiaviFonte)

class TestMotiviServizio : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void Motivi_data();
    void Motivi();
    void PrezziNonNormali_data();
    void PrezziNonNormali();
    void CorpoCompressoTroppoGrande();
    void NessunServizio_data();
    void NessunServizio();
    void Mascheratura_data();
    void Mascheratura();
};

void TestMotiviServizio::initTestCase() {
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    FissaFormato(QStringLiteral(","));
}

void TestMotiviServizio::Motivi_data() {
    QTest::addColumn<Servizio>("servizio");
    QTest::addColumn<int>("stato");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("motivo");

    const QByteArray chiave(Chiave);
    const QString chiaveNonValida =
        QStringLiteral("chiave non valida o dati non inclusi nel piano");

    // Alpha Vantage: three answers with status 200 and no price, each
    // with its own words; a code it does not know gives an empty quote.
    QTest::newRow("Alpha Vantage, limite del giorno")
        << Servizio::AlphaVantage << 200
        << QByteArray(R"({"Information":"We have detected your API key as )" + chiave +
                      R"( and our standard API rate limit is 25 requests per day."})")
        << QStringLiteral("Il servizio risponde: «We have detected your API key as *** and our "
                          "standard API rate limit is 25 requests per day.»");
    QTest::newRow("Alpha Vantage, frequenza")
        << Servizio::AlphaVantage << 200
        << QByteArray(R"({"Note":"Thank you for using Alpha Vantage! Our standard API call )"
                      R"(frequency is 5 calls per minute."})")
        << QStringLiteral("Il servizio risponde: «Thank you for using Alpha Vantage! Our standard "
                          "API call frequency is 5 calls per minute.»");
    QTest::newRow("Alpha Vantage, chiave non valida")
        << Servizio::AlphaVantage << 200
        << QByteArray(R"({"Error Message":"the parameter apikey is invalid or missing."})")
        << QStringLiteral("Il servizio risponde: «the parameter apikey is invalid or missing.»");
    QTest::newRow("Alpha Vantage, codice sconosciuto")
        << Servizio::AlphaVantage << 200 << QByteArray(R"({"Global Quote":{}})")
        << QStringLiteral("Il servizio non ha dati per questo codice: /Global Quote è vuoto");

    // Twelve Data: 200 with "status":"error", markdown in the words; the
    // whole header value it echoes is masked.
    QTest::newRow("Twelve Data, codice sconosciuto")
        << Servizio::TwelveData << 200
        << QByteArray(R"({"code":404,"message":"**symbol** not found: ENI.MI. Please specify )"
                      R"(it correctly according to API Documentation.","status":"error"})")
        << QStringLiteral("Il servizio risponde: «symbol not found: ENI.MI. Please specify it "
                          "correctly according to API Documentation.»");
    QTest::newRow("Twelve Data, chiave nell'eco")
        << Servizio::TwelveData << 401
        << QByteArray(R"({"code":401,"message":"**apikey** )" + chiave +
                      R"( is incorrect or not specified.","status":"error"})")
        << QStringLiteral("Il servizio ha risposto 401: %1: «*** is incorrect or not "
                          "specified.»")
               .arg(chiaveNonValida);
    // Finnhub: an "error" member with a 4xx.
    QTest::newRow("Finnhub, 401") << Servizio::Finnhub << 401
                                  << QByteArray(R"({"error":"Invalid API key."})")
                                  << QStringLiteral(
                                         "Il servizio ha risposto 401: %1: «Invalid API key.»")
                                         .arg(chiaveNonValida);
    QTest::newRow("Finnhub, 403 fuori dal piano")
        << Servizio::Finnhub << 403
        << QByteArray(R"({"error":"You don't have access to this resource."})")
        << QStringLiteral("Il servizio ha risposto 403: %1: «You don't have access to this "
                          "resource.»")
               .arg(chiaveNonValida);
    QTest::newRow("Finnhub, 429 con la chiave")
        << Servizio::Finnhub << 429
        << QByteArray(R"({"error":"API limit reached. Please try again later."})")
        << QStringLiteral("Il servizio ha risposto 429: troppe richieste: riprova tra poco: «API "
                          "limit reached. Please try again later.»");
    // EODHD: plain text with its statuses, every figure "NA" for an
    // unknown code.
    QTest::newRow("EODHD, 402 limite esaurito")
        << Servizio::Eodhd << 402
        << QByteArray("You exceeded your daily API requests limit. Please contact "
                      "support@eodhistoricaldata.com")
        << QStringLiteral("Il servizio ha risposto 402: limite del piano esaurito: «You exceeded "
                          "your daily API requests limit. Please contact "
                          "support@eodhistoricaldata.com»");
    QTest::newRow("EODHD, 403 senza parole")
        << Servizio::Eodhd << 403 << QByteArray()
        << QStringLiteral("Il servizio ha risposto 403: %1").arg(chiaveNonValida);
    QTest::newRow("EODHD, tutto NA")
        << Servizio::Eodhd << 200
        << QByteArray(R"({"code":"XYZ.MI","timestamp":"NA","gmtoffset":0,"open":"NA",)"
                      R"("high":"NA","low":"NA","close":"NA","volume":"NA","previousClose":"NA",)"
                      R"("change":"NA","change_p":"NA"})")
        << QStringLiteral("Il servizio non ha dati per questo codice: ogni campo vale «NA»");
    // The chart endpoint takes no key: a 429 there does not pass.
    QTest::newRow("grafico, 429")
        << Servizio::Grafico << 429 << QByteArray("Too Many Requests\r\n")
        << QStringLiteral("Il servizio ha risposto 429: questo servizio senza chiave rifiuta le "
                          "richieste dei programmi: «Too Many Requests»");
    QTest::newRow("grafico, 404 con la descrizione")
        << Servizio::Grafico << 404
        << QByteArray(R"({"chart":{"result":null,"error":{"code":"Not Found",)"
                      R"("description":"No data found, symbol may be delisted"}}})")
        << QStringLiteral("Il servizio ha risposto 404: indirizzo o codice sconosciuto: «No data "
                          "found, symbol may be delisted»");
    // One line of plain text, however the words come.
    QTest::newRow("a capo, tabulazioni e marcatori restano testo")
        << Servizio::Finnhub << 400
        << QByteArray(R"({"error":"riga uno\r\n\triga <b>due</b>\u0007"})")
        << QStringLiteral("Il servizio ha risposto 400: «riga uno riga <b>due</b>»");
    // The key is masked before the words are cut, so no piece of it stays.
    const QByteArray lunghe = QByteArray(195, 'a') + ' ' + chiave + " fine";
    QTest::newRow("oltre 200 caratteri, chiave al taglio")
        << Servizio::Eodhd << 401 << lunghe
        << QStringLiteral("Il servizio ha risposto 401: %1: «%2…»")
               .arg(chiaveNonValida, QString(195, u'a') + QStringLiteral(" ***"));
    // However the service writes the key back, it is masked.
    QTest::newRow("Finnhub, chiave in minuscolo")
        << Servizio::Finnhub << 401 << QByteArray(R"({"error":"k3y-s3gr3ta-42 is not valid"})")
        << QStringLiteral("Il servizio ha risposto 401: %1: «*** is not valid»")
               .arg(chiaveNonValida);
    QTest::newRow("EODHD, chiave spezzata da un a capo")
        << Servizio::Eodhd << 401 << QByteArray("Token K3Y-s3gr\r\n3ta-42 rejected")
        << QStringLiteral("Il servizio ha risposto 401: %1: «Token *** rejected»")
               .arg(chiaveNonValida);
    // Text that would turn the message around or hide part of it.
    QTest::newRow("controlli bidirezionali e di larghezza zero")
        << Servizio::Finnhub << 400
        << QByteArray(R"({"error":"prezzo \u202E0001 \u200Bnon\u2066 valido\u2069"})")
        << QStringLiteral("Il servizio ha risposto 400: «prezzo 0001 non valido»");
    QTest::newRow("pagina HTML non mostrata")
        << Servizio::Eodhd << 403 << QByteArray("<html><body>Forbidden</body></html>")
        << QStringLiteral("Il servizio ha risposto 403: %1").arg(chiaveNonValida);
}

void TestMotiviServizio::Motivi() {
    QFETCH(Servizio, servizio);
    QFETCH(int, stato);
    QFETCH(QByteArray, corpo);
    QFETCH(QString, motivo);

    ServerProva server;
    server.Rispondi(Risposta(stato, corpo));
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = QStringLiteral("ENI.MI;Eni");
    richiesta.Fonte = Fonte(servizio, server.Indirizzo());
    richiesta.ScadenzaMs = 5000;
    QVERIFY2(richiesta.Fonte.Problema.isEmpty(), qPrintable(richiesta.Fonte.Problema));
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    QCOMPARE(server.RigheRichiesta().size(), 1);
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.Motivo, motivo);
    QVERIFY(!esito.Motivo.contains(QLatin1String(Chiave)));
    QVERIFY(!esito.Motivo.contains(u'\n'));
}

void TestMotiviServizio::PrezziNonNormali_data() {
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("motivo");

    const QString fuoriScala =
        QStringLiteral("Nella risposta c'è un numero troppo grande o troppo piccolo per un prezzo");
    const QString nonPrezzo = QStringLiteral("Il valore in /c non è un prezzo");
    QTest::newRow("1e400") << QByteArray(R"({"c":1e400})") << fuoriScala;
    QTest::newRow("-1e400") << QByteArray(R"({"c":-1e400})") << fuoriScala;
    QTest::newRow("1e-400") << QByteArray(R"({"c":1e-400})") << fuoriScala;
    QTest::newRow("5e-324, il più piccolo subnormale")
        << QByteArray(R"({"c":5e-324})") << nonPrezzo;
    QTest::newRow("2.2e-308, subnormale") << QByteArray(R"({"c":2.2e-308})") << nonPrezzo;
    QTest::newRow("stringa di 400 cifre")
        << QByteArray(R"({"c":")" + QByteArray(400, '9') + R"("})") << nonPrezzo;
    QTest::newRow("2.2250738585072014e-308, il più piccolo normale")
        << QByteArray(R"({"c":2.2250738585072014e-308})") << QString();
    QTest::newRow("1.7976931348623157e308, il più grande")
        << QByteArray(R"({"c":1.7976931348623157e308})") << QString();
}

// A price is a finite, normal binary64 above 0.
void TestMotiviServizio::PrezziNonNormali() {
    QFETCH(QByteArray, corpo);
    QFETCH(QString, motivo);

    ServerProva server;
    server.Rispondi(Risposta(200, corpo));
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = QStringLiteral("AAPL");
    richiesta.Fonte = DescriviFonte({"json", server.Indirizzo() + "/q?s={codice}", "/c", "", ""});
    richiesta.ScadenzaMs = 5000;
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    QCOMPARE(esito.Motivo, motivo);
    QCOMPARE(esito.Esito,
             motivo.isEmpty() ? EsitoRicerca::Tipo::Riuscita : EsitoRicerca::Tipo::Fallita);
    if (motivo.isEmpty()) {
        QVERIFY(std::isnormal(esito.UltimoPrezzo));
        QCOMPARE(esito.UltimoPrezzo, QByteArray(corpo.mid(5).chopped(1)).toDouble());
    }
}

// 200 MB of zeros in a few hundred KB of gzip: the lookup ends as soon as
// what it has unpacked passes the body limit, and says so.
void TestMotiviServizio::CorpoCompressoTroppoGrande() {
    const QByteArray compresso = Gzip(200LL * 1024 * 1024);
    QVERIFY(!compresso.isEmpty());
    qInfo("gzip of 200 MB: %lld bytes", static_cast<long long>(compresso.size()));
    ServerProva server;
    server.Rispondi("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip"
                    "\r\nContent-Length: " +
                    QByteArray::number(compresso.size()) + "\r\nConnection: close\r\n\r\n" +
                    compresso);
    const FonteQuotazioni fonte =
        DescriviFonte({"json", server.Indirizzo() + "/{codice}", "/c", "", ""});
    for (const bool json : {true, false}) {
        RichiestaRicerca richiesta;
        richiesta.Formato = FormatoFissato();
        richiesta.TestoSelettore = QStringLiteral("ENI.MI");
        richiesta.Fonte = json ? fonte : DescriviFonte({"csv", server.Indirizzo(), "", "", ""});
        richiesta.ScadenzaMs = 10000;
        QElapsedTimer orologio;
        orologio.start();
        const EsitoRicerca esito = RicercaQuotazione(richiesta);
        qInfo("%s: failed after %lld ms", json ? "json" : "csv",
              static_cast<long long>(orologio.elapsed()));
        QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
        // Well before the deadline: what fails is the size, not the wait.
        QVERIFY2(orologio.elapsed() < richiesta.ScadenzaMs / 2,
                 qPrintable(QString::number(orologio.elapsed())));
        QCOMPARE(esito.Motivo, QStringLiteral("La risposta del servizio supera 64 KiB"));
    }
}

void TestMotiviServizio::NessunServizio_data() {
    QTest::addColumn<ChiaviFonte>("chiavi");
    QTest::newRow("nessuna chiave") << ChiaviFonte{};
    QTest::newRow("solo il formato csv") << ChiaviFonte{"csv", "", "", "", ""};
    QTest::newRow("solo un'intestazione") << ChiaviFonte{"", "", "", "X-Api-Key: 1234", ""};
}

// Settings that name no service: nothing is asked of anybody, and the
// message sends the user to the section and the file.
void TestMotiviServizio::NessunServizio() {
    QFETCH(ChiaviFonte, chiavi);
    chiavi.FileImpostazioni = QStringLiteral("/home/io/.config/quotalix/Quotalix.ini");
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = QStringLiteral("ENI.MI;Eni");
    richiesta.Fonte = DescriviFonte(chiavi);
    QCOMPARE(richiesta.Fonte.Problema, QString());
    QElapsedTimer orologio;
    orologio.start();
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    QVERIFY(orologio.elapsed() < 1000);
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.Motivo, QStringLiteral("Nessun servizio di quotazioni impostato: va descritto "
                                          "nella sezione [QUOTAZIONI] del file delle "
                                          "impostazioni\r\n/home/io/.config/quotalix/"
                                          "Quotalix.ini"));
}

void TestMotiviServizio::Mascheratura_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("mostrato");

    // The key of the address below, Ab/c+D eF9 once decoded, in each form
    // a service may write it back.
    const QString atteso = QStringLiteral("chiave *** rifiutata");
    const auto riga = [&](const char* nome, const QString& chiave) {
        QTest::newRow(nome) << QStringLiteral("chiave %1 rifiutata").arg(chiave) << atteso;
    };
    riga("come inviata", QStringLiteral("Ab/c+D eF9"));
    riga("codificata con %XX maiuscolo", QStringLiteral("Ab%2Fc%2BD%20eF9"));
    riga("codificata con %xx minuscolo", QStringLiteral("Ab%2fc%2bD%20eF9"));
    riga("codificata come un modulo", QStringLiteral("Ab%2Fc%2BD+eF9"));
    riga("decodificata come un modulo, + come blank", QStringLiteral("Ab/c D eF9"));
    riga("in maiuscolo", QStringLiteral("AB/C+D EF9"));
    riga("in minuscolo e codificata", QStringLiteral("ab%2fc%2bd%20ef9"));
    riga("spezzata da un a capo", QStringLiteral("Ab/c+\nD eF9"));
    riga("spezzata da CR LF e blank", QStringLiteral("Ab/\r\n   c+D eF9"));
    riga("spezzata da un carattere di larghezza zero", QStringLiteral("Ab/c\u200B+D eF9"));
    // What U+202E would show the right way round, once it is removed.
    riga("rovesciata dopo U+202E", QStringLiteral("\u202E9Fe D+c/bA"));
    QTest::newRow("due volte") << QStringLiteral("Ab/c+D eF9 e ab%2FC%2bd+ef9")
                               << QStringLiteral("*** e ***");
    QTest::newRow("un'altra chiave resta") << QStringLiteral("chiave Ab/c+D eF8 rifiutata")
                                           << QStringLiteral("chiave Ab/c+D eF8 rifiutata");
    QTest::newRow("U+202E e U+200B tolti")
        << QStringLiteral("a\u202Eb\u200Bc\u200E\u2067d\uFEFF") << QStringLiteral("abcd");
    QTest::newRow("controlli e a capo come blank")
        << QStringLiteral("uno\u0007due\r\ntre\u2028quattro")
        << QStringLiteral("uno due tre quattro");
}

// The service's text as the message shows it: every form of the key in
// the address masked, nothing that reorders or hides letters.
void TestMotiviServizio::Mascheratura() {
    QFETCH(QString, testo);
    QFETCH(QString, mostrato);
    const FonteQuotazioni fonte =
        DescriviFonte({"json", "https://h/q/{codice}?apikey=Ab%2Fc%2BD%20eF9", "/c", "", ""});
    QCOMPARE(fonte.Problema, QString());
    QCOMPARE(TestoMostrabile(testo, SegretiDellaFonte(fonte)), mostrato);
}

QTEST_GUILESS_MAIN(TestMotiviServizio)
#include "tst_MotiviServizio.moc"
