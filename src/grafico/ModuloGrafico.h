// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConfineGrafico.h"

#include <QStringList>

#include <memory>

class QPluginLoader;

/// Finds the chart plugin the first time the chart is asked for and keeps it
/// loaded for the rest of the run.
class ModuloGrafico {
  public:
    /// The plugin's file name, the same in the build tree and installed.
    static constexpr char NomeFile[] = "libquotalix_grafico.so";

    /// @param cartelle the folders where the plugin is looked for, in order
    explicit ModuloGrafico(QStringList cartelle);
    ~ModuloGrafico();
    ModuloGrafico(const ModuloGrafico&) = delete;
    ModuloGrafico& operator=(const ModuloGrafico&) = delete;

    /// Null when the plugin is missing or of another build.
    FabbricaGrafico* Fabbrica();

  private:
    QStringList cartelle_;
    std::unique_ptr<QPluginLoader> caricatore_;
    FabbricaGrafico* fabbrica_ = nullptr;
    bool cercato_ = false;
};
