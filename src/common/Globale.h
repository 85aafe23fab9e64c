// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "VersioneProgramma.h"

#include <string>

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
