// SPDX-License-Identifier: GPL-3.0-or-later
// The selector's open list: as wide as its widest entry within the screen,
// an entry wider than the screen cut at its end, and rows with room for the
// accents of capital letters.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace {

QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

QComboBox* Selettore(const frmMain& finestra) {
    return finestra.findChild<QComboBox*>(QStringLiteral("cbxTitoli"));
}

QAbstractItemView* ElencoAperto(QComboBox* selettore) {
    selettore->showPopup();
    QAbstractItemView* elenco = selettore->view();
    if (!QTest::qWaitForWindowExposed(elenco->window())) {
        qWarning("the list did not open");
    }
    return elenco;
}

// The highest row of the rectangle with a pixel darker than the row's
// background, -1 when there is none.
int PrimaRigaScritta(const QImage& immagine, const QRect& area) {
    const int sfondo = qGray(immagine.pixel(area.right(), area.center().y()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(immagine.pixel(x, y)) < sfondo - 64) {
                return y;
            }
        }
    }
    return -1;
}

} // namespace

class tst_ElencoTitoli : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void largoQuantoLaVocePiuLarga();
    void maiPiuLargoDelloSchermo();
    void righeConGliAccenti();
};

void tst_ElencoTitoli::initTestCase() {
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
}

// Every entry has the room it asks for, the list stays on the screen, and
// its left edge stays under the box when the screen allows.
void tst_ElencoTitoli::largoQuantoLaVocePiuLarga() {
    AmbienteProva ambiente(TariffaComune());
    ambiente.ScriviFile(QStringLiteral("listatitoli.txt"),
                        "ENI.MI;Eni S.p.A. \xE2\x80\x93 societ\xC3\xA0 per azioni, energia\r\n"
                        "ABC\r\nUCG.MI;UniCredit\r\n");
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QComboBox* selettore = Selettore(*finestra);
    QAbstractItemView* elenco = ElencoAperto(selettore);

    QVERIFY(elenco->window()->width() > selettore->width());
    for (int riga = 0; riga < selettore->count(); ++riga) {
        const QModelIndex indice = selettore->model()->index(riga, 0);
        QVERIFY2(elenco->sizeHintForIndex(indice).width() <= elenco->viewport()->width(),
                 qPrintable(selettore->itemText(riga)));
        QVERIFY(elenco->visualRect(indice).width() >= elenco->sizeHintForIndex(indice).width());
    }
    QVERIFY(selettore->screen()->availableGeometry().contains(elenco->window()->geometry()));
    QCOMPARE(elenco->window()->x(), selettore->mapToGlobal(QPoint(0, 0)).x());
    selettore->hidePopup();
}

// An entry wider than the screen: the list takes the screen's width and the
// entry shows its start and an ellipsis, as the view cuts it at its end.
void tst_ElencoTitoli::maiPiuLargoDelloSchermo() {
    AmbienteProva ambiente(TariffaComune());
    ambiente.ScriviFile(QStringLiteral("listatitoli.txt"),
                        "ABC\r\nXYZ.MI;" + QByteArray(400, 'W') + "\r\n");
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QComboBox* selettore = Selettore(*finestra);
    QAbstractItemView* elenco = ElencoAperto(selettore);
    const QRect schermo = selettore->screen()->availableGeometry();
    // Placed at the screen's left edge; the offscreen screen puts a window's
    // inside two pixels right of where it is placed.
    QCOMPARE(elenco->window()->width(), schermo.width());
    QCOMPARE(elenco->textElideMode(), Qt::ElideRight);
    selettore->hidePopup();
}

// The accents over capitals are drawn inside their row: the row of "ÀÈÌÒÙ"
// is inked higher up than the row of "AEIOU", and not from its first pixel.
void tst_ElencoTitoli::righeConGliAccenti() {
    AmbienteProva ambiente(TariffaComune());
    ambiente.ScriviFile(QStringLiteral("listatitoli.txt"),
                        "\xC3\x80\xC3\x88\xC3\x8C\xC3\x92\xC3\x99\r\nAEIOU\r\n");
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QComboBox* selettore = Selettore(*finestra);
    QAbstractItemView* elenco = ElencoAperto(selettore);
    const QImage immagine = elenco->viewport()->grab().toImage();
    const qreal densita = immagine.devicePixelRatio();
    const auto area = [&](int riga) {
        const QRect r = elenco->visualRect(selettore->model()->index(riga, 0));
        return QRect((QPointF(r.topLeft()) * densita).toPoint(),
                     (QSizeF(r.size()) * densita).toSize());
    };
    const int accentata = PrimaRigaScritta(immagine, area(0)) - area(0).top();
    const int semplice = PrimaRigaScritta(immagine, area(1)) - area(1).top();
    QVERIFY2(accentata > 0 && accentata < semplice,
             qPrintable(QStringLiteral("accented row inked from %1, plain row from %2")
                            .arg(accentata)
                            .arg(semplice)));
    selettore->hidePopup();
}

QTEST_MAIN(tst_ElencoTitoli)
#include "tst_ElencoTitoli.moc"
