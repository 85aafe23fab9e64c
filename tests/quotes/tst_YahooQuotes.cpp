// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttesaQuotazioni.h"
#include "Numeri.h"
#include "ServerProva.h"
#include "YahooQuotes.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QtTest>

namespace {

struct Quotazione {
    double Last = 0;
    double Open = 0;
    double High = 0;
    double Low = 0;
    qint32 Volume = 0;
    double Bid = 0;
    double Ask = 0;
    double Close = 0;
};

// A day of ENI.MI with "," decimals, as the service writes it.
const QByteArray Completo =
    "ENI.MI;12,345;6/14/2024;5:35pm;+0,12;12,2;12,4;12,1;1234567;12,34;12,35;12,225";
const Quotazione Letta{12.345, 12.2, 12.4, 12.1, 1234567, 12.34, 12.35, 12.225};
const Quotazione Zero{};

QByteArray ConCampo(int numero, const QByteArray& valore) {
    QList<QByteArray> campi = Completo.split(';');
    campi[numero] = valore;
    return campi.join(';');
}

Quotazione Con(Quotazione q, double Quotazione::*campo, double valore) {
    q.*campo = valore;
    return q;
}

Quotazione ConVolume(Quotazione q, qint32 volume) {
    q.Volume = volume;
    return q;
}

// "," decimals with "." grouping, or "." decimals with "," grouping.
FormatoNumeri Formato(const QString& decimale) {
    return decimale == "," ? FormatoNumeri{",", "."} : FormatoNumeri{".", ","};
}

void Confronta(const YahooQuotes& q, const Quotazione& atteso) {
    QCOMPARE(q.LastPrice(), atteso.Last);
    QCOMPARE(q.OpenPrice(), atteso.Open);
    QCOMPARE(q.HighPrice(), atteso.High);
    QCOMPARE(q.LowPrice(), atteso.Low);
    QCOMPARE(q.Volume(), atteso.Volume);
    QCOMPARE(q.BidPrice(), atteso.Bid);
    QCOMPARE(q.AskPrice(), atteso.Ask);
    QCOMPARE(q.ClosePrice(), atteso.Close);
}

std::string_view Vista(const QByteArray& testo) {
    return {testo.constData(), std::size_t(testo.size())};
}

} // namespace

Q_DECLARE_METATYPE(Quotazione)

class TestYahooQuotes : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void LetturaDellaRisposta_data();
    void LetturaDellaRisposta();
    void FallimentoDopoUnaLetturaRiuscita();
    void FormatoConsegnato();

    void RichiestaInviata_data();
    void RichiestaInviata();
    void IndirizzoBaseNonValido_data();
    void IndirizzoBaseNonValido();
    void QuotazioneViaRete_data();
    void QuotazioneViaRete();
    void RispostaDelServer_data();
    void RispostaDelServer();
    void GuastoDellaConnessione_data();
    void GuastoDellaConnessione();
    void ServerMuto();
    void ServerCheGocciola();
    void CorpoOltreIlLimite();
};

void TestYahooQuotes::initTestCase() {
    // The machine's proxy settings must not take requests for 127.0.0.1 elsewhere.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestYahooQuotes::LetturaDellaRisposta_data() {
    QTest::addColumn<QString>("decimale");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<bool>("riuscita");
    QTest::addColumn<Quotazione>("atteso");

    QTest::newRow("dodici campi, formato virgola") << "," << Completo << true << Letta;
    QTest::newRow("dodici campi, formato punto") << "." << Completo << true << Letta;
    QTest::newRow("campi oltre l'11 ignorati") << "," << Completo + ";altro;N/A" << true << Letta;
    QTest::newRow("codice diverso da quello chiesto")
        << "." << ConCampo(0, "ALTRO") << true << Letta;

    QTest::newRow("due campi: solo LastPrice")
        << "," << QByteArray("ENI.MI;12,5") << false << Con(Zero, &Quotazione::Last, 12.5);
    QTest::newRow("due campi, formato punto")
        << "." << QByteArray("ENI.MI;12,5") << false << Con(Zero, &Quotazione::Last, 12.5);
    QTest::newRow("undici campi: manca il campo 11")
        << "," << Completo.left(Completo.lastIndexOf(';')) << false
        << Con(Letta, &Quotazione::Close, 0);
    QTest::newRow("corpo vuoto") << "," << QByteArray() << false << Zero;
    QTest::newRow("nessun punto e virgola") << "." << QByteArray("ENI.MI 12,345") << false << Zero;
    QTest::newRow("solo un punto e virgola") << "," << QByteArray(";") << false << Zero;

    QTest::newRow("N/A nel campo 1") << "," << ConCampo(1, "N/A") << false << Zero;
    QTest::newRow("campo 1 vuoto") << "." << ConCampo(1, "") << false << Zero;
    QTest::newRow("n/a nel campo 6")
        << "," << ConCampo(6, "n/a") << true << Con(Letta, &Quotazione::High, 0);
    QTest::newRow("N/a nel campo 5, formato punto")
        << "." << ConCampo(5, "N/a") << true << Con(Letta, &Quotazione::Open, 0);
    QTest::newRow("n/A nel volume") << "," << ConCampo(8, "n/A") << true << ConVolume(Letta, 0);
    QTest::newRow("N/A nel campo 11")
        << "." << ConCampo(11, "N/A") << true << Con(Letta, &Quotazione::Close, 0);
    QTest::newRow("blank prima di N/A nel campo 9")
        << "," << ConCampo(9, " N/A") << false
        << Con(Con(Con(Letta, &Quotazione::Bid, 0), &Quotazione::Ask, 0), &Quotazione::Close, 0);
    QTest::newRow("testo nel campo 7")
        << "," << ConCampo(7, "basso") << false << Quotazione{12.345, 12.2, 12.4, 0, 0, 0, 0, 0};

    QTest::newRow("1.234,5 con punto di gruppo")
        << "," << ConCampo(1, "1.234,5") << true << Con(Letta, &Quotazione::Last, 1234.5);
    QTest::newRow("1.234,5 con punto decimale") << "." << ConCampo(1, "1.234,5") << false << Zero;
    QTest::newRow("12.5 col punto decimale")
        << "." << ConCampo(1, "12.5") << true << Con(Letta, &Quotazione::Last, 12.5);
    QTest::newRow("12.5 col punto di gruppo")
        << "," << ConCampo(1, "12.5") << true << Con(Letta, &Quotazione::Last, 125);
    QTest::newRow("esponente") << "." << ConCampo(10, "1,5E2") << true
                               << Con(Letta, &Quotazione::Ask, 150);
    QTest::newRow("blank intorno al numero") << "," << ConCampo(1, " 12,345 ") << true << Letta;

    QTest::newRow("a capo dopo il campo 11") << "," << Completo + "\n" << true << Letta;
    QTest::newRow("CR LF dopo il campo 11, formato punto") << "." << Completo + "\r\n"
                                                           << true << Letta;
    QTest::newRow("N/A e a capo nel campo 11")
        << "," << ConCampo(11, "N/A\n") << false << Con(Letta, &Quotazione::Close, 0);

    QTest::newRow("volume 3000000000") << "," << ConCampo(8, "3000000000") << false
                                       << Quotazione{12.345, 12.2, 12.4, 12.1, 0, 0, 0, 0};
    QTest::newRow("volume 2147483647")
        << "," << ConCampo(8, "2147483647") << true << ConVolume(Letta, 2147483647);
    QTest::newRow("volume -2147483648")
        << "." << ConCampo(8, "-2147483648") << true << ConVolume(Letta, -2147483647 - 1);
    QTest::newRow("volume 2147483648") << "." << ConCampo(8, "2147483648") << false
                                       << Quotazione{12.345, 12.2, 12.4, 12.1, 0, 0, 0, 0};
    QTest::newRow("volume 2147483647,5 va al pari, fuori")
        << "," << ConCampo(8, "2147483647,5") << false
        << Quotazione{12.345, 12.2, 12.4, 12.1, 0, 0, 0, 0};
    QTest::newRow("volume -2147483648,5 va al pari, dentro")
        << "," << ConCampo(8, "-2147483648,5") << true << ConVolume(Letta, -2147483647 - 1);
    QTest::newRow("volume 2.5 va a 2") << "." << ConCampo(8, "2.5") << true << ConVolume(Letta, 2);
    QTest::newRow("volume 3.5 va a 4") << "." << ConCampo(8, "3.5") << true << ConVolume(Letta, 4);
    QTest::newRow("volume 0.5 va a 0") << "." << ConCampo(8, "0.5") << true << ConVolume(Letta, 0);
    QTest::newRow("volume -2.5 va a -2")
        << "." << ConCampo(8, "-2.5") << true << ConVolume(Letta, -2);
    QTest::newRow("volume 2.4999 va a 2")
        << "." << ConCampo(8, "2.4999") << true << ConVolume(Letta, 2);
    QTest::newRow("volume 2.5001 va a 3")
        << "." << ConCampo(8, "2.5001") << true << ConVolume(Letta, 3);
    QTest::newRow("volume 2,5 decimale va a 2")
        << "," << ConCampo(8, "2,5") << true << ConVolume(Letta, 2);
    // No replacement in the volume: where "," groups, 2,5 is twenty-five.
    QTest::newRow("volume 2,5 col punto decimale")
        << "." << ConCampo(8, "2,5") << true << ConVolume(Letta, 25);
    QTest::newRow("volume 1.234.567 col punto di gruppo")
        << "," << ConCampo(8, "1.234.567") << true << Letta;
    QTest::newRow("volume 1.234.567 col punto decimale")
        << "." << ConCampo(8, "1.234.567") << false
        << Quotazione{12.345, 12.2, 12.4, 12.1, 0, 0, 0, 0};

    QTest::newRow("corpo di NUL") << "," << QByteArray(64, '\0') << false << Zero;
    QTest::newRow("NUL dopo il prezzo")
        << "," << ConCampo(1, QByteArray("12,5\0", 5)) << false << Zero;
    QTest::newRow("pagina di errore")
        << "." << QByteArray("<html><body><h1>500 Internal Server Error</h1></body></html>\n")
        << false << Zero;
}

void TestYahooQuotes::LetturaDellaRisposta() {
    QFETCH(QString, decimale);
    QFETCH(QByteArray, corpo);
    QFETCH(bool, riuscita);
    QFETCH(Quotazione, atteso);

    YahooQuotes q(QString{});
    q.ImpostaFormato(Formato(decimale));
    QCOMPARE(q.LeggiRisposta(Vista(corpo)), riuscita);
    Confronta(q, atteso);
}

void TestYahooQuotes::FallimentoDopoUnaLetturaRiuscita() {
    YahooQuotes q(QString{});
    q.ImpostaFormato(Formato(","));
    QVERIFY(q.LeggiRisposta(Vista(Completo)));

    // Missing values keep the earlier figures; the failure at the bid leaves
    // the figures before it new and those after it old.
    QVERIFY(!q.LeggiRisposta("ENI.MI;20,5;;;;n/a;N/A;19,5;700;xx;21;22"));
    Confronta(q, Quotazione{20.5, 12.2, 12.4, 19.5, 700, 12.34, 12.35, 12.225});
}

// The format handed in reads every figure from then on, through failed
// fetches too; until one is, "." with "," grouping. The service's "," is the
// format's decimal mark, its "." what the format makes of it.
void TestYahooQuotes::FormatoConsegnato() {
    YahooQuotesInAttesa q(QString{});
    QVERIFY(q.LeggiRisposta(Vista(ConCampo(1, "1.234"))));
    QCOMPARE(q.LastPrice(), 1.234);
    QVERIFY(q.LeggiRisposta(Vista(ConCampo(1, "12,5"))));
    QCOMPARE(q.LastPrice(), 12.5);

    q.ImpostaFormato(Formato(","));
    QVERIFY(q.LeggiRisposta(Vista(ConCampo(1, "1.234"))));
    QCOMPARE(q.LastPrice(), 1234.0);
    // An address that is no address fails at once and changes no format.
    QVERIFY(!q.getQuotes("ENI.MI"));
    QVERIFY(q.LeggiRisposta(Vista(ConCampo(1, "1.234"))));
    QCOMPARE(q.LastPrice(), 1234.0);
}

void TestYahooQuotes::RichiestaInviata_data() {
    QTest::addColumn<QString>("percorsoBase");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QByteArray>("rigaAttesa");

    QTest::newRow("codice semplice")
        << ""
        << "ENI.MI" << QByteArray("GET /d/quotes.csv?s=ENI.MI&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
    QTest::newRow("lettere, cifre, punto, trattini")
        << ""
        << "Brk-B_2.x"
        << QByteArray("GET /d/quotes.csv?s=Brk-B_2.x&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
    QTest::newRow("blank, & e +")
        << ""
        << "A B&C+D"
        << QByteArray("GET /d/quotes.csv?s=A%20B%26C%2BD&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
    QTest::newRow("codice vuoto") << ""
                                  << ""
                                  << QByteArray(
                                         "GET /d/quotes.csv?s=&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
    QTest::newRow("=, # e %")
        << ""
        << "a=b#c%d"
        << QByteArray("GET /d/quotes.csv?s=a%3Db%23c%25d&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
    QTest::newRow("barra, ? e ;")
        << ""
        << "x/y?z;w"
        << QByteArray("GET /d/quotes.csv?s=x%2Fy%3Fz%3Bw&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
    QTest::newRow("lettera accentata")
        << "" << QString::fromUtf8("É")
        << QByteArray("GET /d/quotes.csv?s=%C3%89&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
    QTest::newRow("indirizzo con barra finale")
        << "/"
        << "ENI.MI" << QByteArray("GET /d/quotes.csv?s=ENI.MI&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
    QTest::newRow("indirizzo con un percorso")
        << "/servizio"
        << "ENI.MI"
        << QByteArray("GET /servizio/d/quotes.csv?s=ENI.MI&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
}

void TestYahooQuotes::RichiestaInviata() {
    QFETCH(QString, percorsoBase);
    QFETCH(QString, codice);
    QFETCH(QByteArray, rigaAttesa);

    ServerProva server;
    server.RispondiCorpo(Completo);
    YahooQuotesInAttesa q(server.Indirizzo() + percorsoBase);
    q.ImpostaFormato(Formato(","));
    QVERIFY(q.getQuotes(codice));
    QCOMPARE(server.RigheRichiesta(), QList<QByteArray>{rigaAttesa});
    // A GET with no body of ours.
    QVERIFY(!server.UltimaTesta().toLower().contains("content-length"));
}

void TestYahooQuotes::IndirizzoBaseNonValido_data() {
    QTest::addColumn<QString>("modello"); // %1 is the test server's port

    QTest::newRow("vuoto") << "";
    QTest::newRow("senza schema") << "127.0.0.1:%1";
    QTest::newRow("nome senza schema") << "localhost:%1";
    QTest::newRow("schema ftp") << "ftp://127.0.0.1:%1";
    QTest::newRow("file locale") << "file:///tmp/%1";
    QTest::newRow("senza host") << "http://";
    QTest::newRow("percorso senza host") << "http:///d%1";
    QTest::newRow("con nome utente") << "http://utente@127.0.0.1:%1";
    QTest::newRow("con una query") << "http://127.0.0.1:%1?a=1";
    QTest::newRow("con un frammento") << "http://127.0.0.1:%1#a";
    QTest::newRow("porta non numerica") << "http://127.0.0.1:x%1";
}

void TestYahooQuotes::IndirizzoBaseNonValido() {
    QFETCH(QString, modello);

    ServerProva server;
    server.RispondiCorpo(Completo);
    YahooQuotesInAttesa q(modello.contains("%1") ? modello.arg(server.Porta()) : modello);
    QVERIFY(!q.getQuotes("ENI.MI"));
    QCOMPARE(server.Connessioni(), 0);
    Confronta(q, Zero);
}

void TestYahooQuotes::QuotazioneViaRete_data() {
    QTest::addColumn<QString>("decimale");
    QTest::newRow("formato virgola") << ",";
    QTest::newRow("formato punto") << ".";
}

void TestYahooQuotes::QuotazioneViaRete() {
    QFETCH(QString, decimale);

    ServerProva server;
    server.RispondiCorpo(Completo + "\r\n");
    YahooQuotesInAttesa q(server.Indirizzo());
    q.ImpostaFormato(Formato(decimale));
    Confronta(q, Zero);
    QVERIFY(q.getQuotes("ENI.MI"));
    Confronta(q, Letta);
}

void TestYahooQuotes::RispostaDelServer_data() {
    QTest::addColumn<QByteArray>("risposta");
    QTest::addColumn<qint64>("limite");
    QTest::addColumn<bool>("riuscita");
    QTest::addColumn<double>("ultimo");

    const qint64 limite = 256;
    QByteArray pieno = Completo + ';';
    pieno += QByteArray(limite - pieno.size(), 'x');

    // The status first: an error page is never read, however many fields
    // it has.
    QTest::newRow("stato 500 con una quotazione")
        << ServerProva::Testa(500, Completo.size()) + Completo << limite << false << 0.0;
    QTest::newRow("stato 404 con una quotazione")
        << ServerProva::Testa(404, Completo.size()) + Completo << limite << false << 0.0;
    QTest::newRow("stato 301 senza Location, con una quotazione")
        << ServerProva::Testa(301, Completo.size()) + Completo << limite << false << 0.0;
    const QByteArray pagina = "<html><body>Errore interno</body></html>";
    QTest::newRow("stato 500 con una pagina di errore")
        << ServerProva::Testa(500, pagina.size()) + pagina << limite << false << 0.0;
    QTest::newRow("stato 503 senza corpo") << ServerProva::Testa(503, 0) << limite << false << 0.0;
    QTest::newRow("corpo vuoto") << ServerProva::Testa(200, 0) << limite << false << 0.0;
    QTest::newRow("corpo di NUL") << ServerProva::Testa(200, 4096) + QByteArray(4096, '\0')
                                  << qint64(8192) << false << 0.0;
    QTest::newRow("a pezzi")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
           "14\r\nENI.MI;12,345;6/14/2\r\n" +
               QByteArray::number(Completo.size() - 20, 16) + "\r\n" + Completo.mid(20) +
               "\r\n0\r\n\r\n"
        << limite << true << 12.345;
    QTest::newRow("fine della connessione senza lunghezza")
        << "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + Completo << limite << true << 12.345;
    QTest::newRow("corpo lungo quanto il limite")
        << ServerProva::Testa(200, pieno.size()) + pieno << limite << true << 12.345;
    QTest::newRow("corpo di un byte oltre il limite")
        << ServerProva::Testa(200, pieno.size() + 1) + pieno + 'x' << limite << false << 0.0;
    // The transport failed, so the body that came is not the whole body.
    QTest::newRow("corpo interrotto")
        << ServerProva::Testa(200, Completo.size() + 40) + Completo << limite << false << 0.0;
    QTest::newRow("pagina di errore interrotta")
        << ServerProva::Testa(500, Completo.size() + 40) + Completo << limite << false << 0.0;
    QTest::newRow("chiusura senza risposta") << QByteArray() << limite << false << 0.0;
    QTest::newRow("risposta senza testa HTTP") << Completo + "\r\n" << limite << false << 0.0;
}

void TestYahooQuotes::RispostaDelServer() {
    QFETCH(QByteArray, risposta);
    QFETCH(qint64, limite);
    QFETCH(bool, riuscita);
    QFETCH(double, ultimo);

    ServerProva server;
    server.Rispondi(risposta);
    YahooQuotesInAttesa q(server.Indirizzo());
    q.ImpostaFormato(Formato(","));
    q.ImpostaScadenza(5000);
    q.ImpostaLimiteCorpo(limite);
    QCOMPARE(q.getQuotes("ENI.MI"), riuscita);
    QCOMPARE(q.LastPrice(), ultimo);
    QVERIFY(!server.RigheRichiesta().isEmpty());
}

void TestYahooQuotes::GuastoDellaConnessione_data() {
    QTest::addColumn<QString>("indirizzo");

    QTest::newRow("connessione rifiutata")
        << QStringLiteral("http://127.0.0.1:%1").arg(PortaChiusa());
    QTest::newRow("host sconosciuto") << "http://quotalix.invalid";
    QTest::newRow("https verso una porta chiusa")
        << QStringLiteral("https://127.0.0.1:%1").arg(PortaChiusa());
}

void TestYahooQuotes::GuastoDellaConnessione() {
    QFETCH(QString, indirizzo);

    YahooQuotesInAttesa q(indirizzo);
    q.ImpostaFormato(Formato(","));
    q.ImpostaScadenza(5000);
    QVERIFY(!q.getQuotes("ENI.MI"));
    Confronta(q, Zero);
}

void TestYahooQuotes::ServerMuto() {
    ServerProva server;
    server.Taci();
    YahooQuotesInAttesa q(server.Indirizzo());
    q.ImpostaScadenza(1000);

    QElapsedTimer orologio;
    orologio.start();
    QVERIFY(!q.getQuotes("ENI.MI"));
    QVERIFY2(orologio.elapsed() < 1000 + 2000, qPrintable(QString::number(orologio.elapsed())));
    QCOMPARE(server.RigheRichiesta().size(), 1);
}

void TestYahooQuotes::ServerCheGocciola() {
    // A byte every second keeps any inactivity timer quiet; the whole body
    // would take over a minute. Only the overall deadline ends the wait.
    ServerProva server;
    server.Gocciola(ServerProva::Testa(200, Completo.size()), Completo, 1000);
    YahooQuotesInAttesa q(server.Indirizzo());
    q.ImpostaFormato(Formato(","));
    q.ImpostaScadenza(2500);

    QElapsedTimer orologio;
    orologio.start();
    QVERIFY(!q.getQuotes("ENI.MI"));
    QVERIFY2(orologio.elapsed() < 2500 + 2000, qPrintable(QString::number(orologio.elapsed())));
    Confronta(q, Zero);
}

void TestYahooQuotes::CorpoOltreIlLimite() {
    // A valid quote at the head of 64 MB: read whole, it would succeed.
    const qint64 totale = 64 * 1024 * 1024;
    ServerProva server;
    server.Inonda("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + Completo + ';', totale);
    YahooQuotesInAttesa q(server.Indirizzo());
    q.ImpostaFormato(Formato(","));
    q.ImpostaScadenza(60000);
    QCOMPARE(q.LimiteCorpo(), qint64(64 * 1024));

    QElapsedTimer orologio;
    orologio.start();
    QVERIFY(!q.getQuotes("ENI.MI"));
    // It stopped at the cap, not at the deadline, and hung up long before
    // the server could hand over the rest.
    QVERIFY(orologio.elapsed() < q.Scadenza());
    QTRY_VERIFY(server.InondazioneChiusa());
    QVERIFY2(server.ByteInondati() < totale, qPrintable(QString::number(server.ByteInondati())));
    Confronta(q, Zero);
}

QTEST_GUILESS_MAIN(TestYahooQuotes)
#include "tst_YahooQuotes.moc"
