// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>

#include <QHash>
#include <QObject>
#include <QRect>

class QGroupBox;
class QWidget;

// The window's frames as the layout draws them: the top line runs through the
// middle of the caption, and the caption breaks it. Qt's group box puts its
// caption above the frame and starts the line a caption's height down, where
// the layout already has its first row of controls, so the line would pass
// behind them. Only the top of the frame moves; its look stays the style's.
class DisegnoRiquadri : public QObject {
    Q_OBJECT
  public:
    /// Draws every frame of the window this way from now on.
    explicit DisegnoRiquadri(QWidget* finestra);

    /// The caption's box inside the frame: in from the left edge, as tall as
    /// a line of the frame's font, and no wider than the room for it.
    static QRect Didascalia(const QGroupBox* riquadro);
    /// The width a caption may take without reaching the frame's right end.
    static int SpazioDidascalia(const QGroupBox* riquadro);
    /// The row of the top line: the middle of the caption's box.
    static int LineaSuperiore(const QGroupBox* riquadro);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    // What the style draws for a frame, measured on a drawing of it: it may
    // keep room above the line inside the frame's own drawing (Qt 6.4's
    // Fusion keeps a caption's height, later versions do not), and its top
    // edge may take several rows before the sides run straight.
    struct Misura {
        QRect Cornice;     // the rectangle the style draws the frame in
        int Linea = 0;     // the row of the top line it draws there
        int Spessore = 0;  // rows of that line before the frame's inside
        int Regolare = 0;  // from this row down, every row alike
        qreal Densita = 0; // device pixels a layout pixel, when measured
    };

    void Disegna(QGroupBox* riquadro, const QRegion& regione);
    Misura Misurata(QGroupBox* riquadro);

    // Measured once per frame, and again after a change of style, font, size
    // or screen density.
    QHash<const QGroupBox*, Misura> misure_;
};
