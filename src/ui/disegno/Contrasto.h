// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The colours of the gross and net results as the model chooses them
// (ColoriRisultato.h), for the window's palette; the high-contrast choice
// comes from the settings file, or from the desktop where Qt tells it.
struct ColoriRisultato {
    QColor Sfondo;
    QColor Testo;
};

ColoriRisultato ColoriDelRisultato(bool perdita, bool contrastoAlto);

/// True when the desktop asks for high contrast and Qt passes that on
/// (Qt 6.10 and later); false where Qt does not tell.
bool DesktopChiedeContrastoAlto();
