// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CurvaRisultato.h"
#include "Numeri.h"
#include "TariffaEAliquota.h"

#include <optional>

/// The trade as the main window shows it, in numbers, at one moment: what
/// the chart draws. The model (Operazione) makes it from its last run, so
/// the chart reads no field and works out nothing the window has not.
struct IstantaneaOperazione {
    /// The purchase quantity and price are numbers: there is a curve.
    bool Valida = false;
    double Quantita = 0;
    double PrezzoAcquisto = 0;
    /// The sale price, when it is a number.
    std::optional<double> PrezzoVendita;
    bool Lordo = true; // the target is on the gross result
    TariffaEAliquota Impostazioni;
    /// The user's number format, in which the chart writes its figures.
    FormatoNumeri Formato;
    /// The curve, with the break-even and the target price the window shows.
    curva::Curva Curva;

    /// The results at a sale price, as the main window shows them for it:
    /// what the chart's cursor says of any price it stands on.
    curva::Punto Valuta(double prezzo) const {
        return curva::Valuta(Quantita, PrezzoAcquisto, prezzo, Impostazioni, Formato);
    }
};
