// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commissioni.h"
#include "Numeri.h"
#include "Tariffe.h"
#include "TassazioneETF.h"

#include <QTest>

Q_DECLARE_METATYPE(TariffaEAliquota)

class TestCommissioni : public QObject {
    Q_OBJECT

  private slots:
    void commissioni_data();
    void commissioni();
    void risultati_data();
    void risultati();
    void tassazioneETF_data();
    void tassazioneETF();
};

void TestCommissioni::commissioni_data() {
    QTest::addColumn<TariffaEAliquota>("tariffa");
    QTest::addColumn<double>("controvalore");
    QTest::addColumn<double>("commissione");

    QTest::newRow("zero paga il minimo") << TariffaTipica() << 0.0 << 2.95;
    QTest::newRow("sotto il minimo") << TariffaTipica() << 1000.0 << 2.95;
    QTest::newRow("percentuale") << TariffaTipica() << 5000.0 << 9.5;
    QTest::newRow("percentuale arrotondata ai centesimi") << TariffaTipica() << 5019.04 << 9.54;
    QTest::newRow("sopra il massimo") << TariffaTipica() << 20000.0 << 19.0;
    QTest::newRow("uguale al minimo: calcolata") << Tariffa(1, 10, 50, 0) << 1000.0 << 10.0;
    QTest::newRow("uguale al massimo: calcolata") << Tariffa(1, 10, 50, 0) << 5000.0 << 50.0;
    QTest::newRow("appena sotto il minimo") << Tariffa(1, 10, 50, 0) << 999.99 << 10.0;
    QTest::newRow("appena sopra il massimo") << Tariffa(1, 10, 50, 0) << 5000.01 << 50.0;
    QTest::newRow("minimo a tre decimali, pari") << Tariffa(0.19, 2.125, 19, 0) << 100.0 << 2.12;
    QTest::newRow("minimo sopra il massimo: sotto il minimo")
        << Tariffa(0.19, 10, 5, 0) << 3000.0 << 10.0;
    QTest::newRow("minimo sopra il massimo: oltre") << Tariffa(0.19, 10, 5, 0) << 6000.0 << 5.0;
}

void TestCommissioni::commissioni() {
    QFETCH(TariffaEAliquota, tariffa);
    QFETCH(double, controvalore);
    QFETCH(double, commissione);
    QCOMPARE(CalcolaCommissioni(controvalore, tariffa), commissione);
}

void TestCommissioni::risultati_data() {
    QTest::addColumn<TariffaEAliquota>("tariffa");
    QTest::addColumn<double>("quantita");
    QTest::addColumn<double>("acquisto");
    QTest::addColumn<double>("vendita");
    QTest::addColumn<double>("lordo");
    QTest::addColumn<double>("netto");

    QTest::newRow("pari prezzo: due minimi")
        << TariffaTipica() << 100.0 << 10.0 << 10.0 << -5.9 << -5.16;
    QTest::newRow("guadagno") << TariffaTipica() << 1000.0 << 5.0 << 6.0 << 979.1 << 856.71;
    QTest::newRow("quantità zero") << TariffaTipica() << 0.0 << 5.0 << 6.0 << -5.9 << -5.16;
    QTest::newRow("aliquota zero: netto uguale al lordo")
        << TariffaTipica(0) << 1000.0 << 5.0 << 6.0 << 979.1 << 979.1;
    QTest::newRow("aliquota cento: netto nullo")
        << TariffaTipica(100) << 1000.0 << 5.0 << 6.0 << 979.1 << 0.0;
    QTest::newRow("minimi alti") << Tariffa(0.19, 9, 19, 12.5) << 10.0 << 5.0 << 6.0 << -8.0
                                 << -7.0;
}

void TestCommissioni::risultati() {
    QFETCH(TariffaEAliquota, tariffa);
    QFETCH(double, quantita);
    QFETCH(double, acquisto);
    QFETCH(double, vendita);
    QFETCH(double, lordo);
    QFETCH(double, netto);
    QCOMPARE(Arrotonda(CalcolaRisultatoLordo(quantita, acquisto, vendita, tariffa), 2), lordo);
    QCOMPARE(Arrotonda(CalcolaRisultatoNetto(quantita, acquisto, vendita, tariffa), 2), netto);
}

void TestCommissioni::tassazioneETF_data() {
    QTest::addColumn<double>("aliquota");
    QTest::addColumn<double>("navAcquisto");
    QTest::addColumn<double>("navVendita");
    QTest::addColumn<double>("controvaloreAcquisto");
    QTest::addColumn<double>("controvaloreVendita");
    QTest::addColumn<double>("capitali");
    QTest::addColumn<double>("diversi");

    QTest::newRow("guadagno NAV e di prezzo")
        << 12.5 << 10.0 << 11.0 << 1002.95 << 1197.15 << 12.5 << 11.775;
    QTest::newRow("risultato sotto il guadagno NAV")
        << 12.5 << 10.0 << 11.0 << 1002.95 << 1052.95 << 12.5 << -6.25;
    QTest::newRow("perdita NAV") << 12.5 << 11.0 << 10.0 << 1102.95 << 1197.15 << 0.0 << 11.775;
    QTest::newRow("NAV invariato") << 12.5 << 10.0 << 10.0 << 1002.95 << 1102.95 << 0.0 << 12.5;
    QTest::newRow("tre decimali, non due")
        << 12.5 << 10.5 << 11.25 << 1052.95 << 1197.15 << 9.375 << 8.65;
    QTest::newRow("aliquota zero") << 0.0 << 10.0 << 11.0 << 1002.95 << 1197.15 << 0.0 << 0.0;
}

void TestCommissioni::tassazioneETF() {
    QFETCH(double, aliquota);
    QFETCH(double, navAcquisto);
    QFETCH(double, navVendita);
    QFETCH(double, controvaloreAcquisto);
    QFETCH(double, controvaloreVendita);
    QFETCH(double, capitali);
    QFETCH(double, diversi);
    const auto tassazione =
        CalcolaTassazioneETF(100, 100, navAcquisto, navVendita, controvaloreAcquisto,
                             controvaloreVendita, TariffaTipica(aliquota));
    QCOMPARE(tassazione.RedditiCapitali, capitali);
    QCOMPARE(tassazione.RedditiDiversi, diversi);
}

QTEST_GUILESS_MAIN(TestCommissioni)
#include "tst_commissioni.moc"
