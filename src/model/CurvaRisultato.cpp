// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurvaRisultato.h"

#include "Commissioni.h"
#include "Portabile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace curva {

using griglia::Prezzo;
using griglia::Tacca;

namespace {

// Far enough for any price on an exchange, near enough that a tick count
// stays exact in both int64 and binary64.
constexpr double PrezzoLimite = 1e10;

// What a field shows of a number and reads back: the figures the main
// window passes on from one step to the next.
double ComeMostrato(double x, const FormatoNumeri& formato) {
    return TestoInNumero(NumeroInTesto(x, formato), formato).value_or(x);
}

bool Utilizzabile(double prezzo) {
    return std::isfinite(prezzo) && std::fabs(prezzo) <= PrezzoLimite;
}

Tacca DivisioneInBasso(Tacca a, Tacca b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The bands of the grid's one table, each with its exclusive lower bound.
struct Fascia {
    Tacca Sopra; // exclusive
    Tacca Fino;  // inclusive
    Tacca Passo;
};
std::vector<Fascia> Fasce() {
    std::vector<Fascia> fasce;
    Tacca sopra = std::numeric_limits<Tacca>::min();
    for (const griglia::Banda& banda : griglia::Bande) {
        fasce.push_back({sopra, banda.Fino, banda.Passo});
        sopra = banda.Fino;
    }
    return fasce;
}

// The bits of a figure: -0 and 0 are worked out apart, as they may differ.
bool Stessi(double a, double b) {
    return portabile::bit_cast<std::uint64_t>(a) == portabile::bit_cast<std::uint64_t>(b);
}

// Grid prices from Da to A, every n-th of them so that the points stay
// within the bound, the last always included.
std::vector<Punto> PuntiDellaGriglia(Tacca daTacca, Tacca aTacca, double q, double pa,
                                     const TariffaEAliquota& impostazioni,
                                     const FormatoNumeri& formato, std::size_t puntiMassimi) {
    const std::vector<Fascia> fasce = Fasce();
    // How many grid ticks the range holds, band by band.
    std::uint64_t totale = 0;
    for (const Fascia& fascia : fasce) {
        const Tacca da = std::max(fascia.Sopra + 1, daTacca);
        const Tacca a = std::min(fascia.Fino, aTacca);
        if (da <= a) {
            totale += static_cast<std::uint64_t>(DivisioneInBasso(a, fascia.Passo) -
                                                 DivisioneInBasso(da - 1, fascia.Passo));
        }
    }
    const std::uint64_t ogni = std::max<std::uint64_t>(
        1, (totale + puntiMassimi - 2) / std::max<std::size_t>(1, puntiMassimi - 1));
    std::vector<Punto> punti;
    punti.reserve(static_cast<std::size_t>(totale / ogni + 2));
    std::uint64_t indice = 0;
    for (const Fascia& fascia : fasce) {
        const Tacca da = std::max(fascia.Sopra + 1, daTacca);
        const Tacca a = std::min(fascia.Fino, aTacca);
        if (da > a) {
            continue;
        }
        const Tacca primo = DivisioneInBasso(da - 1, fascia.Passo) + 1;
        const Tacca ultimo = DivisioneInBasso(a, fascia.Passo);
        const std::uint64_t salto = (ogni - indice % ogni) % ogni;
        for (Tacca multiplo = primo + static_cast<Tacca>(salto); multiplo <= ultimo;
             multiplo += static_cast<Tacca>(ogni)) {
            punti.push_back(Valuta(q, pa, Prezzo(multiplo * fascia.Passo), impostazioni, formato));
        }
        indice += static_cast<std::uint64_t>(ultimo - primo + 1);
    }
    if (punti.empty() || punti.back().Prezzo != Prezzo(aTacca)) {
        punti.push_back(Valuta(q, pa, Prezzo(aTacca), impostazioni, formato));
    }
    return punti;
}

} // namespace

Punto Valuta(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
             const TariffaEAliquota& impostazioni, const FormatoNumeri& formato) {
    return {
        PrezzoVendita,
        ComeMostrato(
            Arrotonda(CalcolaRisultatoLordo(Quantita, PrezzoAcquisto, PrezzoVendita, impostazioni),
                      2),
            formato),
        ComeMostrato(
            Arrotonda(CalcolaRisultatoNetto(Quantita, PrezzoAcquisto, PrezzoVendita, impostazioni),
                      2),
            formato),
    };
}

Curva Calcola(const Dati& dati, const TariffaEAliquota& impostazioni, const FormatoNumeri& formato,
              const Curva* precedente, std::size_t puntiMassimi) {
    Curva curva;
    const double q = dati.Quantita;
    const double pa = dati.PrezzoAcquisto;
    if (!std::isfinite(q) || !Utilizzabile(pa) ||
        (dati.PrezzoVendita && !Utilizzabile(*dati.PrezzoVendita))) {
        return curva;
    }

    std::vector<std::pair<Segno::Tipo, double>> segnati{{Segno::Tipo::Acquisto, pa}};
    if (dati.Parita && Utilizzabile(*dati.Parita)) {
        segnati.emplace_back(Segno::Tipo::Parita, *dati.Parita);
    }
    if (dati.Obiettivo && Utilizzabile(*dati.Obiettivo)) {
        segnati.emplace_back(Segno::Tipo::Obiettivo, *dati.Obiettivo);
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
    curva.Da = griglia::TaccaVicina(basso);
    curva.A = std::max(griglia::TaccaVicina(alto), griglia::Sposta(curva.Da, 1));

    // The grid's figures depend only on the trade and the range: a key that
    // moves neither finds them in the curve before.
    if (precedente != nullptr && precedente->Da == curva.Da && precedente->A == curva.A &&
        Stessi(precedente->GrigliaUsata.Quantita, q) &&
        Stessi(precedente->GrigliaUsata.PrezzoAcquisto, pa) &&
        precedente->GrigliaUsata.Massimi == puntiMassimi &&
        !precedente->GrigliaUsata.Punti.empty()) {
        curva.GrigliaUsata = precedente->GrigliaUsata;
    } else {
        curva.GrigliaUsata = {
            q, pa, puntiMassimi,
            PuntiDellaGriglia(curva.Da, curva.A, q, pa, impostazioni, formato, puntiMassimi)};
    }
    curva.Punti = curva.GrigliaUsata.Punti;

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
            const Tacca vicina = griglia::TaccaVicina(prezzo);
            const Tacca prima = griglia::Sposta(vicina, -1);
            const Tacca dopo = griglia::Sposta(vicina, 1);
            Tacca sotto = vicina;
            if (banda(prima) != banda(vicina)) {
                sotto = prima;
            } else if (banda(vicina) == banda(dopo)) {
                continue;
            }
            prezzo = std::clamp(prezzo, Prezzo(sotto), Prezzo(griglia::Sposta(sotto, 1)));
        }
        curva.Segni.push_back({tipo, Valuta(q, pa, prezzo, impostazioni, formato)});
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
