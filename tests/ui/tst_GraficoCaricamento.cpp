// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's libraries come into the process only when the chart first
// opens: the start-up of the calculator does not pay for them. Alt+G opens
// it as soon as a click does.

#include "AmbienteProva.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// Whether a shared library whose file name holds the text is mapped now.
bool Caricata(const char* nome) {
    QFile mappe(QStringLiteral("/proc/self/maps"));
    if (!mappe.open(QIODevice::ReadOnly)) {
        qFatal("no /proc/self/maps");
    }
    return mappe.readAll().contains(nome);
}

} // namespace

class tst_GraficoCaricamento : public QObject {
    Q_OBJECT

  private slots:
    void soloAllaPrimaApertura();
    void altGApreSubito();
};

void tst_GraficoCaricamento::soloAllaPrimaApertura() {
    FissaFormato(QStringLiteral(","));
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "12.5"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("11"));
    for (const char* libreria : {"libquotalix_grafico.so", "libQt6Charts", "libQt6Svg."}) {
        QVERIFY2(!Caricata(libreria), libreria);
    }

    QTest::keyClick(finestra->windowHandle(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(finestra->findChild<QWidget*>(QStringLiteral("frmGrafico")) != nullptr);
    for (const char* libreria : {"libquotalix_grafico.so", "libQt6Charts", "libQt6Svg."}) {
        QVERIFY2(Caricata(libreria), libreria);
    }
}

// Qt's access key shows the button pressed and clicks it a tenth of a second
// later, from a timer; here the chart is open once the key has been
// handled, and the button is up again afterwards.
void tst_GraficoCaricamento::altGApreSubito() {
    FissaFormato(QStringLiteral(","));
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("11"));
    auto* pulsante = finestra->findChild<QAbstractButton*>(QStringLiteral("btnGrafico"));
    QVERIFY(pulsante != nullptr && pulsante->isEnabled());

    QTest::keyClick(finestra->windowHandle(), Qt::Key_G, Qt::AltModifier);
    const QWidget* grafico = finestra->findChild<QWidget*>(QStringLiteral("frmGrafico"));
    QVERIFY(grafico != nullptr);
    QVERIFY(grafico->isVisible());
    QTRY_VERIFY(!pulsante->isDown());
}

QTEST_MAIN(tst_GraficoCaricamento)
#include "tst_GraficoCaricamento.moc"
