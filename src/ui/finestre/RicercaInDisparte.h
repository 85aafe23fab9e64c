// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Operazione.h"

#include <QObject>

#include <atomic>
#include <thread>

/// One search of the trade run to its end on a thread of its own, so that
/// the window goes on taking keys and painting while it runs. Its end comes
/// back to the window's thread as Conclusa; destroyed before, it stops the
/// search and waits the moment that takes, and Conclusa never comes.
class RicercaInDisparte : public QObject {
    Q_OBJECT
  public:
    RicercaInDisparte(Operazione::Ricerca ricerca, QObject* genitore);
    ~RicercaInDisparte() override;
    RicercaInDisparte(const RicercaInDisparte&) = delete;
    RicercaInDisparte& operator=(const RicercaInDisparte&) = delete;

    /// The search and, once Conclusa has come, its answer.
    const Operazione::Ricerca& Ricerca() const { return ricerca_; }

  signals:
    void Conclusa();

  private:
    Operazione::Ricerca ricerca_;
    std::atomic<bool> fermata_{false};
    // Last, so that it starts once everything it uses is made.
    std::thread filo_;
};
