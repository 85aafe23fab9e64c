// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// The decimal key of the number fields: a typed "." or "," becomes the
// user's decimal separator before it enters the field, whichever of the two
// keys was pressed. Only typed characters are replaced; pasted text enters as
// it is.
class TastoDecimale : public QObject {
    Q_OBJECT
  public:
    /// The separator is the user's, one character (a "." when empty).
    explicit TastoDecimale(QString separatore, QObject* parent = nullptr);

    /// Serves the field from now on.
    void Servi(QLineEdit* campo);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    QString separatore_;
};
