// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's curve as the model makes it: over the exchange's grid, through
// every marked price, with the figures the main window shows at each price.

#include "FormatoProva.h"
#include "GrigliaLenta.h"
#include "Operazione.h"

#include <QTest>

#include <algorithm>

class tst_CurvaRisultato : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void curvaSullaGriglia_data();
    void curvaSullaGriglia();
};

void tst_CurvaRisultato::curvaSullaGriglia_data() {
    QTest::addColumn<double>("quantita");
    QTest::addColumn<double>("acquisto");
    QTest::addColumn<double>("vendita");
    QTest::addColumn<double>("obiettivo"); // 0: none

    QTest::newRow("pochi prezzi") << 100.0 << 10.0 << 10.2 << 0.0;
    QTest::newRow("a cavallo di 0.25 e 1") << 10000.0 << 0.2 << 1.2 << 0.0;
    QTest::newRow("tutte le fasce") << 1000.0 << 0.2 << 12.0 << 0.0;
    QTest::newRow("obiettivo lontano") << 100.0 << 10.0 << 10.0 << 5000.0;
    QTest::newRow("acquisto fuori griglia") << 100.0 << 3.001 << 3.05 << 1.0;
    QTest::newRow("vendita sotto zero") << 100.0 << 0.01 << -0.02 << 0.0;
}

// The curve runs over the exchange's grid: every grid price of its range when
// they are at most 2,000, else evenly spread grid prices within that bound,
// plus the marked prices themselves, in increasing order; its ends are grid
// prices around every mark.
void tst_CurvaRisultato::curvaSullaGriglia() {
    QFETCH(double, quantita);
    QFETCH(double, acquisto);
    QFETCH(double, vendita);
    QFETCH(double, obiettivo);
    const TariffaEAliquota tariffa{0.19, 2.95, 19, 12.5};
    const auto testo = [](double x) { return NumeroInTesto(x, FormatoFissato()); };
    Operazione operazione(tariffa, FormatoFissato());
    operazione.Calcola({testo(quantita), testo(acquisto), obiettivo > 0 ? testo(obiettivo) : "",
                        testo(quantita), testo(vendita), true});
    const IstantaneaOperazione istantanea = operazione.Istantanea();
    const curva::Curva& disegnata = istantanea.Curva;
    QVERIFY(!disegnata.Punti.empty());
    const double da = disegnata.Punti.front().Prezzo;
    const double a = disegnata.Punti.back().Prezzo;
    const std::vector<double> griglia = GrigliaFra(da, a);
    QCOMPARE(griglia.front(), da);
    QCOMPARE(griglia.back(), a);

    std::vector<double> segnati;
    for (const curva::Segno& segno : disegnata.Segni) {
        QVERIFY2(da < segno.Dove.Prezzo && segno.Dove.Prezzo < a, testo(segno.Dove.Prezzo).c_str());
        segnati.push_back(segno.Dove.Prezzo);
    }
    const auto segnato = [&segnati](double prezzo) {
        return std::find(segnati.begin(), segnati.end(), prezzo) != segnati.end();
    };
    QVERIFY(segnato(acquisto));
    QVERIFY(segnato(vendita));
    if (obiettivo > 0) {
        QCOMPARE(std::count_if(disegnata.Segni.begin(), disegnata.Segni.end(),
                               [](const curva::Segno& segno) {
                                   return segno.Cosa == curva::Segno::Tipo::Obiettivo;
                               }),
                 1);
    }
    std::vector<double> sullaGriglia;
    for (std::size_t i = 0; i < disegnata.Punti.size(); ++i) {
        const curva::Punto& punto = disegnata.Punti[i];
        QVERIFY(i == 0 || disegnata.Punti[i - 1].Prezzo < punto.Prezzo);
        const curva::Punto atteso =
            curva::Valuta(quantita, acquisto, punto.Prezzo, tariffa, FormatoFissato());
        QCOMPARE(punto.Lordo, atteso.Lordo);
        QCOMPARE(punto.Netto, atteso.Netto);
        if (std::binary_search(griglia.begin(), griglia.end(), punto.Prezzo)) {
            sullaGriglia.push_back(punto.Prezzo);
        } else {
            QVERIFY2(segnato(punto.Prezzo), testo(punto.Prezzo).c_str());
        }
    }
    if (griglia.size() <= curva::PuntiMassimi) {
        QVERIFY(sullaGriglia == griglia);
    } else {
        QVERIFY(sullaGriglia.size() <= curva::PuntiMassimi);
        QVERIFY(sullaGriglia.size() > curva::PuntiMassimi / 2);
        // Evenly spread: no gap wider than twice the usual one.
        const std::size_t ogni = (griglia.size() + sullaGriglia.size() - 1) / sullaGriglia.size();
        std::size_t precedente = 0;
        for (const double prezzo : sullaGriglia) {
            const auto indice = static_cast<std::size_t>(
                std::find(griglia.begin(), griglia.end(), prezzo) - griglia.begin());
            QVERIFY(indice - precedente <= 2 * ogni);
            precedente = indice;
        }
    }
}

QTEST_GUILESS_MAIN(tst_CurvaRisultato)
#include "tst_CurvaRisultato.moc"
