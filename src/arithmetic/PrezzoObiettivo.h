// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TariffaEAliquota.h"

#include <functional>
#include <optional>

/// The sale price that reaches ImportoObiettivo: the first of the purchase
/// price plus 1, 2, 3 … steps (repeated addition, step of the purchase price's
/// band) whose gross (Lordo) or net result is at least the target, rounded to
/// 4 decimals. A target of 0 or less gives the purchase price rounded.
/// @return the price, whatever the number of steps plain stepping would take;
///         no price when plain stepping would never end (a quantity of 0 or
///         below, a net search with Aliquota of 100 or more, the candidates no
///         longer moving before the target), or when a search of no known
///         direction, or one with a fee above 99 %, has spent its budget of
///         results. At worst it takes a few tens of milliseconds.
std::optional<double> CalcolaPrezzoObiettivo(double Quantita, double PrezzoAcquisto,
                                             double ImportoObiettivo, bool Lordo,
                                             const TariffaEAliquota& impostazioni);

/// How a target search that may be stopped ended.
struct EsitoObiettivo {
    std::optional<double> Prezzo; // as CalcolaPrezzoObiettivo returns it
    bool Interrotta = false;      // the caller's cedi asked it to stop: no price either
};

/// The same search, which asks cedi after every examined candidate that does
/// not end it whether to go on; false stops it. Each call keeps its state
/// to itself, so calls may run side by side on several threads.
EsitoObiettivo CalcolaPrezzoObiettivo(double Quantita, double PrezzoAcquisto,
                                      double ImportoObiettivo, bool Lordo,
                                      const TariffaEAliquota& impostazioni,
                                      const std::function<bool()>& cedi);
