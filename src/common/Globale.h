// SPDX-License-Identifier: GPL-3.0-or-later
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

// The directory that holds the executable. The folder of the settings file
// and the securities list is chosen from it at start-up and handed to the
// window; nothing keeps it here.
std::string CartellaProgramma();

} // namespace Globale
