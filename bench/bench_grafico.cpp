// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window redrawn after a keystroke (offscreen, in process): a
// change of the trade that recomputes up to 2,000 points and redraws them,
// a jump to a trade many orders of magnitude away and back, and a move of
// the keyboard cursor; each iteration ends with the chart's pixels painted.
// The figures are wall time.

#include "FinestraGrafico.h"

#include <QApplication>
#include <QChartView>

#include "Statistiche.h"

#include <optional>
#include <string>

namespace {

// 100 at 10 sold at 25 or 25.2: about 1,990 grid prices from 8.5 to 26.7, each
// one drawn, and the marks.
OperazioneGrafico Operazione(double vendita) {
    OperazioneGrafico operazione;
    operazione.Valida = true;
    operazione.Quantita = 100;
    operazione.PrezzoAcquisto = 10;
    operazione.PrezzoVendita = vendita;
    operazione.ImportoObiettivo = 500;
    operazione.Impostazioni = {0.19, 2.95, 19, 26};
    operazione.Formato = FormatoNumeri{",", "."};
    operazione.TitoloApp = "Quotalix";
    return operazione;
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

OperazioneGrafico OperazioneLontana(const Lontana& lontana) {
    OperazioneGrafico operazione = Operazione(25);
    operazione.Quantita = lontana.Quantita;
    operazione.PrezzoAcquisto = lontana.Acquisto;
    operazione.PrezzoVendita = lontana.Vendita;
    operazione.ImportoObiettivo = lontana.Obiettivo;
    return operazione;
}

// The ordinary trade and a far one in turn: every iteration a jump, there or
// back.
void Salto(benchmark::State& stato, FinestraGrafico& finestra, const Lontana& lontana) {
    const OperazioneGrafico operazioni[2] = {Operazione(25), OperazioneLontana(lontana)};
    int i = 0;
    for (auto _ : stato) {
        finestra.Aggiorna(operazioni[i ^= 1]);
        Dipingi(finestra);
    }
    stato.counters["punti"] = static_cast<double>(finestra.Curva().Punti.size());
}

void Ricalcolo(benchmark::State& stato, FinestraGrafico& finestra) {
    const double vendite[2] = {25, 25.2};
    int i = 0;
    for (auto _ : stato) {
        finestra.Aggiorna(Operazione(vendite[i ^= 1]));
        Dipingi(finestra);
    }
    stato.counters["punti"] = static_cast<double>(finestra.Curva().Punti.size());
}

// The curve alone, without the window.
void Curva(benchmark::State& stato) {
    const double vendite[2] = {25, 25.2};
    int i = 0;
    for (auto _ : stato) {
        const OperazioneGrafico operazione = Operazione(vendite[i ^= 1]);
        benchmark::DoNotOptimize(curva::Calcola({operazione.Quantita, operazione.PrezzoAcquisto,
                                                 operazione.PrezzoVendita,
                                                 operazione.ImportoObiettivo, operazione.Lordo},
                                                operazione.Impostazioni));
    }
}

void Cursore(benchmark::State& stato, FinestraGrafico& finestra) {
    finestra.Aggiorna(Operazione(25));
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
    finestra.Aggiorna(Operazione(25));
    Dipingi(finestra);

    benchmark::RegisterBenchmark("BM_Grafico/curva_2000_punti", Curva)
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
