// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The result of a trade across sale prices, for the chart: plain C++ on the
// trade arithmetic, each figure made as the main window makes the one it
// shows.

#include "TariffaEAliquota.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace curva {

/// Prices of the exchange's grid, counted in ten-thousandths: the tick k is
/// the price k ÷ 10000, and a tick is on the grid when it is a multiple of
/// the step (PassoPrezzo) of the band that holds its price.
using Tacca = std::int64_t;

double Prezzo(Tacca tacca);
bool SullaGriglia(Tacca tacca);
/// The first grid tick above the price, and the last one below it.
Tacca TaccaSopra(double prezzo);
Tacca TaccaSotto(double prezzo);
/// The grid tick of the price itself, or the nearer of the two around it.
Tacca TaccaVicina(double prezzo);
/// The grid tick n steps up (n > 0) or down (n < 0) from a grid tick, each
/// step that of the band it moves through.
Tacca Sposta(Tacca tacca, int passi);

/// A sale price with the gross and the net result as the main window shows
/// them: rounded to 2 decimals.
struct Punto {
    double Prezzo = 0;
    double Lordo = 0;
    double Netto = 0;
};

Punto Valuta(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
             const TariffaEAliquota& impostazioni);

struct Segno {
    enum class Tipo { Acquisto, Parita, Obiettivo, Vendita, CommissioneMinima, CommissioneMassima };
    Tipo Cosa = Tipo::Acquisto;
    Punto Dove;
};

struct Dati {
    double Quantita = 0;
    double PrezzoAcquisto = 0;
    std::optional<double> PrezzoVendita;
    std::optional<double> ImportoObiettivo;
    bool Lordo = true;
};

struct Curva {
    /// The grid ticks the range runs from and to, both on the grid.
    Tacca Da = 0;
    Tacca A = 0;
    /// Grid prices from Da to A, every one when they are few enough, else
    /// every n-th, the last always included; and the marked prices inside
    /// the range, each in its place.
    std::vector<Punto> Punti;
    /// The purchase price, the break-even price and the target price as the
    /// main window finds them, the sale price, and the prices where the sale
    /// fee leaves its minimum or reaches its maximum, when inside the range.
    std::vector<Segno> Segni;
    /// The break-even price and the target price, as the main window shows
    /// them; none when it shows none.
    std::optional<double> Parita;
    std::optional<double> Obiettivo;
};

inline constexpr std::size_t PuntiMassimi = 2000;

/// The range holds the purchase, break-even, target and sale prices with a
/// margin of a tenth of their span on either side (below 0 only when one of
/// them is). Empty (no points) when a price is not finite or beyond 10^10.
Curva Calcola(const Dati& dati, const TariffaEAliquota& impostazioni,
              std::size_t puntiMassimi = PuntiMassimi);

} // namespace curva
