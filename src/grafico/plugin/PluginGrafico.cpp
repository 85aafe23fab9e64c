// SPDX-License-Identifier: GPL-3.0-or-later
#include "PluginGrafico.h"

#include "FinestraGrafico.h"

GraficoOperazione* PluginGrafico::Crea(QWidget* genitore,
                                       std::function<void(double)> scegliPrezzo) {
    return new FinestraGrafico(genitore, std::move(scegliPrezzo));
}
