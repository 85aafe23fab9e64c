// SPDX-License-Identifier: GPL-3.0-or-later
#include "CampoSolaLettura.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr double contrastoMinimo = 4.5;
constexpr double contrastoMinimoAlto = 7;

double Luminanza(const QColor& colore) {
    const auto lineare = [](int componente) {
        const double c = componente / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colore.toRgb();
    return 0.2126 * lineare(rgb.red()) + 0.7152 * lineare(rgb.green()) +
           0.0722 * lineare(rgb.blue());
}

QColor Miscela(const QColor& da, const QColor& a, double quota) {
    const auto componente = [quota](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * quota));
    };
    return QColor(componente(da.red(), a.red()), componente(da.green(), a.green()),
                  componente(da.blue(), a.blue()));
}

// The greyed text, brought towards the normal text only as far as the
// contrast needs: the field still looks greyed, only readable.
QColor CercaTestoLeggibile(const QColor& grigio, const QColor& normale, const QColor& sfondo,
                           double minimo) {
    constexpr int passi = 64;
    for (int passo = 0; passo <= passi; ++passo) {
        const QColor colore = Miscela(grigio, normale, double(passo) / passi);
        if (Contrasto(colore, sfondo) >= minimo) {
            return colore;
        }
    }
    // A palette whose own text is too faint on that background.
    const QColor nero(0, 0, 0);
    const QColor bianco(255, 255, 255);
    return Contrasto(nero, sfondo) >= Contrasto(bianco, sfondo) ? nero : bianco;
}

void SoloDalProgramma(QLineEdit* campo) {
    campo->setReadOnly(true);
}

} // namespace

double Contrasto(const QColor& primo, const QColor& secondo) {
    const double a = Luminanza(primo);
    const double b = Luminanza(secondo);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TavolozzaSolaLettura::TavolozzaSolaLettura(QWidget* finestra) : QObject(finestra) {
    qApp->installEventFilter(this);
}

void TavolozzaSolaLettura::Servi(QLineEdit* campo) {
    campo->setEnabled(true);
    SoloDalProgramma(campo);
    campo->setFocusPolicy(Qt::NoFocus);
    Applica(campo);
    campi_.removeAll(nullptr);
    campi_.append(campo);
    campo->installEventFilter(this);
}

void TavolozzaSolaLettura::ImpostaContrastoAlto(bool alto) {
    if (alto == contrastoAlto_) {
        return;
    }
    contrastoAlto_ = alto;
    for (QLineEdit* campo : std::as_const(campi_)) {
        if (campo != nullptr) {
            Applica(campo);
        }
    }
}

// Every field of a window asks with the same colours: the last answer is
// kept, as the search takes dozens of powers per field.
QColor TavolozzaSolaLettura::TestoLeggibile(const QColor& grigio, const QColor& normale,
                                            const QColor& sfondo) {
    const double minimo = contrastoAlto_ ? contrastoMinimoAlto : contrastoMinimo;
    if (!ultima_ || ultima_->Grigio != grigio || ultima_->Normale != normale ||
        ultima_->Sfondo != sfondo || ultima_->Minimo != minimo) {
        ultima_ = Risposta{grigio, normale, sfondo, minimo,
                           CercaTestoLeggibile(grigio, normale, sfondo, minimo)};
    }
    return ultima_->Colore;
}

void TavolozzaSolaLettura::Applica(QLineEdit* campo) {
    // The application's palette for a field, without the colours set here.
    // Asked of the application rather than of the parent: when the palette
    // changes, the field may hear of it before its parent has taken it.
    const QPalette origine = QApplication::palette(campo);
    const QColor sfondo = origine.color(QPalette::Disabled, QPalette::Base);
    const QColor testo = TestoLeggibile(origine.color(QPalette::Disabled, QPalette::Text),
                                        origine.color(QPalette::Active, QPalette::Text), sfondo);
    // Only these two roles are the field's own; the others follow its
    // parent, as they would without them.
    QPalette tavolozza;
    for (const QPalette::ColorGroup gruppo :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        tavolozza.setColor(gruppo, QPalette::Base, sfondo);
        tavolozza.setColor(gruppo, QPalette::Text, testo);
    }
    campo->setPalette(tavolozza);
}

// A new application palette is announced to the application once it is in
// place (the windows hear of it only while the event loop runs); a field
// hears of a new style itself. The colours are set again then. This window's
// watcher serves this window's fields only, and goes with the window.
bool TavolozzaSolaLettura::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == qApp && evento->type() == QEvent::ApplicationPaletteChange) {
        for (QLineEdit* campo : std::as_const(campi_)) {
            if (campo != nullptr) {
                Applica(campo);
            }
        }
    } else if (evento->type() == QEvent::StyleChange) {
        if (auto* campo = qobject_cast<QLineEdit*>(oggetto)) {
            Applica(campo);
        }
    }
    return QObject::eventFilter(oggetto, evento);
}

void ImpostaRisultato(QLineEdit* campo) {
    SoloDalProgramma(campo);
}
