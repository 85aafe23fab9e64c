// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The settings file "Quotalix.ini" beside the program, read-only.
//
// The format, as the platform's profile reader reads it:
//  - A line ends at CR LF, at LF or at a CR alone. A UTF-8 BOM at the start
//    of the file is dropped. (The file itself is first made UTF-8 by
//    TestoDelFile, which also refuses bytes that are no text.)
//  - "[name]" opens a section; whatever follows the "]" is ignored. A line
//    that starts with "[" but has no "]" opens nothing and is ignored.
//  - "key=value" below a section gives that key's value. The key is the text
//    before the first "=", the value everything after it.
//  - Blanks (spaces and tabs) before and after section names, key names and
//    values are not part of them. Names are compared without regard to ASCII
//    letter case.
//  - Blank lines, lines whose first non-blank character is ";", lines without
//    "=", key lines before the first section and lines with an empty key name
//    are ignored.
//  - A value is cut at LunghezzaMassimaValore bytes.
//  - A section may occur more than once: its keys are looked up in every copy,
//    in file order. A key that occurs more than once reads as its first
//    occurrence, as the platform does; ValoriIniDaTesto gives all of them.
//  - Here a NUL byte is an ordinary byte: it ends neither a line nor the
//    file. A name holding one matches no name asked for; a value holding one
//    is read with it, and is then no number. A file holding one never gets
//    here: TestoDelFile refuses it.

namespace FileINI {

inline constexpr std::string_view NomeFile = "Quotalix.ini";

/// The platform's reader fills a 255-byte area, NUL included.
inline constexpr std::size_t LunghezzaMassimaValore = 254;

/// The folder, "/", "Quotalix.ini".
std::string PercorsoImpostazioni(const std::string& cartella);

/// The value of a key of a section of the settings file; "" for a missing
/// file (or one that cannot be read), section or key, and for a key with
/// nothing after its "=".
std::string LeggiIni(const std::string& cartella, std::string_view sezione,
                     std::string_view chiave);

/// LeggiIni over the bytes of a settings file.
std::string LeggiIniDaTesto(std::string_view contenuto, std::string_view sezione,
                            std::string_view chiave);

/// Every value of the key in the section, in file order, each cut at
/// lunghezzaMassima bytes; empty when the key occurs nowhere. With the
/// platform's cut, its first element is what LeggiIniDaTesto returns; with
/// std::string_view::npos the values come whole, so that a caller can tell
/// one that the platform would cut.
std::vector<std::string> ValoriIniDaTesto(std::string_view contenuto, std::string_view sezione,
                                          std::string_view chiave,
                                          std::size_t lunghezzaMassima = LunghezzaMassimaValore);

/// A key of a section.
struct ChiaveIni {
    std::string_view Sezione;
    std::string_view Chiave;
};

/// ValoriIniDaTesto for several keys in one walk of the bytes: element i
/// holds the values of chiavi[i].
std::vector<std::vector<std::string>>
ValoriIniDaTesto(std::string_view contenuto, std::span<const ChiaveIni> chiavi,
                 std::size_t lunghezzaMassima = LunghezzaMassimaValore);

/// The text of a settings file with the key of the section set to valore:
/// every line of that key in every copy of the section takes it, the rest
/// of each line (the key as written, blanks, comments, line ends) and every
/// other line stay as they are. A key the file lacks is added after the
/// last line of the section's first copy, a section it lacks at the end.
/// A UTF-8 byte-order mark at the start is kept.
std::string ConValore(std::string_view contenuto, std::string_view sezione, std::string_view chiave,
                      std::string_view valore);

/// True when the bytes hold a header of that section.
bool SezioneIniPresente(std::string_view contenuto, std::string_view sezione);

} // namespace FileINI
