// SPDX-License-Identifier: GPL-3.0-or-later
// The open chart driven through seeded random trades that jump across
// magnitudes: a quantity of 1 and of 10^9, prices from 0,0001 to 10^6,
// targets near and far, values typed and pasted, the option changed, the
// cursor walked, the window closed and opened again. A change that widened an
// axis a hundred-million-fold once kept the program laying out ticks until the
// memory ran out. Each change, with the chart painted after it, must end
// within a bound no working redraw comes near, and the memory must not grow
// with the changes. A watchdog ends the run with the step that hangs, so that
// a hang fails with its cause instead of at the time limit (or with the
// machine's memory). How long a redraw takes is measured by bench_grafico.

#include "AmbienteProva.h"
#include "FormatoProva.h"
#include "frmMain.h"

#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime (sanitizer/allocator_interface.h, which GCC
// does not install).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int Passi = 1500;
constexpr quint32 Seme = 20250312;
// A redraw takes milliseconds; a build with the sanitizers on a loaded
// machine a few times more.
constexpr qint64 LimiteRidisegnoMs = 3000;
// Past this a change hangs: the watchdog ends the run.
constexpr auto LimiteBlocco = std::chrono::seconds(30);
// Qt's caches fill in the first changes; after them the memory in use stays.
constexpr qint64 CrescitaMassima = 16 * 1024 * 1024;
constexpr qint64 MemoriaFuoriControllo = 1024LL * 1024 * 1024;

const char* const Quantita[] = {"1", "7", "100", "2500", "1000000", "1000000000"};
// Written with "." for the decimal mark.
const char* const Prezzi[] = {"0.0001", "0.01", "0.25", "1", "9.995", "10", "123.45", "1000000"};
const char* const Obiettivi[] = {"", "1", "500", "100000", "1000000000", "-50"};

// The bytes the program holds allocated now: its live objects, not what
// the allocator keeps aside (AddressSanitizer holds freed blocks back for a
// while, and the resident size grows with them).
qint64 Occupata() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 informazioni = mallinfo2();
    return static_cast<qint64>(informazioni.uordblks + informazioni.hblkhd);
#endif
}

qint64 Residente() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> campi = statm.readAll().split(' ');
    return campi.size() > 1 ? campi[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Ends the process when one step runs past the hang bound, or the memory
// grows out of bounds, naming the step.
class Guardiano {
  public:
    explicit Guardiano(qint64 memoriaIniziale)
        : memoriaIniziale_(memoriaIniziale), filo_([this] { Veglia(); }) {}
    ~Guardiano() {
        {
            const std::lock_guard<std::mutex> chiave(mutex_);
            fine_ = true;
        }
        sveglia_.notify_one();
        filo_.join();
    }
    Guardiano(const Guardiano&) = delete;
    Guardiano& operator=(const Guardiano&) = delete;

    void Inizia(const QString& passo) {
        const std::lock_guard<std::mutex> chiave(mutex_);
        passo_ = passo.toStdString();
        inizio_ = std::chrono::steady_clock::now();
    }

  private:
    void Veglia() {
        std::unique_lock<std::mutex> chiave(mutex_);
        while (
            !sveglia_.wait_for(chiave, std::chrono::milliseconds(200), [this] { return fine_; })) {
            if (std::chrono::steady_clock::now() - inizio_ > LimiteBlocco) {
                qFatal("the chart hangs: %s has taken over %lld s", passo_.c_str(),
                       static_cast<long long>(LimiteBlocco.count()));
            }
            const qint64 memoria = Residente();
            if (memoria - memoriaIniziale_ > MemoriaFuoriControllo) {
                qFatal("the memory runs away: %lld MB more during %s",
                       static_cast<long long>((memoria - memoriaIniziale_) >> 20), passo_.c_str());
            }
        }
    }

    const qint64 memoriaIniziale_;
    std::mutex mutex_;
    std::condition_variable sveglia_;
    bool fine_ = false;
    std::string passo_ = "the start";
    std::chrono::steady_clock::time_point inizio_ = std::chrono::steady_clock::now();
    std::thread filo_;
};

QWidget* Grafico(const QWidget& principale) {
    return principale.findChild<QWidget*>(QStringLiteral("frmGrafico"));
}

} // namespace

class tst_GraficoCasuale : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void allaRiaperturaLontano_data();
    void allaRiaperturaLontano();
    void saltiDiGrandezza();
};

void tst_GraficoCasuale::initTestCase() {
    FissaFormato(QStringLiteral(","));
}

void tst_GraficoCasuale::allaRiaperturaLontano_data() {
    QTest::addColumn<bool>("incollata");
    QTest::newRow("digitata") << false;
    QTest::newRow("incollata") << true;
}

// The sequences that froze the program: the chart closed over an ordinary
// trade, the quantity made 10^9 and the target cleared meanwhile, the chart
// opened again; and 10^9 pasted into the quantity with the chart open.
void tst_GraficoCasuale::allaRiaperturaLontano() {
    QFETCH(bool, incollata);
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("25"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("500"));
    Guardiano guardiano(Residente());
    const auto apri = [&] {
        guardiano.Inizia(QStringLiteral("Alt+G"));
        finestra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
        QTest::keyClick(finestra->windowHandle(), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(Grafico(*finestra) != nullptr && Grafico(*finestra)->isVisible());
        Grafico(*finestra)->findChild<QChartView*>()->viewport()->repaint();
    };
    apri();
    QLineEdit* quantita = Campo(*finestra, "txtQuantitaAcquisto");
    if (incollata) {
        guardiano.Inizia(QStringLiteral("1000000000 pasted into the quantity"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1000000000"));
        quantita->selectAll();
        QTest::keyClick(quantita, Qt::Key_V, Qt::ControlModifier);
        Grafico(*finestra)->findChild<QChartView*>()->viewport()->repaint();
        QCOMPARE(Campo(*finestra, "txtQuantitaVendita")->text(), QStringLiteral("1000000000"));
        return;
    }
    guardiano.Inizia(QStringLiteral("Escape"));
    QTest::keyClick(Grafico(*finestra)->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!Grafico(*finestra)->isVisible());
    guardiano.Inizia(QStringLiteral("1000000000 typed into the quantity, the target cleared"));
    Digita(quantita, QStringLiteral("1000000000"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QString());
    apri();
    QVERIFY(Grafico(*finestra)->isVisible());
}

void tst_GraficoCasuale::saltiDiGrandezza() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("25"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("500"));

    Guardiano guardiano(Residente());
    QRandomGenerator caso(Seme);
    qint64 occupataDopoIlRiscaldamento = 0;
    qint64 peggiore = 0;
    QString peggiorePasso;
    int ridisegni = 0;
    int riaperture = 0;

    // One change, then the events it leaves and the chart's paint.
    const auto misura = [&](const QString& passo, const auto& cambia) {
        guardiano.Inizia(passo);
        QElapsedTimer tempo;
        tempo.start();
        cambia();
        QCoreApplication::processEvents();
        if (QWidget* grafico = Grafico(*finestra); grafico != nullptr && grafico->isVisible()) {
            grafico->findChild<QChartView*>()->viewport()->repaint();
            ++ridisegni;
        }
        const qint64 durata = tempo.elapsed();
        if (durata > peggiore) {
            peggiore = durata;
            peggiorePasso = passo;
        }
        QVERIFY2(durata <= LimiteRidisegnoMs,
                 qPrintable(QStringLiteral("%1 took %2 ms").arg(passo).arg(durata)));
    };
    const auto apri = [&] {
        finestra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
        misura(QStringLiteral("Alt+G"),
               [&] { QTest::keyClick(finestra->windowHandle(), Qt::Key_G, Qt::AltModifier); });
        QTRY_VERIFY(Grafico(*finestra) != nullptr && Grafico(*finestra)->isVisible());
    };
    apri();

    const char* const campi[] = {"txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtPrezzoVendita",
                                 "txtImportoObiettivo"};
    for (int passo = 0; passo < Passi; ++passo) {
        const quint32 tipo = caso.bounded(100);
        if (tipo < 80) {
            const int quale = static_cast<int>(caso.bounded(4));
            QLineEdit* campo = Campo(*finestra, campi[quale]);
            QString testo;
            if (quale == 0) {
                testo = QString::fromLatin1(Quantita[caso.bounded(quint32(std::size(Quantita)))]);
            } else if (quale == 3) {
                testo = Nel(Obiettivi[caso.bounded(quint32(std::size(Obiettivi)))]);
            } else {
                testo = caso.bounded(8) == 0
                            ? QString()
                            : Nel(Prezzi[caso.bounded(quint32(std::size(Prezzi)))]);
            }
            const QString cosa =
                QStringLiteral("step %1, «%2» %3 into %4")
                    .arg(passo)
                    .arg(testo)
                    .arg(tipo < 50 ? QStringLiteral("pasted") : QStringLiteral("typed"))
                    .arg(campo->objectName());
            if (!campo->isEnabled()) {
                continue;
            }
            if (tipo < 50 || testo.isEmpty()) {
                // Pasted over the whole text: one change.
                QGuiApplication::clipboard()->setText(testo);
                campo->selectAll();
                misura(cosa, [&] {
                    if (testo.isEmpty()) {
                        QTest::keyClick(campo, Qt::Key_Delete);
                    } else {
                        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
                    }
                });
            } else {
                // Typed over it: a change at every key.
                campo->selectAll();
                for (const QChar carattere : std::as_const(testo)) {
                    misura(cosa, [&] { QTest::keyClick(campo, carattere.toLatin1()); });
                }
            }
        } else if (tipo < 86) {
            auto* opzione = finestra->findChild<QRadioButton*>(
                caso.bounded(2) == 0 ? QStringLiteral("optLordo") : QStringLiteral("optNetto"));
            misura(QStringLiteral("step %1, %2").arg(passo).arg(opzione->text()),
                   [&] { opzione->setChecked(true); });
        } else if (tipo < 96) {
            QWidget* grafico = Grafico(*finestra);
            if (grafico == nullptr || !grafico->isVisible()) {
                continue;
            }
            const Qt::Key tasti[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_PageDown,
                                     Qt::Key_Return};
            const Qt::Key tasto = tasti[caso.bounded(quint32(std::size(tasti)))];
            auto* vista = grafico->findChild<QChartView*>();
            misura(QStringLiteral("step %1, key %2 on the chart").arg(passo).arg(int(tasto)),
                   [&] { QTest::keyClick(vista, tasto); });
        } else {
            // Closed and opened again, as Escape and Alt+G do.
            if (QWidget* grafico = Grafico(*finestra); grafico != nullptr && grafico->isVisible()) {
                misura(QStringLiteral("step %1, Escape").arg(passo), [&] { grafico->close(); });
            }
            // Without a purchase of numbers there is no chart to open.
            if (!finestra->findChild<QPushButton*>(QStringLiteral("btnGrafico"))->isEnabled()) {
                continue;
            }
            apri();
            ++riaperture;
        }
        if (QTest::currentTestFailed()) {
            return;
        }
        if (passo == Passi / 5) {
            occupataDopoIlRiscaldamento = Occupata();
        }
    }
    const qint64 crescita = Occupata() - occupataDopoIlRiscaldamento;
    qInfo("%d redraws, %d reopenings; the slowest, %lld ms: %s; the memory grew by %lld kB after "
          "the first fifth",
          ridisegni, riaperture, static_cast<long long>(peggiore), qPrintable(peggiorePasso),
          static_cast<long long>(crescita / 1024));
    QVERIFY2(crescita < CrescitaMassima,
             qPrintable(QStringLiteral("the memory grew by %1 MB").arg(crescita >> 20)));
    // A walk that seldom redraws the chart would check little.
    QVERIFY2(ridisegni > Passi, qPrintable(QString::number(ridisegni)));
    QVERIFY(riaperture > 10);
}

QTEST_MAIN(tst_GraficoCasuale)
#include "tst_GraficoCasuale.moc"
