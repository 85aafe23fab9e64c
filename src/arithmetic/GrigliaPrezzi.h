// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exchange's price steps, in one table: the step of each price band, the
// spin control's step and the target search's, and the grid of prices the
// chart runs over and its cursor walks.

#include <cstdint>
#include <limits>

namespace griglia {

/// Prices of the exchange's grid, counted in ten-thousandths: the tick k is
/// the price k ÷ 10000, and a tick is on the grid when it is a multiple of
/// the step of the band that holds its price.
using Tacca = std::int64_t;

inline constexpr double TaccheUnita = 10000;

/// A band of prices, closed at the top, open at the bottom (at the band
/// before it), with its step; both in ticks. The last band has no top.
struct Banda {
    Tacca Fino;
    Tacca Passo;
};

/// The table: up to 0.25 → 0.0001, up to 1 → 0.0005, up to 2 → 0.001,
/// up to 5 → 0.0025, up to 10 → 0.005, above → 0.01. Zero and negative
/// prices fall in the first band.
inline constexpr Banda Bande[] = {{2500, 1},    {10000, 5},
                                  {20000, 10},  {50000, 25},
                                  {100000, 50}, {std::numeric_limits<Tacca>::max(), 100}};

/// The price of a tick: one correctly rounded division, so the same binary64
/// as the decimal text of that price typed into a field (0.0001, 0.25, 10).
constexpr double Prezzo(Tacca tacca) {
    return static_cast<double>(tacca) / TaccheUnita;
}

/// The band that holds a price, as binary64 prices compare with its bounds;
/// a price that is not a number falls in the last.
const Banda& BandaDi(double prezzo);

bool SullaGriglia(Tacca tacca);
/// The first grid tick above the price, and the last one below it.
Tacca TaccaSopra(double prezzo);
Tacca TaccaSotto(double prezzo);
/// The grid tick of the price itself, or the nearer of the two around it.
Tacca TaccaVicina(double prezzo);
/// The grid tick n steps up (n > 0) or down (n < 0) from a grid tick, each
/// step that of the band it moves through.
Tacca Sposta(Tacca tacca, int passi);

} // namespace griglia

/// The exchange's price step for a price, from the table above.
double PassoPrezzo(double prezzo);

/// The highest price that a step of the top band still moves by a cent as
/// shown: with 15 significant digits, 9999999999999.99 is the last figure
/// that keeps its cents.
inline constexpr double PrezzoMassimoAlPasso = 9999999999999.99;
