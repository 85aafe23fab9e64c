// SPDX-License-Identifier: GPL-3.0-or-later
#include "Successione.h"

#include <cmath>

void Successione::Avanza(std::uint64_t passi) {
    while (passi > 0) {
        if (ferma_) {
            indice_ += passi;
            return;
        }
        double incremento = 0;
        // A single addition is cheaper made than planned.
        const std::uint64_t salto = passi > 1 ? saltoEsatto(passi, incremento) : 0;
        if (salto > 0) {
            // Exact: salto × incremento is a multiple of the binade's spacing
            // that keeps the sum inside the binade.
            valore_ += static_cast<double>(salto) * incremento;
            indice_ += salto;
            passi -= salto;
            continue;
        }
        const double successivo = valore_ + passo_;
        ferma_ = successivo == valore_ || std::isnan(successivo) || std::isinf(successivo);
        valore_ = successivo;
        ++indice_;
        --passi;
    }
}

std::uint64_t Successione::saltoEsatto(std::uint64_t massimo, double& incremento) const {
    if (!(passo_ > 0) || !std::isfinite(passo_) || !std::isfinite(valore_) ||
        std::fabs(valore_) < 0x1p-1000) {
        return 0;
    }
    const int esponente = std::ilogb(valore_); // 2^e <= |x| < 2^(e+1)
    const double spaziatura = std::ldexp(1.0, esponente - 52);
    const double rapporto = passo_ / spaziatura; // exact: a power-of-two scaling
    if (rapporto >= 0x1p52) {
        return 0;
    }
    double multipli = std::floor(rapporto);
    const double resto = rapporto - multipli;
    if (resto == 0.5) {
        return 0; // a tie: each sum rounds by the candidate's last bit
    }
    if (resto > 0.5) {
        multipli += 1;
    }
    if (multipli == 0) {
        return 0;
    }
    incremento = multipli * spaziatura;

    // The highest candidate that every jumped sum may reach while its exact
    // value still rounds on this binade's spacing.
    double margine = 0;
    if (valore_ > 0) {
        margine = (std::ldexp(1.0, esponente + 1) - spaziatura) - valore_;
    } else {
        margine = (-std::ldexp(1.0, esponente) - spaziatura) - valore_;
    }
    if (margine < incremento) {
        return 0;
    }
    double salto = std::floor(margine / incremento);
    if (salto * incremento > margine) {
        salto -= 1;
    }
    if (salto <= 0) {
        return 0;
    }
    const auto possibili = static_cast<std::uint64_t>(salto);
    return possibili < massimo ? possibili : massimo;
}
