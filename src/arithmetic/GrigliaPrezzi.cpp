// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrigliaPrezzi.h"

#include <cmath>
#include <iterator>

namespace griglia {

namespace {

// The step from a grid tick to the next one up is that of the band just
// above it (the bands are closed at the top); down, that of its own band.
Tacca PassoSu(Tacca tacca) {
    return BandaDi((static_cast<double>(tacca) + 0.5) / TaccheUnita).Passo;
}
Tacca PassoGiu(Tacca tacca) {
    return BandaDi((static_cast<double>(tacca) - 0.5) / TaccheUnita).Passo;
}

} // namespace

const Banda& BandaDi(double prezzo) {
    // The bounds compared as binary64 prices, as the table reads: 0.25 is
    // in the first band, 0.2501 in the second.
    for (auto banda = std::begin(Bande); banda + 1 != std::end(Bande); ++banda) {
        if (prezzo <= Prezzo(banda->Fino)) {
            return *banda;
        }
    }
    return *(std::end(Bande) - 1);
}

bool SullaGriglia(Tacca tacca) {
    return tacca % BandaDi(Prezzo(tacca)).Passo == 0;
}

Tacca TaccaSopra(double prezzo) {
    auto tacca = static_cast<Tacca>(std::floor(prezzo * TaccheUnita)) - 1;
    while (!(Prezzo(tacca) > prezzo && SullaGriglia(tacca))) {
        ++tacca;
    }
    return tacca;
}

Tacca TaccaSotto(double prezzo) {
    auto tacca = static_cast<Tacca>(std::ceil(prezzo * TaccheUnita)) + 1;
    while (!(Prezzo(tacca) < prezzo && SullaGriglia(tacca))) {
        --tacca;
    }
    return tacca;
}

Tacca TaccaVicina(double prezzo) {
    const Tacca sotto = TaccaSotto(prezzo);
    const Tacca sopra = TaccaSopra(prezzo);
    const Tacca mezzo = Sposta(sotto, 1);
    if (mezzo != sopra && Prezzo(mezzo) == prezzo) {
        return mezzo; // the price is on the grid
    }
    return prezzo - Prezzo(sotto) <= Prezzo(sopra) - prezzo ? sotto : sopra;
}

Tacca Sposta(Tacca tacca, int passi) {
    for (; passi > 0; --passi) {
        tacca += PassoSu(tacca);
    }
    for (; passi < 0; ++passi) {
        tacca -= PassoGiu(tacca);
    }
    return tacca;
}

// The steps as prices are the decimal constants of the table, to the bit.
static_assert(Prezzo(1) == 0.0001 && Prezzo(5) == 0.0005 && Prezzo(10) == 0.001 &&
              Prezzo(25) == 0.0025 && Prezzo(50) == 0.005 && Prezzo(100) == 0.01);
static_assert(Prezzo(2500) == 0.25 && Prezzo(10000) == 1 && Prezzo(100000) == 10);

} // namespace griglia

double PassoPrezzo(double prezzo) {
    return griglia::Prezzo(griglia::BandaDi(prezzo).Passo);
}
