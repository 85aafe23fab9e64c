// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Frase.h"

#include <string>

// Where the settings file and the securities list live.
//
// Portable: when "Quotalix.ini" stands beside the program (the build tree, an
// extracted archive), both files are read and written there. Otherwise the
// program is installed for everyone (under /usr) and each user has their own
// two files in $XDG_CONFIG_HOME/quotalix, by default ~/.config/quotalix; the
// first start puts a copy of the shipped example there.

struct LuogoFile {
    std::string Cartella; // the folder of the two files; "" when none can be named
    bool Portabile = false;
    std::string Esempio; // per user: the shipped example settings to copy
    Frase Errore;        // when no folder can be named
};

/// The environment the choice depends on; empty texts for unset variables.
struct AmbienteUtente {
    std::string XdgConfigHome;
    std::string Home;
};

/// The environment of this process. HOME, when unset or empty, falls back to
/// the home directory of the user's account.
AmbienteUtente AmbienteCorrente();

/// @param cartellaProgramma the folder that holds the executable
/// @param esempio the example settings an installed program ships
LuogoFile TrovaLuogoFile(const std::string& cartellaProgramma, const std::string& esempio,
                         const AmbienteUtente& ambiente);

struct PreparazioneFile {
    bool Creato = false;  // the example was copied: the user is told once
    std::string Percorso; // the settings file of this run
    Frase Errore;         // when the copy could not be made
};

/// Per user, on the first start: creates the folder (0700, as the XDG
/// convention asks) and copies the example into it when there is no settings
/// file yet. A file that exists, whatever it holds, is never touched. When the
/// example cannot be read, or the copy cannot be made, nothing is left behind
/// and Errore says why. Portable: nothing to do.
PreparazioneFile PreparaFileUtente(const LuogoFile& luogo);
