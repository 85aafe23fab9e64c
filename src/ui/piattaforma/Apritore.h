// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

#include <functional>

class QObject;

// Every request to the desktop to open a file or an address goes through
// here. The desktop's opener (xdg-open) runs on its own and is never waited
// for; its exit status is looked at when it ends, so that an opener that
// finds no application, or none at all, is told to the user. Tests hand the
// windows a function of their own in place of the desktop.
namespace Apritore {

/// True when the desktop took the request: it knows an application for it.
using Funzione = std::function<bool(const QUrl&)>;

/// Asks the desktop to open the address and returns at once. seFallisce runs
/// when there is no opener (before this returns) or when the opener ends with
/// an error or a crash (later, from the event loop, and only while contesto
/// still exists). The function given in place of the desktop, if any, is
/// asked instead, and seFallisce runs at once when it says false. The
/// address reaches the opener as one argument, never through a shell.
void Apri(const QUrl& indirizzo, QObject* contesto, const std::function<void()>& seFallisce,
          const Funzione& sostituto = {});

} // namespace Apritore
