// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Globale.h"

// The fee schedule most figures are worked out on.
inline TImpostazioni TariffaTipica(double aliquota = 12.5) {
    return TImpostazioni{0.19, 2.95, 19, aliquota};
}

inline TImpostazioni Tariffa(double percentuale, double minimo, double massimo, double aliquota) {
    return TImpostazioni{percentuale, minimo, massimo, aliquota};
}

inline TImpostazioni SenzaCommissioni(double aliquota) {
    return TImpostazioni{0, 0, 0, aliquota};
}
