// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The boundary between the main window and the chart of the trade. The
// window links only this side; the chart, with Qt Charts and Qt SVG, is a
// plugin that ModuloGrafico loads when the chart first opens, so those
// libraries cost neither start-up time nor memory until then.

#include "Numeri.h"
#include "TariffaEAliquota.h"

#include <QtPlugin>

#include <functional>
#include <optional>
#include <string>

class QWidget;

/// The trade as the main window holds it, in numbers.
struct OperazioneGrafico {
    /// False while the purchase quantity or price is not a number: no curve.
    bool Valida = false;
    double Quantita = 0;
    double PrezzoAcquisto = 0;
    std::optional<double> PrezzoVendita;
    std::optional<double> ImportoObiettivo;
    bool Lordo = true; // the target is on the gross result
    TariffaEAliquota Impostazioni;
    /// The plugin carries its own copy of the number helpers: each update
    /// hands it the user's format, and the title for its messages.
    FormatoNumeri Formato;
    std::string TitoloApp;
};

/// One chart window, made by the plugin, owned by its parent window.
class GraficoOperazione {
  public:
    virtual ~GraficoOperazione() = default;
    virtual QWidget* Finestra() = 0;
    /// Redraws for the trade as it is now.
    virtual void Aggiorna(const OperazioneGrafico& operazione) = 0;
};

/// What the plugin offers.
class FabbricaGrafico {
  public:
    virtual ~FabbricaGrafico() = default;
    /// @param scegliPrezzo called with the sale price the user picks on the
    ///        chart, to be written into the main window
    virtual GraficoOperazione* Crea(QWidget* genitore,
                                    std::function<void(double)> scegliPrezzo) = 0;
};

#define FabbricaGrafico_iid "it.quotalix.FabbricaGrafico/1"
Q_DECLARE_INTERFACE(FabbricaGrafico, FabbricaGrafico_iid)
