// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

// A straight horizontal line between two parts of a window. Assistive
// technology reads it as a separator, by the name the form gives it, not as
// an unnamed frame.
class Separatore : public QFrame {
    Q_OBJECT
  public:
    explicit Separatore(QWidget* parent = nullptr);
};
