// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The colours of the gross and net results: green with black text from 0
// up, red with white text below 0. The window's own red gives white text a
// contrast of 4.0:1 only; the high-contrast choice (the settings file, or
// the desktop where Qt tells it) darkens the red to 204, 0, 0, 5.9:1,
// while black on green is 15.3:1 either way.
struct ColoriRisultato {
    QColor Sfondo;
    QColor Testo;
};

ColoriRisultato ColoriDelRisultato(bool perdita, bool contrastoAlto);

/// True when the desktop asks for high contrast and Qt passes that on
/// (Qt 6.10 and later); false where Qt does not tell.
bool DesktopChiedeContrastoAlto();
