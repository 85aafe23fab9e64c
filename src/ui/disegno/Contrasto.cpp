// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contrasto.h"

#include "ColoriRisultato.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
#include <QAccessibilityHints>
#endif

ColoriRisultato ColoriDelRisultato(bool perdita, bool contrastoAlto) {
    const ColoriCampo colori = ColoriDelRisultato(
        perdita ? ColoreRisultato::Perdita : ColoreRisultato::Guadagno, contrastoAlto);
    const auto colore = [](const Rgb& rgb) { return QColor(rgb.Rosso, rgb.Verde, rgb.Blu); };
    return {colore(colori.Sfondo), colore(colori.Testo)};
}

bool DesktopChiedeContrastoAlto() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    return QGuiApplication::styleHints()->accessibility()->contrastPreference() ==
           Qt::ContrastPreference::HighContrast;
#else
    return false;
#endif
}
