// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colours of the gross and net results, for every face that shows them:
// green with black text from 0 up, red with white text below 0. The red
// gives white text a contrast of 4.0:1 only; the high-contrast choice
// darkens it to 204, 0, 0, 5.9:1, while black on green is 15.3:1 either way.

#include "Operazione.h"

struct Rgb {
    int Rosso = 0;
    int Verde = 0;
    int Blu = 0;
    bool operator==(const Rgb&) const = default;
};

struct ColoriCampo {
    Rgb Sfondo;
    Rgb Testo;
    bool operator==(const ColoriCampo&) const = default;
};

ColoriCampo ColoriDelRisultato(ColoreRisultato colore, bool contrastoAlto);
