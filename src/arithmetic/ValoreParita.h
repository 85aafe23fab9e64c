// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TariffaEAliquota.h"

#include <functional>
#include <optional>

/// How a break-even search ended.
struct EsitoParita {
    std::optional<double> Prezzo; // the price, not rounded; none when there is no answer
    bool Interrotta = false;      // the caller's cedi asked it to stop: no price either
};

/// The break-even sale price: the first candidate, climbing from the purchase
/// price by 0.001 and refining by a hundredfold after each overshoot, at which
/// the sale proceeds after fee and tax recover Controvalore within 0.001.
///
/// @param Controvalore the purchase counter-value, fee included, as shown
/// @param cedi says whether the search should go on; called after candidates
///        examined that do not end the search, never before the first one.
///        Each call keeps its state to itself, so calls may run side by side
///        on several threads.
/// @return the price, whatever the number of candidates plain stepping would
///         examine; no price when plain stepping would never end (a quantity
///         of 0 or below, a break-even 0.001 or more below the purchase price,
///         the candidates no longer moving), or when a search of no known
///         direction has spent its budget of results.
EsitoParita CalcolaValoreParita(double Controvalore, double Quantita, double PrezzoAcquisto,
                                const TariffaEAliquota& impostazioni,
                                const std::function<bool()>& cedi = {});
