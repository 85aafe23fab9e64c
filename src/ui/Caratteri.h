#pragma once

class QFont;

// The controls are drawn in Tahoma 8.25 pt. Debian's fonts-wine ships a free
// Tahoma that fontconfig does not list: it is loaded from its files when no
// Tahoma is installed, and the closest sans-serif stands in when neither is.
void CaricaTahoma();

/// Makes Tahoma 8.25 pt, grown as the desktop asks now, the application's
/// font: every control is in it unless it says otherwise. Set before the main
/// window is made, the window and its controls are made in it; set any
/// later, the window would be made in the toolkit's default font and hand it
/// down to every control, each laid out in it and then once more in Tahoma
/// when the change arrives.
void ImpostaCarattereProgramma();

/// Tahoma (or its stand-in) at the given size in points.
QFont Tahoma(double punti, bool grassetto = false, bool sottolineato = false);
