#pragma once

// The common engine of the two step-by-step searches: find the first candidate
// of a Successione that a test accepts, as plain stepping would, without
// examining every candidate.
//
// The results the searches test are almost monotone in the candidate: cents
// rounding of the fee can make a later candidate's result fall below an
// earlier one's, but never by more than a known slack. So a candidate whose
// result is short of the goal by more than that slack ("lontano") proves that
// no earlier candidate reaches it either, and everything up to it can be
// skipped. The search gallops over such candidates, bisects back to the last
// one, and then steps one by one as the plain search would.

#include "Successione.h"

#include <cstdint>
#include <optional>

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
};

struct Limiti {
    std::uint64_t Candidati = 0;   // the furthest candidate index worth reaching
    std::uint64_t Valutazioni = 0; // results still allowed to be computed
};

template <class Esito> struct Trovato {
    std::uint64_t Indice = 0; // counted from the Successione's first candidate
    double Candidato = 0;
    Esito Valore{};
};

/// @param valuta  double -> std::pair<Giudizio, Esito>
/// @param cedi    called after every examined candidate that is not accepted
template <class Esito, class Valuta, class Cedi>
std::optional<Trovato<Esito>> CercaPrimo(Successione corrente, Andamento andamento, Limiti& limiti,
                                         Valuta&& valuta, Cedi&& cedi) {
    constexpr int passiPerGiro = 256;
    const std::uint64_t inizio = corrente.Indice();
    auto oltre = [&](const Successione& s) { return s.Indice() - inizio > limiti.Candidati; };
    auto esamina = [&](double candidato) {
        --limiti.Valutazioni;
        return valuta(candidato);
    };

    bool primo = true;
    for (;;) {
        bool ultimoLontano = false;
        for (int i = 0; i < passiPerGiro; ++i) {
            if (oltre(corrente) || limiti.Valutazioni == 0) {
                return std::nullopt;
            }
            const auto [giudizio, valore] = esamina(corrente.Valore());
            if (giudizio.Accettato) {
                return Trovato<Esito>{corrente.Indice() - inizio, corrente.Valore(), valore};
            }
            cedi();
            if (giudizio.Impossibile || corrente.Ferma()) {
                return std::nullopt;
            }
            if (primo && (andamento == Andamento::Costante ||
                          (andamento == Andamento::Decrescente && giudizio.Lontano))) {
                return std::nullopt;
            }
            primo = false;
            ultimoLontano = giudizio.Lontano;
            corrente.Avanza(1);
        }
        if (andamento != Andamento::Crescente || !ultimoLontano) {
            continue;
        }

        // Gallop over far candidates: everything up to a far one is skipped.
        Successione lontana = corrente;
        std::optional<Successione> vicina;
        for (std::uint64_t salto = 1; !vicina; salto *= 2) {
            Successione sonda = lontana;
            sonda.Avanza(salto);
            if (oltre(sonda) || limiti.Valutazioni == 0) {
                return std::nullopt;
            }
            const auto giudizio = esamina(sonda.Valore()).first;
            cedi();
            if (giudizio.Impossibile) {
                return std::nullopt;
            }
            if (giudizio.Lontano) {
                if (sonda.Ferma()) {
                    return std::nullopt;
                }
                lontana = sonda;
            } else {
                vicina = sonda;
            }
        }
        // Bisect back to the last far candidate before the near one.
        while (vicina->Indice() - lontana.Indice() > 1) {
            Successione meta = lontana;
            meta.Avanza((vicina->Indice() - lontana.Indice()) / 2);
            if (limiti.Valutazioni == 0) {
                return std::nullopt;
            }
            const auto giudizio = esamina(meta.Valore()).first;
            cedi();
            if (giudizio.Lontano) {
                lontana = meta;
            } else {
                vicina = meta;
            }
        }
        if (lontana.Indice() > corrente.Indice()) {
            corrente = lontana;
            corrente.Avanza(1);
        }
    }
}

} // namespace ricerca
