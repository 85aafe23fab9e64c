// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The common engine of the two step-by-step searches: find the first candidate
// of a Successione that a test accepts, exactly as plain stepping would,
// without examining every candidate.
//
// Two facts let it rule candidates out unseen:
//  - The result is almost monotone in the candidate: cents rounding of the fee
//    can make a later candidate's result fall below an earlier one's, but
//    never by more than a known slack. A candidate short of the goal by more
//    than that ("lontano") proves every earlier one short too.
//  - While the fee keeps its band and its amount (a "tratto"), the result is
//    exactly monotone, binary64 rounding included: the fee is a constant and
//    every other operation is monotone in the candidate. Inside a tratto, a
//    candidate that is not accepted proves the same of every earlier one.
// So from each examined candidate the search gallops over the candidates
// these facts rule out, bisects back to the first one they do not, and
// examines that one. Whatever the number of candidates, it examines a few for
// each value the fee takes near the goal.

#include "Commissioni.h"
#include "Successione.h"

#include <cstdint>
#include <tuple>
#include <utility>

namespace ricerca {

// How the result moves as the candidate climbs.
enum class Andamento {
    Crescente,   // almost non-decreasing: skipping is sound
    Decrescente, // almost non-increasing: once far short, it never comes back
    Costante,    // the same for every candidate
    Ignoto,      // no known shape: plain stepping only
};

struct Giudizio {
    bool Accettato = false;   // the search stops here
    bool Lontano = false;     // short of the goal by more than the slack
    bool Impossibile = false; // no later candidate can be accepted either
    // The fee the result was made with. Along the candidates it moves one way
    // only, so two candidates with the same fee have it for all between.
    Commissione Tratto;
    // Inside a tratto the test depends on Misura alone, and Misura is
    // monotone in the candidate: an equal Misura gives the same verdict.
    double Misura = 0;
    // Not accepted, and no candidate of the same tratto on the side the
    // result comes from (before it when rising, after it when falling) is
    // accepted either.
    bool Escluso = false;
};

enum class Fine { Trovato, SenzaRisposta, Interrotta };

template <class V> struct Esito {
    Fine Come = Fine::SenzaRisposta;
    std::uint64_t Indice = 0; // counted from the Successione's first candidate
    double Candidato = 0;
    V Valore{};
};

/// @param valutazioni results still allowed to be computed; spent as they are
/// @param valuta      double -> std::pair<Giudizio, V>
/// @param cedi        -> bool, called after every examined candidate that is
///                    not accepted; false stops the search (Fine::Interrotta)
template <class V, class Valuta, class Cedi>
Esito<V> CercaPrimo(Successione corrente, Andamento andamento, std::uint64_t& valutazioni,
                    Valuta&& valuta, Cedi&& cedi) {
    const std::uint64_t inizio = corrente.Indice();
    Esito<V> esito;
    Giudizio giudizio;
    V valore{};
    // One candidate weighed; false once the budget is spent.
    auto pesa = [&](const Successione& s, Giudizio& g, V& v) {
        if (valutazioni == 0) {
            return false;
        }
        --valutazioni;
        std::tie(g, v) = valuta(s.Valore());
        return true;
    };
    auto fine = [&](Fine come) {
        esito.Come = come;
        return esito;
    };

    if (!pesa(corrente, giudizio, valore)) {
        return fine(Fine::SenzaRisposta);
    }
    for (;;) {
        // `corrente` is examined, and no earlier candidate is accepted.
        if (giudizio.Accettato) {
            esito.Indice = corrente.Indice() - inizio;
            esito.Candidato = corrente.Valore();
            esito.Valore = valore;
            return fine(Fine::Trovato);
        }
        if (!cedi()) {
            return fine(Fine::Interrotta);
        }
        if (giudizio.Impossibile || corrente.Ferma()) {
            return fine(Fine::SenzaRisposta); // every later candidate is this one
        }
        if (andamento == Andamento::Costante ||
            (andamento == Andamento::Decrescente && giudizio.Lontano)) {
            return fine(Fine::SenzaRisposta);
        }
        if (andamento == Andamento::Ignoto) {
            corrente.Avanza(1);
            if (!pesa(corrente, giudizio, valore)) {
                return fine(Fine::SenzaRisposta);
            }
            continue;
        }

        // Candidates after `corrente` that are proven not accepted, along with
        // every candidate between it and them.
        const Giudizio base = giudizio;
        auto escluso = [&](const Giudizio& g) {
            if (g.Accettato || g.Impossibile) {
                return false;
            }
            const bool stessoTratto = g.Tratto == base.Tratto;
            const bool stessaMisura = stessoTratto && g.Misura == base.Misura;
            if (andamento == Andamento::Crescente) {
                return g.Lontano || stessaMisura || (stessoTratto && g.Escluso);
            }
            return stessaMisura || (stessoTratto && base.Escluso);
        };

        // Gallop away from `corrente` until a candidate that is not ruled out…
        Successione ultimoEscluso = corrente;
        Successione primoIncerto = corrente;
        for (std::uint64_t salto = 1;; salto *= 2) {
            Successione sonda = corrente;
            sonda.Avanza(salto);
            if (!pesa(sonda, giudizio, valore)) {
                return fine(Fine::SenzaRisposta);
            }
            if (!escluso(giudizio)) {
                primoIncerto = sonda;
                break;
            }
            if (!cedi()) {
                return fine(Fine::Interrotta);
            }
            if (sonda.Ferma() || salto > (std::uint64_t{1} << 62)) {
                return fine(Fine::SenzaRisposta); // the candidates stopped moving
            }
            ultimoEscluso = sonda;
        }
        // …and bisect back to the first one after the last ruled out.
        Giudizio giudizioIncerto = giudizio;
        V valoreIncerto = valore;
        while (primoIncerto.Indice() - ultimoEscluso.Indice() > 1) {
            Successione meta = ultimoEscluso;
            meta.Avanza((primoIncerto.Indice() - ultimoEscluso.Indice()) / 2);
            if (!pesa(meta, giudizio, valore)) {
                return fine(Fine::SenzaRisposta);
            }
            if (escluso(giudizio)) {
                if (!cedi()) {
                    return fine(Fine::Interrotta);
                }
                ultimoEscluso = meta;
            } else {
                primoIncerto = meta;
                giudizioIncerto = giudizio;
                valoreIncerto = valore;
            }
        }
        corrente = primoIncerto;
        giudizio = giudizioIncerto;
        valore = valoreIncerto;
    }
}

} // namespace ricerca
