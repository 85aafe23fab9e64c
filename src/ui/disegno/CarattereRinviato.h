// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;
class QLineEdit;

/// Gives the field the font now, as its font() tells from here on, and lays
/// its text out in it from its first text or its first focus. Each font of
/// another size or weight costs a font engine of its own, fontconfig's
/// matching of the whole font list included; the results are empty until a
/// trade is typed, and an empty field shows no letter of its font: until
/// then it is drawn as a field of its parent's font, pixel for pixel the
/// same, and the engine is made when a figure first comes.
void CarattereRinviato(QLineEdit* campo, const QFont& carattere);
