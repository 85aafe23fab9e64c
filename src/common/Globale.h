#pragma once

#include "VersioneProgramma.h"

#include <string>

// The fee and tax settings, read once at start-up from the settings file and
// unchanged for the rest of the run: the main window keeps them and hands
// them to the arithmetic.
struct TImpostazioni {
    double Percentuale = 0; // fee as a percentage of the counter-value: 0.19 means 0.19 %
    double Minimo = 0;      // lowest fee, an amount
    double Massimo = 0;     // highest fee, an amount
    double Aliquota = 0;    // tax rate in percent: 26 means 26 %
};

namespace Globale {

// The application's title: window captions and message boxes.
inline const std::string TitoloApp = "Quotalix";

// Major, minor and revision as plain integers, with dots between.
std::string Versione();

// The folder of the settings file and the securities list. Until the start-up
// sets it, the directory that holds the executable; the start-up sets it to
// that directory or to the user's own folder. Tests point it at a temporary
// directory.
std::string CartellaProgramma();
void ImpostaCartellaProgramma(std::string cartella);

} // namespace Globale
