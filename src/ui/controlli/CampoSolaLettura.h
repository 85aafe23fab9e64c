// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QColor;
class QLineEdit;

/// A field that the program writes and the user only reads. It keeps the
/// greyed look of a disabled field and stays out of the tab order, but it is
/// read-only instead of disabled: assistive technology then reads its name
/// and its value instead of announcing it unavailable, and its text can be
/// darker than a disabled text. The text colour is the palette's disabled
/// text brought towards its normal text just enough for a contrast of
/// 4.5:1 against the greyed background (WCAG AA), so a dark palette is
/// served as well as a light one; it follows the palette when that changes.
void ImpostaCampoSolaLettura(QLineEdit* campo);

/// A result: read-only like the fields above, yet in its own colours and
/// taking the focus in its place in the tab order, so that a keyboard and a
/// screen reader reach it.
void ImpostaRisultato(QLineEdit* campo);

/// The high-contrast choice for every such field: the greyed text is then
/// brought to 7:1 against its background (WCAG AAA) instead of 4.5:1.
void ImpostaContrastoAltoSolaLettura(bool alto);

/// The contrast ratio of two colours as WCAG 2 defines it, 1 to 21.
double Contrasto(const QColor& primo, const QColor& secondo);
