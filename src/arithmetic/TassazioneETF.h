// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TariffaEAliquota.h"

struct TassazioneETF {
    double RedditiCapitali = 0; // tax on the NAV gain, never below 0
    double RedditiDiversi = 0;  // tax on the rest of the result, with its sign
};

/// Splits the tax on an ETF trade; both parts rounded to 3 decimals.
/// @param ControvaloreAcquisto what the purchase cost, fee included
/// @param ControvaloreVendita what the sale returned, after its fee
TassazioneETF CalcolaTassazioneETF(double QuantitaAcquisto, double QuantitaVendita,
                                   double NAVAcquisto, double NAVVendita,
                                   double ControvaloreAcquisto, double ControvaloreVendita,
                                   const TariffaEAliquota& impostazioni);
