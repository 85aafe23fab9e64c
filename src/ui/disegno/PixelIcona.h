// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iterator>

// The window's icon at the sizes the window system is offered, painted by
// DisegnaIcona when the program is built (quotalix_pixel_icona).
namespace PixelIcona {

/// 128 and 256 would take more room than all the others together; any size
/// not here is painted when asked for.
inline constexpr int Lati[] = {16, 24, 32, 48, 64};

struct Immagine {
    int Lato;
    const unsigned int* Pixel; // Lato × Lato, premultiplied ARGB32, row by row
};

extern const Immagine Immagini[std::size(Lati)];

} // namespace PixelIcona
