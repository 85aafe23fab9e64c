// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Frase.h"

#include <string>
#include <string_view>

// Text encodings of the files the user edits: UTF-8 with or without a
// byte-order mark, UTF-16 with one, or Windows-1252.

/// A file's bytes as text: UTF-8 without a byte-order mark, or why the bytes
/// are no text.
struct TestoFile {
    std::string Testo;
    Frase Problema; // empty when Testo holds the text
};

/// UTF-16 with its byte-order mark (little or big endian) becomes UTF-8, a
/// UTF-8 byte-order mark is dropped; other bytes are UTF-8 when they are
/// valid as such, Windows-1252 otherwise. Bytes that hold a NUL, which no
/// editor writes in a text file, are refused: Problema says whether they look
/// like UTF-16 saved without its mark.
TestoFile TestoDelFile(std::string_view byte);

/// The text without the byte-order mark that some editors write at the start
/// of a UTF-8 file; unchanged when it has none.
std::string_view SenzaBom(std::string_view testo);

/// True when the two texts are the same but for the case of the letters A to
/// Z: names and keys that the user may write in either case.
bool UgualiSenzaMaiuscole(std::string_view primo, std::string_view secondo);

/// True when the bytes are well-formed UTF-8: no overlong forms, no
/// surrogates, nothing beyond U+10FFFF. The empty text is valid.
bool Utf8Valido(std::string_view testo);

/// The UTF-8 text of bytes in Windows-1252. The five bytes that code page
/// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD, so that no
/// invisible control character reaches the screen.
std::string Windows1252InUtf8(std::string_view testo);

/// A text fit to be shown in a message whatever bytes it holds. Valid UTF-8
/// passes unchanged, except: C0 controls and DEL become "\x01"; C1 controls,
/// the direction and line-separator marks and the BOM become "\u202E"; a
/// byte that is not valid UTF-8 becomes "\xFF"; a backslash becomes "\\".
std::string TestoLeggibile(std::string_view testo);
