// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ingrandimento.h"

#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The largest font that desktops ship as their ordinary one: Qt's own 9 pt,
// GTK and KDE 10, GNOME 11, qt6ct 12. Up to it the windows keep the layout's
// size; a larger one asks for larger text.
constexpr double puntiOrdinari = 12;
constexpr double dpiProgetto = 96;

double Punti(const QFont& carattere, double dpi) {
    if (carattere.pointSizeF() > 0) {
        return carattere.pointSizeF();
    }
    return carattere.pixelSize() > 0 ? carattere.pixelSize() * 72 / dpi : 0;
}

QRect Scalata(const QRect& geometria, double fattore) {
    const auto bordo = [fattore](int pixel) { return int(std::lround(pixel * fattore)); };
    const int sinistra = bordo(geometria.x());
    const int alto = bordo(geometria.y());
    return {sinistra, alto, bordo(geometria.x() + geometria.width()) - sinistra,
            bordo(geometria.y() + geometria.height()) - alto};
}

} // namespace

Ingrandimento Ingrandimento::DelDesktop(const QScreen* schermo) {
    if (schermo == nullptr) {
        schermo = QGuiApplication::primaryScreen();
    }
    const double dpi = schermo != nullptr ? schermo->logicalDotsPerInchY() : dpiProgetto;
    Ingrandimento ingrandimento;
    ingrandimento.Caratteri = std::max(
        1.0, Punti(QFontDatabase::systemFont(QFontDatabase::GeneralFont), dpi) / puntiOrdinari);
    ingrandimento.Geometria = ingrandimento.Caratteri * std::max(1.0, dpi / dpiProgetto);
    return ingrandimento;
}

int Ingrandimento::Pixel(double pixelProgetto) const {
    return int(std::lround(pixelProgetto * Geometria));
}

void IngrandisciGeometria(QWidget* radice, const Ingrandimento& ingrandimento) {
    if (ingrandimento.Geometria == 1) {
        return;
    }
    for (QWidget* controllo : radice->findChildren<QWidget*>()) {
        // The form's containers: the window, a plain child holding the
        // controls, and the frames.
        const QWidget* contenitore = controllo->parentWidget();
        const bool delModulo = contenitore == radice ||
                               qobject_cast<const QGroupBox*>(contenitore) != nullptr ||
                               (contenitore->parentWidget() == radice &&
                                contenitore->metaObject() == &QWidget::staticMetaObject);
        if (controllo->isWindow() || !delModulo) {
            continue;
        }
        controllo->setGeometry(Scalata(controllo->geometry(), ingrandimento.Geometria));
    }
}
