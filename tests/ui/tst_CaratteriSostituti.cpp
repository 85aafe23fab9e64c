// SPDX-License-Identifier: GPL-3.0-or-later
// Without Tahoma the windows draw in a stand-in that runs wider: every
// caption must still fit in its box, and the boxes keep the layout's places.

#include "AmbienteProva.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The labels whose caption, wrapped as the label wraps it, runs out of its box
// by a pixel or more.
QStringList Tagliate(const QWidget& finestra) {
    QStringList tagliate;
    for (const QLabel* etichetta : finestra.findChildren<QLabel*>()) {
        const QRectF spazio = etichetta->contentsRect();
        const QRectF serve =
            QFontMetricsF(etichetta->font())
                .boundingRect(spazio, int(etichetta->alignment()) | Qt::TextWordWrap,
                              etichetta->text());
        if (serve.width() >= spazio.width() + 1 || serve.height() >= spazio.height() + 1) {
            tagliate << etichetta->objectName();
        }
    }
    return tagliate;
}

} // namespace

class tst_CaratteriSostituti : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void finestraPrincipale();
    void informazioni();
};

// This test never loads the Tahoma of fonts-wine; a Tahoma installed on the
// machine leaves nothing to stand in for.
void tst_CaratteriSostituti::initTestCase() {
    if (QFontInfo(QFont(QStringLiteral("Tahoma"))).family() == QStringLiteral("Tahoma")) {
        QSKIP("Tahoma is installed: no stand-in font is used");
    }
    FissaFormato(QStringLiteral(","));
}

void tst_CaratteriSostituti::finestraPrincipale() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(Tagliate(*finestra), QStringList());
    const QWidget* etichetta = finestra->findChild<QWidget*>(QStringLiteral("lblRisultatoNetto"));
    QCOMPARE(etichetta->geometry(), QRect(8, 88, 81, 33));
    QVERIFY(etichetta->font().pointSizeF() >= 6);
    // The fields keep their sizes: only captions are fitted.
    QCOMPARE(Campo(*finestra, "txtRisultatoLordo")->font().pointSizeF(), 8.25);
    QCOMPARE(Campo(*finestra, "txtRisultatoLordoPerc")->font().pointSizeF(), 6.75);
}

void tst_CaratteriSostituti::informazioni() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    const frmAbout finestra(principale.get());
    QCOMPARE(Tagliate(finestra), QStringList());
}

QTEST_MAIN(tst_CaratteriSostituti)
#include "tst_CaratteriSostituti.moc"
