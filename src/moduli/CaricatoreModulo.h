// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QPluginLoader;

/// Finds one of the program's plugins the first time it is asked for and
/// keeps it loaded for the rest of the run. The plugin's interface is checked
/// by name and version: a plugin of another build is passed over, as if it
/// were missing, rather than used wrongly.
class CaricatoreModulo {
  public:
    /// @param nomeFile the plugin's file name, the same in the build tree and
    ///        installed
    /// @param cartelle the folders where it is looked for, in order; empty for
    ///        CartellePredefinite()
    CaricatoreModulo(QString nomeFile, QStringList cartelle);
    ~CaricatoreModulo();
    CaricatoreModulo(const CaricatoreModulo&) = delete;
    CaricatoreModulo& operator=(const CaricatoreModulo&) = delete;

    /// Beside the program (the build's bin/, an extracted folder), then the
    /// library folder of an installation, found from the program's folder by
    /// the path from the install's bindir to its libdir, plus "quotalix".
    static QStringList CartellePredefinite();

    /// The plugin's object as the interface I; null when no folder holds a
    /// plugin of that name that gives it. Looked for once.
    template <typename I> I* Interfaccia() {
        return qobject_cast<I*>(
            Istanza([](QObject* oggetto) { return qobject_cast<I*>(oggetto) != nullptr; }));
    }

    const QString& NomeFile() const { return nomeFile_; }

  private:
    /// The first plugin found whose object adatta accepts.
    QObject* Istanza(bool (*adatta)(QObject*));

    QString nomeFile_;
    QStringList cartelle_;
    std::unique_ptr<QPluginLoader> caricatore_;
    QObject* istanza_ = nullptr;
    bool cercato_ = false;
};
