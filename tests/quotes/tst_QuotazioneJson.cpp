// SPDX-License-Identifier: GPL-3.0-or-later
// JSON feeds against a real server on 127.0.0.1, answering in the shapes of
// the services the README lists, with bodies written here; the feed's keys
// as the start-up checks them; HTTPS with a certificate made for the test.

#include "AttesaQuotazioni.h"
#include "CertificatoProva.h"
#include "FonteQuotazioni.h"
#include "FormatoProva.h"
#include "QuotazioneJson.h"
#include "ServerProva.h"
#include "VersioneProgramma.h"

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

QByteArray Risposta(int stato, const QByteArray& corpo) {
    return ServerProva::Testa(stato, corpo.size()) + corpo;
}

FonteQuotazioni Json(const QString& indirizzo, const QString& puntatore) {
    FonteQuotazioni fonte;
    fonte.Tipo = FonteQuotazioni::Formato::Json;
    fonte.Indirizzo = indirizzo;
    fonte.Puntatore = puntatore;
    return fonte;
}

// Shapes of the services' answers, as their documentation shows them.
const QByteArray Yahoo =
    R"({"chart":{"result":[{"meta":{"currency":"EUR","symbol":"ENI.MI","regularMarketPrice":14.562,)"
    R"("previousClose":14.48}}],"error":null}})";
const QByteArray Eodhd =
    R"({"code":"ENI.MI","timestamp":1766400000,"gmtoffset":0,"open":14.5,"high":14.7,"low":14.4,)"
    R"("close":14.562,"volume":10354277,"previousClose":14.48,"change":0.082,"change_p":0.5663})";
const QByteArray AlphaVantage =
    R"({"Global Quote":{"01. symbol":"ENI.MI","02. open":"14.5000","05. price":"14.5620",)"
    R"("08. previous close":"14.4800"}})";
const QByteArray TwelveData = R"({"price":"14.56200"})";
const QByteArray Finnhub =
    R"({"c":14.562,"d":0.082,"dp":0.5663,"h":14.7,"l":14.4,"o":14.5,"pc":14.48,"t":1766400000})";

} // namespace

Q_DECLARE_METATYPE(ChiaviFonte)
Q_DECLARE_METATYPE(CertificatoProva::Tipo)
Q_DECLARE_METATYPE(CausaErrore)

class TestQuotazioneJson : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void ChiaviDellaFonte_data();
    void ChiaviDellaFonte();
    void RispostaDelServizio_data();
    void RispostaDelServizio();
    void RichiestaInviata_data();
    void RichiestaInviata();
    void Intestazioni_data();
    void Intestazioni();
    void ServizioMuto();
    void ChiaveMaiNelMessaggio();
    void Https_data();
    void Https();

  private:
    QTemporaryDir cartella_;
};

void TestQuotazioneJson::initTestCase() {
    // The machine's proxy settings must not take requests for 127.0.0.1 elsewhere.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(cartella_.isValid());
}

void TestQuotazioneJson::ChiaviDellaFonte_data() {
    QTest::addColumn<ChiaviFonte>("chiavi");
    QTest::addColumn<QString>("problema");

    const QString yahoo =
        "https://query1.finance.yahoo.com/v8/finance/chart/{codice}?range=1d&interval=1d";
    const QString puntatore = "/chart/result/0/meta/regularMarketPrice";
    QTest::newRow("nessuna chiave") << ChiaviFonte{} << "";
    QTest::newRow("csv esplicito, https")
        << ChiaviFonte{"CSV", "https://h:8443/q", "", "", ""} << "";
    QTest::newRow("json completo") << ChiaviFonte{"json", yahoo, puntatore, "K: v", ""} << "";
    QTest::newRow("formato sconosciuto")
        << ChiaviFonte{"xml", yahoo, puntatore, "", ""}
        << "[QUOTAZIONI] formato: «xml» non è un formato conosciuto: csv o json";
    QTest::newRow("json senza {codice}")
        << ChiaviFonte{"json", "https://h/q?s=ENI.MI", "/c", "", ""}
        << "[QUOTAZIONI] indirizzo: manca {codice}, il posto del codice del titolo";
    QTest::newRow("json senza indirizzo")
        << ChiaviFonte{"json", "", "/c", "", ""}
        << "[QUOTAZIONI] indirizzo: manca: per il formato json va scritto l'indirizzo con {codice}";
    QTest::newRow("schema ftp") << ChiaviFonte{"json", "ftp://h/{codice}", "/c", "", ""}
                                << "[QUOTAZIONI] indirizzo: lo schema «ftp» non è http né https";
    QTest::newRow("csv senza schema")
        << ChiaviFonte{"", "127.0.0.1:8080", "", "", ""}
        << "[QUOTAZIONI] indirizzo: manca lo schema: l'indirizzo comincia con http:// o https://";
    QTest::newRow("csv con una query")
        << ChiaviFonte{"csv", "http://h/?token=1", "", "", ""}
        << "[QUOTAZIONI] indirizzo: per il formato csv l'indirizzo non ha una parte «?»";
    QTest::newRow("nome utente nell'indirizzo")
        << ChiaviFonte{"json", "https://io:segreto@h/{codice}", "/c", "", ""}
        << "[QUOTAZIONI] indirizzo: un nome utente nell'indirizzo non è ammesso";
    QTest::newRow("puntatore senza barra")
        << ChiaviFonte{"json", yahoo, "chart/result", "", ""}
        << "[QUOTAZIONI] prezzo: un JSON Pointer comincia con «/»";
    QTest::newRow("puntatore con ~2")
        << ChiaviFonte{"json", yahoo, "/a~2b", "", ""}
        << "[QUOTAZIONI] prezzo: nel JSON Pointer «~» va seguito da 0 o da 1";
    QTest::newRow("json senza prezzo")
        << ChiaviFonte{"json", yahoo, "", "", ""}
        << "[QUOTAZIONI] prezzo: manca: per il formato json va scritto il JSON Pointer del prezzo";
    // The header's value is often the service's key: it is never shown.
    QTest::newRow("intestazione senza due punti")
        << ChiaviFonte{"json", yahoo, puntatore, "X-Chiave segreto", ""}
        << "[QUOTAZIONI] intestazione: manca «:» tra il nome e il valore";
    QTest::newRow("intestazione con un nome non valido")
        << ChiaviFonte{"", "", "", "X Chiave: segreto", ""}
        << "[QUOTAZIONI] intestazione: il nome prima di «:» non è un nome di intestazione HTTP";
    QTest::newRow("ora e valuta dal grafico")
        << ChiaviFonte{"json",
                       yahoo,
                       puntatore,
                       "",
                       "",
                       "/chart/result/0/meta/regularMarketTime",
                       "/chart/result/0/meta/currency",
                       "EUR",
                       "4"}
        << "";
    QTest::newRow("valuta fissa e mezza giornata")
        << ChiaviFonte{"json", yahoo, puntatore, "", "", "", "USD", "usd", "0,5"} << "";
    QTest::newRow("ora con il formato csv") << ChiaviFonte{"csv", "http://h", "", "", "", "/t"}
                                            << "[QUOTAZIONI] ora: si usa solo con il formato json";
    QTest::newRow("puntatore della valuta con il formato csv")
        << ChiaviFonte{"", "http://h", "", "", "", "", "/currency"}
        << "[QUOTAZIONI] valuta: con il formato csv la valuta va scritta per intero, come EUR";
    QTest::newRow("ora senza barra") << ChiaviFonte{"json", yahoo, puntatore, "", "", "t"}
                                     << "[QUOTAZIONI] ora: un JSON Pointer comincia con «/»";
    QTest::newRow("valuta di quattro lettere")
        << ChiaviFonte{"json", yahoo, puntatore, "", "", "", "EURO"}
        << "[QUOTAZIONI] valuta: né un JSON Pointer né un codice di tre lettere come EUR";
    QTest::newRow("valuta dell'operazione col simbolo")
        << ChiaviFonte{"json", yahoo, puntatore, "", "", "", "", "€"}
        << "[QUOTAZIONI] valuta_operazione: non è un codice di tre lettere come EUR";
    for (const char* eta : {"0", "-1", "quattro", "1e9"}) {
        QTest::addRow("età massima %s", eta)
            << ChiaviFonte{"json", yahoo, puntatore, "", "", "", "", "", eta}
            << QStringLiteral("[QUOTAZIONI] eta_massima: «%1» non è un numero di giorni sopra 0")
                   .arg(QLatin1String(eta));
    }
    // Under a minute every quote would be old as it comes.
    for (const char* eta : {"1e-300", "0,00001", "0,0006"}) {
        QTest::addRow("età massima %s, meno di un minuto", eta)
            << ChiaviFonte{"json", yahoo, puntatore, "", "", "", "", "", eta}
            << QStringLiteral("[QUOTAZIONI] eta_massima: «%1» giorni sono meno di un minuto: "
                              "un'ora è 0,042")
                   .arg(QLatin1String(eta));
    }
    QTest::newRow("età massima 0,0007, un minuto")
        << ChiaviFonte{"json", yahoo, puntatore, "", "", "", "", "", "0,0007"} << "";
    // A pointer to a member without a name is a slip of the pen.
    QTest::newRow("valuta /") << ChiaviFonte{"json", yahoo, puntatore, "", "", "", "/"}
                              << "[QUOTAZIONI] valuta: nel JSON Pointer «/» manca un nome dopo "
                                 "una «/»";
    QTest::newRow("prezzo /") << ChiaviFonte{"json", yahoo, "/", "", ""}
                              << "[QUOTAZIONI] prezzo: nel JSON Pointer «/» manca un nome dopo "
                                 "una «/»";
    QTest::newRow("ora con due barre")
        << ChiaviFonte{"json", yahoo, puntatore, "", "", "/chart//t"}
        << "[QUOTAZIONI] ora: nel JSON Pointer «/chart//t» manca un nome dopo una «/»";
    QTest::newRow("prezzo con la barra in fondo")
        << ChiaviFonte{"json", yahoo, "/Global Quote/", "", ""}
        << "[QUOTAZIONI] prezzo: nel JSON Pointer «/Global Quote/» manca un nome dopo una «/»";
    QTest::newRow("problema del file")
        << ChiaviFonte{"json", yahoo, puntatore, "", "[QUOTAZIONI] prezzo: chiave ripetuta"}
        << "[QUOTAZIONI] prezzo: chiave ripetuta";
}

void TestQuotazioneJson::ChiaviDellaFonte() {
    QFETCH(ChiaviFonte, chiavi);
    QFETCH(QString, problema);
    const FonteQuotazioni fonte = DescriviFonte(chiavi);
    QCOMPARE(fonte.Problema, problema);
    QVERIFY(!fonte.Problema.contains(u"segreto"));
    if (problema.isEmpty()) {
        QCOMPARE(fonte.Tipo, chiavi.Formato == u"json" ? FonteQuotazioni::Formato::Json
                                                       : FonteQuotazioni::Formato::Csv);
        QCOMPARE(fonte.Indirizzo, chiavi.Indirizzo.isEmpty()
                                      ? QString::fromLatin1(IndirizzoQuotazioniPredefinito)
                                      : chiavi.Indirizzo);
    }
}

void TestQuotazioneJson::RispostaDelServizio_data() {
    QTest::addColumn<QByteArray>("risposta");
    QTest::addColumn<QString>("puntatore");
    QTest::addColumn<double>("prezzo"); // 0: the lookup fails
    QTest::addColumn<QString>("motivo");

    const auto riga = [](const char* nome, const QByteArray& corpo, const char* puntatore,
                         double prezzo, const QString& motivo = {}) {
        QTest::newRow(nome) << Risposta(200, corpo) << QString::fromUtf8(puntatore) << prezzo
                            << motivo;
    };
    riga("Yahoo, numero", Yahoo, "/chart/result/0/meta/regularMarketPrice", 14.562);
    riga("EODHD, numero", Eodhd, "/close", 14.562);
    riga("Alpha Vantage, stringa con blank nel puntatore", AlphaVantage, "/Global Quote/05. price",
         14.562);
    riga("Twelve Data, stringa", TwelveData, "/price", 14.562);
    riga("Finnhub, numero", Finnhub, "/c", 14.562);
    riga("~1 e ~0 nel puntatore", R"({"a/b":{"c~d":[0,"12.5"]}})", "/a~1b/c~0d/1", 12.5);
    riga("numero intero", R"({"c":3})", "/c", 3);
    riga("membro mancante", Eodhd, "/last", 0, "Nella risposta non c'è un valore in /last");
    riga("limite di Alpha Vantage", R"({"Information":"rate limit is 25 requests per day."})",
         "/Global Quote/05. price", 0,
         QString::fromUtf8("Il servizio risponde: «rate limit is 25 requests per day.»"));
    riga("indice oltre l'elenco", Yahoo, "/chart/result/1/meta/regularMarketPrice", 0,
         "Nella risposta non c'è un valore in /chart/result/1/meta/regularMarketPrice");
    riga("indice con uno zero davanti", R"({"a":[1,2]})", "/a/01", 0,
         "Nella risposta non c'è un valore in /a/01");
    riga("null", R"({"c":null})", "/c", 0, "Il valore in /c non è un prezzo");
    riga("N/A", R"({"close":"N/A"})", "/close", 0, "Il valore in /close non è un prezzo");
    riga("NA di EODHD", R"({"code":"XYZ.MI","close":"NA"})", "/close", 0,
         QString::fromUtf8("Il servizio non ha dati per questo codice: ogni campo vale «NA»"));
    riga("prezzo negativo", R"({"c":-14.5})", "/c", 0, "Il valore in /c non è un prezzo");
    riga("zero di Finnhub per un codice sconosciuto", R"({"c":0,"d":null,"dp":null})", "/c", 0,
         "Il valore in /c non è un prezzo");
    riga("stringa con la virgola", R"({"price":"14,56"})", "/price", 0,
         "Il valore in /price non è un prezzo");
    riga("stringa con un blank", R"({"price":" 14.56"})", "/price", 0,
         "Il valore in /price non è un prezzo");
    riga("oggetto al posto del prezzo", Yahoo, "/chart/result/0/meta", 0,
         "Il valore in /chart/result/0/meta non è un prezzo");
    riga("non JSON", "<html><body>Errore</body></html>", "/c", 0,
         "La risposta del servizio non è JSON");
    riga("JSON troncato", Finnhub.left(20), "/c", 0, "La risposta del servizio non è JSON");

    QTest::newRow("429") << Risposta(429, R"({"c":14.5})") << "/c" << 0.0
                         << "Il servizio ha risposto 429: questo servizio senza chiave rifiuta "
                            "le richieste dei programmi";
    QTest::newRow("500 con un corpo valido") << Risposta(500, R"({"c":14.5})") << "/c" << 0.0
                                             << "Il servizio ha risposto 500: errore del servizio";
    QTest::newRow("401") << Risposta(401, R"({"error":"Invalid API key"})") << "/c" << 0.0
                         << QString::fromUtf8("Il servizio ha risposto 401: chiave non valida o "
                                              "dati non inclusi nel piano: «Invalid API key»");
    QTest::newRow("204 senza corpo")
        << Risposta(204, "") << "/c" << 0.0 << "La risposta del servizio non è JSON";

    // 64 KiB is the largest body read, blanks after the JSON included.
    const QByteArray pieno = R"({"c":14.5})" + QByteArray(64 * 1024 - 10, ' ');
    QTest::newRow("64 KiB") << Risposta(200, pieno) << "/c" << 14.5 << "";
    QTest::newRow("64 KiB e un byte")
        << Risposta(200, pieno + ' ') << "/c" << 0.0 << "La risposta del servizio supera 64 KiB";
}

void TestQuotazioneJson::RispostaDelServizio() {
    QFETCH(QByteArray, risposta);
    QFETCH(QString, puntatore);
    QFETCH(double, prezzo);
    QFETCH(QString, motivo);

    ServerProva server;
    server.Rispondi(risposta);
    const EsitoRicerca esito =
        CercaJson("ENI.MI", Json(server.Indirizzo() + "/q/{codice}", puntatore), 5000);
    QCOMPARE(server.RigheRichiesta().size(), 1);
    QCOMPARE(esito.Esito, prezzo > 0 ? EsitoRicerca::Tipo::Riuscita : EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.UltimoPrezzo, prezzo);
    QCOMPARE(esito.Motivo, motivo);
}

void TestQuotazioneJson::RichiestaInviata_data() {
    QTest::addColumn<QString>("modello"); // after the server's address
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QByteArray>("riga");

    QTest::newRow("codice nel percorso")
        << "/v8/finance/chart/{codice}?range=1d&interval=1d"
        << "ENI.MI" << QByteArray("GET /v8/finance/chart/ENI.MI?range=1d&interval=1d HTTP/1.1");
    QTest::newRow("codice nella query")
        << "/query?function=GLOBAL_QUOTE&symbol={codice}&apikey=K"
        << "ENI.MI"
        << QByteArray("GET /query?function=GLOBAL_QUOTE&symbol=ENI.MI&apikey=K HTTP/1.1");
    // Nothing in the code can add a path, end the path, start a fragment or
    // another parameter, or become a blank.
    QTest::newRow("/ ? # & + blank e è nel percorso")
        << "/q/{codice}.json?f=1" << QString::fromUtf8("a/b?c#d&e+f gè")
        << QByteArray("GET /q/a%2Fb%3Fc%23d%26e%2Bf%20g%C3%A8.json?f=1 HTTP/1.1");
    QTest::newRow("/ ? # & + blank e è nella query")
        << "/quote?symbol={codice}&token=K" << QString::fromUtf8("a/b?c#d&e+f gè")
        << QByteArray("GET /quote?symbol=a%2Fb%3Fc%23d%26e%2Bf%20g%C3%A8&token=K HTTP/1.1");
    QTest::newRow("% e =") << "/q?s={codice}"
                           << "1%=2" << QByteArray("GET /q?s=1%25%3D2 HTTP/1.1");
    QTest::newRow("due volte il codice") << "/{codice}/{codice}"
                                         << "A.MI" << QByteArray("GET /A.MI/A.MI HTTP/1.1");
    QTest::newRow("codice vuoto") << "/q?s={codice}"
                                  << "" << QByteArray("GET /q?s= HTTP/1.1");
}

void TestQuotazioneJson::RichiestaInviata() {
    QFETCH(QString, modello);
    QFETCH(QString, codice);
    QFETCH(QByteArray, riga);

    ServerProva server;
    server.Rispondi(Risposta(200, Finnhub));
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = codice.isEmpty() ? QStringLiteral(";vuoto") : codice + ";Titolo";
    richiesta.Fonte = Json(server.Indirizzo() + modello, "/c");
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    QCOMPARE(server.RigheRichiesta(), QList<QByteArray>{riga});
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Riuscita);
    QCOMPARE(esito.UltimoPrezzo, 14.562);
}

void TestQuotazioneJson::Intestazioni_data() {
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<QList<QByteArray>>("attese"); // lines of the request's head
    QTest::addColumn<QList<QByteArray>>("assenti");

    const QByteArray agente = QByteArray("User-Agent: Quotalix/") + Globale::VersioneTesto;
    QTest::newRow("json, nessuna") << true << "" << QList<QByteArray>{agente}
                                   << QList<QByteArray>{"Cookie:", "X-Finnhub-Token:"};
    QTest::newRow("csv, nessuna") << false << "" << QList<QByteArray>{agente}
                                  << QList<QByteArray>{"Cookie:"};
    QTest::newRow("json, chiave in un'intestazione")
        << true
        << "X-Finnhub-Token: d1abc==" << QList<QByteArray>{agente, "X-Finnhub-Token: d1abc=="}
        << QList<QByteArray>{};
    QTest::newRow("csv, chiave in un'intestazione")
        << false << "Authorization: apikey 123"
        << QList<QByteArray>{agente, "Authorization: apikey 123"} << QList<QByteArray>{};
    QTest::newRow("User-Agent dell'utente")
        << true << "user-agent: Mozilla/5.0 (X11; Linux x86_64)"
        << QList<QByteArray>{"user-agent: Mozilla/5.0 (X11; Linux x86_64)"}
        << QList<QByteArray>{"Quotalix/"};
}

void TestQuotazioneJson::Intestazioni() {
    QFETCH(bool, json);
    QFETCH(QString, intestazione);
    QFETCH(QList<QByteArray>, attese);
    QFETCH(QList<QByteArray>, assenti);

    FissaFormato(QStringLiteral(","));
    ServerProva server;
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = "ENI.MI";
    if (json) {
        server.Rispondi(Risposta(200, Finnhub));
        richiesta.Fonte = DescriviFonte(
            {"json", server.Indirizzo() + "/quote?symbol={codice}", "/c", intestazione, ""});
    } else {
        server.Rispondi(Risposta(200, "ENI.MI;14,562;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A"));
        richiesta.Fonte = DescriviFonte({"", server.Indirizzo(), "", intestazione, ""});
    }
    QVERIFY(richiesta.Fonte.Problema.isEmpty());
    QCOMPARE(RicercaQuotazione(richiesta).UltimoPrezzo, 14.562);

    const QList<QByteArray> righe = server.UltimaTesta().split('\n');
    for (const QByteArray& attesa : attese) {
        QVERIFY2(righe.contains(attesa + '\r'), server.UltimaTesta().constData());
    }
    for (const QByteArray& assente : assenti) {
        QVERIFY2(!server.UltimaTesta().contains(assente), server.UltimaTesta().constData());
    }
    // Once, never two User-Agent lines.
    QCOMPARE(server.UltimaTesta().toLower().count("user-agent:"), 1);
}

void TestQuotazioneJson::ServizioMuto() {
    ServerProva server;
    server.Taci();
    const EsitoRicerca esito =
        CercaJson("ENI.MI", Json(server.Indirizzo() + "/{codice}", "/c"), 1000);
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.Motivo, QStringLiteral("Nessuna risposta entro 1 secondo"));
}

// Services take their keys in the query or in a header; a failure's message
// shows the address without them.
void TestQuotazioneJson::ChiaveMaiNelMessaggio() {
    const QString indirizzo = QStringLiteral("http://127.0.0.1:%1/api/real-time/{codice}"
                                             "?api_token=SEGRETO123&fmt=json")
                                  .arg(PortaChiusa());
    const FonteQuotazioni fonte =
        DescriviFonte({"json", indirizzo, "/close", "X-Token: SEGRETO456", ""});
    QVERIFY(fonte.Problema.isEmpty());
    const EsitoRicerca esito = CercaJson("ENI.MI", fonte, 5000);
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.Motivo,
             QStringLiteral("Nessuna risposta completa da http://127.0.0.1:%1/api/real-time/ENI.MI")
                 .arg(QUrl(indirizzo).port()));
}

void TestQuotazioneJson::Https_data() {
    QTest::addColumn<CertificatoProva::Tipo>("tipo");
    QTest::addColumn<bool>("fidato"); // added to the client's authorities
    QTest::addColumn<QString>("motivo");
    QTest::newRow("certificato fidato in questa prova")
        << CertificatoProva::Tipo::Valido << true << QString();
    QTest::newRow("certificato che nessuno ha firmato")
        << CertificatoProva::Tipo::Valido << false
        << QStringLiteral(
               "Il certificato TLS del servizio non è firmato da un'autorità riconosciuta");
    QTest::newRow("certificato fidato ma scaduto")
        << CertificatoProva::Tipo::Scaduto << true
        << QStringLiteral("Il certificato TLS del servizio è scaduto");
    QTest::newRow("certificato fidato di un altro server")
        << CertificatoProva::Tipo::AltroServer << true
        << QStringLiteral("Il certificato TLS del servizio è di un altro server, non di 127.0.0.1");
    // Another server's name weighs more than the missing signature: it is
    // what a server standing between would show.
    QTest::newRow("certificato di un altro server, non firmato")
        << CertificatoProva::Tipo::AltroServer << false
        << QStringLiteral("Il certificato TLS del servizio è di un altro server, non di 127.0.0.1");
}

// The certificate is trusted by this test process alone, and only in the rows
// that say so; one that is not valid fails the lookup, is never ignored, and
// the message says what is wrong with it.
void TestQuotazioneJson::Https() {
    QFETCH(CertificatoProva::Tipo, tipo);
    QFETCH(bool, fidato);
    QFETCH(QString, motivo);
    const auto certificato =
        NuovoCertificato(cartella_, QString::fromLatin1(QTest::currentDataTag()), tipo);
    QVERIFY(certificato);
    ServerProva server(certificato->Server());
    server.Rispondi(Risposta(200, Eodhd));

    const QSslConfiguration predefinita = QSslConfiguration::defaultConfiguration();
    if (fidato) {
        QSslConfiguration fiducia = predefinita;
        fiducia.addCaCertificate(certificato->Certificato);
        QSslConfiguration::setDefaultConfiguration(fiducia);
    }
    const EsitoRicerca esito = CercaJson(
        "ENI.MI", Json(server.Indirizzo() + "/api/real-time/{codice}?fmt=json", "/close"), 5000);
    QSslConfiguration::setDefaultConfiguration(predefinita);

    QVERIFY(server.Indirizzo().startsWith(u"https://"));
    QCOMPARE(esito.Motivo, motivo);
    if (motivo.isEmpty()) {
        QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Riuscita);
        QCOMPARE(esito.UltimoPrezzo, 14.562);
        QCOMPARE(server.RigheRichiesta(),
                 QList<QByteArray>{"GET /api/real-time/ENI.MI?fmt=json HTTP/1.1"});
    } else {
        QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
        QCOMPARE(esito.Causa, CausaErrore::Altra);
        QVERIFY(server.RigheRichiesta().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestQuotazioneJson)
#include "tst_QuotazioneJson.moc"
