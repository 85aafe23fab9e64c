// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shorter forms of a figure too wide for its field, for every face that
// shows one (the desktop's fields, the browser's page): the face measures,
// this says what may be shown. Once the smallest readable size is reached, a
// figure keeps its integer part whole and lets only the decimals that do not
// fit give way to "…" (13611116,7…); failing that, it takes an exponent in
// the user's format (1,36E+7). It never reads as a smaller number.

#include <string>
#include <string_view>
#include <vector>

struct FormeCifra {
    /// The text is a figure as the program writes it: sign and digits, one
    /// decimal separator and decimals, an exponent, a "%" after it.
    bool Figura = false;
    /// The decimals cut one by one, each with "…": the longest first.
    std::vector<std::string> Troncate;
    /// The value with an exponent, 14 decimals down to none, trailing zeros
    /// dropped; empty when the figure is no finite number.
    std::vector<std::string> Esponenziali;
};

/// @param separatore the user's decimal separator, for a figure written
///        without one
FormeCifra FormeRidotte(std::string_view testo, std::string_view separatore);
