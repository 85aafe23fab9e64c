// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConfineGrafico.h"

#include <QObject>

// The chart window as the plugin ModuloGrafico loads.
class PluginGrafico : public QObject, public FabbricaGrafico {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FabbricaGrafico_iid)
    Q_INTERFACES(FabbricaGrafico)

  public:
    GraficoOperazione* Crea(QWidget* genitore, std::function<void(double)> scegliPrezzo) override;
};
