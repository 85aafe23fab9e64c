// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Frase.h"

#include <QString>

#include <functional>

class QCoreApplication;

// The language of the texts: the program's own and Qt's (context menus,
// message box buttons). Italian is the language the texts are written in;
// English is the one translation. The number format is not the language's:
// it follows LC_NUMERIC, whatever this chooses.

enum class Lingua { Italiano, Inglese };

/// The user's language from the environment as gettext reads it: the first
/// non-empty of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG.
/// English for any English locale ("en", "en_GB.UTF-8", "en_US@euro"), Italian
/// for everything else, "C" and a missing one included.
/// @param variabile the value of an environment variable, empty when unset
Lingua LinguaUtente(const std::function<QString(const char*)>& variabile);

/// LinguaUtente of this process's environment.
Lingua LinguaUtente();

/// Installs in the application the translators of the language: the program's
/// English, built into it, or Qt's own Italian from the system's Qt
/// translations (qt6-translations-l10n), which the application keeps as its
/// children. Without Qt's file its texts stay English; nothing else changes.
/// @return false when a translation the language needs could not be loaded
bool InstallaTraduzioni(QCoreApplication& applicazione, Lingua lingua);

/// A text of the program in the user's language before any application
/// exists, when no translator can be installed: the start-up's own failure
/// to reach a display.
QString TestoPrimaDelProgramma(const char* contesto, const char* sorgente);

/// A message of the parts without Qt in the language of the translators
/// installed: each of its texts translated in its context, then filled in.
QString Tradotta(const Frase& frase);
