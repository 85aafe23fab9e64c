// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include <memory>

class QLineEdit;

// A figure is never shown cut without a sign, nor so that it reads as a
// smaller number. A text field keeps the end of a text wider than itself in
// view, so the leading digits of a long figure went out of sight. Here a
// field that is not being edited and whose text does not fit draws it, in
// this order of preference:
//  1. whole, in a smaller font, down to a floor that stays readable;
//  2. at the floor, with its integer part whole and only the decimals that
//     do not fit given way to an ellipsis ("13611116,7…"), the separator
//     with them when none is left ("33233…%");
//  3. at the floor, with an exponent in the user's format ("1,36E+7").
// Any unit after the figure ("%") stays. A text that is no figure is shown
// from its start with an ellipsis. The tooltip shows the whole text, and the
// accessible value is the whole text already. A field being edited (an
// input with the focus) edits as usual, scrolling with the cursor; a
// read-only field with the focus keeps the figure drawn as above.
class CifraIntera : public QObject {
    Q_OBJECT
  public:
    /// @param puntiMinimi the smallest size a figure is drawn in.
    /// @param separatore the user's decimal separator, for the exponent form
    /// of a figure written without one.
    explicit CifraIntera(QObject* parent = nullptr, double puntiMinimi = 6,
                         QString separatore = QStringLiteral("."));
    ~CifraIntera() override;

    /// Serves the field from now on.
    void Servi(QLineEdit* campo);

    /// True when the field's text is wider than the room the field shows it
    /// in, so that the field would scroll it.
    static bool Tagliata(const QLineEdit* campo);

    /// What the field shows when not edited, and in which font.
    struct Vista {
        QString Testo;
        QFont Carattere;
    };
    static Vista Mostrata(const QLineEdit* campo);
    /// The text of Mostrata.
    static QString Mostrato(const QLineEdit* campo) { return Mostrata(campo).Testo; }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void Disegna(QLineEdit* campo);
    double puntiMinimi_;
    QString separatore_;
    // The hidden field that draws a figure in place of the one served: each
    // window's own, made at its first cut figure, so that no window draws
    // through another's, and gone with it.
    std::unique_ptr<QLineEdit> sostituto_;
};
