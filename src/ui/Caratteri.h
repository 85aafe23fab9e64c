#pragma once

class QFont;

// The controls are drawn in Tahoma 8.25 pt. Debian's fonts-wine ships a free
// Tahoma that fontconfig does not list: it is loaded from its files when no
// Tahoma is installed, and the closest sans-serif stands in when neither is.
void CaricaTahoma();

/// Tahoma (or its stand-in) at the given size in points.
QFont Tahoma(double punti, bool grassetto = false, bool sottolineato = false);
