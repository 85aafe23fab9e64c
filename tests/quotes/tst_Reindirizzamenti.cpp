// SPDX-License-Identifier: GPL-3.0-or-later
// Where a request may go: a redirect is followed only to the same scheme,
// host and port, so a key in the address or in a header never reaches
// another server; and no code, dots included, can change the address. Two
// real servers on two loopback addresses, 127.0.0.1 and 127.0.0.2, are two
// hosts as far as the client can tell.

#include "AttesaQuotazioni.h"
#include "FonteQuotazioni.h"
#include "FormatoProva.h"
#include "Numeri.h"
#include "ServerProva.h"

#include <QNetworkProxy>
#include <QtTest>

namespace {

const QByteArray Csv = "ENI.MI;14,562;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A";
const QByteArray Json = R"({"c":14.562,"t":1766400000})";

QByteArray Risposta(int stato, const QByteArray& corpo) {
    return ServerProva::Testa(stato, corpo.size()) + corpo;
}

QByteArray Rimando(int stato, const QString& verso) {
    return "HTTP/1.1 " + QByteArray::number(stato) + " Redirect\r\nLocation: " + verso.toUtf8() +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

enum class Chiave { Intestazione, Query };
enum class Verso { AltroHost, AndataERitorno, StessaOrigine, AltraPorta, AltroSchema };

} // namespace

Q_DECLARE_METATYPE(Chiave)
Q_DECLARE_METATYPE(Verso)

class TestReindirizzamenti : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void Rimandi_data();
    void Rimandi();
    void CodiciConPunti_data();
    void CodiciConPunti();
    void GiroSullaStessaOrigine_data();
    void GiroSullaStessaOrigine();
    void StatiCheNonRimandano_data();
    void StatiCheNonRimandano();
};

void TestReindirizzamenti::initTestCase() {
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    FissaFormato(QStringLiteral(","));
}

void TestReindirizzamenti::Rimandi_data() {
    QTest::addColumn<bool>("json");
    QTest::addColumn<Chiave>("chiave");
    QTest::addColumn<int>("stato");
    QTest::addColumn<Verso>("verso");

    const struct {
        const char* Nome;
        Verso Tipo;
    } versi[] = {
        {"altro host", Verso::AltroHost},
        {"altro host che rimanda indietro", Verso::AndataERitorno},
        {"stesso host", Verso::StessaOrigine},
        {"stesso host, altra porta", Verso::AltraPorta},
        {"stesso host e porta, https", Verso::AltroSchema},
    };
    for (const bool json : {true, false}) {
        for (const Chiave chiave : {Chiave::Intestazione, Chiave::Query}) {
            if (!json && chiave == Chiave::Query) {
                continue; // the csv address takes no query
            }
            for (const int stato : {301, 302, 307, 308}) {
                for (const auto& verso : versi) {
                    QTest::addRow("%s, chiave %s, %d, %s", json ? "json" : "csv",
                                  chiave == Chiave::Query ? "nella query" : "nell'intestazione",
                                  stato, verso.Nome)
                        << json << chiave << stato << verso.Tipo;
                }
            }
        }
    }
}

// The first server always redirects; where it points decides. A redirect off
// the origin fails the lookup, naming the other server without its query,
// and nothing at all reaches that server.
void TestReindirizzamenti::Rimandi() {
    QFETCH(bool, json);
    QFETCH(Chiave, chiave);
    QFETCH(int, stato);
    QFETCH(Verso, verso);

    ServerProva primo;
    ServerProva secondo(QHostAddress(QStringLiteral("127.0.0.2")));
    ServerProva terzo; // 127.0.0.1 on another port
    QVERIFY(secondo.Porta() != 0);
    const QByteArray risposta = Risposta(200, json ? Json : Csv);
    secondo.Rispondi(risposta);
    terzo.Rispondi(risposta);

    const QString percorso = json ? QStringLiteral("/OK?s=ENI.MI&token=SEGRETO123")
                                  : QStringLiteral("/OK/d/quotes.csv?s=ENI.MI&token=SEGRETO123");
    QString destinazione;
    switch (verso) {
    case Verso::AltroHost:
        destinazione = secondo.Indirizzo() + percorso;
        break;
    case Verso::AndataERitorno:
        destinazione = secondo.Indirizzo() + percorso;
        secondo.Rispondi(Rimando(stato, primo.Indirizzo() + percorso));
        break;
    case Verso::StessaOrigine:
        destinazione = percorso;
        break;
    case Verso::AltraPorta:
        destinazione = terzo.Indirizzo() + percorso;
        break;
    case Verso::AltroSchema:
        destinazione = QStringLiteral("https://127.0.0.1:%1").arg(primo.Porta()) + percorso;
        break;
    }
    primo.Rispondi(Rimando(stato, destinazione));
    // The request that comes back to the first server is answered with the quote.
    primo.AllaRichiesta = [&primo, risposta] {
        if (primo.RigheRichiesta().size() > 1) {
            primo.Rispondi(risposta);
        }
    };

    const QString segreto = QStringLiteral("SEGRETO-456");
    const QString intestazione =
        chiave == Chiave::Intestazione ? QStringLiteral("X-Api-Key: ") + segreto : QString();
    const QString indirizzo =
        json ? primo.Indirizzo() + QStringLiteral("/q/{codice}") +
                   (chiave == Chiave::Query ? QStringLiteral("?apikey=") + segreto : QString())
             : primo.Indirizzo();
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = QStringLiteral("ENI.MI;Eni");
    richiesta.ScadenzaMs = 5000;
    richiesta.Fonte =
        DescriviFonte({json ? "json" : "csv", indirizzo, json ? "/c" : "", intestazione, ""});
    QVERIFY2(richiesta.Fonte.Problema.isEmpty(), qPrintable(richiesta.Fonte.Problema));
    const EsitoRicerca esito = RicercaQuotazione(richiesta);

    if (verso == Verso::StessaOrigine) {
        QCOMPARE(esito.Motivo, QString());
        QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Riuscita);
        QCOMPARE(esito.UltimoPrezzo, 14.562);
        QCOMPARE(primo.RigheRichiesta().size(), 2);
        QCOMPARE(primo.RigheRichiesta().last(), "GET " + percorso.toUtf8() + " HTTP/1.1");
        return;
    }
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.UltimoPrezzo, 0.0);
    const QUrl altro(destinazione);
    QCOMPARE(esito.Motivo,
             QStringLiteral("Il servizio rimanda la richiesta a un altro server, %1: non seguito, "
                            "perché la chiave resti al servizio")
                 .arg(altro.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
    QVERIFY(!esito.Motivo.contains(u"SEGRETO"));
    QCOMPARE(secondo.Connessioni(), 0);
    QCOMPARE(terzo.Connessioni(), 0);
    QCOMPARE(primo.RigheRichiesta().size(), 1);
}

void TestReindirizzamenti::CodiciConPunti_data() {
    QTest::addColumn<QString>("modello"); // after the server's address
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QByteArray>("riga"); // empty: no request may go out
    QTest::addColumn<QString>("motivo");

    const QString nelPercorso = QStringLiteral("/api/v1/{codice}/quote?x=1");
    const auto rifiuto = [](const char* codice) {
        return QStringLiteral("Il codice «%1» non si può mandare nel percorso dell'indirizzo: "
                              "cambierebbe l'indirizzo")
            .arg(QString::fromLatin1(codice));
    };
    QTest::newRow(". nel percorso") << nelPercorso << "." << QByteArray() << rifiuto(".");
    QTest::newRow(".. nel percorso") << nelPercorso << ".." << QByteArray() << rifiuto("..");
    QTest::newRow(". dopo un punto del modello") << "/api/v1/.{codice}/quote"
                                                 << "." << QByteArray() << rifiuto(".");
    QTest::newRow("... nel percorso")
        << nelPercorso << "..." << QByteArray("GET /api/v1/.../quote?x=1 HTTP/1.1") << QString();
    QTest::newRow("..MI nel percorso")
        << nelPercorso << "..MI" << QByteArray("GET /api/v1/..MI/quote?x=1 HTTP/1.1") << QString();
    QTest::newRow(".. con un suffisso del modello")
        << "/api/v1/{codice}.json"
        << ".." << QByteArray("GET /api/v1/...json HTTP/1.1") << QString();
    QTest::newRow("../.. nel percorso")
        << nelPercorso << "../.." << QByteArray("GET /api/v1/..%2F../quote?x=1 HTTP/1.1")
        << QString();
    QTest::newRow(".. nella query")
        << "/api/v1/quote?s={codice}&x=1"
        << ".." << QByteArray("GET /api/v1/quote?s=..&x=1 HTTP/1.1") << QString();
    QTest::newRow(". nella query")
        << "/api/v1/quote?s={codice}"
        << "." << QByteArray("GET /api/v1/quote?s=. HTTP/1.1") << QString();
}

// Checked on the request line the server receives. A path segment that is
// only "." or ".." is resolved away by the HTTP client, and %2E is the same
// dot to it; such a code is refused before anything is sent.
void TestReindirizzamenti::CodiciConPunti() {
    QFETCH(QString, modello);
    QFETCH(QString, codice);
    QFETCH(QByteArray, riga);
    QFETCH(QString, motivo);

    ServerProva server;
    server.Rispondi(Risposta(200, Json));
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = codice + QStringLiteral(";Titolo");
    richiesta.ScadenzaMs = 5000;
    richiesta.Fonte = DescriviFonte({"json", server.Indirizzo() + modello, "/c", "", ""});
    QVERIFY(richiesta.Fonte.Problema.isEmpty());
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    if (riga.isEmpty()) {
        QVERIFY(server.RigheRichiesta().isEmpty());
        QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
        QCOMPARE(esito.Motivo, motivo);
    } else {
        QCOMPARE(server.RigheRichiesta(), QList<QByteArray>{riga});
        QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Riuscita);
    }
}

void TestReindirizzamenti::GiroSullaStessaOrigine_data() {
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("relativo"); // Location without scheme and host
    for (const bool json : {true, false}) {
        for (const bool relativo : {true, false}) {
            QTest::addRow("%s, Location %s", json ? "json" : "csv",
                          relativo ? "relativa" : "assoluta")
                << json << relativo;
        }
    }
}

// A service that sends every request back to itself: the lookup follows as
// many redirects as it allows, says so with their count, and then asks
// nothing more, however long the server keeps redirecting.
void TestReindirizzamenti::GiroSullaStessaOrigine() {
    QFETCH(bool, json);
    QFETCH(bool, relativo);
    ServerProva server;
    const QString giro = QStringLiteral("/giro?s=ENI.MI");
    server.Rispondi(Rimando(302, relativo ? giro : server.Indirizzo() + giro));

    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = QStringLiteral("ENI.MI;Eni");
    richiesta.ScadenzaMs = 5000;
    richiesta.Fonte =
        DescriviFonte({json ? "json" : "csv", server.Indirizzo() + (json ? "/q/{codice}" : ""),
                       json ? "/c" : "", "", ""});
    QVERIFY2(richiesta.Fonte.Problema.isEmpty(), qPrintable(richiesta.Fonte.Problema));
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    const auto richieste = server.RigheRichiesta().size();
    QTest::qWait(500);

    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.Motivo, QStringLiteral("Il servizio rimanda la richiesta troppe volte: "
                                          "nessuna risposta dopo 5 rimandi"));
    // The first request and the five redirects followed, and nothing after
    // the answer.
    QCOMPARE(richieste, 6);
    QCOMPARE(server.RigheRichiesta().size(), richieste);
}

void TestReindirizzamenti::StatiCheNonRimandano_data() {
    QTest::addColumn<int>("stato");
    QTest::newRow("300") << 300;
    QTest::newRow("304") << 304;
    // 305 names a proxy to send the request through, key and all.
    QTest::newRow("305") << 305;
    QTest::newRow("306") << 306;
}

// A Location beside a status that moves no GET is not followed: one
// request, and the status is the answer.
void TestReindirizzamenti::StatiCheNonRimandano() {
    QFETCH(int, stato);
    ServerProva server;
    server.Rispondi(Rimando(stato, QStringLiteral("/altrove")));
    RichiestaRicerca richiesta;
    richiesta.Formato = FormatoFissato();
    richiesta.TestoSelettore = QStringLiteral("ENI.MI");
    richiesta.ScadenzaMs = 5000;
    richiesta.Fonte = DescriviFonte({"json", server.Indirizzo() + "/q/{codice}", "/c", "", ""});
    const EsitoRicerca esito = RicercaQuotazione(richiesta);
    QCOMPARE(server.RigheRichiesta(), QList<QByteArray>{"GET /q/ENI.MI HTTP/1.1"});
    QCOMPARE(esito.Esito, EsitoRicerca::Tipo::Fallita);
    QCOMPARE(esito.Motivo, QStringLiteral("Il servizio ha risposto %1").arg(stato));
}

QTEST_GUILESS_MAIN(TestReindirizzamenti)
#include "tst_Reindirizzamenti.moc"
