// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Seeded random trades and fee schedules: the comparison of the searches
// with plain stepping draws them, and so does the comparison of the
// browser's build with the desktop's, so that both meet the same trades.

#include "Globale.h"
#include "Numeri.h"

#include <cmath>
#include <cstdint>
#include <random>

struct Generatore {
    std::mt19937_64 caso;

    explicit Generatore(std::uint64_t seme) : caso(seme) {}

    double logUniforme(double da, double a) {
        std::uniform_real_distribution<double> d(std::log10(da), std::log10(a));
        return std::pow(10.0, d(caso));
    }
    double uniforme(double da, double a) {
        return std::uniform_real_distribution<double>(da, a)(caso);
    }
    bool moneta() { return std::bernoulli_distribution(0.5)(caso); }

    double quantita() {
        const double q = logUniforme(1, 1e5);
        return moneta() ? std::round(q) : Arrotonda(q, 3);
    }
    double prezzo() {
        const double p = logUniforme(0.0001, 1000);
        return moneta() ? Arrotonda(p, 4) : p;
    }
    TariffaEAliquota tariffa() {
        TariffaEAliquota t;
        t.Percentuale = moneta() ? Arrotonda(uniforme(0, 1), 2) : uniforme(0, 3);
        t.Minimo = Arrotonda(uniforme(0, 20), 2);
        t.Massimo = Arrotonda(uniforme(0, 40), 2); // above or below the minimum
        t.Aliquota = moneta() ? Arrotonda(uniforme(0, 99), 1) : uniforme(0, 99);
        return t;
    }
    double obiettivo() {
        const double scelta = uniforme(0, 1);
        if (scelta < 0.1) {
            return Arrotonda(uniforme(-10, 0), 2);
        }
        return Arrotonda(logUniforme(0.01, 1e4), 2);
    }
};

// Settings and trades at the edges of what the window accepts.
struct GeneratoreEstremo : Generatore {
    using Generatore::Generatore;

    double quantita() {
        const double q = logUniforme(1e-9, 1e6);
        return uniforme(0, 1) < 0.1 ? -q : q;
    }
    double prezzo() { return Arrotonda(logUniforme(0.001, 10000), 4); }
    double percentuale() {
        const double scelta = uniforme(0, 1);
        if (scelta < 0.3) {
            return uniforme(0, 3);
        }
        if (scelta < 0.6) {
            return uniforme(0, 100);
        }
        if (scelta < 0.8) {
            return uniforme(99, 100);
        }
        return scelta < 0.9 ? 100 : 0;
    }
    double importo() {
        const double scelta = uniforme(0, 1);
        if (scelta < 0.4) {
            return 0;
        }
        return Arrotonda(logUniforme(0.01, scelta < 0.8 ? 1e4 : 1e15), 2);
    }
    TariffaEAliquota tariffa() {
        TariffaEAliquota t;
        t.Percentuale = percentuale();
        t.Minimo = importo();
        t.Massimo = importo();
        const double scelta = uniforme(0, 1);
        t.Aliquota = scelta < 0.5    ? uniforme(0, 100)
                     : scelta < 0.7  ? uniforme(99, 100)
                     : scelta < 0.85 ? 0
                                     : Arrotonda(uniforme(0, 50), 1);
        return t;
    }
    // A goal this far from the result at the chosen candidate.
    double scarto() { return uniforme(-0.03, 0.03); }
    std::uint64_t indice() { return static_cast<std::uint64_t>(logUniforme(1, 30'000)); }
};
