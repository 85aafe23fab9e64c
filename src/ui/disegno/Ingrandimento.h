// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QScreen;
class QWidget;

/// How much larger than designed the desktop asks text to be, and so how
/// much larger the windows are drawn, geometry with the fonts.
///
/// Qt turns QT_SCALE_FACTOR, QT_FONT_DPI and Xft.dpi into a scale of the
/// whole window (a device pixel ratio) on its own, with the layout's pixels
/// unchanged: nothing is left to do then. Two requests reach only the text:
/// a logical density above 96 dpi, which Qt gives when its scaling is off or
/// rounds the ratio down, and a desktop font larger than an ordinary one.
/// For those the layout grows by the same factor as the text.
struct Ingrandimento {
    /// Scale of the point sizes: the desktop font against an ordinary one.
    double Caratteri = 1;
    /// Scale of positions and sizes: the fonts' scale times the logical
    /// density against 96 dpi.
    double Geometria = 1;

    /// Of the desktop now, on the given screen (the primary one when null).
    static Ingrandimento DelDesktop(const QScreen* schermo = nullptr);

    /// A position or size in pixels of the layout, on the grown window.
    int Pixel(double pixelProgetto) const;
};

/// Scales the positions and sizes of a form's controls: the window's
/// children and those of every frame, not the parts inside a control (the
/// control places those itself). Each edge is scaled and rounded, so that
/// controls that meet in the layout still meet.
void IngrandisciGeometria(QWidget* radice, const Ingrandimento& ingrandimento);
