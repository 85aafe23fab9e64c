// SPDX-License-Identifier: GPL-3.0-or-later
// Where the chart opens: beside the main window where the screen has room,
// right first, then left, below, above; made smaller in the largest room
// when none holds it whole; and never over the sale price.

#include "Collocazione.h"

#include <QTest>

class tst_Collocazione : public QObject {
    Q_OBJECT

  private slots:
    void posti_data();
    void posti();
};

void tst_Collocazione::posti_data() {
    QTest::addColumn<QRect>("schermo");
    QTest::addColumn<QRect>("accanto");
    QTest::addColumn<QRect>("libero");
    QTest::addColumn<QRect>("atteso");
    const QSize grafico(900, 560);
    const QRect largo(0, 0, 1600, 1000);

    // The window at the top left: the chart to its right, 8 pixels apart,
    // level with its top.
    QTest::newRow("a destra") << largo << QRect(0, 0, 624, 240) << QRect(300, 40, 80, 20)
                              << QRect(632, 0, 900, 560);
    // At the right edge: the chart to its left.
    QTest::newRow("a sinistra") << largo << QRect(950, 100, 624, 240) << QRect(1250, 140, 80, 20)
                                << QRect(42, 100, 900, 560);
    // Both sides free: the right one.
    QTest::newRow("entrambi i lati") << QRect(0, 0, 2600, 1000) << QRect(950, 100, 624, 240)
                                     << QRect(1250, 140, 80, 20) << QRect(1582, 100, 900, 560);
    // Centred, as a window manager puts it: no side holds the whole chart;
    // below there is the most room, 377 pixels high.
    QTest::newRow("piu piccolo, sotto") << largo << QRect(487, 383, 624, 232)
                                        << QRect(819, 423, 80, 20) << QRect(487, 623, 900, 377);
    // The offscreen platform's screen: below, as wide as the screen.
    QTest::newRow("schermo di 800 x 600") << QRect(0, 0, 800, 600) << QRect(0, 0, 624, 214)
                                          << QRect(300, 40, 80, 20) << QRect(0, 222, 800, 378);
    // No room beside the window even for the smallest chart: beside the
    // sale price then, in the largest room there, below it.
    QTest::newRow("accanto al prezzo") << QRect(0, 0, 700, 300) << QRect(0, 0, 624, 250)
                                       << QRect(300, 40, 80, 20) << QRect(0, 68, 700, 232);
}

void tst_Collocazione::posti() {
    QFETCH(QRect, schermo);
    QFETCH(QRect, accanto);
    QFETCH(QRect, libero);
    QFETCH(QRect, atteso);
    const QRect posto = PostoAccanto(accanto, libero, QSize(900, 560), QSize(480, 320), schermo);
    QCOMPARE(posto, atteso);
    QVERIFY(schermo.contains(posto));
    QVERIFY(!posto.intersects(libero));
}

QTEST_APPLESS_MAIN(tst_Collocazione)
#include "tst_Collocazione.moc"
