// SPDX-License-Identifier: GPL-3.0-or-later
// Typing faster than the window recalculates: "select all" and a digit in the
// purchase price, hundreds of times, all due before the first is handled, so
// that each arrives while the break-even search of the one before runs off
// the window's thread. No key is lost, no recalculation starts inside
// another (the window's stack stays as deep as one), and once the searches
// end the figures are those of the last input.

#include "AmbienteProva.h"
#include "frmMain.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int Cambi = 400;

// Where the stack stands each time the field gets a key.
class SondaPila : public QObject {
  public:
    explicit SondaPila(QObject* campo) { campo->installEventFilter(this); }
    int Tasti = 0;
    std::uintptr_t Piu = 0;
    std::uintptr_t Meno = std::numeric_limits<std::uintptr_t>::max();

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const auto qui = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            Piu = std::max(Piu, qui);
            Meno = std::min(Meno, qui);
            ++Tasti;
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

// Keys as the window system delivers them, faster than they are handled: one
// timer for each change, all due at once. (A timer does not fire inside its
// own timeout, so a window that ran events inside a recalculation would take
// the next key there.)
class Dattilografo {
  public:
    Dattilografo(QLineEdit* campo, int cambi) {
        for (int i = 0; i < cambi; ++i) {
            auto* timer = new QTimer(&proprietario_);
            timer->setSingleShot(true);
            timer->setInterval(0);
            const QString cifra = QString::number(1 + i % 9);
            QObject::connect(timer, &QTimer::timeout, campo, [campo, cifra] {
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(campo, cifra);
            });
            timer->start();
            Ultima = cifra;
        }
    }
    QString Ultima;

  private:
    QObject proprietario_;
};

} // namespace

class tst_DigitazioneVeloce : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void pilaLimitataUltimeCifre_data();
    void pilaLimitataUltimeCifre();
};

void tst_DigitazioneVeloce::pilaLimitataUltimeCifre_data() {
    QTest::addColumn<QByteArray>("impostazioni");
    QTest::newRow("tariffa tipica") << AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
    // The most the fee may be: the whole counter-value, up to 10^15. The
    // result hardly moves with the price, and both searches are long.
    QTest::newRow("commissione del 100 %, massimo 10^15")
        << AmbienteProva::Impostazioni("100", "0", "1e15", "26");
    QTest::newRow("minimo sopra il massimo")
        << AmbienteProva::Impostazioni("0,19", "50", "5", "12,5");
}

void tst_DigitazioneVeloce::pilaLimitataUltimeCifre() {
    QFETCH(QByteArray, impostazioni);
    AmbienteProva ambiente(impostazioni);
    // Every search that does not end at its first candidate leaves the
    // window's thread.
    ambiente.CandidatiNellaFinestra = 0;
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* prezzo = Campo(*finestra, "txtPrezzoAcquisto");
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("6"));

    SondaPila sonda(prezzo);
    const Dattilografo dattilografo(prezzo, Cambi);
    const QString ultima = dattilografo.Ultima;
    // Control, A and the digit.
    QTRY_COMPARE(sonda.Tasti, 3 * Cambi);
    QCOMPARE(prezzo->text(), ultima);

    // One recalculation inside another takes a few kilobytes of stack; one
    // level for each queued key would take megabytes.
    const std::uintptr_t profondita = sonda.Piu - sonda.Meno;
    QVERIFY2(profondita < 64 * 1024, qPrintable(QString::number(profondita)));
    QVERIFY(AttendiCalcolo(*finestra));

    // The figures a window shows after the same inputs typed one at a time.
    const auto riferimento = ambiente.Finestra();
    QVERIFY(riferimento);
    for (const char* nome : {"txtQuantitaAcquisto", "txtImportoObiettivo", "txtPrezzoVendita"}) {
        Digita(Campo(*riferimento, nome), Campo(*finestra, nome)->text());
    }
    Digita(Campo(*riferimento, "txtPrezzoAcquisto"), ultima);
    QVERIFY(AttendiCalcolo(*riferimento));
    QCOMPARE(Testi(*finestra), Testi(*riferimento));
}

QTEST_MAIN(tst_DigitazioneVeloce)
#include "tst_DigitazioneVeloce.moc"
