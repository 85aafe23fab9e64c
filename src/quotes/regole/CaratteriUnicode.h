// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The characters of a service's words as the quote rules look at them, from
// UTF-8 texts: which are controls, blanks, invisible formatting or
// punctuation, and each letter folded to one case. The tables are Unicode's
// as Qt 6.4 has them (tests/quotes compares every code point with QChar), so
// that the desktop and the page judge a text alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace quotazione {

/// The code points of a UTF-8 text; a byte that starts no valid sequence
/// reads as U+FFFD.
std::u32string Decodifica(std::string_view utf8);
std::string Codifica(std::u32string_view testo);

/// The text in UTF-16 code units, as Qt counts and indexes a QString.
std::u16string InUtf16(std::string_view utf8);
std::size_t LunghezzaUtf16(std::string_view utf8);

/// Unicode's Cf: bidirectional controls, zero-width characters, the BOM …
bool Formato(char32_t c);
/// Unicode's Cc: C0, DEL and C1.
bool Controllo(char32_t c);
/// A blank as QChar::isSpace has it: Zs, Zl, Zp and the white-space controls.
bool Spazio(char32_t c);
/// Unicode's P* categories, as QChar::isPunct has them in the BMP.
bool Punteggiatura(char32_t c);
/// The simple case folding of Unicode's CaseFolding.txt (statuses C and S).
char32_t Piegato(char32_t c);

/// Without the blanks (Spazio) at either end, as QString::trimmed.
std::string Ripulito(std::string_view testo);

/// Every byte percent-encoded but letters, digits and "-._~", with capital
/// hexadecimal digits, as QUrl::toPercentEncoding writes it.
std::string CodificaPercento(std::string_view testo);

/// Each "%" with two hexadecimal digits made its byte; any other "%" stays.
std::string DecodificaPercento(std::string_view testo);

/// A-Z made a-z; every other byte as it is.
std::string Minuscolo(std::string_view testo);

} // namespace quotazione
