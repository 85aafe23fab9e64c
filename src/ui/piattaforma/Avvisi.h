// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// The program's message boxes: modal, in the user's language, with an icon, titled with
// Globale::TitoloApp, their text shown as plain text. A path stands on a line
// of its own, beginning with "/", and the box keeps such a line whole. Tests
// hand the windows a function of their own in place of the box, so nothing
// blocks them.
namespace Avvisi {

enum class Tipo { Errore, Avvertimento, Informazione };

using Funzione = std::function<void(QWidget* proprietario, Tipo tipo, const QString& titolo,
                                    const QString& testo)>;

/// In place of a question's box: the answer, true for yes.
using Domanda =
    std::function<bool(QWidget* proprietario, const QString& titolo, const QString& testo)>;

/// The box, ready to be shown: its text in a font whose line holds every
/// letter of it.
std::unique_ptr<QMessageBox> Prepara(QWidget* proprietario, Tipo tipo, const QString& testo);

/// Shows the box, or calls the function given in its place. For a window
/// shown but not yet on the screen, the box comes once it is, and this
/// returns at once.
void Mostra(QWidget* proprietario, Tipo tipo, const QString& testo, const Funzione& sostituto = {});

/// Asks a question with "Sì" and "No", a warning's icon, "No" the default
/// (Enter and Escape both refuse); or calls the function given in its
/// place. True for yes.
bool Chiedi(QWidget* proprietario, const QString& testo, const Domanda& sostituto = {});

} // namespace Avvisi
