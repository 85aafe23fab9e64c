#pragma once

#include "Globale.h"

#include <functional>
#include <optional>

/// The break-even sale price: the first candidate, climbing from the purchase
/// price by 0.001 and refining by a hundredfold after each overshoot, at which
/// the sale proceeds after fee and tax recover Controvalore within 0.001.
///
/// @param Controvalore the purchase counter-value, fee included, as shown
/// @param cedi lets the window handle its pending events; called after each
///        candidate examined that does not end the search, never before the
///        first one. May run a nested search: each call keeps its own state.
/// @return the price, not rounded; no price when the search has no answer
///         (a quantity of 0, a break-even 0.001 or more below the purchase
///         price, a target out of reach) or would need more than a billion
///         candidates.
std::optional<double> CalcolaValoreParita(double Controvalore, double Quantita,
                                          double PrezzoAcquisto, const TImpostazioni& impostazioni,
                                          const std::function<void()>& cedi = {});
