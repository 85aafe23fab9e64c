// SPDX-License-Identifier: GPL-3.0-or-later
// Quote answers that come whole and are wrong all the same, asked from the
// real window: an error page in the twelve-field format, a price whose
// currency the answer does not say, times from the future or that cannot be
// read, the key written back in another form, control characters in the
// service's words, settings keys that make no sense, a certificate that is
// not valid, a price a thousand times off the purchase. Each ends in one
// message that opens with its cause, or in a price written with what the
// user must know about it; nothing else changes.

#include "AmbienteProva.h"
#include "CertificatoProva.h"
#include "ImmagineScarica.h"
#include "ServerProva.h"
#include "frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray Risposta(int stato, const QByteArray& corpo) {
    return ServerProva::Testa(stato, corpo.size()) + corpo;
}

QByteArray Rimando(const QByteArray& verso) {
    return "HTTP/1.1 302 Found\r\nLocation: " + verso +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Twelve fields with this last price, "," decimals as the service writes them.
QByteArray Dodici(const QByteArray& ultimo) {
    return "ENI.MI;" + ultimo + ";6/14/2024;5:35pm;+0,12;12,2;12,4;12,1;1234567;12,34;12,35;12,225";
}

// The chart endpoint's answer: the price, and the members given.
QByteArray Grafico(const QByteArray& membri) {
    return R"({"chart":{"result":[{"meta":{"symbol":"ENI.MI",)" + membri +
           R"("regularMarketPrice":14.5}}],"error":null}})";
}

const QByteArray ChiaviGrafico = "formato=json\r\nindirizzo=%1/v8/finance/chart/{codice}\r\n"
                                 "prezzo=/chart/result/0/meta/regularMarketPrice\r\n"
                                 "ora=/chart/result/0/meta/regularMarketTime\r\n"
                                 "valuta=/chart/result/0/meta/currency\r\n";

// The key the address carries, Ab/c+D eF9 once decoded.
const QByteArray ChiaviConChiave = "formato=json\r\nindirizzo=%1/q/{codice}?token=Ab%2Fc%2BD%20eF9"
                                   "\r\nprezzo=/c\r\n";

QString ChiaveNonValida(const QString& eco) {
    return QStringLiteral("Il servizio ha risposto 401: chiave non valida o dati non inclusi nel "
                          "piano: «%1»")
        .arg(eco);
}

// A local time as the provenance writes it in Italy: the year in four digits.
QString Locale(const QDateTime& ora) {
    return ora.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QComboBox* Selettore(const frmMain& finestra) {
    return finestra.findChild<QComboBox*>(QStringLiteral("cbxTitoli"));
}

ImmagineScarica* Immagine(const frmMain& finestra) {
    return finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione"));
}

// The blocks of the example settings file, each a [QUOTAZIONI] section
// written as comments, with their key lines uncommented, by the host they
// ask.
QMap<QString, QByteArray> BlocchiDiEsempio() {
    QFile esempio(QStringLiteral(QUOTALIX_ESEMPIO_IMPOSTAZIONI));
    if (!esempio.open(QIODevice::ReadOnly)) {
        return {};
    }
    QMap<QString, QByteArray> blocchi;
    QByteArray blocco;
    for (QByteArray riga : esempio.readAll().split('\n') + QList<QByteArray>{""}) {
        riga = riga.trimmed();
        if (riga.startsWith(';') && riga.contains('=') && !blocco.isEmpty()) {
            blocco += riga.mid(1) + "\r\n";
            continue;
        }
        if (!blocco.isEmpty()) {
            const auto inizio = blocco.indexOf("indirizzo=") + 10;
            const QUrl indirizzo(
                QString::fromUtf8(blocco.mid(inizio, blocco.indexOf('\r', inizio) - inizio)));
            blocchi.insert(indirizzo.host(), blocco);
            blocco.clear();
        }
        if (riga == ";[QUOTAZIONI]") {
            blocco = "\r\n";
        }
    }
    return blocchi;
}

} // namespace

class tst_RisposteGuaste : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rispostaGiudicata_data();
    void rispostaGiudicata();
    void certificatoNonValido_data();
    void certificatoNonValido();
    void prezzoImprobabile_data();
    void prezzoImprobabile();
    void blocchiDeiMercatiUsa_data();
    void blocchiDeiMercatiUsa();

  private:
    // The window with this [QUOTAZIONI] section (none when empty), a trade
    // of 100 bought at 5 and sold at 7 on it; then one lookup of the text
    // from the download picture.
    void Cerca(const QByteArray& chiavi, const QString& testo);

    std::unique_ptr<ServerProva> server_;
    std::unique_ptr<ServerProva> altro_;
    std::unique_ptr<AmbienteProva> ambiente_;
    std::unique_ptr<frmMain> finestra_;
    QTemporaryDir certificati_;
};

void tst_RisposteGuaste::initTestCase() {
    // The machine's proxy settings must not take requests for 127.0.0.1 elsewhere.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // Dates as an Italian desktop writes them, whose short form has a
    // two-digit year.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY(certificati_.isValid());
}

void tst_RisposteGuaste::cleanupTestCase() {
    QLocale::setDefault(QLocale::c());
}

void tst_RisposteGuaste::init() {
    FissaFormato(QStringLiteral(","));
    server_ = std::make_unique<ServerProva>();
    altro_ = std::make_unique<ServerProva>(QHostAddress(QStringLiteral("127.0.0.2")));
}

void tst_RisposteGuaste::cleanup() {
    finestra_.reset();
    ambiente_.reset();
    altro_.reset();
    server_.reset();
}

void tst_RisposteGuaste::Cerca(const QByteArray& chiavi, const QString& testo) {
    QByteArray sezione = chiavi;
    sezione.replace("%1", server_->Indirizzo().toUtf8());
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
        (chiavi.isEmpty() ? QByteArray() : "[QUOTAZIONI]\r\n" + sezione));
    ambiente_->ScadenzaQuotazione = std::chrono::milliseconds(5000);
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    DigitaOperazione(*finestra_, QStringLiteral("100"), QStringLiteral("5"), QStringLiteral("7"));
    QTest::keyClicks(Selettore(*finestra_)->lineEdit(), testo);
    QTest::mouseClick(Immagine(*finestra_), Qt::LeftButton);
    QVERIFY(AttendiRicerca(*finestra_));
}

void tst_RisposteGuaste::rispostaGiudicata_data() {
    QTest::addColumn<QByteArray>("chiavi");    // [QUOTAZIONI]; %1 the server
    QTest::addColumn<QByteArray>("risposta");  // {altro}: the other server
    QTest::addColumn<QString>("messaggio");    // %1 the server, {altro}, %F the settings
    QTest::addColumn<QString>("provenienza");  // its two lines, when a price is written
    QTest::addColumn<QString>("suggerimento"); // how the sale price's tooltip ends
    QTest::addColumn<QString>("testo");        // the selector's text
    QTest::addColumn<QByteArray>("richiesta"); // the request line, when it matters

    const QByteArray csv = "indirizzo=%1\r\n";
    const QString codice = QStringLiteral("ENI.MI");
    const auto fallita = [&](const char* nome, const QByteArray& chiavi, const QByteArray& risposta,
                             const QString& messaggio) {
        QTest::newRow(nome) << chiavi << risposta << messaggio << QString() << QString() << codice
                            << QByteArray();
    };
    const auto scritta = [&](const char* nome, const QByteArray& chiavi, const QByteArray& risposta,
                             const QString& provenienza, const QString& suggerimento) {
        QTest::newRow(nome) << chiavi << risposta << QString() << provenienza << suggerimento
                            << codice << QByteArray();
    };

    // The status first, in the twelve-field format too: an error page with
    // twelve fields is no quote, and its cause is said.
    fallita("csv, 404 con dodici campi", csv, Risposta(404, Dodici("99,99")),
            "Il servizio ha risposto 404: indirizzo o codice sconosciuto\r\n"
            "Verificare correttezza codice inserito");
    fallita("csv, 500 con dodici campi", csv, Risposta(500, Dodici("99,99")),
            "Il servizio ha risposto 500: errore del servizio");
    fallita("csv, 401 con dodici campi", csv, Risposta(401, Dodici("99,99")),
            "Il servizio ha risposto 401: chiave non valida o dati non inclusi nel piano");
    fallita("csv senza chiave, 429", csv, Risposta(429, Dodici("99,99")),
            "Il servizio ha risposto 429: questo servizio senza chiave rifiuta le richieste dei "
            "programmi");
    fallita("csv con la chiave in un'intestazione, 429",
            csv + "intestazione=X-Api-Key: K3Y-s3gr3ta-42\r\n", Risposta(429, Dodici("99,99")),
            "Il servizio ha risposto 429: troppe richieste: riprova tra poco");

    // Words that fit the cause: neither the connection nor the code is
    // blamed for what they did not do.
    fallita("nessun servizio impostato", QByteArray(), QByteArray(),
            "Nessun servizio di quotazioni impostato: va descritto nella sezione [QUOTAZIONI] "
            "del file delle impostazioni\r\n%F");
    fallita("formato sconosciuto", "formato=xml\r\nindirizzo=%1\r\n", QByteArray(),
            "Impostazione non utilizzabile: [QUOTAZIONI] formato: «xml» non è un formato "
            "conosciuto: csv o json");
    fallita("valuta diversa da quella dell'operazione", ChiaviGrafico,
            Risposta(200, Grafico(R"("currency":"GBp",)")),
            "Il prezzo 14,5 è in GBp (pence di sterlina), non in EUR: non è stato scritto");
    fallita("rimando verso un altro server", csv, Rimando("{altro}/d/quotes.csv?s=ENI.MI"),
            "Il servizio rimanda la richiesta a un altro server, {altro}: non seguito, perché la "
            "chiave resti al servizio");
    fallita("rimandi in giro sullo stesso server", csv, Rimando("/d/quotes.csv?s=ENI.MI"),
            "Il servizio rimanda la richiesta troppe volte: nessuna risposta dopo 5 rimandi");
    fallita("codice che il servizio non conosce",
            "formato=json\r\nindirizzo=%1/query?symbol={codice}\r\nprezzo=/Global Quote/05. "
            "price\r\n",
            Risposta(200, R"({"Global Quote":{}})"),
            "Il servizio non ha dati per questo codice: /Global Quote è vuoto\r\n"
            "Verificare correttezza codice inserito");

    // The currency the settings point at, not said by the answer: the price
    // could be in any unit.
    const QString senzaValuta =
        QStringLiteral("Il prezzo 14,5 non è stato scritto: la risposta non dice in che valuta è "
                       "(in /chart/result/0/meta/currency non c'è un codice di valuta)");
    fallita("valuta assente", ChiaviGrafico, Risposta(200, Grafico("")), senzaValuta);
    fallita("valuta 840", ChiaviGrafico, Risposta(200, Grafico(R"("currency":840,)")), senzaValuta);
    fallita("valuta null", ChiaviGrafico, Risposta(200, Grafico(R"("currency":null,)")),
            senzaValuta);

    // The time of the quote: a warning from the future, four-digit years,
    // an age below a day in hours, a time that cannot be read named.
    const QDateTime adesso = QDateTime::currentDateTimeUtc();
    const QString servizio = QStringLiteral("Da 127.0.0.1:%P\n");
    const auto conOra = [](const QByteArray& ora) {
        return Risposta(200, Grafico(R"("currency":"EUR","regularMarketTime":)" + ora + ","));
    };
    // The line has the day; the tooltip the whole time.
    const QDateTime futura = adesso.addDays(30);
    scritta("quotazione di 30 giorni nel futuro", ChiaviGrafico,
            conOra(QByteArray::number(futura.toSecsSinceEpoch())),
            servizio + "EUR, del " + Locale(futura).left(10) + ", nel futuro",
            "quotazione del " + Locale(futura) + ": attenzione, quotazione nel futuro");
    const QDateTime duemila = QDateTime(QDate(2099, 1, 1), QTime(12, 0), Qt::UTC);
    scritta("quotazione del 2099", ChiaviGrafico, conOra(R"("2099-01-01T12:00:00Z")"),
            servizio + "EUR, del " + Locale(duemila).left(10) + ", nel futuro",
            "quotazione del " + Locale(duemila) + ": attenzione, quotazione nel futuro");
    const QDateTime tredici = adesso.addSecs(-13 * 3600 - 60);
    scritta("13 ore fa, con mezza giornata ammessa", ChiaviGrafico + "eta_massima=0,5\r\n",
            conOra(QByteArray::number(tredici.toSecsSinceEpoch())),
            servizio + "EUR, del " + Locale(tredici).left(10) + ", di 13 ore fa",
            "quotazione del " + Locale(tredici) + ": attenzione, quotazione di 13 ore fa");
    scritta("ora in millisecondi", ChiaviGrafico, conOra("1766400000000"),
            servizio + "EUR, ora non leggibile", "quotazione ora non leggibile: «1766400000000»");
    scritta("ora del mese 13", ChiaviGrafico, conOra(R"("2026-13-45T99:00:00")"),
            servizio + "EUR, ora non leggibile",
            "quotazione ora non leggibile: «2026-13-45T99:00:00»");
    scritta("ora «ieri»", ChiaviGrafico, conOra(R"("ieri")"), servizio + "EUR, ora non leggibile",
            "quotazione ora non leggibile: «ieri»");
    // The port, when it is not the scheme's own.
    scritta("porta nella provenienza", ChiaviGrafico,
            Risposta(200, Grafico(R"("currency":"EUR",)")), servizio + "EUR, ora non indicata",
            "Prezzo da 127.0.0.1:%P, EUR, quotazione ora non indicata");

    // The key never shown, however the service writes it back; nothing in
    // the service's words turns the message around or hides a part of it.
    fallita("chiave decodificata nell'eco", ChiaviConChiave,
            Risposta(401, R"({"error":"token Ab/c+D eF9 non valido"})"),
            ChiaveNonValida("token *** non valido"));
    fallita("chiave in minuscolo e codificata con %xx", ChiaviConChiave,
            Risposta(401, R"({"error":"token ab%2fc%2bd%20ef9 non valido"})"),
            ChiaveNonValida("token *** non valido"));
    fallita("chiave codificata come un modulo", ChiaviConChiave,
            Risposta(401, R"({"error":"token Ab%2Fc%2BD+eF9 non valido"})"),
            ChiaveNonValida("token *** non valido"));
    fallita("chiave decodificata come un modulo", ChiaviConChiave,
            Risposta(401, R"({"error":"token Ab/c D eF9 non valido"})"),
            ChiaveNonValida("token *** non valido"));
    fallita("chiave spezzata da un a capo", ChiaviConChiave,
            Risposta(401, R"({"error":"token Ab/c+\nD eF9 non valido"})"),
            ChiaveNonValida("token *** non valido"));
    fallita("chiave rovesciata dopo U+202E", ChiaviConChiave,
            Risposta(401, R"({"error":"token \u202E9Fe D+c/bA non valido"})"),
            ChiaveNonValida("token *** non valido"));
    fallita("U+202E e U+200B nelle parole del servizio", ChiaviConChiave,
            Risposta(400, R"({"error":"prezzo \u202E0001\u200B errato"})"),
            "Il servizio ha risposto 400: «prezzo 0001 errato»");

    // Settings keys that make no sense, named.
    const QByteArray json = "formato=json\r\nindirizzo=%1/q/{codice}\r\nprezzo=/c\r\n";
    fallita("età massima 1e-300", json + "eta_massima=1e-300\r\n", QByteArray(),
            "Impostazione non utilizzabile: [QUOTAZIONI] eta_massima: «1e-300» giorni sono meno "
            "di un minuto: un'ora è 0,042");
    fallita("età massima 0,00001", json + "eta_massima=0,00001\r\n", QByteArray(),
            "Impostazione non utilizzabile: [QUOTAZIONI] eta_massima: «0,00001» giorni sono "
            "meno di un minuto: un'ora è 0,042");
    fallita("valuta /", json + "valuta=/\r\n", QByteArray(),
            "Impostazione non utilizzabile: [QUOTAZIONI] valuta: nel JSON Pointer «/» manca un "
            "nome dopo una «/»");

    // The code goes without the blanks around it.
    QTest::newRow("codice con blank attorno")
        << csv << Risposta(200, Dodici("12,5")) << QString()
        << servizio + "valuta non indicata, ora non indicata" << QString()
        << QStringLiteral("  ENI.MI \t;Eni")
        << QByteArray("GET /d/quotes.csv?s=ENI.MI&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1");
}

// One lookup from the picture: a failure shows one message and leaves the
// trade as it was; a price is written with its provenance.
void tst_RisposteGuaste::rispostaGiudicata() {
    QFETCH(QByteArray, chiavi);
    QFETCH(QByteArray, risposta);
    QFETCH(QString, messaggio);
    QFETCH(QString, provenienza);
    QFETCH(QString, suggerimento);
    QFETCH(QString, testo);
    QFETCH(QByteArray, richiesta);

    server_->Rispondi(risposta.replace("{altro}", altro_->Indirizzo().toUtf8()));
    altro_->RispondiCorpo(Dodici("88,88"));
    Cerca(chiavi, testo);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(altro_->Connessioni(), 0);
    if (!richiesta.isEmpty()) {
        QCOMPARE(server_->RigheRichiesta(), QList<QByteArray>{richiesta});
    }
    QStringList avvisi;
    for (const AvvisoRicevuto& avviso : ambiente_->Avvisi) {
        avvisi << avviso.Testo;
    }
    if (!messaggio.isEmpty()) {
        QCOMPARE(avvisi,
                 QStringList{messaggio.replace("%1", server_->Indirizzo())
                                 .replace("{altro}", altro_->Indirizzo())
                                 .replace("%F", QDir::toNativeSeparators(ambiente_->Percorso(
                                                    QStringLiteral("Quotalix.ini"))))});
        QCOMPARE(ambiente_->Avvisi.first().Tipo, Avvisi::Tipo::Errore);
        QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), QStringLiteral("7"));
        QVERIFY(!finestra_->findChild<QLabel*>(QStringLiteral("lblProvenienza"))->isVisible());
        return;
    }
    QCOMPARE(avvisi, QStringList());
    QVERIFY(Campo(*finestra_, "txtPrezzoVendita")->text() != QStringLiteral("7"));
    const QString righe = finestra_->findChild<QLabel*>(QStringLiteral("lblProvenienza"))->text() +
                          u'\n' +
                          finestra_->findChild<QLabel*>(QStringLiteral("lblOraQuotazione"))->text();
    const QString porta = QString::number(server_->Porta());
    QCOMPARE(righe, provenienza.replace("%P", porta));
    const QString descrizione = Campo(*finestra_, "txtPrezzoVendita")->toolTip();
    QVERIFY2(descrizione.endsWith(suggerimento.replace("%P", porta)), qPrintable(descrizione));
    // A time ahead of the clock is a warning, as an old quote's age is.
    const bool avviso = provenienza.contains(QLatin1String("nel futuro")) ||
                        provenienza.contains(QLatin1String(" fa"));
    QCOMPARE(finestra_->findChild<QLabel*>(QStringLiteral("lblOraQuotazione"))
                 ->palette()
                 .color(QPalette::WindowText),
             avviso ? QColor(170, 0, 0) : finestra_->palette().color(QPalette::WindowText));
}

void tst_RisposteGuaste::certificatoNonValido_data() {
    QTest::addColumn<CertificatoProva::Tipo>("tipo");
    QTest::addColumn<bool>("fidato");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("scaduto") << CertificatoProva::Tipo::Scaduto << true
                             << QStringLiteral("Il certificato TLS del servizio è scaduto");
    QTest::newRow("non firmato da un'autorità")
        << CertificatoProva::Tipo::Valido << false
        << QStringLiteral(
               "Il certificato TLS del servizio non è firmato da un'autorità riconosciuta");
    QTest::newRow("di un altro server")
        << CertificatoProva::Tipo::AltroServer << true
        << QStringLiteral("Il certificato TLS del servizio è di un altro server, non di 127.0.0.1");
}

// The TLS message says what is wrong with the certificate, and opens with
// it: neither the connection nor the code is at fault.
void tst_RisposteGuaste::certificatoNonValido() {
    QFETCH(CertificatoProva::Tipo, tipo);
    QFETCH(bool, fidato);
    QFETCH(QString, messaggio);
    const auto certificato =
        NuovoCertificato(certificati_, QString::fromLatin1(QTest::currentDataTag()), tipo);
    QVERIFY(certificato);
    server_ = std::make_unique<ServerProva>(certificato->Server());
    server_->Rispondi(Risposta(200, Dodici("12,5")));
    const QSslConfiguration predefinita = QSslConfiguration::defaultConfiguration();
    if (fidato) {
        QSslConfiguration fiducia = predefinita;
        fiducia.addCaCertificate(certificato->Certificato);
        QSslConfiguration::setDefaultConfiguration(fiducia);
    }
    Cerca("indirizzo=%1\r\n", QStringLiteral("ENI.MI"));
    QSslConfiguration::setDefaultConfiguration(predefinita);
    QCOMPARE(ambiente_->Avvisi.size(), 1);
    QCOMPARE(ambiente_->Avvisi.first().Testo, messaggio);
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), QStringLiteral("7"));
    QVERIFY(server_->RigheRichiesta().isEmpty());
}

void tst_RisposteGuaste::prezzoImprobabile_data() {
    QTest::addColumn<QByteArray>("prezzo"); // as the service writes it
    QTest::addColumn<bool>("conferma");     // the user's answer
    QTest::addColumn<QString>("domanda");   // empty: none asked
    QTest::addColumn<QString>("vendita");   // the sale price afterwards

    const QString sopra =
        QStringLiteral("Il prezzo scaricato, %1, è più di mille volte il prezzo di acquisto, 5."
                       "\r\nScriverlo come prezzo di vendita?");
    const QString sotto =
        QStringLiteral("Il prezzo scaricato, %1, è meno di un millesimo del prezzo di acquisto, "
                       "5.\r\nScriverlo come prezzo di vendita?");
    QTest::newRow("1e300, rifiutato")
        << QByteArray("1e300") << false << sopra.arg("1E+300") << QStringLiteral("7");
    QTest::newRow("1e300, confermato")
        << QByteArray("1e300") << true << sopra.arg("1E+300") << QStringLiteral("1E+300");
    QTest::newRow("1e-300, rifiutato")
        << QByteArray("1e-300") << false << sotto.arg("1E-300") << QStringLiteral("7");
    QTest::newRow("6000, rifiutato")
        << QByteArray("6000") << false << sopra.arg("6000") << QStringLiteral("7");
    QTest::newRow("0.004, confermato")
        << QByteArray("0.004") << true << sotto.arg("0,004") << QStringLiteral("0,004");
    QTest::newRow("4999, senza domanda")
        << QByteArray("4999") << false << QString() << QStringLiteral("4999");
}

// A price a thousand times above or below the purchase is written only once
// the user confirms it, with both figures before them; refused, the sale
// price typed stays and no provenance is shown.
void tst_RisposteGuaste::prezzoImprobabile() {
    QFETCH(QByteArray, prezzo);
    QFETCH(bool, conferma);
    QFETCH(QString, domanda);
    QFETCH(QString, vendita);
    server_->Rispondi(Risposta(200, R"({"c":)" + prezzo + "}"));
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
        "[QUOTAZIONI]\r\nformato=json\r\nindirizzo=" + server_->Indirizzo().toUtf8() +
        "/q/{codice}\r\nprezzo=/c\r\n");
    ambiente_->RispostaDomande = conferma;
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    DigitaOperazione(*finestra_, QStringLiteral("100"), QStringLiteral("5"), QStringLiteral("7"));
    const QString controvalore = Campo(*finestra_, "txtControvaloreVendita")->text();
    QTest::keyClicks(Selettore(*finestra_)->lineEdit(), QStringLiteral("ENI.MI"));
    QTest::mouseClick(Immagine(*finestra_), Qt::LeftButton);
    QVERIFY(AttendiRicerca(*finestra_));

    QStringList domande;
    for (const DomandaRicevuta& chiesta : ambiente_->Domande) {
        domande << chiesta.Testo;
        QCOMPARE(chiesta.Proprietario, finestra_.get());
        QCOMPARE(chiesta.Titolo, QStringLiteral("Quotalix"));
    }
    QCOMPARE(domande, domanda.isEmpty() ? QStringList() : QStringList{domanda});
    QVERIFY(ambiente_->Avvisi.isEmpty());
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), vendita);
    const bool scritto = vendita != QStringLiteral("7");
    QCOMPARE(finestra_->findChild<QLabel*>(QStringLiteral("lblProvenienza"))->isVisible(), scritto);
    if (!scritto) {
        QCOMPARE(Campo(*finestra_, "txtControvaloreVendita")->text(), controvalore);
    }
}

void tst_RisposteGuaste::blocchiDeiMercatiUsa_data() {
    QTest::addColumn<QByteArray>("blocco");
    QTest::addColumn<QByteArray>("risposta"); // AAPL at 190.25, in the service's shape

    const QMap<QString, QByteArray> blocchi = BlocchiDiEsempio();
    const QMap<QString, QByteArray> risposte = {
        {"finnhub.io", R"({"c":190.25,"d":1.1,"dp":0.58,"h":191,"l":189,"o":189.5,"pc":189.15,)"
                       R"("t":1766420100})"},
        {"api.twelvedata.com",
         R"({"symbol":"AAPL","name":"Apple Inc","exchange":"NASDAQ","mic_code":"XNGS",)"
         R"("currency":"USD","datetime":"2026-12-22","timestamp":1766385000,)"
         R"("open":"189.5","high":"191","low":"189","close":"190.25","volume":"50000000",)"
         R"("previous_close":"189.15","change":"1.1","percent_change":"0.58",)"
         R"("is_market_open":false})"},
    };
    for (auto risposta = risposte.begin(); risposta != risposte.end(); ++risposta) {
        QTest::newRow(qPrintable(risposta.key()))
            << blocchi.value(risposta.key()) << risposta.value();
    }
}

// The blocks of the example file for services whose free plans cover only
// US markets name the dollar: a dollar price is never written into a trade
// in euro, marked only with an unknown currency.
void tst_RisposteGuaste::blocchiDeiMercatiUsa() {
    QFETCH(QByteArray, blocco);
    QFETCH(QByteArray, risposta);
    QVERIFY2(!blocco.isEmpty(), "the example file has no block for this service");
    const QRegularExpression radice(QStringLiteral("https://[^/?]+"));
    blocco = QString::fromUtf8(blocco).replace(radice, QStringLiteral("%1")).toUtf8();
    server_->Rispondi(Risposta(200, risposta));
    Cerca(blocco, QStringLiteral("AAPL"));
    QCOMPARE(server_->RigheRichiesta().size(), 1);
    QCOMPARE(ambiente_->Avvisi.size(), 1);
    QCOMPARE(ambiente_->Avvisi.first().Testo,
             QStringLiteral("Il prezzo 190,25 è in USD, non in EUR: non è stato scritto"));
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), QStringLiteral("7"));
}

QTEST_MAIN(tst_RisposteGuaste)
#include "tst_RisposteGuaste.moc"
