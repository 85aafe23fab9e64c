// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// An etched separator: a grey line one pixel thick lying on a white line two
// pixels thick that starts one pixel further right, so the white shows only
// below the grey.
class LineaIncisa : public QWidget {
    Q_OBJECT
  public:
    explicit LineaIncisa(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* evento) override;
};
