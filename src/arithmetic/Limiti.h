#pragma once

#include "Globale.h"

#include <cmath>
#include <cstdint>

namespace ricerca {

// A search that would need more candidates than this has no answer a user
// would wait for: stepping one by one, a billion candidates take minutes.
inline constexpr std::uint64_t LimiteCandidati = 1'000'000'000;

// Results computed at most by one search. Far more than the ten million
// candidates any plain stepping search gets through in reasonable time, so no
// answer within them is ever lost; it only ends inputs of no known shape.
inline constexpr std::uint64_t LimiteValutazioni = 20'000'000;

inline bool ImpostazioniFinite(const TImpostazioni& impostazioni) {
    return std::isfinite(impostazioni.Percentuale) && std::isfinite(impostazioni.Minimo) &&
           std::isfinite(impostazioni.Massimo) && std::isfinite(impostazioni.Aliquota);
}

// The fee schedule keeps the sale proceeds almost non-decreasing in the sale
// counter-value: the fee grows by at most its percentage of any increase, plus
// one cent of rounding.
inline bool TariffaRegolare(const TImpostazioni& impostazioni) {
    return ImpostazioniFinite(impostazioni) && impostazioni.Percentuale >= 0 &&
           impostazioni.Percentuale <= 99;
}

// How far an earlier candidate's result may lie above a later one's: the cent
// of fee rounding, a generous allowance for binary64 rounding of amounts of
// this size, all scaled by the factor that multiplies the result.
inline double Tolleranza(double grandezza, double fattore) {
    return (0.0101 + 1e-12 * grandezza) * fattore;
}

} // namespace ricerca
