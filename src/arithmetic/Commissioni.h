#pragma once

#include "Globale.h"

/// The broker's fee on one side of a trade: the percentage of the
/// counter-value held between Minimo and Massimo, rounded to cents.
/// The comparisons use Controvalore × (Percentuale ÷ 100); the fee charged is
/// (Controvalore × Percentuale) ÷ 100, which may differ in its last bit.
double CalcolaCommissioni(double Controvalore, const TImpostazioni& impostazioni);

/// Proceeds of the sale less the cost of the purchase, fees on both sides,
/// before tax. Not rounded.
double CalcolaRisultatoLordo(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
                             const TImpostazioni& impostazioni);

/// The gross result times (1 − Aliquota ÷ 100), computed on its own. Not rounded.
double CalcolaRisultatoNetto(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
                             const TImpostazioni& impostazioni);
