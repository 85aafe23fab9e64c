// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaricatoreModulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

CaricatoreModulo::CaricatoreModulo(QString nomeFile, QStringList cartelle)
    : nomeFile_(std::move(nomeFile)),
      cartelle_(cartelle.isEmpty() ? CartellePredefinite() : std::move(cartelle)) {}

// The plugin stays loaded: QPluginLoader does not unload it on destruction,
// and a window it made may outlive this object by a moment.
CaricatoreModulo::~CaricatoreModulo() = default;

QStringList CaricatoreModulo::CartellePredefinite() {
    const QString programma = QCoreApplication::applicationDirPath();
    return {programma,
            QDir::cleanPath(programma + QStringLiteral("/" QUOTALIX_DA_BIN_A_LIB "/quotalix"))};
}

QObject* CaricatoreModulo::Istanza(bool (*adatta)(QObject*)) {
    if (cercato_) {
        return istanza_;
    }
    cercato_ = true;
    for (const QString& cartella : cartelle_) {
        const QString percorso = QDir(cartella).filePath(nomeFile_);
        if (!QFileInfo::exists(percorso)) {
            continue;
        }
        auto caricatore = std::make_unique<QPluginLoader>(percorso);
        QObject* istanza = caricatore->instance();
        if (istanza != nullptr && adatta(istanza)) {
            caricatore_ = std::move(caricatore);
            istanza_ = istanza;
            break;
        }
    }
    return istanza_;
}
