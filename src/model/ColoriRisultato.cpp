// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColoriRisultato.h"

ColoriCampo ColoriDelRisultato(ColoreRisultato colore, bool contrastoAlto) {
    if (colore == ColoreRisultato::Guadagno) {
        return {{0, 255, 0}, {0, 0, 0}};
    }
    return {contrastoAlto ? Rgb{204, 0, 0} : Rgb{255, 0, 0}, {255, 255, 255}};
}
