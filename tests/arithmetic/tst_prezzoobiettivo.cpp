// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrigliaPrezzi.h"
#include "Numeri.h"
#include "PrezzoObiettivo.h"
#include "RicercaPassoPasso.h"
#include "Tariffe.h"

#include <QTest>

#include <cstdint>

Q_DECLARE_METATYPE(TariffaEAliquota)

class TestPrezzoObiettivo : public QObject {
    Q_OBJECT

  private slots:
    void passoPrezzo_data();
    void passoPrezzo();
    void obiettivo_data();
    void obiettivo();
    void obiettivoGiaRaggiunto_data();
    void obiettivoGiaRaggiunto();
    void senzaRisposta_data();
    void senzaRisposta();
    void oltreMezzoMiliardoDiCandidati();
};

void TestPrezzoObiettivo::passoPrezzo_data() {
    QTest::addColumn<double>("prezzo");
    QTest::addColumn<double>("passo");

    QTest::newRow("negativo") << -3.0 << 0.0001;
    QTest::newRow("zero") << 0.0 << 0.0001;
    QTest::newRow("0,25 chiude la prima fascia") << 0.25 << 0.0001;
    QTest::newRow("0,2501") << 0.2501 << 0.0005;
    QTest::newRow("1 chiude la seconda") << 1.0 << 0.0005;
    QTest::newRow("1,0001") << 1.0001 << 0.001;
    QTest::newRow("2") << 2.0 << 0.001;
    QTest::newRow("2,0001") << 2.0001 << 0.0025;
    QTest::newRow("5") << 5.0 << 0.0025;
    QTest::newRow("5,0001") << 5.0001 << 0.005;
    QTest::newRow("10") << 10.0 << 0.005;
    QTest::newRow("10,0001") << 10.0001 << 0.01;
    QTest::newRow("molto alto") << 1e9 << 0.01;
}

void TestPrezzoObiettivo::passoPrezzo() {
    QFETCH(double, prezzo);
    QFETCH(double, passo);
    QCOMPARE(PassoPrezzo(prezzo), passo);
}

void TestPrezzoObiettivo::obiettivo_data() {
    QTest::addColumn<double>("quantita");
    QTest::addColumn<double>("acquisto");
    QTest::addColumn<double>("importo");
    QTest::addColumn<bool>("lordo");
    QTest::addColumn<double>("prezzo");
    QTest::addColumn<int>("candidati");

    QTest::newRow("lordo, passo 0,0025") << 1000.0 << 5.0 << 100.0 << true << 5.12 << 48;
    QTest::newRow("netto, stesso scambio") << 1000.0 << 5.0 << 100.0 << false << 5.135 << 54;
    QTest::newRow("obiettivo minimo") << 100.0 << 10.0 << 0.01 << true << 10.06 << 12;
    QTest::newRow("il passo resta quello dell'acquisto")
        << 10.0 << 9.99 << 9.97 << true << 11.58 << 318;
    QTest::newRow("acquisto fuori dalla griglia") << 100.0 << 3.001 << 1.0 << true << 3.071 << 28;
}

void TestPrezzoObiettivo::obiettivo() {
    QFETCH(double, quantita);
    QFETCH(double, acquisto);
    QFETCH(double, importo);
    QFETCH(bool, lordo);
    QFETCH(double, prezzo);
    QFETCH(int, candidati);

    const auto oracolo =
        PrezzoObiettivoPassoPasso(quantita, acquisto, importo, lordo, TariffaTipica(), 10'000'000);
    QVERIFY(oracolo.Finito);
    QCOMPARE(oracolo.Candidati, static_cast<std::uint64_t>(candidati));
    QCOMPARE(oracolo.Prezzo, prezzo);
    QCOMPARE(CalcolaPrezzoObiettivo(quantita, acquisto, importo, lordo, TariffaTipica()),
             std::optional<double>(prezzo));
}

void TestPrezzoObiettivo::obiettivoGiaRaggiunto_data() {
    QTest::addColumn<double>("acquisto");
    QTest::addColumn<double>("importo");
    QTest::addColumn<double>("prezzo");

    QTest::newRow("zero") << 5.0 << 0.0 << 5.0;
    QTest::newRow("negativo") << 5.0 << -10.0 << 5.0;
    QTest::newRow("acquisto arrotondato a quattro decimali") << 5.123456 << 0.0 << 5.1235;
}

// The running result starts at 0, so a target of 0 or less takes no step.
void TestPrezzoObiettivo::obiettivoGiaRaggiunto() {
    QFETCH(double, acquisto);
    QFETCH(double, importo);
    QFETCH(double, prezzo);
    for (const bool lordo : {true, false}) {
        QCOMPARE(CalcolaPrezzoObiettivo(1000, acquisto, importo, lordo, TariffaTipica()),
                 std::optional<double>(prezzo));
    }
}

void TestPrezzoObiettivo::senzaRisposta_data() {
    QTest::addColumn<TariffaEAliquota>("tariffa");
    QTest::addColumn<double>("quantita");
    QTest::addColumn<double>("importo");
    QTest::addColumn<bool>("lordo");

    QTest::newRow("quantità zero") << TariffaTipica() << 0.0 << 50.0 << true;
    QTest::newRow("quantità negativa") << TariffaTipica() << -100.0 << 50.0 << true;
    QTest::newRow("netto con aliquota cento") << TariffaTipica(100) << 100.0 << 50.0 << false;
    QTest::newRow("netto con aliquota oltre cento") << TariffaTipica(150) << 100.0 << 50.0 << false;
    // Adding 0.01 no longer moves a candidate above about 1.4 × 10^14, where
    // 100 units make about 1.4 × 10^16: plain stepping never gets further.
    QTest::newRow("obiettivo oltre dove i candidati si fermano")
        << TariffaTipica() << 100.0 << 1e17 << true;
}

void TestPrezzoObiettivo::senzaRisposta() {
    QFETCH(TariffaEAliquota, tariffa);
    QFETCH(double, quantita);
    QFETCH(double, importo);
    QFETCH(bool, lordo);

    const auto oracolo =
        PrezzoObiettivoPassoPasso(quantita, 10, importo, lordo, tariffa, 1'000'000);
    QVERIFY(!oracolo.Finito);
    QCOMPARE(CalcolaPrezzoObiettivo(quantita, 10, importo, lordo, tariffa), std::nullopt);
}

// One unit bought at 0.2, steps of 0.0001: from 10,000 on the sale fee is
// its maximum of 19, so the gross result is the price less 19 and less the
// cost of 3.15, and reaches 53,666 at 53688.15, candidate 536,879,504: beyond
// 2^29 + 256, where a galloping jump once passed a candidate limit and gave up.
void TestPrezzoObiettivo::oltreMezzoMiliardoDiCandidati() {
    QCOMPARE(CalcolaPrezzoObiettivo(1, 0.2, 53666, true, TariffaTipica()),
             std::optional<double>(53688.15));
}

QTEST_GUILESS_MAIN(TestPrezzoObiettivo)
#include "tst_prezzoobiettivo.moc"
