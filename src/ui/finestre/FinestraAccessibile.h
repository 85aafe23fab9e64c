// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Accessibile.h"

#include <QAccessibleWidget>

// A top-level window of a plain QWidget class: Qt would present it to
// assistive technology as a client area (a "filler" over AT-SPI), which a
// screen reader does not announce as a window. It is a frame, named by its
// caption:
//
//     InstallaAccessibile<frmMain, FinestraAccessibile>();
class FinestraAccessibile : public QAccessibleWidget {
  public:
    explicit FinestraAccessibile(QWidget* finestra)
        : QAccessibleWidget(finestra, QAccessible::Window) {}
};
