// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contrasto.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
#include <QAccessibilityHints>
#endif

ColoriRisultato ColoriDelRisultato(bool perdita, bool contrastoAlto) {
    if (!perdita) {
        return {QColor(0, 255, 0), QColor(0, 0, 0)};
    }
    return {contrastoAlto ? QColor(204, 0, 0) : QColor(255, 0, 0), QColor(255, 255, 255)};
}

bool DesktopChiedeContrastoAlto() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    return QGuiApplication::styleHints()->accessibility()->contrastPreference() ==
           Qt::ContrastPreference::HighContrast;
#else
    return false;
#endif
}
