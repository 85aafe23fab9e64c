// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaricatoreModulo.h"
#include "ClienteQuotazioni.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

/// One lookup the window waits for: Conclusa comes once, from the event
/// loop, unless Annulla came first. Nothing is written anywhere by it.
class RicercaInCorso : public QObject {
    Q_OBJECT
  public:
    explicit RicercaInCorso(QObject* genitore) : QObject(genitore) {}
    ~RicercaInCorso() override;

    /// Hangs up: no answer comes, and no message.
    void Annulla();

  signals:
    void Conclusa(const EsitoRicerca& esito);

  private:
    friend class ModuloQuotazioni;
    void Concludi(const EsitoRicerca& esito);

    std::unique_ptr<RicercaAvviata> avviata_;
    bool finita_ = false;
};

/// The one owner of the quote client: it finds the plugin at the first
/// lookup that has something to ask, keeps it loaded for the rest of the run,
/// and turns a key that cannot be used or a plugin that cannot be loaded into
/// a failed lookup like any other.
class ModuloQuotazioni {
  public:
    /// The plugin's file name, the same in the build tree and installed.
    static constexpr char NomeFile[] = "libquotalix_quotazioni.so";

    /// @param cartelle the folders where the plugin is looked for, in order;
    /// empty for CaricatoreModulo::CartellePredefinite().
    explicit ModuloQuotazioni(QStringList cartelle = {});
    ~ModuloQuotazioni();
    ModuloQuotazioni(const ModuloQuotazioni&) = delete;
    ModuloQuotazioni& operator=(const ModuloQuotazioni&) = delete;

    /// Starts the lookup of the text at the feed, a price in the csv feed
    /// being read in the user's number format; its answer, the failures
    /// found before anything is asked among them, comes through the
    /// returned object's signal, which genitore owns.
    RicercaInCorso* Avvia(const QString& testoSelettore, const FonteQuotazioni& fonte,
                          const FormatoNumeri& formato, QObject* genitore);

    /// The time a lookup may take in all; ScadenzaRicercaMs unless a test
    /// that waits out failing services asks for less.
    void ImpostaScadenza(int millisecondi) { scadenza_ = millisecondi; }

  private:
    CaricatoreModulo caricatore_;
    int scadenza_ = ScadenzaRicercaMs;
};
