// Quote services that fail in every way, asked from the real window, from
// the list and from the download picture: each lookup ends in the one
// failure message within the client's deadline, changes nothing else, and
// the window keeps painting while it waits.

#include "AmbienteProva.h"
#include "ImmagineScarica.h"
#include "ServerProva.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

// The deadline the window gives a lookup, and what a loaded machine may add.
constexpr qint64 Scadenza = 15000;
constexpr qint64 Margine = 3000;

// A quote the window would accept, "," decimals as the service writes them.
const QByteArray Quotazione = "ENI.MI;12,5;6/14/2024;5:35pm;+0,12;12,2;12,4;12,1;1234567;12,34;"
                              "12,35;12,225";

const QString PrimaRiga =
    QStringLiteral("E' stato riscontrato un errore durante l'acquisizione dei dati via Internet");

enum class Origine { Elenco, Immagine };

enum class Guasto { Rifiutata, Silenzio, Goccia, Errore500, Cento, Nul };

quint16 PortaChiusa() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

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

  private:
    void ApriFinestra(const QString& indirizzo);
    // Runs one lookup against the service as it is set now, and checks all
    // that must hold after a failure.
    void RicercaCheFallisce(Origine origine, int dipintiMinimi);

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
    QTest::addColumn<int>("dipinti"); // paint events at least, while it waits

    const struct {
        const char* Nome;
        Guasto Tipo;
        int Dipinti;
    } guasti[] = {
        {"connessione rifiutata", Guasto::Rifiutata, 0},
        {"accetta, tace e chiude dopo un secondo", Guasto::Silenzio, 5},
        {"un byte al secondo, poi chiude", Guasto::Goccia, 10},
        {"pagina HTTP 500", Guasto::Errore500, 0},
        {"100 MB di corpo", Guasto::Cento, 0},
        {"corpo di byte NUL", Guasto::Nul, 0},
    };
    for (const auto& guasto : guasti) {
        QTest::addRow("elenco, %s", guasto.Nome)
            << Origine::Elenco << guasto.Tipo << guasto.Dipinti;
        QTest::addRow("immagine, %s", guasto.Nome)
            << Origine::Immagine << guasto.Tipo << guasto.Dipinti;
    }
}

void tst_QuotazioniGuaste::ricercaFallita() {
    QFETCH(Origine, origine);
    QFETCH(Guasto, guasto);
    QFETCH(int, dipinti);

    const qint64 centoMega = 100 * 1024 * 1024;
    QString indirizzo = server_->Indirizzo();
    switch (guasto) {
    case Guasto::Rifiutata:
        indirizzo = QStringLiteral("http://127.0.0.1:%1").arg(PortaChiusa());
        break;
    case Guasto::Silenzio:
        // Nothing at all, then the end of the connection.
        server_->Gocciola({}, {}, 1000);
        break;
    case Guasto::Goccia:
        // A whole quote is announced; two bytes of it come, a second apart.
        server_->Gocciola(ServerProva::Testa(200, Quotazione.size()), Quotazione.left(2), 1000);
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

    RicercaCheFallisce(origine, dipinti);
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

// A byte a second for ever: no inactivity timer would fire, only the
// overall deadline ends the wait, and the window paints all along.
void tst_QuotazioniGuaste::gocciaSenzaFine() {
    const QByteArray corpo(1024 * 1024, 'x');
    server_->Gocciola(ServerProva::Testa(200, corpo.size()), corpo, 1000);
    ApriFinestra(server_->Indirizzo());
    QVERIFY(finestra_);

    RicercaCheFallisce(Origine::Immagine, 100);
    QCOMPARE(server_->RigheRichiesta().size(), 1);
}

// The window, with the service at that address and a list of two entries.
void tst_QuotazioniGuaste::ApriFinestra(const QString& indirizzo) {
    ambiente_ =
        std::make_unique<AmbienteProva>(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
                                        "[QUOTAZIONI]\r\nindirizzo=" + indirizzo.toUtf8() + "\r\n");
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\nABC\r\n");
    finestra_ = ambiente_->Finestra();
}

void tst_QuotazioniGuaste::RicercaCheFallisce(Origine origine, int dipintiMinimi) {
    frmMain& finestra = *finestra_;
    // A whole trade on screen, the ETF panel open and computed: none of it
    // may change.
    Digita(Campo(finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(finestra, "txtPrezzoAcquisto"), QStringLiteral("5"));
    Digita(Campo(finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    Digita(Campo(finestra, "txtPrezzoVendita"), QStringLiteral("7"));
    QTest::mouseClick(finestra.findChild<QLabel*>(QStringLiteral("Label10")), Qt::LeftButton);
    Digita(Campo(finestra, "txtNAVAcquisto"), QStringLiteral("10"));
    Digita(Campo(finestra, "txtNAVVendita"), QStringLiteral("11"));
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    if (Campo(finestra, "Text16")->text().isEmpty() ||
        Campo(finestra, "txtRisultatoNetto")->text().isEmpty()) {
        QTest::qFail("the trade to keep did not fill the window", __FILE__, __LINE__);
        return;
    }
    const QMap<QString, QString> prima = Fotografia(finestra);
    const QStringList voci = {QStringLiteral("ENI.MI;Eni"), QStringLiteral("ABC")};

    ContaDipinti conta(&finestra);
    QTimer ridisegna;
    connect(&ridisegna, &QTimer::timeout, &finestra, [&finestra] { finestra.update(); });
    ridisegna.start(50);

    QElapsedTimer orologio;
    if (origine == Origine::Elenco) {
        orologio.start();
        ScegliDallElenco(finestra, 0);
    } else {
        QTest::keyClicks(Selettore(finestra)->lineEdit(), QStringLiteral("ENI.MI"));
        orologio.start();
        QTest::mouseClick(finestra.findChild<ImmagineScarica*>(QStringLiteral("Picture1")),
                          Qt::LeftButton);
    }
    const qint64 durata = orologio.elapsed();
    ridisegna.stop();
    const int dipinti = conta.Dipinti;
    qInfo("failed after %lld ms, %d paint events meanwhile", static_cast<long long>(durata),
          dipinti);

    [&] {
        QVERIFY2(durata < Scadenza + Margine, qPrintable(QString::number(durata)));
        QCOMPARE(ambiente_->Avvisi.size(), 1);
        const AvvisoRicevuto& avviso = ambiente_->Avvisi.first();
        QCOMPARE(avviso.Tipo, Avvisi::Tipo::Errore);
        QCOMPARE(avviso.Titolo, QStringLiteral("Quotalix"));
        QCOMPARE(avviso.Proprietario, &finestra);
        QCOMPARE(avviso.Testo,
                 PrimaRiga + QStringLiteral("\r\n") +
                     (origine == Origine::Elenco
                          ? QStringLiteral("Verificare la connessione ad Internet e il codice "
                                           "titolo")
                          : QStringLiteral("Verificare correttezza codice inserito")));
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
