#pragma once

#include <QUrl>

#include <functional>

// Every request to the desktop to open a file or an address goes through
// here, sent without waiting and without looking at its outcome. Tests put a
// function of their own in place of the desktop.
namespace Apritore {

using Funzione = std::function<void(const QUrl&)>;

void Apri(const QUrl& indirizzo);

/// Replaces the opener; an empty function restores QDesktopServices::openUrl.
void Sostituisci(Funzione funzione);

} // namespace Apritore
