// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QLineEdit;
class QWidget;

/// The fields of one window that the program writes and the user only
/// reads. Each keeps the greyed look of a disabled field and stays out of the
/// tab order, but it is read-only instead of disabled: assistive technology
/// then reads its name and its value instead of announcing it unavailable,
/// and its text can be darker than a disabled text. The text colour is the
/// palette's disabled text brought towards its normal text just enough for a
/// contrast of 4.5:1 against the greyed background (WCAG AA), or 7:1 (WCAG
/// AAA) with the window's high-contrast choice, so a dark palette is served
/// as well as a light one; it follows the palette when that changes.
class TavolozzaSolaLettura : public QObject {
    Q_OBJECT
  public:
    /// @param finestra the top-level window whose fields these are
    explicit TavolozzaSolaLettura(QWidget* finestra);

    /// Makes the field one of them from now on.
    void Servi(QLineEdit* campo);
    /// The window's high-contrast choice, for every field it serves.
    void ImpostaContrastoAlto(bool alto);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void Applica(QLineEdit* campo);
    QColor TestoLeggibile(const QColor& grigio, const QColor& normale, const QColor& sfondo);

    struct Risposta {
        QColor Grigio, Normale, Sfondo;
        double Minimo = 0;
        QColor Colore;
    };
    std::optional<Risposta> ultima_;
    bool contrastoAlto_ = false;
    QList<QPointer<QLineEdit>> campi_;
};

/// A result: read-only like the fields above, yet in its own colours and
/// taking the focus in its place in the tab order, so that a keyboard and a
/// screen reader reach it.
void ImpostaRisultato(QLineEdit* campo);

/// The contrast ratio of two colours as WCAG 2 defines it, 1 to 21.
double Contrasto(const QColor& primo, const QColor& secondo);
