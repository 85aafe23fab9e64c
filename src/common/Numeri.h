// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Number texts in the user's number format, and the one rounding.
//
// The user's format is a decimal separator and a digit-grouping mark, one
// character each (UTF-8). The program takes it from the system locale at
// start-up and hands it to all that reads or writes a figure; nothing here
// keeps a format of its own, so tests choose theirs and never depend on the
// machine's.

#include <optional>
#include <string>
#include <string_view>

struct FormatoNumeri {
    std::string Decimale = ".";
    std::string Migliaia = ",";
};

/// The format of these two marks: no decimal separator reads as ".", and a
/// grouping mark equal to the decimal separator, which could never be told
/// apart from it, groups nothing.
FormatoNumeri FormatoDaSegni(std::string decimale, std::string migliaia);

/// The binary64 value of a text written in the user's format.
/// Grammar, after dropping blanks, tabs and line breaks around the text:
///   [+|-] digits-and-grouping-marks [decimal-separator digits] [(e|E) [+|-] digits]
/// The grouping mark is skipped anywhere in the integer part ("12.34" reads
/// 1234 where "." groups); at least one digit must be present. A value beyond
/// the binary64 range fails; one too small to represent reads as 0.
std::optional<double> TestoInNumero(std::string_view testo, const FormatoNumeri& formato);

/// True exactly when TestoInNumero would succeed.
bool TestoNumerico(std::string_view testo, const FormatoNumeri& formato);

/// The text of a value in the user's format: at most 15 significant digits,
/// the last rounded; no grouping; no trailing zeros; no separator for a whole
/// number. Magnitudes from 1e-5 up to (not including) 1e15 are written in
/// full; others take the exponent form "1,5E+20", "1E-06".
/// A value that is not finite gives the empty text: no field ever shows
/// "nan" or "inf".
std::string NumeroInTesto(double x, const FormatoNumeri& formato);

/// x rounded to n decimals: x times 10^n in binary64, rounded to the nearest
/// whole number with an exact half going to the even one, divided by 10^n.
/// Arrotonda(2.125, 2) is 2.12 and Arrotonda(0.015, 2) is 0.02.
/// A value too large to scale is returned as it is: it has no fraction.
double Arrotonda(double x, int decimali);
