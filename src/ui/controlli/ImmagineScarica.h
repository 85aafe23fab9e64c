// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

// The clickable download picture beside the security selector: a 23 × 21
// pixel arrow of our own drawing inside a sunken border. It is a button
// without a caption: a click of the mouse, Space, Return or Enter click it,
// and assistive technology sees a button that it can press with Space.
class ImmagineScarica : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ImmagineScarica(QWidget* parent = nullptr);

    static constexpr int Larghezza = 23;
    static constexpr int Altezza = 21;
    /// The picture alone, as drawn inside the border: 23 × 21 pixels of the
    /// layout, drawn afresh for a screen of the given device pixel ratio
    /// (46 × 42 device pixels at a ratio of 2), never a small one enlarged.
    static QPixmap Immagine(qreal rapporto = 1);

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
};
