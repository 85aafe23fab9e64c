// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exchange's grid found the slow way, as a person would: every
// ten-thousandth that is a multiple of its band's step. The oracle the
// grid's own arithmetic and the chart's curve are held to.

#include "GrigliaPrezzi.h"

#include <cmath>
#include <vector>

/// Every grid price from one price to the other, both included.
inline std::vector<double> GrigliaFra(double da, double a) {
    std::vector<double> prezzi;
    for (auto k = static_cast<long long>(std::ceil(da * 10000));
         static_cast<double>(k) / 10000 <= a; ++k) {
        const double prezzo = static_cast<double>(k) / 10000;
        if (prezzo < da) {
            continue;
        }
        if (k % std::llround(PassoPrezzo(prezzo) * 10000) == 0) {
            prezzi.push_back(prezzo);
        }
    }
    return prezzi;
}
