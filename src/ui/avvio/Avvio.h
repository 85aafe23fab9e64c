// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CartellaFile.h"
#include "Dintorni.h"

#include <QString>

class QWidget;

/// Opens the main window and runs the program until it is closed. When the
/// settings cannot be used the one message is shown, no window opens, and the
/// exit status is 1; so too when the first start could not make the user's
/// settings file. When it made one, the window opens and a message says so.
/// The program leaves dintorni empty; tests hand in their recorders.
int EseguiQuotalix(const PreparazioneFile& preparazione = {}, const Dintorni& dintorni = {});

/// The message of the first start: which file was made, on a line of its own,
/// and that its fees and tax rate are only examples.
QString TestoPrimoAvvio(const QString& percorso);
