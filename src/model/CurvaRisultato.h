// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The result of a trade across sale prices, for the chart: each figure made
// as the main window makes the one it shows, over the exchange's price grid
// (GrigliaPrezzi), with the prices that matter marked. The break-even and the
// target price come in as the window shows them: nothing here searches.

#include "GrigliaPrezzi.h"
#include "Numeri.h"
#include "TariffaEAliquota.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace curva {

/// A sale price with the gross and the net result as the main window shows
/// them: rounded to 2 decimals and read back from their text.
struct Punto {
    double Prezzo = 0;
    double Lordo = 0;
    double Netto = 0;
    bool operator==(const Punto&) const = default;
};

Punto Valuta(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
             const TariffaEAliquota& impostazioni, const FormatoNumeri& formato);

struct Segno {
    enum class Tipo { Acquisto, Parita, Obiettivo, Vendita, CommissioneMinima, CommissioneMassima };
    Tipo Cosa = Tipo::Acquisto;
    Punto Dove;
    bool operator==(const Segno&) const = default;
};

struct Dati {
    double Quantita = 0;
    double PrezzoAcquisto = 0;
    std::optional<double> PrezzoVendita;
    /// The break-even and the target price as the main window shows them;
    /// none where it shows none.
    std::optional<double> Parita;
    std::optional<double> Obiettivo;
};

struct Curva {
    /// The grid ticks the range runs from and to, both on the grid.
    griglia::Tacca Da = 0;
    griglia::Tacca A = 0;
    /// Grid prices from Da to A, every one when they are few enough, else
    /// every n-th, the last always included; and the marked prices inside
    /// the range, each in its place.
    std::vector<Punto> Punti;
    /// The purchase price, the break-even price and the target price, the
    /// sale price, and the prices where the sale fee leaves its minimum or
    /// reaches its maximum, when inside the range.
    std::vector<Segno> Segni;

    /// The grid prices alone, before the marked ones join them, and what
    /// they were worked out from: the next curve of the same trade over the
    /// same range takes them from here instead of working them out again.
    struct Griglia {
        double Quantita = 0;
        double PrezzoAcquisto = 0;
        std::size_t Massimi = 0;
        std::vector<Punto> Punti;
    };
    Griglia GrigliaUsata;
};

inline constexpr std::size_t PuntiMassimi = 2000;

/// The range holds the purchase, break-even, target and sale prices with a
/// margin of a tenth of their span on either side (below 0 only when one of
/// them is). Empty (no points) when a price is not finite or beyond 10^10.
/// @param precedente an earlier curve made with the same settings and
///        format, or none: where it covers the same trade and range, its
///        grid's figures are used again, a key in the sale price costing only
///        its marks
Curva Calcola(const Dati& dati, const TariffaEAliquota& impostazioni, const FormatoNumeri& formato,
              const Curva* precedente = nullptr, std::size_t puntiMassimi = PuntiMassimi);

} // namespace curva
