// SPDX-License-Identifier: GPL-3.0-or-later
// The searches against plain stepping where plain stepping takes from 10^8 to
// 3 × 10^9 candidates: the same price bit for bit, and how long each takes.
// Plain stepping runs once (seconds to a minute); the jumping search is timed
// over many runs. Exits with 1 if any answer differs.

#include "PrezzoObiettivo.h"
#include "RicercaPassoPasso.h"
#include "ValoreParita.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Orologio = std::chrono::steady_clock;

double Secondi(Orologio::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Caso {
    std::string Nome;
    std::function<RisultatoPassoPasso()> PassoPasso;
    std::function<std::optional<double>()> Ricerca;
};

// Min / median / max of the jumping search over many runs, in µs.
struct Tempi {
    double Minimo, Mediana, Massimo;
};

Tempi Misura(const std::function<std::optional<double>()>& ricerca) {
    std::vector<double> tempi;
    for (int i = 0; i < 101; ++i) {
        const auto inizio = Orologio::now();
        const auto prezzo = ricerca();
        const auto fine = Orologio::now();
        std::optional<double> volatile trattenuto = prezzo;
        (void)trattenuto;
        tempi.push_back(Secondi(fine - inizio) * 1e6);
    }
    std::sort(tempi.begin(), tempi.end());
    return {tempi.front(), tempi[tempi.size() / 2], tempi.back()};
}

} // namespace

int main() {
    const TariffaEAliquota tipica{0.19, 2.95, 19, 26};
    std::vector<Caso> casi;
    // One unit bought at 0.2: steps of 0.0001, and above 10,000 the fee is its
    // maximum, so a gross target T is reached near T + 22.15.
    for (const double obiettivo : {9978.0, 53666.0, 99978.0, 299978.0}) {
        casi.push_back(
            {"obiettivo " + std::to_string(static_cast<long>(obiettivo)) + ", 1 a 0,2, lordo",
             [=] {
                 return PrezzoObiettivoPassoPasso(1, 0.2, obiettivo, true, tipica,
                                                  ~std::uint64_t{0});
             },
             [=] { return CalcolaPrezzoObiettivo(1, 0.2, obiettivo, true, tipica); }});
    }
    // One unit bought at 1 with a flat fee F: the break-even lies near
    // 1 + 2F, 2000 F candidates of 0.001 away.
    for (const double fissa : {50000.0, 268436.0, 500000.0, 1500000.0}) {
        const TariffaEAliquota piatta{0.19, fissa, fissa, 26};
        const double controvalore = 1 + fissa;
        casi.push_back(
            {"parità, commissione fissa " + std::to_string(static_cast<long>(fissa)) + ", 1 a 1",
             [=] { return ValoreParitaPassoPasso(controvalore, 1, 1, piatta, ~std::uint64_t{0}); },
             [=] { return CalcolaValoreParita(controvalore, 1, 1, piatta).Prezzo; }});
    }

    std::printf("| Search | Candidates (plain) | Plain stepping | Price | Jumping search "
                "(min / median / max) | Same bits |\n|---|---|---|---|---|---|\n");
    bool tutteUguali = true;
    for (const Caso& caso : casi) {
        const auto inizio = Orologio::now();
        const RisultatoPassoPasso passoPasso = caso.PassoPasso();
        const double durata = Secondi(Orologio::now() - inizio);
        const auto prezzo = caso.Ricerca();
        const bool uguali = passoPasso.Finito && prezzo &&
                            std::bit_cast<std::uint64_t>(*prezzo) ==
                                std::bit_cast<std::uint64_t>(passoPasso.Prezzo);
        tutteUguali = tutteUguali && uguali;
        const Tempi tempi = Misura(caso.Ricerca);
        std::printf("| %s | %llu | %.1f s | %.17g | %.1f / %.1f / %.1f µs | %s |\n",
                    caso.Nome.c_str(), static_cast<unsigned long long>(passoPasso.Candidati),
                    durata, passoPasso.Prezzo, tempi.Minimo, tempi.Mediana, tempi.Massimo,
                    uguali ? "yes" : "NO");
        if (!uguali) {
            std::printf("  the jumping search gave %.17g\n", prezzo ? *prezzo : -1.0);
        }
        std::fflush(stdout);
    }
    return tutteUguali ? 0 : 1;
}
