// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurvaRisultato.h"

#include "Commissioni.h"
#include "Numeri.h"
#include "PrezzoObiettivo.h"
#include "ValoreParita.h"

#include <algorithm>
#include <cmath>

namespace curva {

namespace {

constexpr double TaccheUnita = 10000;
// Far enough for any price on an exchange, near enough that a tick count
// stays exact in both int64 and binary64.
constexpr double PrezzoLimite = 1e10;

// The step of the band that holds the price, in ticks: 1, 5, 10, 25, 50, 100.
Tacca PassoInTacche(double prezzo) {
    return std::llround(PassoPrezzo(prezzo) * TaccheUnita);
}

// The step from a grid tick to the next one up is that of the band just
// above it (the bands are closed at the top); down, that of its own band.
Tacca PassoSu(Tacca tacca) {
    return PassoInTacche((static_cast<double>(tacca) + 0.5) / TaccheUnita);
}
Tacca PassoGiu(Tacca tacca) {
    return PassoInTacche((static_cast<double>(tacca) - 0.5) / TaccheUnita);
}

// What a field shows of a number and reads back: the figures the main
// window passes on from one step to the next.
double ComeMostrato(double x) {
    const FormatoNumeri punto;
    return TestoInNumero(NumeroInTesto(x, punto), punto).value_or(x);
}

bool Utilizzabile(double prezzo) {
    return std::isfinite(prezzo) && std::fabs(prezzo) <= PrezzoLimite;
}

// The bands of the grid, as (lower bound exclusive, upper bound inclusive]
// in ticks, with their steps.
struct Banda {
    Tacca Sopra; // exclusive
    Tacca Fino;  // inclusive
    Tacca Passo;
};
constexpr Tacca Infinito = static_cast<Tacca>(PrezzoLimite * TaccheUnita) * 2;
constexpr Banda Bande[] = {{-Infinito, 2500, 1}, {2500, 10000, 5},    {10000, 20000, 10},
                           {20000, 50000, 25},   {50000, 100000, 50}, {100000, Infinito, 100}};

Tacca DivisioneInBasso(Tacca a, Tacca b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

double Prezzo(Tacca tacca) {
    // One correctly rounded division: the same binary64 as the decimal text
    // typed into a field.
    return static_cast<double>(tacca) / TaccheUnita;
}

bool SullaGriglia(Tacca tacca) {
    return tacca % PassoInTacche(Prezzo(tacca)) == 0;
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

Punto Valuta(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
             const TariffaEAliquota& impostazioni) {
    return {
        PrezzoVendita,
        ComeMostrato(Arrotonda(
            CalcolaRisultatoLordo(Quantita, PrezzoAcquisto, PrezzoVendita, impostazioni), 2)),
        ComeMostrato(Arrotonda(
            CalcolaRisultatoNetto(Quantita, PrezzoAcquisto, PrezzoVendita, impostazioni), 2)),
    };
}

Curva Calcola(const Dati& dati, const TariffaEAliquota& impostazioni, std::size_t puntiMassimi) {
    Curva curva;
    const double q = dati.Quantita;
    const double pa = dati.PrezzoAcquisto;
    if (!std::isfinite(q) || !Utilizzabile(pa) ||
        (dati.PrezzoVendita && !Utilizzabile(*dati.PrezzoVendita))) {
        return curva;
    }

    // The break-even and the target as the main window finds them: from the
    // purchase counter-value as its field shows it.
    const double commissione = ComeMostrato(Arrotonda(CalcolaCommissioni(q * pa, impostazioni), 2));
    const double controvalore = ComeMostrato(Arrotonda(q * pa + commissione, 2));
    if (const auto parita = CalcolaValoreParita(controvalore, q, pa, impostazioni).Prezzo) {
        curva.Parita = ComeMostrato(Arrotonda(*parita, 5));
    }
    if (dati.ImportoObiettivo) {
        if (const auto obiettivo =
                CalcolaPrezzoObiettivo(q, pa, *dati.ImportoObiettivo, dati.Lordo, impostazioni)) {
            curva.Obiettivo = ComeMostrato(*obiettivo);
        }
    }

    std::vector<std::pair<Segno::Tipo, double>> segnati{{Segno::Tipo::Acquisto, pa}};
    if (curva.Parita && Utilizzabile(*curva.Parita)) {
        segnati.emplace_back(Segno::Tipo::Parita, *curva.Parita);
    }
    if (curva.Obiettivo && Utilizzabile(*curva.Obiettivo)) {
        segnati.emplace_back(Segno::Tipo::Obiettivo, *curva.Obiettivo);
    }
    if (dati.PrezzoVendita) {
        segnati.emplace_back(Segno::Tipo::Vendita, *dati.PrezzoVendita);
    }

    double basso = pa;
    double alto = pa;
    for (const auto& [tipo, prezzo] : segnati) {
        basso = std::min(basso, prezzo);
        alto = std::max(alto, prezzo);
    }
    // A range of at least 2 % of the purchase price and 20 of its steps, so
    // that prices close together still show the shape around them.
    const double ampiezzaMinima = std::max(std::fabs(pa) * 0.02, 20 * PassoPrezzo(pa));
    if (alto - basso < ampiezzaMinima) {
        const double mezzo = (alto + basso) / 2;
        basso = mezzo - ampiezzaMinima / 2;
        alto = mezzo + ampiezzaMinima / 2;
    }
    const double margine = (alto - basso) / 10;
    const bool tuttiPositivi = std::all_of(segnati.begin(), segnati.end(),
                                           [](const auto& segnato) { return segnato.second >= 0; });
    basso -= margine;
    alto += margine;
    if (tuttiPositivi) {
        basso = std::max(basso, 0.0);
    }
    curva.Da = TaccaVicina(basso);
    curva.A = std::max(TaccaVicina(alto), Sposta(curva.Da, 1));

    // How many grid ticks the range holds, band by band; every n-th of them
    // is drawn so that the points stay within the bound.
    std::uint64_t totale = 0;
    for (const Banda& banda : Bande) {
        const Tacca da = std::max(banda.Sopra + 1, curva.Da);
        const Tacca a = std::min(banda.Fino, curva.A);
        if (da <= a) {
            totale += static_cast<std::uint64_t>(DivisioneInBasso(a, banda.Passo) -
                                                 DivisioneInBasso(da - 1, banda.Passo));
        }
    }
    const std::uint64_t ogni = std::max<std::uint64_t>(
        1, (totale + puntiMassimi - 2) / std::max<std::size_t>(1, puntiMassimi - 1));
    curva.Punti.reserve(static_cast<std::size_t>(totale / ogni + 2));
    std::uint64_t indice = 0;
    for (const Banda& banda : Bande) {
        const Tacca da = std::max(banda.Sopra + 1, curva.Da);
        const Tacca a = std::min(banda.Fino, curva.A);
        if (da > a) {
            continue;
        }
        const Tacca primo = DivisioneInBasso(da - 1, banda.Passo) + 1;
        const Tacca ultimo = DivisioneInBasso(a, banda.Passo);
        const std::uint64_t salto = (ogni - indice % ogni) % ogni;
        for (Tacca multiplo = primo + static_cast<Tacca>(salto); multiplo <= ultimo;
             multiplo += static_cast<Tacca>(ogni)) {
            curva.Punti.push_back(Valuta(q, pa, Prezzo(multiplo * banda.Passo), impostazioni));
        }
        indice += static_cast<std::uint64_t>(ultimo - primo + 1);
    }
    if (curva.Punti.empty() || curva.Punti.back().Prezzo != Prezzo(curva.A)) {
        curva.Punti.push_back(Valuta(q, pa, Prezzo(curva.A), impostazioni));
    }

    // Where the sale fee's percentage meets the minimum and the maximum.
    const double quota = q * (impostazioni.Percentuale / 100);
    if (quota > 0) {
        if (impostazioni.Minimo > 0) {
            segnati.emplace_back(Segno::Tipo::CommissioneMinima, impostazioni.Minimo / quota);
        }
        if (impostazioni.Massimo > impostazioni.Minimo) {
            segnati.emplace_back(Segno::Tipo::CommissioneMassima, impostazioni.Massimo / quota);
        }
    }
    const double da = Prezzo(curva.Da);
    const double a = Prezzo(curva.A);
    const auto banda = [&](Tacca tacca) {
        return CalcolaCommissione(q * Prezzo(tacca), impostazioni).Banda;
    };
    for (auto [tipo, prezzo] : segnati) {
        const bool piega =
            tipo == Segno::Tipo::CommissioneMinima || tipo == Segno::Tipo::CommissioneMassima;
        if (piega) {
            if (!(prezzo >= da && prezzo <= a)) {
                continue;
            }
            // The quotient lies within a few bits of where the fee's band
            // changes: the mark goes between the two grid prices around the
            // change, where the curve bends.
            const Tacca vicina = TaccaVicina(prezzo);
            const Tacca prima = Sposta(vicina, -1);
            const Tacca dopo = Sposta(vicina, 1);
            Tacca sotto = vicina;
            if (banda(prima) != banda(vicina)) {
                sotto = prima;
            } else if (banda(vicina) == banda(dopo)) {
                continue;
            }
            prezzo = std::clamp(prezzo, Prezzo(sotto), Prezzo(Sposta(sotto, 1)));
        }
        curva.Segni.push_back({tipo, Valuta(q, pa, prezzo, impostazioni)});
    }
    // The curve passes through each marked price itself, off the grid or
    // not: there it shows what the main window shows for that price, and it
    // bends exactly where the fee does.
    for (const Segno& segno : curva.Segni) {
        const auto dopo = std::lower_bound(
            curva.Punti.begin(), curva.Punti.end(), segno.Dove.Prezzo,
            [](const Punto& punto, double prezzo) { return punto.Prezzo < prezzo; });
        const bool dentro = segno.Dove.Prezzo >= da && segno.Dove.Prezzo <= a;
        if (dentro && (dopo == curva.Punti.end() || dopo->Prezzo != segno.Dove.Prezzo)) {
            curva.Punti.insert(dopo, segno.Dove);
        }
    }
    return curva;
}

} // namespace curva
