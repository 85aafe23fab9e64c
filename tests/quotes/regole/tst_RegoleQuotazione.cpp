// SPDX-License-Identifier: GPL-3.0-or-later
// The plain rules of a lookup that the page takes from the desktop: the
// service's words cleaned and the key masked, the address read without QUrl
// and judged as QUrl's reading is, the feed's keys, the document a JSON
// reader made written back as Qt writes it, and the texts of a lookup with
// their translation.

#include "CaratteriUnicode.h"
#include "DescrizioneFonte.h"
#include "FonteQuotazioni.h"
#include "IndirizzoServizio.h"
#include "RispostaJson.h"
#include "TestiRicerca.h"
#include "TestoServizio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <map>

namespace {

std::vector<std::string> Piani(const QStringList& testi) {
    std::vector<std::string> piani;
    for (const QString& t : testi) {
        piani.push_back(t.toStdString());
    }
    return piani;
}

QString Q(const std::string& testo) {
    return QString::fromStdString(testo);
}

QString Italiano(const std::optional<Frase>& frase) {
    return frase ? Q(frase->Italiano()) : QString();
}

// The document as the desktop hands it to the rules, from Qt's reader.
quotazione::ValoreJson DaQt(const QJsonValue& valore) {
    using quotazione::ValoreJson;
    switch (valore.type()) {
    case QJsonValue::Bool:
        return ValoreJson::Booleano(valore.toBool());
    case QJsonValue::Double:
        return ValoreJson::Numero(valore.toDouble());
    case QJsonValue::String:
        return ValoreJson::Testo(valore.toString().toStdString());
    case QJsonValue::Array: {
        std::vector<ValoreJson> elementi;
        for (const QJsonValue& e : valore.toArray()) {
            elementi.push_back(DaQt(e));
        }
        return ValoreJson::Vettore(std::move(elementi));
    }
    case QJsonValue::Object: {
        // In an order of its own, as another reader would give them.
        const QJsonObject oggetto = valore.toObject();
        std::vector<std::pair<std::string, ValoreJson>> membri;
        const QStringList nomi = oggetto.keys();
        for (auto nome = nomi.rbegin(); nome != nomi.rend(); ++nome) {
            membri.emplace_back(nome->toStdString(), DaQt(oggetto.value(*nome)));
        }
        return ValoreJson::Oggetto(std::move(membri));
    }
    default:
        return {};
    }
}

Frase::Traduttore Inglese(std::map<std::pair<std::string, std::string>, std::string> voci) {
    return [voci = std::move(voci)](const char* contesto, const char* sorgente) {
        const auto voce = voci.find({contesto, sorgente});
        return voce == voci.end() ? std::string(sorgente) : voce->second;
    };
}

} // namespace

class TestRegoleQuotazione : public QObject {
    Q_OBJECT

  private slots:
    void TestoMostrabile_data();
    void TestoMostrabile();
    void Segreti_data();
    void Segreti();
    void IndirizzoComeQUrl_data();
    void IndirizzoComeQUrl();
    void ChiaviConIDueLettori_data();
    void ChiaviConIDueLettori();
    void CodiceNelModello_data();
    void CodiceNelModello();
    void ValoreComeQt_data();
    void ValoreComeQt();
    void NumeroFuoriScala_data();
    void NumeroFuoriScala();
    void Messaggi_data();
    void Messaggi();
    void Eta_data();
    void Eta();
    void Valuta_data();
    void Valuta();
    void ProvenienzaTradotta();
};

void TestRegoleQuotazione::TestoMostrabile_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("segreti");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<QString>("mostrato");
    const QStringList chiave{QStringLiteral("K3Y-s3gr3ta-42")};
    QTest::newRow("in minuscolo") << "k3y-s3gr3ta-42 non valida" << chiave << 200
                                  << "*** non valida";
    QTest::newRow("spezzata da blank e a capo")
        << "K3Y-\r\n   s3gr 3ta-42 rifiutata" << chiave << 200 << "*** rifiutata";
    QTest::newRow("spezzata due volte in un blank solo")
        << "K3Y-s3gr3ta-  42!" << chiave << 200 << "***!";
    QTest::newRow("in lettere di un altro alfabeto piegate")
        << "CHIAVE ΣΊΓΜΑ" << QStringList{QStringLiteral("chiave σίγμα")} << 200 << "***";
    QTest::newRow("il blank della chiave va trovato")
        << "Ab/c+DeF9 e Ab/c+D eF9" << QStringList{QStringLiteral("Ab/c+D eF9")} << 200
        << "Ab/c+DeF9 e ***";
    QTest::newRow("corta a 40, al carattere intero")
        << QString(38, u'a') + QStringLiteral("😀😀") << QStringList() << 40
        << QString(38, u'a') + QStringLiteral("…");
    QTest::newRow("di 40 resta intera")
        << QString(40, u'b') << QStringList() << 40 << QString(40, u'b');
    QTest::newRow("controlli e blank di Unicode")
        << "\u0085uno\u00a0\u00a0due\u3000tre\u2029" << QStringList() << 200 << "uno due tre";
    QTest::newRow("segni di direzione e di unione tolti, anche fuori dal BMP")
        << "a\u202Eb\u2066c\u200Dd\U000E0041e" << QStringList() << 200 << "abcde";
    QTest::newRow("vuoto") << QString() << chiave << 200 << QString();
}

void TestRegoleQuotazione::TestoMostrabile() {
    QFETCH(QString, testo);
    QFETCH(QStringList, segreti);
    QFETCH(int, massimo);
    QFETCH(QString, mostrato);
    QCOMPARE(
        Q(quotazione::TestoMostrabile(testo.toStdString(), Piani(segreti), std::size_t(massimo))),
        mostrato);
}

void TestRegoleQuotazione::Segreti_data() {
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<QStringList>("segreti");
    QTest::newRow("valore e ultima parola")
        << "Bearer  abcdef  "
        << "https://h/q" << QStringList{"Bearer  abcdef  ", "abcdef"};
    QTest::newRow("troppo corti") << "abc"
                                  << "https://h/q?key=12" << QStringList();
    QTest::newRow("nomi che parlano di chiavi")
        << ""
        << "https://h/q?symbol=ENI.MI&api_token=T0K3N&apikey=K3Y1&Signature=s1gn&x=segreto"
        << QStringList{"T0K3N", "K3Y1", "s1gn"};
    QTest::newRow("decodificata e codificata")
        << ""
        << "https://h/q?token=Ab%2Fc%2BD%20eF9" << QStringList{"Ab/c+D eF9", "Ab%2Fc%2BD%20eF9"};
    QTest::newRow("il frammento non è la domanda") << ""
                                                   << "https://h/q#?key=frammento" << QStringList();
    QTest::newRow("senza =") << ""
                             << "https://h/q?password" << QStringList();
}

// What must never be shown: the header's value and the query's keys, as
// the desktop gathered them with QUrlQuery.
void TestRegoleQuotazione::Segreti() {
    QFETCH(QString, intestazione);
    QFETCH(QString, indirizzo);
    QFETCH(QStringList, segreti);
    QStringList trovati;
    for (const std::string& s :
         quotazione::Segreti(intestazione.toStdString(), indirizzo.toStdString())) {
        trovati << Q(s);
    }
    QCOMPARE(trovati, segreti);
}

void TestRegoleQuotazione::IndirizzoComeQUrl_data() {
    QTest::addColumn<QString>("indirizzo");
    for (const char* indirizzo : {"http://h/q/X",
                                  "https://eodhd.com/api/real-time/X?api_token=K&fmt=json",
                                  "http://127.0.0.1:8080/q/X",
                                  "http://h:99999/q",
                                  "http://h:65535/q",
                                  "http://h/a b",
                                  "http:/h/x",
                                  "http:h",
                                  "ftp://h/x",
                                  "//h/x",
                                  "h/x",
                                  "127.0.0.1:8080",
                                  "",
                                  "http://user@h/x",
                                  "http://@h/x",
                                  "http://:@h/x",
                                  "http://u:p@h/",
                                  "http://h/x#",
                                  "http://h/x?",
                                  "HTTP://H/x",
                                  "http://[::1]:8080/x",
                                  "http://[::1/x",
                                  "http://h/%zz",
                                  "http://h/%41",
                                  "http://h/{x}",
                                  "http://h/ä",
                                  "http://h_x/",
                                  "http://h:/x",
                                  "http:///x",
                                  "http://h/x?a=1#f",
                                  "http://h:80/x",
                                  "https://h:443/x",
                                  "https://h:080/x",
                                  "http://h/x|y",
                                  "http://h/x\"y",
                                  "http://a b/",
                                  "1http://h/",
                                  "ht+tp://h/",
                                  "http://h/x?q=a b",
                                  "http://h/x?q=%2",
                                  "http://h/x?q=/?:@",
                                  "http://h/x/%20y",
                                  "http://h/x^y",
                                  "http://h/x`y",
                                  "http://h/x\\y",
                                  "http://h/<x>",
                                  "http://h/[x]",
                                  "http://h/x?q=[1]",
                                  "http://h/x#[f]",
                                  "http://h/x?q=é",
                                  "http://[v1.x]/",
                                  "http://[::ffff:127.0.0.1]/",
                                  "http://[zz]/",
                                  "http://h:8a/"}) {
        QTest::newRow(indirizzo) << QString::fromUtf8(indirizzo);
    }
}

// The page reads an address without QUrl: what the rules look at, and so
// what they say of it, is what the desktop's QUrl reading gives.
void TestRegoleQuotazione::IndirizzoComeQUrl() {
    QFETCH(QString, indirizzo);
    const quotazione::PartiIndirizzo qt = PartiDi(QUrl(indirizzo, QUrl::StrictMode), indirizzo);
    const quotazione::PartiIndirizzo piano = quotazione::LeggiIndirizzo(indirizzo.toStdString());
    QCOMPARE(piano.Valido, qt.Valido);
    for (const bool query : {false, true}) {
        QCOMPARE(Italiano(quotazione::ProblemaIndirizzo(piano, query)),
                 Italiano(quotazione::ProblemaIndirizzo(qt, query)));
    }
    if (qt.Valido) {
        QCOMPARE(Q(piano.Schema), Q(qt.Schema));
        QCOMPARE(Q(piano.Host), Q(qt.Host));
        QCOMPARE(piano.Porta, qt.Porta);
        QCOMPARE(Q(quotazione::NomeServizio(piano)), Q(quotazione::NomeServizio(qt)));
        QCOMPARE(Q(quotazione::IndirizzoMostrabile(qt)),
                 QUrl(indirizzo, QUrl::StrictMode)
                     .toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
    }
}

void TestRegoleQuotazione::ChiaviConIDueLettori_data() {
    QTest::addColumn<ChiaviFonte>("chiavi");
    QTest::addColumn<QString>("problema");
    const QString grafico = "https://q/v8/finance/chart/{codice}?range=1d";
    const QString prezzo = "/chart/result/0/meta/regularMarketPrice";
    QTest::newRow("esempio") << ChiaviFonte{"json", grafico, prezzo, "X-K: v", ""} << "";
    QTest::newRow("porta fuori misura")
        << ChiaviFonte{"json", "http://h:99999/{codice}", "/c", "", ""}
        << "[QUOTAZIONI] indirizzo: non è un indirizzo valido";
    QTest::newRow("senza schema") << ChiaviFonte{"csv", "127.0.0.1:8080", "", "", ""}
                                  << "[QUOTAZIONI] indirizzo: manca lo schema: l'indirizzo "
                                     "comincia con http:// o https://";
    QTest::newRow("graffe fuori dal codice")
        << ChiaviFonte{"json", "http://h/{x}/{codice}", "/c", "", ""}
        << "[QUOTAZIONI] indirizzo: non è un indirizzo valido";
    QTest::newRow("frammento") << ChiaviFonte{"json", "http://h/{codice}#a", "/c", "", ""}
                               << "[QUOTAZIONI] indirizzo: un «#» nell'indirizzo non è ammesso";
    QTest::newRow("intestazione con controlli")
        << ChiaviFonte{"json", grafico, prezzo, "X-K: a\u0001b", ""}
        << "[QUOTAZIONI] intestazione: il valore contiene caratteri di controllo";
    for (const char* eta : {"+1", " 2 ", "1.", ".5", "5e-324", "nan", "inf", "1e-400", "++1",
                            "0x10", "36500", "36500,1", "0,0007"}) {
        QTest::addRow("età massima «%s»", eta)
            << ChiaviFonte{"json", grafico, prezzo, "", "", "", "", "", eta} << "*";
    }
}

// The page describes its feeds with its own reader of addresses: each key
// it cannot use is refused in the desktop's words, and only those.
void TestRegoleQuotazione::ChiaviConIDueLettori() {
    QFETCH(ChiaviFonte, chiavi);
    QFETCH(QString, problema);
    const FonteQuotazioni desktop = DescriviFonte(chiavi);
    quotazione::Chiavi piane;
    piane.Formato = chiavi.Formato.toStdString();
    piane.Indirizzo = chiavi.Indirizzo.toStdString();
    piane.Prezzo = chiavi.Prezzo.toStdString();
    piane.Intestazione = chiavi.Intestazione.toStdString();
    piane.EtaMassima = chiavi.EtaMassima.toStdString();
    const quotazione::Fonte pagina = quotazione::DescriviFonte(piane, quotazione::LeggiIndirizzo);
    QCOMPARE(Q(pagina.Problema.Italiano()), desktop.Problema);
    QCOMPARE(pagina.EtaMassimaSecondi, desktop.EtaMassimaSecondi);
    if (problema != u"*") {
        QCOMPARE(desktop.Problema, problema);
        return;
    }
    // A number of days as the desktop read it with QString::toDouble.
    QString testo = chiavi.EtaMassima;
    bool numero = false;
    const double giorni = testo.replace(u',', u'.').toDouble(&numero);
    QString atteso;
    if (!numero || !(giorni > 0) || giorni > 36500) {
        atteso = QStringLiteral("[QUOTAZIONI] eta_massima: «%1» non è un numero di giorni sopra 0")
                     .arg(chiavi.EtaMassima);
    } else if (std::round(giorni * 86400) < 60) {
        atteso = QStringLiteral("[QUOTAZIONI] eta_massima: «%1» giorni sono meno di un minuto: "
                                "un'ora è 0,042")
                     .arg(chiavi.EtaMassima);
    }
    QCOMPARE(desktop.Problema, atteso);
}

void TestRegoleQuotazione::CodiceNelModello_data() {
    QTest::addColumn<QString>("modello");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<bool>("rifiutato");
    QTest::newRow("codice semplice") << "http://h/q/{codice}"
                                     << "ENI.MI"
                                     << "http://h/q/ENI.MI" << false;
    QTest::newRow("segni dell'indirizzo codificati")
        << "http://h/q?s={codice}&t={codice}"
        << "A/B?#&=+ é"
        << QStringLiteral(
               "http://h/q?s=A%2FB%3F%23%26%3D%2B%20%C3%A9&t=A%2FB%3F%23%26%3D%2B%20%C3%A9")
        << false;
    QTest::newRow("un punto nel percorso") << "http://h/q/{codice}"
                                           << "."
                                           << "http://h/q/." << true;
    QTest::newRow("due punti nel percorso") << "http://h/{codice}/x"
                                            << ".."
                                            << "http://h/../x" << true;
    QTest::newRow("due punti nella domanda") << "http://h/q?s={codice}"
                                             << ".."
                                             << "http://h/q?s=.." << false;
    QTest::newRow("punti con altro") << "http://h/q/{codice}.json"
                                     << "."
                                     << "http://h/q/..json" << false;
}

void TestRegoleQuotazione::CodiceNelModello() {
    QFETCH(QString, modello);
    QFETCH(QString, codice);
    QFETCH(QString, indirizzo);
    QFETCH(bool, rifiutato);
    QCOMPARE(Q(quotazione::IndirizzoJson(modello.toStdString(), codice.toStdString())), indirizzo);
    QCOMPARE(quotazione::ProblemaCodice(modello.toStdString(), codice.toStdString()).has_value(),
             rifiutato);
}

void TestRegoleQuotazione::ValoreComeQt_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("nomi in ordine, l'ultimo dei ripetuti")
        << QByteArray(R"({"b":1,"a":2,"b":3,"é":4,"Z":5,"\ud83d\ude00":6,"\uffff":7})");
    QTest::newRow("numeri") << QByteArray(
        "[1.5,1e20,100,1e2,0.1,-0,1e-7,1.0,2.5e-5,0.001,1e-4,12e-5,1.25e-3,1e5,1.5e5,"
        "12345678901.5,1e15,1e16,1e21,5e-324,1.7976931348623157e308,0.5,4.35,1e100,3e10,2e-3,"
        "12345678901234567890,-0.00012,-1e22,1e18,9.3e18,-9.3e18,123456789012345678e-2]");
    QTest::newRow("testi") << QByteArray(
        R"(["a\"\\\/\b\f\n\r\t\u0001\u001f\u007f\u00e9\ud83d\ude00", "", "NA"])");
    QTest::newRow("annidati") << QByteArray(R"({"s":{"t":[true,false,null,{}],"u":[]}})");
}

// A value the answer holds where no time can be read is named in the
// message as Qt's writer wrote it.
void TestRegoleQuotazione::ValoreComeQt() {
    QFETCH(QByteArray, json);
    const QJsonDocument documento = QJsonDocument::fromJson(json);
    QVERIFY(!documento.isNull());
    const QJsonValue radice =
        documento.isObject() ? QJsonValue(documento.object()) : QJsonValue(documento.array());
    QCOMPARE(Q(quotazione::TestoDelValore(DaQt(radice))),
             QString::fromUtf8(documento.toJson(QJsonDocument::Compact)));
    if (documento.isArray()) {
        for (const QJsonValue& elemento : documento.array()) {
            if (elemento.isDouble()) {
                QCOMPARE(Q(quotazione::TestoDelValore(DaQt(elemento))),
                         QString::number(elemento.toDouble(), 'g', 17));
            }
        }
    }
}

void TestRegoleQuotazione::NumeroFuoriScala_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("fuori");
    for (const char* json : {R"({"c":1e400})", R"({"c":-1e400})", R"({"c":1e-400})",
                             R"([0.000000000001e-390])", R"([1,2,{"a":[3,1E+999]}])"}) {
        QTest::newRow(json) << QByteArray(json) << true;
    }
    for (const char* json :
         {R"({"c":0e-400})", R"({"c":5e-324})", R"({"c":-0.0})", R"({"c":1.7976931348623157e308})",
          R"({"1e400":"1e-400 \"1e999"})", R"(["\\",1])"}) {
        QTest::newRow(json) << QByteArray(json) << false;
    }
}

// Whether Qt's reader refuses a document for its numbers: the page's
// reader, which takes them, is told so by the text.
void TestRegoleQuotazione::NumeroFuoriScala() {
    QFETCH(QByteArray, json);
    QFETCH(bool, fuori);
    QJsonParseError errore{};
    QJsonDocument::fromJson(json, &errore);
    QCOMPARE(errore.error == QJsonParseError::IllegalNumber, fuori);
    QCOMPARE(quotazione::NumeroFuoriScala(json.toStdString()), fuori);
}

void TestRegoleQuotazione::Messaggi_data() {
    QTest::addColumn<int>("origine"); // 0: the list
    QTest::addColumn<int>("causa");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("messaggio");
    const QString errore =
        "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet\r\n";
    QTest::newRow("rete, dall'elenco")
        << 0 << int(quotazione::CausaErrore::Rete) << "Nessuna risposta"
        << errore + "Verificare la connessione ad Internet e il codice titolo\r\nNessuna risposta";
    QTest::newRow("rete, dall'immagine, senza motivo")
        << 1 << int(quotazione::CausaErrore::Rete) << ""
        << errore + "Verificare correttezza codice inserito";
    QTest::newRow("codice, dall'elenco")
        << 0 << int(quotazione::CausaErrore::Codice) << "Sconosciuto"
        << "Sconosciuto\r\nVerificare il codice titolo nella lista dei titoli";
    QTest::newRow("codice, dall'immagine")
        << 1 << int(quotazione::CausaErrore::Codice) << "Sconosciuto"
        << "Sconosciuto\r\nVerificare correttezza codice "
           "inserito";
    QTest::newRow("altra causa, da sola")
        << 0 << int(quotazione::CausaErrore::Altra) << "Il servizio ha risposto 500"
        << "Il servizio ha risposto 500";
    QTest::newRow("altra causa senza motivo: le righe della rete")
        << 1 << int(quotazione::CausaErrore::Altra) << ""
        << errore + "Verificare correttezza codice inserito";
}

// Each cause opens the message it fits.
void TestRegoleQuotazione::Messaggi() {
    QFETCH(int, origine);
    QFETCH(int, causa);
    QFETCH(QString, motivo);
    QFETCH(QString, messaggio);
    const Frase testo = quotazione::MessaggioErrore(
        origine == 0 ? quotazione::OrigineRicerca::Elenco : quotazione::OrigineRicerca::Immagine,
        Frase(motivo.toStdString()), quotazione::CausaErrore(causa));
    QCOMPARE(Q(testo.Italiano()), messaggio);
}

void TestRegoleQuotazione::Eta_data() {
    QTest::addColumn<qint64>("secondi");
    QTest::addColumn<QString>("eta");
    QTest::newRow("59 secondi") << qint64(59) << "di 0 minuti fa";
    QTest::newRow("un minuto") << qint64(60) << "di 1 minuto fa";
    QTest::newRow("59 minuti e 59 secondi") << qint64(3599) << "di 59 minuti fa";
    QTest::newRow("un'ora") << qint64(3600) << "di 1 ora fa";
    QTest::newRow("23 ore e 59 minuti") << qint64(86399) << "di 23 ore fa";
    QTest::newRow("un giorno") << qint64(86400) << "di 1 giorno fa";
    QTest::newRow("sei giorni e mezzo") << qint64(6 * 86400 + 43200) << "di 6 giorni fa";
}

// Below an hour in minutes, below a day in hours, else in days, whole.
void TestRegoleQuotazione::Eta() {
    QFETCH(qint64, secondi);
    QFETCH(QString, eta);
    QCOMPARE(Q(quotazione::TestoEta(secondi).Italiano()), eta);
}

void TestRegoleQuotazione::Valuta_data() {
    QTest::addColumn<QString>("valuta");
    QTest::addColumn<QString>("puntatore");
    QTest::addColumn<QString>("operazione");
    QTest::addColumn<QString>("rifiuto");
    QTest::newRow("stessa valuta, lettere diverse") << "eur"
                                                    << "/v"
                                                    << "EUR"
                                                    << "";
    QTest::newRow("pence e sterline") << "GBp"
                                      << "/v"
                                      << "GBP"
                                      << "Il prezzo 72,5 è in GBp (pence di sterlina), non in GBP: "
                                         "non è stato scritto";
    QTest::newRow("GBX e GBp sono pence") << "GBX"
                                          << "/v"
                                          << "GBp"
                                          << "";
    QTest::newRow("gbx non sono pence: la valuta GBX")
        << "gbx"
        << "/v"
        << "gbp"
        << "Il prezzo 72,5 è in gbx (pence di sterlina), non in GBP: "
           "non è stato scritto";
    QTest::newRow("nessuna valuta dove il puntatore la cerca")
        << ""
        << "/q/v"
        << "EUR"
        << "Il prezzo 72,5 non è stato scritto: la risposta non dice in che valuta è (in /q/v "
           "non c'è un codice di valuta)";
    QTest::newRow("nessuna valuta e nessun puntatore") << ""
                                                       << ""
                                                       << "EUR"
                                                       << "";
    QTest::newRow("dollari in un'operazione in euro")
        << "USD"
        << ""
        << "EUR"
        << "Il prezzo 72,5 è in USD, non in EUR: non è stato scritto";
}

void TestRegoleQuotazione::Valuta() {
    QFETCH(QString, valuta);
    QFETCH(QString, puntatore);
    QFETCH(QString, operazione);
    QFETCH(QString, rifiuto);
    QCOMPARE(Italiano(quotazione::RifiutoValuta(72.5, valuta.toStdString(), puntatore.toStdString(),
                                                operazione.toStdString(), FormatoNumeri{",", "."})),
             rifiuto);
}

// Each text is translated before its values go in: a date, a currency or
// an age is never matched against a translation.
void TestRegoleQuotazione::ProvenienzaTradotta() {
    quotazione::Provenienza provenienza;
    provenienza.Servizio = "h:8443";
    provenienza.Tipo = quotazione::Provenienza::Ora::Momento;
    provenienza.Giorno = "1/4/2027";
    provenienza.GiornoEOra = "1/4/2027 5:00 PM";
    provenienza.Vecchia = true;
    provenienza.EtaSecondi = 13 * 3600 + 59;
    const quotazione::TestiProvenienza testi = quotazione::TestiDellaProvenienza(provenienza);
    const auto inglese = Inglese(
        {{{"TestiQuotazione", "valuta non indicata"}, "currency not given"},
         {{"TestiQuotazione", "%1, del %2, %3"}, "%1, as of %2, %3"},
         {{"TestiQuotazione", "di %1 ore fa"}, "%1 hours old"},
         {{"TestiQuotazione", "Da %1"}, "From %1"},
         {{"TestiQuotazione", "del %1"}, "as of %1"},
         {{"TestiQuotazione", "Prezzo da %1, %2, quotazione %3"}, "Price from %1, %2, quote %3"},
         {{"TestiQuotazione", ": attenzione, quotazione %1"}, ": warning, quote %1"}});
    QCOMPARE(Q(testi.Servizio.Testo(inglese)), QStringLiteral("From h:8443"));
    QCOMPARE(Q(testi.Quando.Testo(inglese)),
             QStringLiteral("currency not given, as of 1/4/2027, 13 hours old"));
    QCOMPARE(Q(testi.Descrizione.Testo(inglese)),
             QStringLiteral("Price from h:8443, currency not given, quote as of 1/4/2027 5:00 PM: "
                            "warning, quote 13 hours old"));
    QVERIFY(testi.Avviso);
}

QTEST_GUILESS_MAIN(TestRegoleQuotazione)
#include "tst_RegoleQuotazione.moc"
