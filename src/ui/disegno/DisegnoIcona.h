// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's icon as data: the window's icon is painted from it, and the
// build writes the desktop's icons (SVG and PNG) from it, so that the menu,
// the task bar and the title bar show one drawing.
//
// The drawing is designed on a square of 32 units. At 16 pixels a unit is
// half a pixel: the shapes are few and bold, with no detail thinner than a
// pixel at that size.

namespace DisegnoIcona {

inline constexpr double Lato = 32;

struct Rgb {
    int Rosso, Verde, Blu;
};

struct Punto {
    double X, Y;
};

// The tile: a rounded square, one unit in from each side.
struct Piastrella {
    double X, Y, Lato, Raggio;
    Rgb Colore;
};
inline constexpr Piastrella Fondo{1, 1, 30, 6, {20, 70, 150}};

// The axis under the price line, a bar as wide as a pixel at 16 pixels.
struct Barra {
    double X, Y, Larghezza, Altezza;
    Rgb Colore;
};
inline constexpr Barra Asse{5, 24, 22, 2, {200, 215, 240}};

// The rising price line, drawn with round ends and joins.
inline constexpr Punto Linea[] = {{6, 20}, {12, 14}, {17, 17}, {23, 10}};
inline constexpr double SpessoreLinea = 4;
inline constexpr Rgb ColoreLinea{110, 235, 110};

// The arrow head at the end of the line, pointing up and to the right.
inline constexpr Punto Punta[] = {{27, 5}, {27, 14}, {18, 5}};

} // namespace DisegnoIcona
