// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineaIncisa.h"

#include <QPainter>

LineaIncisa::LineaIncisa(QWidget* parent) : QWidget(parent) {}

void LineaIncisa::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.fillRect(QRect(1, 0, width() - 1, 2), Qt::white);
    pittore.fillRect(QRect(0, 0, width(), 1), QColor(128, 128, 128));
}
