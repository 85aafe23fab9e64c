// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaricatoreModulo.h"
#include "ConfineGrafico.h"

#include <QStringList>

/// Finds the chart plugin the first time the chart is asked for and keeps it
/// loaded for the rest of the run.
class ModuloGrafico {
  public:
    /// The plugin's file name, the same in the build tree and installed.
    static constexpr char NomeFile[] = "libquotalix_grafico.so";

    /// @param cartelle the folders where the plugin is looked for, in order;
    /// empty for CaricatoreModulo::CartellePredefinite()
    explicit ModuloGrafico(QStringList cartelle = {})
        : caricatore_(QString::fromLatin1(NomeFile), std::move(cartelle)) {}

    /// Null when the plugin is missing or of another build.
    FabbricaGrafico* Fabbrica() { return caricatore_.Interfaccia<FabbricaGrafico>(); }

  private:
    CaricatoreModulo caricatore_;
};
