// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TariffaEAliquota.h"

// The fee schedule most figures are worked out on.
inline TariffaEAliquota TariffaTipica(double aliquota = 12.5) {
    return TariffaEAliquota{0.19, 2.95, 19, aliquota};
}

inline TariffaEAliquota Tariffa(double percentuale, double minimo, double massimo,
                                double aliquota) {
    return TariffaEAliquota{percentuale, minimo, massimo, aliquota};
}

inline TariffaEAliquota SenzaCommissioni(double aliquota) {
    return TariffaEAliquota{0, 0, 0, aliquota};
}
