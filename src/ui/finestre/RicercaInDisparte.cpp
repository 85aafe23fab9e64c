// SPDX-License-Identifier: GPL-3.0-or-later
#include "RicercaInDisparte.h"

#include <QMetaObject>

#include <utility>

RicercaInDisparte::RicercaInDisparte(Operazione::Ricerca ricerca, QObject* genitore)
    : QObject(genitore), ricerca_(std::move(ricerca)), filo_([this] {
          // The search asks between its candidates: a stop is seen within one.
          ricerca_.Esegui([this] { return !fermata_.load(std::memory_order_relaxed); });
          if (!fermata_.load()) {
              // Posted to this object, which lives on the window's thread; the
              // destructor waits for this thread before the object goes, and
              // a call still queued then goes with it.
              QMetaObject::invokeMethod(this, &RicercaInDisparte::Conclusa, Qt::QueuedConnection);
          }
      }) {}

RicercaInDisparte::~RicercaInDisparte() {
    fermata_.store(true);
    filo_.join();
}
