// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commissioni.h"
#include "Numeri.h"
#include "RicercaPassoPasso.h"
#include "Tariffe.h"
#include "ValoreParita.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>

Q_DECLARE_METATYPE(TariffaEAliquota)

class TestValoreParita : public QObject {
    Q_OBJECT

  private slots:
    void trovato_data();
    void trovato();
    void senzaRisposta_data();
    void senzaRisposta();
    void primoCandidatoNonCede();
    void ricercaAnnidata();
    void interrottaDallaFinestra();
    void pocheCessioni_data();
    void pocheCessioni();
    void oltreMezzoMiliardoDiCandidati();
};

void TestValoreParita::trovato_data() {
    QTest::addColumn<TariffaEAliquota>("tariffa");
    QTest::addColumn<double>("controvalore");
    QTest::addColumn<double>("quantita");
    QTest::addColumn<double>("acquisto");
    QTest::addColumn<double>("parita"); // to 5 decimals
    QTest::addColumn<int>("candidati"); // as stepping one by one counts them

    QTest::newRow("sale di 0,001 fino al sessantesimo")
        << TariffaTipica() << 1002.95 << 100.0 << 10.0 << 10.059 << 60;
    QTest::newRow("supera, torna indietro e affina")
        << TariffaTipica() << 5009.5 << 1000.0 << 5.0 << 5.01904 << 25;
    QTest::newRow("differenza nulla al prezzo di acquisto")
        << SenzaCommissioni(0) << 1000.0 << 100.0 << 10.0 << 10.0 << 1;
    QTest::newRow("aliquota cento: subito")
        << TariffaTipica(100) << 1002.95 << 100.0 << 10.0 << 10.0 << 1;
    QTest::newRow("già entro la tolleranza")
        << SenzaCommissioni(0) << 10.0105 << 1.0 << 10.0 << 10.01 << 11;
    QTest::newRow("tolleranza dopo le imposte")
        << SenzaCommissioni(50) << 10.0115 << 1.0 << 10.0 << 10.01 << 11;
    QTest::newRow("tolleranza senza imposte")
        << SenzaCommissioni(0) << 10.0115 << 1.0 << 10.0 << 10.011 << 12;
    QTest::newRow("minimo uguale al massimo, trentottomila candidati")
        << Tariffa(0.19, 19, 19, 26) << 20.0 << 1.0 << 1.0 << 38.999 << 38000;
}

void TestValoreParita::trovato() {
    QFETCH(TariffaEAliquota, tariffa);
    QFETCH(double, controvalore);
    QFETCH(double, quantita);
    QFETCH(double, acquisto);
    QFETCH(double, parita);
    QFETCH(int, candidati);

    const auto oracolo =
        ValoreParitaPassoPasso(controvalore, quantita, acquisto, tariffa, 10'000'000);
    QVERIFY(oracolo.Finito);
    QCOMPARE(oracolo.Candidati, static_cast<std::uint64_t>(candidati));
    QCOMPARE(Arrotonda(oracolo.Prezzo, 5), parita);

    const auto prezzo = CalcolaValoreParita(controvalore, quantita, acquisto, tariffa).Prezzo;
    QVERIFY(prezzo.has_value());
    QCOMPARE(std::bit_cast<std::uint64_t>(*prezzo), std::bit_cast<std::uint64_t>(oracolo.Prezzo));
}

void TestValoreParita::senzaRisposta_data() {
    QTest::addColumn<TariffaEAliquota>("tariffa");
    QTest::addColumn<double>("controvalore");
    QTest::addColumn<double>("quantita");
    QTest::addColumn<double>("acquisto");

    QTest::newRow("quantità zero") << TariffaTipica() << 1002.95 << 0.0 << 10.0;
    QTest::newRow("quantità negativa") << TariffaTipica() << -47.05 << -5.0 << 10.0;
    QTest::newRow("parità sotto il prezzo di acquisto")
        << SenzaCommissioni(0) << 10.0 << 1.0 << 10.004;
    QTest::newRow("parità molto sotto il prezzo") << TariffaTipica() << 502.95 << 100.0 << 10.0;
    // Above the minimum's threshold the fee drops from 10 to 5: the proceeds
    // jump from 990 to 995 and never come within 0.001 of 992.
    QTest::newRow("salto della commissione oltre la tolleranza")
        << Tariffa(1, 10, 5, 0) << 992.0 << 1.0 << 999.0;
}

// Inputs whose plain stepping never settles end with no price, after few
// candidates: the yields count them.
void TestValoreParita::senzaRisposta() {
    QFETCH(TariffaEAliquota, tariffa);
    QFETCH(double, controvalore);
    QFETCH(double, quantita);
    QFETCH(double, acquisto);

    const auto oracolo =
        ValoreParitaPassoPasso(controvalore, quantita, acquisto, tariffa, 1'000'000);
    QVERIFY(!oracolo.Finito);

    int cessioni = 0;
    const auto esito = CalcolaValoreParita(controvalore, quantita, acquisto, tariffa, [&] {
        ++cessioni;
        return true;
    });
    QVERIFY(!esito.Prezzo.has_value());
    QVERIFY(!esito.Interrotta);
    QVERIFY2(cessioni < 2000, qPrintable(QString::number(cessioni)));
}

void TestValoreParita::primoCandidatoNonCede() {
    int cessioni = 0;
    const auto conta = [&] {
        ++cessioni;
        return true;
    };
    const auto prezzo = CalcolaValoreParita(1000, 100, 10, SenzaCommissioni(0), conta).Prezzo;
    QCOMPARE(prezzo, std::optional<double>(10.0));
    QCOMPARE(cessioni, 0);

    // A search that does not stop at once lets the window run between candidates.
    const auto dopo = CalcolaValoreParita(1002.95, 100, 10, TariffaTipica(), conta).Prezzo;
    QVERIFY(dopo.has_value());
    QVERIFY(cessioni > 0);
}

// A search started from inside another one's yield runs to its end with its
// own inputs, and the outer one still returns the price of its own.
void TestValoreParita::ricercaAnnidata() {
    std::optional<double> interna;
    int cessioniEsterne = 0;
    const auto esterna = CalcolaValoreParita(1002.95, 100, 10, TariffaTipica(), [&] {
                             if (++cessioniEsterne == 1) {
                                 interna =
                                     CalcolaValoreParita(5009.5, 1000, 5, TariffaTipica(), [] {
                                         return true;
                                     }).Prezzo;
                             }
                             return true;
                         }).Prezzo;
    QVERIFY(interna.has_value());
    QCOMPARE(Arrotonda(*interna, 5), 5.01904);
    QVERIFY(esterna.has_value());
    QCOMPARE(Arrotonda(*esterna, 5), 10.059);
}

// The window's "stop" ends the search at its next yield: no price, nothing
// more computed or yielded, and the caller told so.
void TestValoreParita::interrottaDallaFinestra() {
    int cessioni = 0;
    const auto esito =
        CalcolaValoreParita(20, 1, 1, Tariffa(0.19, 19, 19, 26), [&] { return ++cessioni < 3; });
    QVERIFY(esito.Interrotta);
    QVERIFY(!esito.Prezzo.has_value());
    QCOMPARE(cessioni, 3);

    const auto intera =
        CalcolaValoreParita(20, 1, 1, Tariffa(0.19, 19, 19, 26), [] { return true; });
    QVERIFY(!intera.Interrotta);
    QCOMPARE(Arrotonda(*intera.Prezzo, 5), 38.999);
}

void TestValoreParita::pocheCessioni_data() {
    QTest::addColumn<TariffaEAliquota>("tariffa");
    QTest::addColumn<double>("controvalore");
    QTest::addColumn<double>("quantita");
    QTest::addColumn<double>("acquisto");

    QTest::newRow("commissione fissa, mezzo miliardo di candidati")
        << Tariffa(0.19, 268436, 268436, 26) << 268437.0 << 1.0 << 1.0;
    // The fee takes 97 % and the tax 95 %: near the goal the fee's cents
    // keep the difference from being monotone over thousands of candidates.
    // A maximum of 10^15, never charged, once widened the slack of rounding
    // to a hundred: minutes of search.
    QTest::newRow("commissione del 97 %, massimo 10^15")
        << Tariffa(97.126795936396263, 0, 9.98523e+14, 94.66719548656998) << 225040.9619701523
        << 0.07246870548562212 << 164147.9476;
    QTest::newRow("quantità di un milionesimo")
        << Tariffa(0.19, 2.95, 19, 26) << 2.95 << 1e-6 << 10.0;
}

// Searches of hundreds of millions of candidates examine a few thousand at
// most (each followed by a yield), and end at a price the search's own test
// accepts.
void TestValoreParita::pocheCessioni() {
    QFETCH(TariffaEAliquota, tariffa);
    QFETCH(double, controvalore);
    QFETCH(double, quantita);
    QFETCH(double, acquisto);
    int cessioni = 0;
    const auto esito = CalcolaValoreParita(controvalore, quantita, acquisto, tariffa,
                                           [&] { return ++cessioni < 1'000'000; });
    QVERIFY(esito.Prezzo.has_value());
    QVERIFY2(cessioni < 5000, qPrintable(QString::number(cessioni)));
    double ricavo = quantita * *esito.Prezzo;
    ricavo = ricavo - CalcolaCommissioni(ricavo, tariffa);
    const double differenza = ricavo - controvalore;
    QVERIFY(std::fabs(differenza - (differenza * tariffa.Aliquota) / 100) < 0.001);
}

// A flat fee of 268,436 on one unit bought at 1: plain stepping climbs
// 536,872,004 candidates (beyond 2^29 + 256, where a galloping jump once
// passed a candidate limit and gave up) to 536872.99953178293.
void TestValoreParita::oltreMezzoMiliardoDiCandidati() {
    const auto prezzo = CalcolaValoreParita(268437, 1, 1, Tariffa(0.19, 268436, 268436, 26)).Prezzo;
    QVERIFY(prezzo.has_value());
    QCOMPARE(QString::number(*prezzo, 'g', 17), QStringLiteral("536872.99953178293"));
}

QTEST_GUILESS_MAIN(TestValoreParita)
#include "tst_valoreparita.moc"
