// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuloGrafico.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

ModuloGrafico::ModuloGrafico(QStringList cartelle) : cartelle_(std::move(cartelle)) {}

// The plugin stays loaded: QPluginLoader does not unload it on destruction,
// and the chart window it made may outlive this object by a moment.
ModuloGrafico::~ModuloGrafico() = default;

FabbricaGrafico* ModuloGrafico::Fabbrica() {
    if (cercato_) {
        return fabbrica_;
    }
    cercato_ = true;
    for (const QString& cartella : cartelle_) {
        const QString percorso = QDir(cartella).filePath(QString::fromLatin1(NomeFile));
        if (!QFileInfo::exists(percorso)) {
            continue;
        }
        auto caricatore = std::make_unique<QPluginLoader>(percorso);
        if (auto* fabbrica = qobject_cast<FabbricaGrafico*>(caricatore->instance())) {
            caricatore_ = std::move(caricatore);
            fabbrica_ = fabbrica;
            break;
        }
    }
    return fabbrica_;
}
