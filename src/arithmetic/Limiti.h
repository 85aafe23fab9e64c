// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TariffaEAliquota.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ricerca {

// Results computed at most by a search whose cost nothing else bounds (no
// known direction, or a result that hardly moves with the price): 10 to 25 ms
// at 40 to 100 ns a result, so that even with both searches spending it a
// keystroke stays well under 100 ms, though the target search does not let
// the window run. Such a search then ends with no answer.
inline constexpr std::uint64_t LimiteValutazioni = 250'000;
inline constexpr std::uint64_t SenzaLimite = std::numeric_limits<std::uint64_t>::max();

inline bool ImpostazioniFinite(const TariffaEAliquota& impostazioni) {
    return std::isfinite(impostazioni.Percentuale) && std::isfinite(impostazioni.Minimo) &&
           std::isfinite(impostazioni.Massimo) && std::isfinite(impostazioni.Aliquota);
}

// From 0 to 100 % the fee keeps the sale proceeds almost non-decreasing in
// the sale counter-value: as that rises by x, the fee grows by at most its
// percentage of x plus one cent of rounding, whatever the minimum and the
// maximum (a fee that jumps from the minimum down to a lower maximum only
// raises the proceeds).
inline bool TariffaMonotona(const TariffaEAliquota& impostazioni) {
    return ImpostazioniFinite(impostazioni) && impostazioni.Percentuale >= 0 &&
           impostazioni.Percentuale <= 100;
}

// Up to 99 % the proceeds also rise fast enough for the search to stay cheap:
// near the goal, where the slack lets nothing be skipped, the fee takes about
// 2 × P ÷ (100 − P) + 3 different values, at most about 200, and the search
// examines a few candidates for each. Above 99 % the proceeds hardly move
// with the price and the values of the fee near the goal have no bound.
inline bool TariffaRegolare(const TariffaEAliquota& impostazioni) {
    return TariffaMonotona(impostazioni) && impostazioni.Percentuale <= 99;
}

// How far an earlier candidate's result may lie above a later one's: the cent
// of fee rounding, a hair more, carried through the factor that multiplies
// the result, and an allowance for the binary64 rounding of amounts of this
// size, scaled by how much the result's formula can add to it. The few
// roundings of two results differ by at most about 8 units of 2^-53 of
// their amounts; 10^-14 is ten times that.
inline double Tolleranza(double grandezza, double fattore, double rumore) {
    return 0.0101 * std::fabs(fattore) + 1e-14 * grandezza * rumore;
}

} // namespace ricerca
