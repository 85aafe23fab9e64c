// SPDX-License-Identifier: GPL-3.0-or-later
// The trade arithmetic on a typical trade, and the searches at their worst,
// against the same searches stepped one candidate at a time.

#include "Commissioni.h"
#include "GrigliaPrezzi.h"
#include "PrezzoObiettivo.h"
#include "RicercaPassoPasso.h"
#include "TassazioneETF.h"
#include "ValoreParita.h"

#include "Statistiche.h"

namespace {

const TariffaEAliquota tipica{0.19, 2.95, 19, 26};
const TariffaEAliquota minimoMassimo19{0.19, 19, 19, 26};

void BM_CalcolaCommissioni(benchmark::State& stato) {
    double controvalore = 1000;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(controvalore);
        benchmark::DoNotOptimize(CalcolaCommissioni(controvalore, tipica));
    }
}
BENCHMARK(BM_CalcolaCommissioni)->Apply(Statistiche);

void BM_CalcolaRisultatoLordo(benchmark::State& stato) {
    double q = 100, a = 10, v = 10.5;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(CalcolaRisultatoLordo(q, a, v, tipica));
    }
}
BENCHMARK(BM_CalcolaRisultatoLordo)->Apply(Statistiche);

void BM_CalcolaRisultatoNetto(benchmark::State& stato) {
    double q = 100, a = 10, v = 10.5;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(CalcolaRisultatoNetto(q, a, v, tipica));
    }
}
BENCHMARK(BM_CalcolaRisultatoNetto)->Apply(Statistiche);

void BM_CalcolaTassazioneETF(benchmark::State& stato) {
    double q = 100;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(CalcolaTassazioneETF(q, q, 10, 11, 1002.95, 1197.15, tipica));
    }
}
BENCHMARK(BM_CalcolaTassazioneETF)->Apply(Statistiche);

void BM_PassoPrezzo(benchmark::State& stato) {
    double p = 10.5;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(PassoPrezzo(p));
    }
}
BENCHMARK(BM_PassoPrezzo)->Apply(Statistiche);

// Break-even: the typical trade (100 at 10), then 1 unit at 1 with a flat fee
// of 19, which plain stepping climbs through 38,000 candidates.
void BM_ValoreParita(benchmark::State& stato, bool passoPasso, double controvalore, double quantita,
                     double acquisto, TariffaEAliquota tariffa) {
    for (auto _ : stato) {
        benchmark::DoNotOptimize(controvalore);
        if (passoPasso) {
            benchmark::DoNotOptimize(
                ValoreParitaPassoPasso(controvalore, quantita, acquisto, tariffa, ~0ULL));
        } else {
            benchmark::DoNotOptimize(
                CalcolaValoreParita(controvalore, quantita, acquisto, tariffa));
        }
    }
}
BENCHMARK_CAPTURE(BM_ValoreParita, tipico, false, 1002.95, 100, 10, tipica)->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_ValoreParita, tipico_passo_passo, true, 1002.95, 100, 10, tipica)
    ->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_ValoreParita, trentottomila, false, 20, 1, 1, minimoMassimo19)
    ->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_ValoreParita, trentottomila_passo_passo, true, 20, 1, 1, minimoMassimo19)
    ->Apply(Statistiche);

void BM_PrezzoObiettivo(benchmark::State& stato, bool passoPasso, double quantita, double acquisto,
                        double importo) {
    for (auto _ : stato) {
        benchmark::DoNotOptimize(importo);
        if (passoPasso) {
            benchmark::DoNotOptimize(
                PrezzoObiettivoPassoPasso(quantita, acquisto, importo, true, tipica, ~0ULL));
        } else {
            benchmark::DoNotOptimize(
                CalcolaPrezzoObiettivo(quantita, acquisto, importo, true, tipica));
        }
    }
}
BENCHMARK_CAPTURE(BM_PrezzoObiettivo, tipico, false, 100, 10, 50)->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivo, tipico_passo_passo, true, 100, 10, 50)->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivo, cento_da_0_2, false, 1, 0.2, 100)->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivo, cento_da_0_2_passo_passo, true, 1, 0.2, 100)
    ->Unit(benchmark::kMillisecond)
    ->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivo, diecimila_da_0_2, false, 1, 0.2, 10000)->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivo, diecimila_da_0_2_passo_passo, true, 1, 0.2, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivo, milione_100_da_10, false, 100, 10, 1e6)->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivo, milione_100_da_10_passo_passo, true, 100, 10, 1e6)
    ->Unit(benchmark::kMillisecond)
    ->Apply(Statistiche);

// Fees of 99 % and 100 %, where the result hardly moves with the price: a
// target out of reach (plain stepping never ends; at 100 % the search spends
// its budget of results), and the slowest search of 20,000 drawn near the
// goal with fees up to 99 %. Each once took most of a second.
void BM_PrezzoObiettivoTariffa(benchmark::State& stato, double quantita, double acquisto,
                               double importo, bool lordo, TariffaEAliquota tariffa) {
    for (auto _ : stato) {
        benchmark::DoNotOptimize(importo);
        benchmark::DoNotOptimize(
            CalcolaPrezzoObiettivo(quantita, acquisto, importo, lordo, tariffa));
    }
}
BENCHMARK_CAPTURE(BM_PrezzoObiettivoTariffa, commissione_99_irraggiungibile, 100, 10, 1e15, true,
                  TariffaEAliquota{99, 0, 1e17, 26})
    ->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivoTariffa, commissione_100_irraggiungibile, 1, 10, 50, true,
                  TariffaEAliquota{100, 0, 1e15, 26})
    ->Unit(benchmark::kMillisecond)
    ->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_PrezzoObiettivoTariffa, commissione_99_vicino_alla_meta,
                  2.9943485169396145e-08, 0.0002, 0.037786964235649104, true,
                  TariffaEAliquota{99, 0, 5450308477.13, 93.532522692829772})
    ->Apply(Statistiche);

void BM_ValoreParitaTariffa(benchmark::State& stato, double controvalore, double quantita,
                            double acquisto, TariffaEAliquota tariffa) {
    for (auto _ : stato) {
        benchmark::DoNotOptimize(controvalore);
        benchmark::DoNotOptimize(CalcolaValoreParita(controvalore, quantita, acquisto, tariffa));
    }
}
BENCHMARK_CAPTURE(BM_ValoreParitaTariffa, commissione_100_irraggiungibile, 20, 1, 10,
                  TariffaEAliquota{100, 0, 1e15, 26})
    ->Unit(benchmark::kMillisecond)
    ->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_ValoreParitaTariffa, commissione_97_massimo_1e15, 225040.9619701523,
                  0.07246870548562212, 164147.9476,
                  TariffaEAliquota{97.126795936396263, 0, 9.98523e+14, 94.66719548656998})
    ->Apply(Statistiche);

} // namespace

BENCHMARK_MAIN();
