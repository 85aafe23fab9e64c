// SPDX-License-Identifier: GPL-3.0-or-later
#include "Successione.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

class TestSuccessione : public QObject {
    Q_OBJECT

  private slots:
    void comeLaSommaRipetuta_data();
    void comeLaSommaRipetuta();
    void casuale();
    void passoAssorbito();
};

namespace {

// Advances in uneven chunks and compares every landing point with plain
// repeated addition.
void confronta(double inizio, double passo, std::uint64_t totale, std::mt19937_64& caso) {
    Successione successione(inizio, passo);
    double somma = inizio;
    std::uint64_t fatti = 0;
    std::uniform_int_distribution<std::uint64_t> pezzo(1, 5000);
    while (fatti < totale) {
        const std::uint64_t n = std::min(pezzo(caso), totale - fatti);
        for (std::uint64_t i = 0; i < n; ++i) {
            somma += passo;
        }
        fatti += n;
        successione.Avanza(n);
        QCOMPARE(successione.Indice(), fatti);
        if (std::bit_cast<std::uint64_t>(successione.Valore()) !=
            std::bit_cast<std::uint64_t>(somma)) {
            QFAIL(qPrintable(QStringLiteral("inizio %1 passo %2 dopo %3: %4 invece di %5")
                                 .arg(inizio, 0, 'g', 17)
                                 .arg(passo, 0, 'g', 17)
                                 .arg(fatti)
                                 .arg(successione.Valore(), 0, 'g', 17)
                                 .arg(somma, 0, 'g', 17)));
        }
    }
}

} // namespace

void TestSuccessione::comeLaSommaRipetuta_data() {
    QTest::addColumn<double>("inizio");
    QTest::addColumn<double>("passo");
    QTest::addColumn<int>("passi");

    QTest::newRow("centesimi da 10") << 10.0 << 0.01 << 200000;
    QTest::newRow("decimi di millesimo da 0,2") << 0.2 << 0.0001 << 300000;
    QTest::newRow("attraverso lo zero") << -3.0 << 0.0001 << 60000;
    QTest::newRow("da zero") << 0.0 << 0.001 << 10000;
    QTest::newRow("prezzo fuori griglia") << 3.001 << 0.0025 << 100000;
    // 3 × 2^-13 lies exactly half-way between spacings from 2^40 up: ties.
    QTest::newRow("passo a metà della spaziatura") << 1099511627776.0 << 3 * 0x1p-13 << 20000;
    QTest::newRow("da negativo grande") << -1e6 << 0.01 << 200000;
    QTest::newRow("potenza di due negativa") << -1024.0 << 0.005 << 20000;
}

void TestSuccessione::comeLaSommaRipetuta() {
    QFETCH(double, inizio);
    QFETCH(double, passo);
    QFETCH(int, passi);
    std::mt19937_64 caso(42);
    confronta(inizio, passo, static_cast<std::uint64_t>(passi), caso);
}

void TestSuccessione::casuale() {
    std::mt19937_64 caso(20261222);
    std::uniform_real_distribution<double> esponente(-6, 9);
    const double passi[] = {0.0001, 0.0005, 0.001, 0.0025, 0.005, 0.01, 1e-5, 1e-7, 1e-9};
    std::uniform_int_distribution<int> quale(0, std::size(passi) - 1);
    for (int i = 0; i < 400; ++i) {
        double inizio = std::pow(10.0, esponente(caso));
        if (i % 4 == 0) {
            inizio = -inizio;
        }
        confronta(inizio, passi[quale(caso)], 20000, caso);
    }
}

// A step too small to change the candidate leaves it where it is for ever.
void TestSuccessione::passoAssorbito() {
    Successione successione(1e17, 0.01);
    successione.Avanza(1);
    QVERIFY(successione.Ferma());
    successione.Avanza(1'000'000'000'000ULL);
    QCOMPARE(successione.Valore(), 1e17);
    QCOMPARE(successione.Indice(), 1'000'000'000'001ULL);
}

QTEST_GUILESS_MAIN(TestSuccessione)
#include "tst_successione.moc"
