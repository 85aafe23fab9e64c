// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TariffaEAliquota.h"

#include <optional>

/// The exchange's price step for a price. Bands are closed at the top:
/// up to 0.25 → 0.0001, up to 1 → 0.0005, up to 2 → 0.001, up to 5 → 0.0025,
/// up to 10 → 0.005, above → 0.01. Zero and negative prices take 0.0001.
double PassoPrezzo(double prezzo);

/// The highest price that a step of the top band still moves by a cent as
/// shown: with 15 significant digits, 9999999999999.99 is the last figure
/// that keeps its cents.
inline constexpr double PrezzoMassimoAlPasso = 9999999999999.99;

/// The sale price that reaches ImportoObiettivo: the first of the purchase
/// price plus 1, 2, 3 … steps (repeated addition, step of the purchase price's
/// band) whose gross (Lordo) or net result is at least the target, rounded to
/// 4 decimals. A target of 0 or less gives the purchase price rounded.
/// @return the price, whatever the number of steps plain stepping would take;
///         no price when plain stepping would never end (a quantity of 0 or
///         below, a net search with Aliquota of 100 or more, the candidates no
///         longer moving before the target), or when a search of no known
///         direction, or one with a fee above 99 %, has spent its budget of
///         results. It does not let the window run: at worst it takes a few
///         tens of milliseconds.
std::optional<double> CalcolaPrezzoObiettivo(double Quantita, double PrezzoAcquisto,
                                             double ImportoObiettivo, bool Lordo,
                                             const TariffaEAliquota& impostazioni);
