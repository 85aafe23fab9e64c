// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The boundary between the main window and the chart of the trade. The
// window links only this side; the chart, with Qt Charts and Qt SVG, is a
// plugin that ModuloGrafico loads when the chart first opens, so those
// libraries cost neither start-up time nor memory until then. What crosses
// it is the model's snapshot of the trade (IstantaneaOperazione): the curve
// and its marks come worked out, and the chart adds no figure of its own.

#include "IstantaneaOperazione.h"

#include <QtPlugin>

#include <functional>
#include <string>

class QWidget;

/// What the chart is handed at each update: the model's snapshot of the
/// trade, which the chart only draws, and the title for its messages.
struct OperazioneGrafico {
    IstantaneaOperazione Istantanea;
    std::string TitoloApp;
};

/// One chart window, made by the plugin, owned by its parent window.
class GraficoOperazione {
  public:
    virtual ~GraficoOperazione() = default;
    virtual QWidget* Finestra() = 0;
    /// Redraws for the trade as it is now; what has not changed since the
    /// last snapshot is left as it is drawn.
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

#define FabbricaGrafico_iid "it.quotalix.FabbricaGrafico/2"
Q_DECLARE_INTERFACE(FabbricaGrafico, FabbricaGrafico_iid)
