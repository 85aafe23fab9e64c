// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window redrawn after a keystroke (offscreen, in process): a
// change of the trade that recomputes up to 2,000 points and redraws them,
// a jump to a trade many orders of magnitude away and back, and a move of
// the keyboard cursor; each iteration ends with the chart's pixels painted.
// The figures are wall time. Beside them, the model's snapshot alone, after
// a key that moves the range and after one that does not.

#include "FinestraGrafico.h"
#include "Operazione.h"

#include <QApplication>
#include <QChartView>

#include "Statistiche.h"

#include <optional>
#include <string>

namespace {

const FormatoNumeri Formato{",", "."};

// 100 at 10 sold at 25 or 25.2: about 1,990 grid prices from 8.5 to 26.7, each
// one drawn, and the marks; the snapshot as the main window hands it over,
// from the model that has just run for the key.
OperazioneGrafico Istantanea(Operazione& modello, double vendita) {
    modello.Calcola({"100", "10", "500", "100", NumeroInTesto(vendita, Formato), true});
    return {modello.Istantanea(), "Quotalix"};
}

// What a keystroke leaves for the event loop: the chart's scene updates, then
// the paint of the view.
void Dipingi(FinestraGrafico& finestra) {
    QCoreApplication::processEvents();
    finestra.findChild<QChartView*>()->viewport()->repaint();
}

// Trades far from the ordinary one, each a jump of the axes by many orders
// of magnitude: the quantity, the prices and the target at their extremes.
struct Lontana {
    const char* Nome;
    double Quantita;
    double Acquisto;
    std::optional<double> Vendita;
    std::optional<double> Obiettivo;
};
const Lontana lontane[] = {
    {"quantita_1e9", 1e9, 10, 25, 500},
    {"prezzi_0.0001_1e6", 100, 0.0001, 1e6, std::nullopt},
    {"obiettivo_1e9", 100, 10, 25, 1e9},
    {"tutto_al_massimo", 1e9, 1e6, 1e6, 1e9},
    {"quantita_1", 1, 0.0001, 0.0002, std::nullopt},
};

// The snapshot of a far trade, from a model that has just run for it.
OperazioneGrafico OperazioneLontana(Operazione& modello, const Lontana& lontana) {
    const auto testo = [](std::optional<double> x) {
        return x ? NumeroInTesto(*x, Formato) : std::string();
    };
    const std::string quantita = NumeroInTesto(lontana.Quantita, Formato);
    modello.Calcola({quantita, NumeroInTesto(lontana.Acquisto, Formato), testo(lontana.Obiettivo),
                     quantita, testo(lontana.Vendita), true});
    return {modello.Istantanea(), "Quotalix"};
}

// The ordinary trade and a far one in turn: every iteration a jump, there or
// back.
void Salto(benchmark::State& stato, FinestraGrafico& finestra, const Lontana& lontana) {
    Operazione modello({0.19, 2.95, 19, 26}, Formato);
    const OperazioneGrafico operazioni[2] = {Istantanea(modello, 25),
                                             OperazioneLontana(modello, lontana)};
    int i = 0;
    for (auto _ : stato) {
        finestra.Aggiorna(operazioni[i ^= 1]);
        Dipingi(finestra);
    }
    stato.counters["punti"] = static_cast<double>(finestra.Curva().Punti.size());
}

void Ricalcolo(benchmark::State& stato, FinestraGrafico& finestra) {
    Operazione modello({0.19, 2.95, 19, 26}, Formato);
    const double vendite[2] = {25, 25.2};
    int i = 0;
    for (auto _ : stato) {
        finestra.Aggiorna(Istantanea(modello, vendite[i ^= 1]));
        Dipingi(finestra);
    }
    stato.counters["punti"] = static_cast<double>(finestra.Curva().Punti.size());
}

// The curve alone, without the window: the model's snapshot after a key in
// the sale price that moves the range.
void Curva(benchmark::State& stato) {
    Operazione modello({0.19, 2.95, 19, 26}, Formato);
    const double vendite[2] = {25, 25.2};
    int i = 0;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(Istantanea(modello, vendite[i ^= 1]));
    }
}

// The same after a key that moves no price the range depends on: the sale
// price between the purchase and the target price, whose grid the snapshot
// takes from the curve before.
void CurvaNellIntervallo(benchmark::State& stato) {
    Operazione modello({0.19, 2.95, 19, 26}, Formato);
    const double vendite[2] = {12, 12.5};
    int i = 0;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(Istantanea(modello, vendite[i ^= 1]));
    }
}

void Cursore(benchmark::State& stato, FinestraGrafico& finestra) {
    Operazione modello({0.19, 2.95, 19, 26}, Formato);
    finestra.Aggiorna(Istantanea(modello, 25));
    Dipingi(finestra);
    int verso = 1;
    for (auto _ : stato) {
        finestra.MuoviCursore(verso = -verso);
        Dipingi(finestra);
    }
    stato.counters["punti"] = static_cast<double>(finestra.Curva().Punti.size());
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication programma(argc, argv);
    FinestraGrafico finestra(nullptr, [](double) {});
    finestra.resize(760, 520);
    finestra.show();
    Operazione modello({0.19, 2.95, 19, 26}, Formato);
    finestra.Aggiorna(Istantanea(modello, 25));
    Dipingi(finestra);

    benchmark::RegisterBenchmark("BM_Grafico/curva_2000_punti", Curva)
        ->Unit(benchmark::kMillisecond)
        ->Apply(Statistiche);
    benchmark::RegisterBenchmark("BM_Grafico/curva_tasto_nell_intervallo", CurvaNellIntervallo)
        ->Unit(benchmark::kMillisecond)
        ->Apply(Statistiche);
    benchmark::RegisterBenchmark("BM_Grafico/ricalcolo_2000_punti",
                                 [&finestra](benchmark::State& s) { Ricalcolo(s, finestra); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Apply(Statistiche);
    benchmark::RegisterBenchmark("BM_Grafico/cursore_2000_punti",
                                 [&finestra](benchmark::State& s) { Cursore(s, finestra); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Apply(Statistiche);
    for (const Lontana& lontana : lontane) {
        benchmark::RegisterBenchmark(
            (std::string("BM_Grafico/salto_") + lontana.Nome).c_str(),
            [&finestra, &lontana](benchmark::State& s) { Salto(s, finestra, lontana); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Apply(Statistiche);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
