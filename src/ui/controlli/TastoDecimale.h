// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Numeri.h"

#include <QObject>
#include <QString>

class QLineEdit;

// The decimal key of the number fields: a typed "." or "," becomes the
// user's decimal separator before it enters the field, whichever of the two
// keys was pressed. A text pasted or dropped into the field follows the same
// rule where it is plain: with a lone "." or "," (and no other) that mark is
// the decimal separator, so "1.5" pasted with the decimal comma is 1,5, not
// 15. Any other text enters as it is, unless the field would then show a
// number that reads otherwise than it is computed: grouping marks out of
// their places ("1.2.3" read as 123 where "." groups). Such a text is not
// entered, and rifiutato() says what it would have read as.
class TastoDecimale : public QObject {
    Q_OBJECT
  public:
    /// The user's number format; its separator one character (a "." when
    /// empty).
    explicit TastoDecimale(FormatoNumeri formato, QObject* parent = nullptr);

    /// Serves the field from now on.
    void Servi(QLineEdit* campo);

    /// Puts the text into the field where the field's own paste would, by
    /// the rule above; false when it refused it.
    bool Incolla(QLineEdit* campo, const QString& testo);

  signals:
    /// A text pasted or dropped was not entered: in the field it would have
    /// read as the number given, in the user's format.
    void rifiutato(QLineEdit* campo, const QString& testo, const QString& letto);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    bool Inserisci(QLineEdit* campo, const QString& testo, int inizio, int fine);
    void MenuContestuale(QLineEdit* campo, const QPoint& dove);

    FormatoNumeri formato_;
    QString separatore_;
};
