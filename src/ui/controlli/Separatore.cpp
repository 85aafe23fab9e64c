// SPDX-License-Identifier: GPL-3.0-or-later
#include "Separatore.h"

#include "Accessibile.h"

#include <QAccessibleWidget>

namespace {

class SeparatoreAccessibile : public QAccessibleWidget {
  public:
    explicit SeparatoreAccessibile(Separatore* separatore)
        : QAccessibleWidget(separatore, QAccessible::Separator) {}
};

} // namespace

Separatore::Separatore(QWidget* parent) : QFrame(parent) {
    InstallaAccessibile<Separatore, SeparatoreAccessibile>();
    setFrameShape(QFrame::HLine);
}
