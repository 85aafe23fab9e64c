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
// The program's one choice, for all its windows.
bool contrastoAlto = false;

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

// Every field of a window asks with the same colours: the last answer is
// kept, as the search takes dozens of powers per field.
QColor TestoLeggibile(const QColor& grigio, const QColor& normale, const QColor& sfondo) {
    struct Risposta {
        QColor Grigio, Normale, Sfondo;
        double Minimo = 0;
        QColor Colore;
    };
    static std::optional<Risposta> ultima;
    const double minimo = contrastoAlto ? contrastoMinimoAlto : contrastoMinimo;
    if (!ultima || ultima->Grigio != grigio || ultima->Normale != normale ||
        ultima->Sfondo != sfondo || ultima->Minimo != minimo) {
        ultima = Risposta{grigio, normale, sfondo, minimo,
                          CercaTestoLeggibile(grigio, normale, sfondo, minimo)};
    }
    return ultima->Colore;
}

void ApplicaTavolozza(QLineEdit* campo) {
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

// Sets the colours again when the application's palette or a field's style
// changes. The palette change is heard on the application, where it is
// announced once the new palette is in place; one watcher serves every
// field, as a filter on the application sees every event of the program.
class SeguiTavolozza : public QObject {
  public:
    static void Segui(QLineEdit* campo) {
        static auto* osservatore = osservatore_ = new SeguiTavolozza(qApp);
        osservatore->campi_.removeAll(nullptr);
        osservatore->campi_.append(campo);
        campo->installEventFilter(osservatore);
    }

    static void Riapplica() {
        if (osservatore_ == nullptr) {
            return;
        }
        for (QLineEdit* campo : std::as_const(osservatore_->campi_)) {
            if (campo != nullptr) {
                ApplicaTavolozza(campo);
            }
        }
    }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto == qApp && evento->type() == QEvent::ApplicationPaletteChange) {
            for (QLineEdit* campo : std::as_const(campi_)) {
                if (campo != nullptr) {
                    ApplicaTavolozza(campo);
                }
            }
        } else if (evento->type() == QEvent::StyleChange) {
            if (auto* campo = qobject_cast<QLineEdit*>(oggetto)) {
                ApplicaTavolozza(campo);
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }

  private:
    static inline SeguiTavolozza* osservatore_ = nullptr;
    explicit SeguiTavolozza(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    QList<QPointer<QLineEdit>> campi_;
};

void SoloDalProgramma(QLineEdit* campo) {
    campo->setReadOnly(true);
}

} // namespace

double Contrasto(const QColor& primo, const QColor& secondo) {
    const double a = Luminanza(primo);
    const double b = Luminanza(secondo);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void ImpostaContrastoAltoSolaLettura(bool alto) {
    if (alto == contrastoAlto) {
        return;
    }
    contrastoAlto = alto;
    SeguiTavolozza::Riapplica();
}

void ImpostaRisultato(QLineEdit* campo) {
    SoloDalProgramma(campo);
}

void ImpostaCampoSolaLettura(QLineEdit* campo) {
    campo->setEnabled(true);
    SoloDalProgramma(campo);
    campo->setFocusPolicy(Qt::NoFocus);
    ApplicaTavolozza(campo);
    SeguiTavolozza::Segui(campo);
}
