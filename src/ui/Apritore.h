#pragma once

#include <QUrl>

#include <functional>

// Every request to the desktop to open a file or an address goes through
// here, sent without waiting for the application. Tests put a function of
// their own in place of the desktop.
namespace Apritore {

/// True when the desktop took the request: it knows an application for it.
using Funzione = std::function<bool(const QUrl&)>;

/// False when the desktop has nothing to open the address with.
bool Apri(const QUrl& indirizzo);

/// Replaces the opener; an empty function restores QDesktopServices::openUrl.
void Sostituisci(Funzione funzione);

} // namespace Apritore
