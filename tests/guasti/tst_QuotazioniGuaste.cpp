// SPDX-License-Identifier: GPL-3.0-or-later
// Quote services that fail in every way, asked from the real window, from
// the list and from the download picture: each lookup ends in the one
// failure message within the client's deadline, changes nothing else, and
// the window keeps painting while it waits; nothing else starts while a
// lookup waits, everything does while a search runs off the window's thread,
// and Escape cancels a lookup.

#include "AmbienteProva.h"
#include "ClienteQuotazioni.h"
#include "ImmagineScarica.h"
#include "ServerProva.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// The deadline these windows give a lookup, far below the program's own so
// that no test waits it out, and what a loaded machine may add.
constexpr qint64 Scadenza = 500;
constexpr qint64 Margine = 3000;
// How often the window is asked to repaint while it waits.
constexpr int Ridisegno = 10;

// A server on 127.0.0.1 that answers "HTTP/1.1 200 OK" and then header lines
// as fast as the client takes them, for ever, from a thread of its own: Qt's
// HTTP thread then never goes back to its event loop while the flood lasts.
class TesteSenzaFine {
  public:
    TesteSenzaFine() {
        ascolto_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in indirizzo{};
        indirizzo.sin_family = AF_INET;
        indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lunghezza = sizeof indirizzo;
        if (::bind(ascolto_, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0 ||
            ::listen(ascolto_, 4) != 0 ||
            ::getsockname(ascolto_, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0) {
            qFatal("the header flood cannot listen");
        }
        porta_ = ntohs(indirizzo.sin_port);
        filo_ = std::thread([this] { Servi(); });
    }
    ~TesteSenzaFine() {
        fine_ = true;
        filo_.join();
        ::close(ascolto_);
    }
    TesteSenzaFine(const TesteSenzaFine&) = delete;
    TesteSenzaFine& operator=(const TesteSenzaFine&) = delete;

    quint16 Porta() const { return porta_; }
    long long Righe() const { return righe_; }

  private:
    void Servi() {
        while (!fine_) {
            pollfd attesa{ascolto_, POLLIN, 0};
            if (::poll(&attesa, 1, 50) <= 0) {
                continue;
            }
            const int connessione = ::accept(ascolto_, nullptr, nullptr);
            if (connessione < 0) {
                continue;
            }
            char richiesta[4096];
            (void)::recv(connessione, richiesta, sizeof richiesta, 0);
            constexpr char testa[] = "HTTP/1.1 200 OK\r\n";
            bool aperta = ::send(connessione, testa, sizeof testa - 1, MSG_NOSIGNAL) > 0;
            constexpr char riga[] = "X-Riga: ancora una riga di intestazione\r\n";
            while (aperta && !fine_) {
                pollfd scrittura{connessione, POLLOUT, 0};
                if (::poll(&scrittura, 1, 50) > 0) {
                    aperta = ::send(connessione, riga, sizeof riga - 1, MSG_NOSIGNAL) > 0;
                    ++righe_;
                }
            }
            ::close(connessione);
        }
    }

    int ascolto_ = -1;
    quint16 porta_ = 0;
    std::atomic<bool> fine_{false};
    std::atomic<long long> righe_{0};
    std::thread filo_;
};

// A quote the window would accept, "," decimals as the service writes them.
const QByteArray Quotazione = "ENI.MI;12,5;6/14/2024;5:35pm;+0,12;12,2;12,4;12,1;1234567;12,34;"
                              "12,35;12,225";

const QString PrimaRiga =
    QStringLiteral("E' stato riscontrato un errore durante l'acquisizione dei dati via Internet");

enum class Origine { Elenco, Immagine };

enum class Guasto { Rifiutata, Silenzio, Goccia, Errore500, Cento, Nul };

// Every field's text and colours, and the window's size: what a failed
// lookup must leave as it found.
QMap<QString, QString> Fotografia(const QWidget& finestra) {
    QMap<QString, QString> stato;
    for (const QLineEdit* campo : finestra.findChildren<QLineEdit*>()) {
        if (campo->objectName().isEmpty()) {
            continue; // the selector's own text, which the choice sets
        }
        const QPalette tavolozza = campo->palette();
        stato.insert(campo->objectName(), campo->text() + " | " +
                                              tavolozza.color(QPalette::Base).name() + " | " +
                                              tavolozza.color(QPalette::Text).name());
    }
    stato.insert(QStringLiteral("(finestra)"),
                 QStringLiteral("%1x%2").arg(finestra.width()).arg(finestra.height()));
    return stato;
}

QComboBox* Selettore(const frmMain& finestra) {
    return finestra.findChild<QComboBox*>(QStringLiteral("cbxTitoli"));
}

// Opens the list and clicks the entry, as the user does.
void ScegliDallElenco(const frmMain& finestra, int voce) {
    QComboBox* selettore = Selettore(finestra);
    selettore->showPopup();
    QAbstractItemView* vista = selettore->view();
    QVERIFY(QTest::qWaitForWindowExposed(vista->window()));
    const QPoint punto = vista->visualRect(vista->model()->index(voce, 0)).center();
    QTest::mouseMove(vista->viewport(), punto);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
}

} // namespace

class tst_QuotazioniGuaste : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ricercaFallita_data();
    void ricercaFallita();
    void gocciaSenzaFine();
    void intestazioniSenzaFine();
    void inputDuranteLaRicerca();
    void nienteAltroNelFrattempo_data();
    void nienteAltroNelFrattempo();
    void tuttoDuranteLaRicercaDiParita_data();
    void tuttoDuranteLaRicercaDiParita();
    void escAnnulla();
    void nessunaRichiestaDopoLaRisposta_data();
    void nessunaRichiestaDopoLaRisposta();
    void graficoDuranteLaRicerca_data();
    void graficoDuranteLaRicerca();
    void escDalGrafico();

  private:
    void ApriFinestra(const QString& indirizzo, qint64 scadenza = Scadenza);
    // Runs one lookup against the service as it is set now, and checks all
    // that must hold after a failure: the message opens with the lines that
    // blame the connection when rete, and says why.
    void RicercaCheFallisce(Origine origine, int dipintiMinimi, bool rete, const QString& motivo);

    std::unique_ptr<ServerProva> server_;
    std::unique_ptr<AmbienteProva> ambiente_;
    std::unique_ptr<frmMain> finestra_;
};

void tst_QuotazioniGuaste::initTestCase() {
    // The machine's proxy settings must not take requests for 127.0.0.1 elsewhere.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void tst_QuotazioniGuaste::init() {
    FissaFormato(QStringLiteral(","));
    server_ = std::make_unique<ServerProva>();
}

void tst_QuotazioniGuaste::cleanup() {
    finestra_.reset();
    ambiente_.reset();
    server_.reset();
}

void tst_QuotazioniGuaste::ricercaFallita_data() {
    QTest::addColumn<Origine>("origine");
    QTest::addColumn<Guasto>("guasto");
    QTest::addColumn<int>("dipinti");    // paint events at least, while it waits
    QTest::addColumn<bool>("rete");      // the connection is to blame
    QTest::addColumn<QString>("motivo"); // %1: the address asked

    // Only what the connection does keeps the lines that blame it.
    const QString incompleta = QStringLiteral("Nessuna risposta completa da %1/d/quotes.csv");
    const struct {
        const char* Nome;
        Guasto Tipo;
        int Dipinti;
        bool Rete;
        QString Motivo;
    } guasti[] = {
        {"connessione rifiutata", Guasto::Rifiutata, 0, true, incompleta},
        {"accetta, tace e chiude dopo 200 ms", Guasto::Silenzio, 5, true, incompleta},
        {"un byte ogni 100 ms, poi chiude", Guasto::Goccia, 10, true, incompleta},
        {"pagina HTTP 500", Guasto::Errore500, 0, false,
         QStringLiteral("Il servizio ha risposto 500: errore del servizio")},
        {"100 MB di corpo", Guasto::Cento, 0, false,
         QStringLiteral("La risposta del servizio supera 64 KiB")},
        {"corpo di byte NUL", Guasto::Nul, 0, false,
         QStringLiteral("La risposta del servizio non è una quotazione di dodici campi separati "
                        "da «;»")},
    };
    for (const auto& guasto : guasti) {
        QTest::addRow("elenco, %s", guasto.Nome)
            << Origine::Elenco << guasto.Tipo << guasto.Dipinti << guasto.Rete << guasto.Motivo;
        QTest::addRow("immagine, %s", guasto.Nome)
            << Origine::Immagine << guasto.Tipo << guasto.Dipinti << guasto.Rete << guasto.Motivo;
    }
}

void tst_QuotazioniGuaste::ricercaFallita() {
    QFETCH(Origine, origine);
    QFETCH(Guasto, guasto);
    QFETCH(int, dipinti);
    QFETCH(bool, rete);
    QFETCH(QString, motivo);

    const qint64 centoMega = 100 * 1024 * 1024;
    QString indirizzo = server_->Indirizzo();
    switch (guasto) {
    case Guasto::Rifiutata:
        indirizzo = QStringLiteral("http://127.0.0.1:%1").arg(PortaChiusa());
        break;
    case Guasto::Silenzio:
        // Nothing at all, then the end of the connection.
        server_->Gocciola({}, {}, 200);
        break;
    case Guasto::Goccia:
        // A whole quote is announced; two bytes of it come, 100 ms apart.
        server_->Gocciola(ServerProva::Testa(200, Quotazione.size()), Quotazione.left(2), 100);
        break;
    case Guasto::Errore500:
        server_->RispondiCorpo("<html><body><h1>500 Internal Server Error</h1></body></html>", 500);
        break;
    case Guasto::Cento:
        // A valid quote at the head of it: read whole, it would succeed.
        server_->Inonda("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + Quotazione + ';',
                        centoMega);
        break;
    case Guasto::Nul:
        server_->RispondiCorpo(QByteArray(4096, '\0'));
        break;
    }
    ApriFinestra(indirizzo);
    QVERIFY(finestra_);

    RicercaCheFallisce(origine, dipinti, rete, motivo.arg(indirizzo));
    if (QTest::currentTestFailed()) {
        return;
    }
    if (guasto != Guasto::Rifiutata) {
        QVERIFY(!server_->RigheRichiesta().isEmpty());
    }
    if (guasto == Guasto::Cento) {
        // The client hung up long before the server could hand over the rest:
        // what it took is no more than the sockets on both sides can hold.
        QTRY_VERIFY(server_->InondazioneChiusa());
        qInfo("the service handed over %lld of its %lld bytes",
              static_cast<long long>(server_->ByteInondati()), static_cast<long long>(centoMega));
        QVERIFY2(server_->ByteInondati() < 16 * 1024 * 1024,
                 qPrintable(QString::number(server_->ByteInondati())));
    }
}

// A byte every 100 ms for ever: no inactivity timer would fire, only the
// overall deadline ends the wait, and the window paints all along.
void tst_QuotazioniGuaste::gocciaSenzaFine() {
    const QByteArray corpo(1024 * 1024, 'x');
    server_->Gocciola(ServerProva::Testa(200, corpo.size()), corpo, 100);
    ApriFinestra(server_->Indirizzo());
    QVERIFY(finestra_);

    RicercaCheFallisce(Origine::Immagine, 20, true,
                       QStringLiteral("Nessuna risposta entro 0,5 secondi"));
    QCOMPARE(server_->RigheRichiesta().size(), 1);
}

// Header lines without end, faster than the client parses them: the
// deadline holds for the headers too, the window is handed back at once
// (Qt's HTTP thread, still reading, is not waited for), and the JSON
// feed's message says what happened.
void tst_QuotazioniGuaste::intestazioniSenzaFine() {
    TesteSenzaFine server;
    const QString indirizzo = QStringLiteral("http://127.0.0.1:%1").arg(server.Porta());
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
        "[QUOTAZIONI]\r\nformato=json\r\nindirizzo=" + indirizzo.toUtf8() +
        "/q/{codice}\r\nprezzo=/c\r\n");
    ambiente_->ScadenzaQuotazione = std::chrono::milliseconds(Scadenza);
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\n");
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    QTest::keyClicks(Selettore(*finestra_)->lineEdit(), QStringLiteral("ENI.MI"));

    QElapsedTimer orologio;
    orologio.start();
    QTest::mouseClick(
        finestra_->findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
        Qt::LeftButton);
    QVERIFY(AttendiRicerca(*finestra_, int(Scadenza + Margine)));
    const qint64 durata = orologio.elapsed();
    qInfo("ended after %lld ms, %lld header lines sent", static_cast<long long>(durata),
          server.Righe());
    QVERIFY2(durata >= Scadenza - 10 && durata < Scadenza + 500,
             qPrintable(QString::number(durata)));
    QVERIFY(server.Righe() > 1000);
    QCOMPARE(ambiente_->Avvisi.size(), 1);
    QVERIFY2(ambiente_->Avvisi.first().Testo.endsWith(
                 QStringLiteral("\r\nNessuna risposta entro 0,5 secondi")),
             qPrintable(ambiente_->Avvisi.first().Testo));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// Clicks and keys while a lookup waits are dropped, not applied once it
// ends: the price is the service's, the editor of the list is not opened;
// and the window paints all along, showing that it waits.
void tst_QuotazioniGuaste::inputDuranteLaRicerca() {
    server_->RispondiDopo(ServerProva::Testa(200, Quotazione.size()) + Quotazione, 600);
    // The answer comes well within this lookup's deadline, even while Qt's
    // HTTP thread still reads what the endless headers of a test before
    // left it.
    ApriFinestra(server_->Indirizzo(), 20 * Scadenza);
    QVERIFY(finestra_);
    frmMain& finestra = *finestra_;
    Digita(Campo(finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(finestra, "txtPrezzoAcquisto"), QStringLiteral("5"));

    bool inviato = false;
    bool attesaMostrata = false;
    QTimer::singleShot(150, &finestra, [&] {
        attesaMostrata =
            QGuiApplication::overrideCursor() != nullptr &&
            QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor &&
            finestra.findChild<QLabel*>(QStringLiteral("lblAttesaRicerca")) &&
            finestra.findChild<QLabel*>(QStringLiteral("lblAttesaRicerca"))->isVisible();
        QLineEdit* vendita = Campo(finestra, "txtPrezzoVendita");
        QTest::mouseClick(vendita, Qt::LeftButton);
        QTest::keyClicks(vendita, QStringLiteral("777"));
        // Wherever the focus is while it waits.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("777"));
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnTitoli")),
                          Qt::LeftButton);
        inviato = true;
    });
    ContaDipinti conta(&finestra);
    QTimer ridisegna;
    connect(&ridisegna, &QTimer::timeout, &finestra, [&finestra] { finestra.update(); });
    ridisegna.start(Ridisegno);

    QTest::keyClicks(Selettore(finestra)->lineEdit(), QStringLiteral("ENI.MI"));
    QTest::mouseClick(finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
                      Qt::LeftButton);
    QVERIFY(AttendiRicerca(finestra));
    ridisegna.stop();
    // Whatever was held back would come now.
    QTest::qWait(200);

    QVERIFY(inviato);
    QVERIFY(attesaMostrata);
    QVERIFY2(conta.Dipinti >= 10, qPrintable(QString::number(conta.Dipinti)));
    QVERIFY2(ambiente_->Avvisi.isEmpty(),
             qPrintable(ambiente_->Avvisi.isEmpty() ? QString() : ambiente_->Avvisi[0].Testo));
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QStringLiteral("12,5"));
    QCOMPARE(Campo(finestra, "txtRisultatoLordo")->text(), QStringLiteral("744,1"));
    QVERIFY(ambiente_->Aperti.isEmpty());
    QVERIFY(finestra.isVisible());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(!finestra.findChild<QLabel*>(QStringLiteral("lblAttesaRicerca"))->isVisible());
    QVERIFY(Campo(finestra, "txtPrezzoVendita")->isEnabled());
}

enum class Azione { Informazioni, ListaTitoli, PannelloETF, SecondaRicerca };

namespace {

void Azioni() {
    QTest::addColumn<Azione>("azione");
    QTest::newRow("Informazioni su") << Azione::Informazioni;
    QTest::newRow("Modifica lista titoli") << Azione::ListaTitoli;
    QTest::newRow("pannello ETF") << Azione::PannelloETF;
    QTest::newRow("un'altra quotazione") << Azione::SecondaRicerca;
}

// Clicks what starts the action.
void Agisci(frmMain& finestra, Azione azione) {
    switch (azione) {
    case Azione::Informazioni:
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnAbout")),
                          Qt::LeftButton);
        return;
    case Azione::ListaTitoli:
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnTitoli")),
                          Qt::LeftButton);
        return;
    case Azione::PannelloETF:
        QTest::mouseClick(finestra.findChild<QLabel*>(QStringLiteral("lnkTassazione")),
                          Qt::LeftButton);
        return;
    case Azione::SecondaRicerca:
        QTest::mouseClick(
            finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
            Qt::LeftButton);
        return;
    }
}

} // namespace

// What the user starts while a lookup waits for its answer: the About box,
// the list's editor, the ETF panel, another lookup. None of them starts;
// each would let the window run its events once more, inside the wait.
void tst_QuotazioniGuaste::nienteAltroNelFrattempo_data() {
    Azioni();
}

void tst_QuotazioniGuaste::nienteAltroNelFrattempo() {
    QFETCH(Azione, azione);
    server_->RispondiDopo(ServerProva::Testa(200, Quotazione.size()) + Quotazione, 400);
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
        "[QUOTAZIONI]\r\nindirizzo=" + server_->Indirizzo().toUtf8() + "\r\n");
    ambiente_->ScadenzaQuotazione = std::chrono::milliseconds(20 * Scadenza);
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    frmMain& finestra = *finestra_;
    Digita(Campo(finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(finestra, "txtPrezzoAcquisto"), QStringLiteral("4"));
    Digita(Campo(finestra, "txtPrezzoVendita"), QStringLiteral("6"));
    QTest::keyClicks(Selettore(finestra)->lineEdit(), QStringLiteral("ENI.MI"));
    const int altezza = finestra.height();

    // A box that opens would hold the test in its own loop: whatever modal
    // window appears is noted and closed.
    QStringList modali;
    QTimer guardiano;
    connect(&guardiano, &QTimer::timeout, &finestra, [&modali] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            modali << QString::fromLatin1(modale->metaObject()->className());
            modale->close();
        }
    });
    guardiano.start(20);

    bool eseguita = false;
    QTimer::singleShot(100, &finestra, [&] {
        Agisci(finestra, azione);
        eseguita = true;
    });
    QTest::mouseClick(finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
                      Qt::LeftButton);
    QVERIFY(finestra.RicercaInAttesa());
    QVERIFY(AttendiRicerca(finestra));
    QVERIFY(eseguita);
    QCOMPARE(server_->RigheRichiesta().size(), 1);
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QStringLiteral("12,5"));
    QTest::qWait(100);
    guardiano.stop();
    QCOMPARE(modali, QStringList());
    QVERIFY(ambiente_->Aperti.isEmpty());
    QCOMPARE(finestra.height(), altezza);
    QVERIFY(ambiente_->Avvisi.isEmpty());
}

// A break-even search that goes on off the window's thread holds nothing
// back, as it lets the window run no events of its own: what the user starts
// meanwhile starts at once and does what it does at any other time, and the
// search's figures land all the same.
void tst_QuotazioniGuaste::tuttoDuranteLaRicercaDiParita_data() {
    Azioni();
}

void tst_QuotazioniGuaste::tuttoDuranteLaRicercaDiParita() {
    QFETCH(Azione, azione);
    server_->RispondiDopo(ServerProva::Testa(200, Quotazione.size()) + Quotazione, 400);
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
        "[QUOTAZIONI]\r\nindirizzo=" + server_->Indirizzo().toUtf8() + "\r\n");
    ambiente_->ScadenzaQuotazione = std::chrono::milliseconds(20 * Scadenza);
    // Every search that does not end at its first candidate leaves the
    // window's thread.
    ambiente_->CandidatiNellaFinestra = 0;
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    frmMain& finestra = *finestra_;
    Digita(Campo(finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(finestra, "txtPrezzoAcquisto"), QStringLiteral("4"));
    Digita(Campo(finestra, "txtPrezzoVendita"), QStringLiteral("6"));
    QVERIFY(AttendiCalcolo(finestra));
    QTest::keyClicks(Selettore(finestra)->lineEdit(), QStringLiteral("ENI.MI"));
    const int altezza = finestra.height();

    QStringList modali;
    QTimer guardiano;
    connect(&guardiano, &QTimer::timeout, &finestra, [&modali] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            modali << QString::fromLatin1(modale->metaObject()->className());
            modale->close();
        }
    });
    guardiano.start(20);

    // 100 bought at 5 reaches its break-even of 5.059 after 60 candidates,
    // off the window's thread; the action comes at the next turn of the
    // event loop, while the search runs.
    bool eseguita = false;
    QMetaObject::invokeMethod(
        &finestra,
        [&] {
            Agisci(finestra, azione);
            eseguita = true;
        },
        Qt::QueuedConnection);
    QLineEdit* acquisto = Campo(finestra, "txtPrezzoAcquisto");
    acquisto->selectAll();
    QTest::keyClick(acquisto, Qt::Key_5);
    QVERIFY(finestra.RicercheInCorso());
    QVERIFY(AttendiCalcolo(finestra));
    QVERIFY(eseguita);
    QCOMPARE(Campo(finestra, "txtValoreParita")->text(), QStringLiteral("5,059"));

    switch (azione) {
    case Azione::Informazioni:
        QTRY_COMPARE(modali, QStringList{QStringLiteral("frmAbout")});
        break;
    case Azione::ListaTitoli:
        QCOMPARE(ambiente_->Aperti.size(), 1);
        break;
    case Azione::PannelloETF:
        QVERIFY(finestra.height() > altezza);
        break;
    case Azione::SecondaRicerca:
        QVERIFY(AttendiRicerca(finestra));
        QCOMPARE(server_->RigheRichiesta().size(), 1);
        QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QStringLiteral("12,5"));
        break;
    }
    guardiano.stop();
    QVERIFY(ambiente_->Avvisi.isEmpty());
}

// Escape while a lookup waits: the wait ends at once, nothing is written
// then or when the answer would have come, and no message is shown.
void tst_QuotazioniGuaste::escAnnulla() {
    server_->RispondiDopo(ServerProva::Testa(200, Quotazione.size()) + Quotazione, 500);
    ApriFinestra(server_->Indirizzo(), 20 * Scadenza);
    QVERIFY(finestra_);
    frmMain& finestra = *finestra_;
    Digita(Campo(finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(finestra, "txtPrezzoAcquisto"), QStringLiteral("5"));
    Digita(Campo(finestra, "txtPrezzoVendita"), QStringLiteral("7"));
    const QMap<QString, QString> prima = Fotografia(finestra);
    QLineEdit* testoSelettore = Selettore(finestra)->lineEdit();
    QTest::keyClicks(testoSelettore, QStringLiteral("ENI.MI"));

    QTest::mouseClick(finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
                      Qt::LeftButton);
    QVERIFY(finestra.RicercaInAttesa());
    QTest::qWait(100);
    QVERIFY(finestra.RicercaInAttesa());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!finestra.RicercaInAttesa());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Past the time the answer comes.
    QTest::qWait(800);
    QCOMPARE(Fotografia(finestra), prima);
    QVERIFY2(ambiente_->Avvisi.isEmpty(),
             qPrintable(ambiente_->Avvisi.isEmpty() ? QString() : ambiente_->Avvisi[0].Testo));
    QVERIFY(testoSelettore->isEnabled());
    // Back on the picture the click gave it to.
    QCOMPARE(QApplication::focusWidget(),
             finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")));

    // The window looks up again as before.
    server_->RispondiCorpo(Quotazione);
    QTest::mouseClick(finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
                      Qt::LeftButton);
    QVERIFY(AttendiRicerca(finestra));
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QStringLiteral("12,5"));
}

void tst_QuotazioniGuaste::nessunaRichiestaDopoLaRisposta_data() {
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("relativo"); // Location without scheme and host
    for (const bool json : {false, true}) {
        for (const bool relativo : {true, false}) {
            QTest::addRow("%s, Location %s", json ? "json" : "csv",
                          relativo ? "relativa" : "assoluta")
                << json << relativo;
        }
    }
}

// A service that redirects every request to itself: the lookup follows a
// few redirects, says that there were too many, and once it has answered
// the service hears nothing more from it.
void tst_QuotazioniGuaste::nessunaRichiestaDopoLaRisposta() {
    QFETCH(bool, json);
    QFETCH(bool, relativo);
    const QByteArray percorso = json ? "/q/ENI.MI" : "/d/quotes.csv?s=ENI.MI";
    server_->Rispondi("HTTP/1.1 302 Found\r\nLocation: " +
                      (relativo ? percorso : server_->Indirizzo().toUtf8() + percorso) +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") + "[QUOTAZIONI]\r\n" +
        (json ? "formato=json\r\nindirizzo=" + server_->Indirizzo().toUtf8() +
                    "/q/{codice}\r\nprezzo=/c\r\n"
              : "indirizzo=" + server_->Indirizzo().toUtf8() + "\r\n"));
    ambiente_->ScadenzaQuotazione = std::chrono::milliseconds(20 * Scadenza);
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    Digita(Campo(*finestra_, "txtPrezzoVendita"), QStringLiteral("7"));
    QTest::keyClicks(Selettore(*finestra_)->lineEdit(), QStringLiteral("ENI.MI"));
    QTest::mouseClick(
        finestra_->findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
        Qt::LeftButton);
    QVERIFY(AttendiRicerca(*finestra_));
    const auto alRisposta = server_->RigheRichiesta().size();
    QTest::qWait(500);

    QCOMPARE(server_->RigheRichiesta().size() - alRisposta, 0);
    // The first request and the five redirects followed.
    QCOMPARE(alRisposta, 6);
    QCOMPARE(ambiente_->Avvisi.size(), 1);
    QCOMPARE(ambiente_->Avvisi.first().Testo,
             QStringLiteral("Il servizio rimanda la richiesta troppe volte: nessuna risposta dopo "
                            "5 rimandi"));
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), QStringLiteral("7"));
}

namespace {

// The chart window the main window made, once it has opened it, and the
// chart in it, which takes the clicks and the keys.
QWidget* FinestraGrafico(const frmMain& finestra) {
    return finestra.findChild<QWidget*>(QStringLiteral("frmGrafico"));
}

QWidget* AreaGrafico(const frmMain& finestra) {
    auto* vista =
        FinestraGrafico(finestra)->findChild<QAbstractScrollArea*>(QStringLiteral("vistaGrafico"));
    return vista == nullptr ? nullptr : vista->viewport();
}

// Alt+G, as the user opens the chart, until it is the active window.
bool ApriGrafico(frmMain& finestra) {
    QTest::keyClick(finestra.windowHandle(), Qt::Key_G, Qt::AltModifier);
    return QTest::qWaitFor(
        [&finestra] {
            QWidget* grafico = FinestraGrafico(finestra);
            return grafico != nullptr && grafico->isVisible() &&
                   QApplication::activeWindow() == grafico;
        },
        3000);
}

bool Attiva(QWidget* finestra) {
    finestra->activateWindow();
    return QTest::qWaitForWindowActive(finestra);
}

} // namespace

void tst_QuotazioniGuaste::graficoDuranteLaRicerca_data() {
    QTest::addColumn<bool>("apertoPrima"); // before the lookup, or while it waits
    QTest::newRow("grafico aperto prima della ricerca") << true;
    QTest::newRow("grafico aperto con Alt+G durante la ricerca") << false;
}

// While a lookup waits, Enter and a click on the chart write no sale price,
// now or when the answer comes: the chart waits like the trade's inputs,
// and the price that lands is the service's. Afterwards it writes again.
void tst_QuotazioniGuaste::graficoDuranteLaRicerca() {
    QFETCH(bool, apertoPrima);
    server_->RispondiDopo(ServerProva::Testa(200, Quotazione.size()) + Quotazione, 800);
    ApriFinestra(server_->Indirizzo(), 20 * Scadenza);
    QVERIFY(finestra_);
    frmMain& finestra = *finestra_;
    DigitaOperazione(finestra, QStringLiteral("100"), QStringLiteral("5"), QStringLiteral("7"));
    if (apertoPrima) {
        QVERIFY(ApriGrafico(finestra));
        QVERIFY(Attiva(&finestra));
    }
    QTest::keyClicks(Selettore(finestra)->lineEdit(), QStringLiteral("ENI.MI"));
    QTest::mouseClick(finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
                      Qt::LeftButton);
    QVERIFY(finestra.RicercaInAttesa());
    if (apertoPrima) {
        QVERIFY(Attiva(FinestraGrafico(finestra)));
    } else {
        QVERIFY(ApriGrafico(finestra));
    }
    QWidget* grafico = FinestraGrafico(finestra);
    QVERIFY(AreaGrafico(finestra));
    QVERIFY(finestra.RicercaInAttesa());
    QTest::keyClick(grafico->windowHandle(), Qt::Key_Right);
    QTest::keyClick(grafico->windowHandle(), Qt::Key_Return);
    QTest::mouseClick(AreaGrafico(finestra), Qt::LeftButton, {},
                      AreaGrafico(finestra)->rect().center());
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QStringLiteral("7"));
    QVERIFY(finestra.RicercaInAttesa());

    QVERIFY(AttendiRicerca(finestra));
    QTest::qWait(100);
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QStringLiteral("12,5"));
    QVERIFY(ambiente_->Avvisi.isEmpty());

    // The chart is the user's again: a step up from the quote, and Enter.
    QVERIFY(grafico->isEnabled());
    QVERIFY(Attiva(grafico));
    QTest::keyClick(grafico->windowHandle(), Qt::Key_Right);
    QTest::keyClick(grafico->windowHandle(), Qt::Key_Return);
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QStringLiteral("12,51"));
}

// Escape in the chart while a lookup waits cancels the lookup, as it does in
// the main window; the chart stays open, and the next Escape closes it.
void tst_QuotazioniGuaste::escDalGrafico() {
    server_->RispondiDopo(ServerProva::Testa(200, Quotazione.size()) + Quotazione, 600);
    ApriFinestra(server_->Indirizzo(), 20 * Scadenza);
    QVERIFY(finestra_);
    frmMain& finestra = *finestra_;
    DigitaOperazione(finestra, QStringLiteral("100"), QStringLiteral("5"), QStringLiteral("7"));
    QVERIFY(ApriGrafico(finestra));
    QWidget* grafico = FinestraGrafico(finestra);
    QVERIFY(Attiva(&finestra));
    QTest::keyClicks(Selettore(finestra)->lineEdit(), QStringLiteral("ENI.MI"));
    QTest::mouseClick(finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
                      Qt::LeftButton);
    QVERIFY(finestra.RicercaInAttesa());
    QVERIFY(Attiva(grafico));

    QTest::keyClick(grafico->windowHandle(), Qt::Key_Escape);
    QVERIFY(!finestra.RicercaInAttesa());
    QVERIFY(grafico->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Past the time the answer would have come.
    QTest::qWait(800);
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QStringLiteral("7"));
    QVERIFY(ambiente_->Avvisi.isEmpty());
    QVERIFY(Campo(finestra, "txtPrezzoVendita")->isEnabled());

    QVERIFY(grafico->isEnabled());
    QTest::keyClick(grafico->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!grafico->isVisible());
}

// The window, with the service at that address and a list of two entries.
void tst_QuotazioniGuaste::ApriFinestra(const QString& indirizzo, qint64 scadenza) {
    ambiente_ =
        std::make_unique<AmbienteProva>(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
                                        "[QUOTAZIONI]\r\nindirizzo=" + indirizzo.toUtf8() + "\r\n");
    ambiente_->ScadenzaQuotazione = std::chrono::milliseconds(scadenza);
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\nABC\r\n");
    finestra_ = ambiente_->Finestra();
}

void tst_QuotazioniGuaste::RicercaCheFallisce(Origine origine, int dipintiMinimi, bool rete,
                                              const QString& motivo) {
    frmMain& finestra = *finestra_;
    // A whole trade on screen, the ETF panel open and computed: none of it
    // may change.
    Digita(Campo(finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(finestra, "txtPrezzoAcquisto"), QStringLiteral("5"));
    Digita(Campo(finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    Digita(Campo(finestra, "txtPrezzoVendita"), QStringLiteral("7"));
    QTest::mouseClick(finestra.findChild<QLabel*>(QStringLiteral("lnkTassazione")), Qt::LeftButton);
    Digita(Campo(finestra, "txtNAVAcquisto"), QStringLiteral("10"));
    Digita(Campo(finestra, "txtNAVVendita"), QStringLiteral("11"));
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnCalcolaETF")),
                      Qt::LeftButton);
    if (Campo(finestra, "txtTassazioneRedditiDiversi")->text().isEmpty() ||
        Campo(finestra, "txtRisultatoNetto")->text().isEmpty()) {
        QTest::qFail("the trade to keep did not fill the window", __FILE__, __LINE__);
        return;
    }
    const QMap<QString, QString> prima = Fotografia(finestra);
    const QStringList voci = {QStringLiteral("ENI.MI;Eni"), QStringLiteral("ABC")};

    ContaDipinti conta(&finestra);
    QTimer ridisegna;
    connect(&ridisegna, &QTimer::timeout, &finestra, [&finestra] { finestra.update(); });
    ridisegna.start(Ridisegno);

    QElapsedTimer orologio;
    if (origine == Origine::Elenco) {
        orologio.start();
        ScegliDallElenco(finestra, 0);
    } else {
        QTest::keyClicks(Selettore(finestra)->lineEdit(), QStringLiteral("ENI.MI"));
        orologio.start();
        QTest::mouseClick(
            finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione")),
            Qt::LeftButton);
    }
    const bool finita = AttendiRicerca(finestra, int(Scadenza + Margine));
    const qint64 durata = orologio.elapsed();
    ridisegna.stop();
    const int dipinti = conta.Dipinti;
    qInfo("failed after %lld ms, %d paint events meanwhile", static_cast<long long>(durata),
          dipinti);

    [&] {
        QVERIFY(finita);
        QVERIFY2(durata < Scadenza + Margine, qPrintable(QString::number(durata)));
        QCOMPARE(ambiente_->Avvisi.size(), 1);
        const AvvisoRicevuto& avviso = ambiente_->Avvisi.first();
        QCOMPARE(avviso.Tipo, Avvisi::Tipo::Errore);
        QCOMPARE(avviso.Titolo, QStringLiteral("Quotalix"));
        QCOMPARE(avviso.Proprietario, &finestra);
        const QString vecchie =
            PrimaRiga + QStringLiteral("\r\n") +
            (origine == Origine::Elenco
                 ? QStringLiteral("Verificare la connessione ad Internet e il codice titolo")
                 : QStringLiteral("Verificare correttezza codice inserito")) +
            QStringLiteral("\r\n");
        QCOMPARE(avviso.Testo, rete ? vecchie + motivo : motivo);
        QCOMPARE(Fotografia(finestra), prima);
        QStringList dopo;
        for (int i = 0; i < Selettore(finestra)->count(); ++i) {
            dopo << Selettore(finestra)->itemText(i);
        }
        QCOMPARE(dopo, voci);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QVERIFY2(dipinti >= dipintiMinimi,
                 qPrintable(QStringLiteral("%1 paint events in %2 ms").arg(dipinti).arg(durata)));
    }();
}

QTEST_MAIN(tst_QuotazioniGuaste)
#include "tst_QuotazioniGuaste.moc"
