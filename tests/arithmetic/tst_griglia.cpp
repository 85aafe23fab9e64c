// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange's price grid against the slow way of finding it, across every
// band and around each bound: the tick above and below a price, the nearest,
// and steps up and down that cross the bounds.

#include "GrigliaLenta.h"
#include "GrigliaPrezzi.h"

#include <QTest>

#include <algorithm>

class TestGriglia : public QObject {
    Q_OBJECT

  private slots:
    void intornoAiPrezzi_data();
    void intornoAiPrezzi();
    void passiAttraversoLeFasce_data();
    void passiAttraversoLeFasce();
};

void TestGriglia::intornoAiPrezzi_data() {
    QTest::addColumn<double>("prezzo");
    QTest::addColumn<double>("sotto");
    QTest::addColumn<double>("sopra");
    QTest::addColumn<double>("vicino");
    // Hand-worked on the table's steps.
    QTest::newRow("sulla griglia") << 10.0 << 9.995 << 10.01 << 10.0;
    QTest::newRow("fuori griglia, piu vicino sotto") << 10.003 << 10.0 << 10.01 << 10.0;
    QTest::newRow("fuori griglia, piu vicino sopra") << 10.006 << 10.0 << 10.01 << 10.01;
    QTest::newRow("appena sotto la meta") << 10.0049 << 10.0 << 10.01 << 10.0;
    QTest::newRow("0,25 chiude la prima fascia") << 0.25 << 0.2499 << 0.2505 << 0.25;
    QTest::newRow("appena sopra 1") << 1.0002 << 1.0 << 1.001 << 1.0;
    QTest::newRow("sotto zero") << -0.00016 << -0.0002 << -0.0001 << -0.0002;
    QTest::newRow("fra 5 e 10") << 7.3333 << 7.33 << 7.335 << 7.335;
}

void TestGriglia::intornoAiPrezzi() {
    QFETCH(double, prezzo);
    QFETCH(double, sotto);
    QFETCH(double, sopra);
    QFETCH(double, vicino);
    QCOMPARE(griglia::Prezzo(griglia::TaccaSotto(prezzo)), sotto);
    QCOMPARE(griglia::Prezzo(griglia::TaccaSopra(prezzo)), sopra);
    QCOMPARE(griglia::Prezzo(griglia::TaccaVicina(prezzo)), vicino);
    QVERIFY(griglia::SullaGriglia(griglia::TaccaVicina(prezzo)));
}

void TestGriglia::passiAttraversoLeFasce_data() {
    QTest::addColumn<double>("da");
    QTest::addColumn<double>("a");
    QTest::newRow("sotto zero fino a 0,3") << -0.01 << 0.3;
    QTest::newRow("da 0,9 a 2,1") << 0.9 << 2.1;
    QTest::newRow("da 4,9 a 10,5") << 4.9 << 10.5;
}

// Walking the grid a step at a time, up and then down, visits each grid
// price of the stretch once, in order, as the slow way lists them.
void TestGriglia::passiAttraversoLeFasce() {
    QFETCH(double, da);
    QFETCH(double, a);
    const std::vector<double> attesi = GrigliaFra(da, a);
    std::vector<double> su{attesi.front()};
    for (griglia::Tacca t = griglia::TaccaVicina(attesi.front()); su.size() < attesi.size();) {
        t = griglia::Sposta(t, 1);
        su.push_back(griglia::Prezzo(t));
    }
    QVERIFY(su == attesi);
    std::vector<double> giu{attesi.back()};
    for (griglia::Tacca t = griglia::TaccaVicina(attesi.back()); giu.size() < attesi.size();) {
        t = griglia::Sposta(t, -1);
        giu.push_back(griglia::Prezzo(t));
    }
    std::reverse(giu.begin(), giu.end());
    QVERIFY(giu == attesi);
    // Ten steps at once are ten steps one by one.
    const griglia::Tacca inizio = griglia::TaccaVicina(attesi.front());
    QCOMPARE(griglia::Prezzo(griglia::Sposta(inizio, 10)), attesi.at(10));
}

QTEST_GUILESS_MAIN(TestGriglia)
#include "tst_griglia.moc"
