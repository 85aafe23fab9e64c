// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;
class QString;

// The controls are drawn in Tahoma 8.25 pt. Debian's fonts-wine ships a free
// Tahoma that fontconfig does not list: it is loaded from its files when no
// Tahoma is installed, and the closest sans-serif stands in when neither is.
// With cacheUtente, a folder of links to its files in the user's cache is
// handed to fontconfig, which from the second start on reads it from its
// own cache there; without, as for a portable program that writes nothing
// outside its folder, the files are read and registered at every start.
// Called before anything reads Qt's list of fonts.
void CaricaTahoma(bool cacheUtente = false);

/// Makes Tahoma 8.25 pt, grown as the desktop asks now, the application's
/// font: every control is in it unless it says otherwise. Set before the main
/// window is made, the window and its controls are made in it; set any
/// later, the window would be made in the toolkit's default font and hand it
/// down to every control, each laid out in it and then once more in Tahoma
/// when the change arrives.
void ImpostaCarattereProgramma();

/// Tahoma (or its stand-in) at the given size in points.
QFont Tahoma(double punti, bool grassetto = false, bool sottolineato = false);

/// The font, or else the first stand-in at its size, whose line holds every
/// letter of the text: each glyph present and drawn within the font's ascent
/// and descent. The free Tahoma draws a line of 11 pixels at 8.25 pt, lower
/// than its accented capitals: the accent of a "È" on a line was drawn into
/// the line above, or cut off by a box that hugs its first line.
QFont CarattereCheContiene(const QFont& carattere, const QString& testo);
