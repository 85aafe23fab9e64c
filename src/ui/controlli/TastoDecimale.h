// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLineEdit;

// The decimal key of the number fields: a typed "." or "," becomes the
// user's decimal separator before it enters the field, whichever of the two
// keys was pressed. Only typed characters are replaced; pasted text enters as
// it is. The separator is asked afresh at every such key press.
class TastoDecimale : public QObject {
    Q_OBJECT
  public:
    explicit TastoDecimale(QObject* parent = nullptr);

    /// Serves the field from now on.
    void Servi(QLineEdit* campo);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
