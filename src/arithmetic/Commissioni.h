// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TariffaEAliquota.h"

/// The broker's fee on one side of a trade: the percentage of the
/// counter-value held between Minimo and Massimo, rounded to cents.
/// The comparisons use Controvalore × (Percentuale ÷ 100); the fee charged is
/// (Controvalore × Percentuale) ÷ 100, which may differ in its last bit.
double CalcolaCommissioni(double Controvalore, const TariffaEAliquota& impostazioni);

/// The fee of CalcolaCommissioni with the band that chose it. As the
/// counter-value rises with a percentage of 0 or more, the band never goes
/// back and, inside the percentage band, the fee never falls: two
/// counter-values with the same Commissione have it for every one between.
struct Commissione {
    enum class Fascia { Minimo, Percentuale, Massimo };
    Fascia Banda = Fascia::Minimo;
    double Importo = 0; // as CalcolaCommissioni returns it, rounded to cents

    bool operator==(const Commissione&) const = default;
};
Commissione CalcolaCommissione(double Controvalore, const TariffaEAliquota& impostazioni);

/// Proceeds of the sale less the cost of the purchase, fees on both sides,
/// before tax. Not rounded.
double CalcolaRisultatoLordo(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
                             const TariffaEAliquota& impostazioni);

/// The gross result times (1 − Aliquota ÷ 100), computed on its own. Not rounded.
double CalcolaRisultatoNetto(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
                             const TariffaEAliquota& impostazioni);
