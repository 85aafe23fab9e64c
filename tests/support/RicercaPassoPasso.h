// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two searches stepped one candidate at a time, exactly as written, with
// nothing skipped: the oracle the real searches are compared with. They stop
// after a given number of candidates and then report that they did not finish.

#include "Commissioni.h"
#include "GrigliaPrezzi.h"
#include "Numeri.h"
#include "PrezzoObiettivo.h"

#include <cmath>
#include <cstdint>
#include <optional>

struct RisultatoPassoPasso {
    bool Finito = false;         // an answer was reached within the limit
    double Prezzo = 0;           // the answer, when finished
    std::uint64_t Candidati = 0; // candidates examined, the answer included
};

inline RisultatoPassoPasso ValoreParitaPassoPasso(double Controvalore, double Quantita,
                                                  double PrezzoAcquisto,
                                                  const TariffaEAliquota& impostazioni,
                                                  std::uint64_t limite) {
    double prezzo = PrezzoAcquisto;
    const double tolleranza = 0.001;
    double passo = 0.001;
    RisultatoPassoPasso risultato;
    while (risultato.Candidati < limite) {
        ++risultato.Candidati;
        double v = Quantita * prezzo;
        v = v - CalcolaCommissioni(v, impostazioni);
        const double d = v - Controvalore;
        const double c = d - (d * impostazioni.Aliquota) / 100;
        if (std::fabs(c) < tolleranza) {
            risultato.Finito = true;
            risultato.Prezzo = prezzo;
            return risultato;
        }
        if (c > 0) {
            prezzo = prezzo - passo;
            passo = passo / 100;
        }
        prezzo = prezzo + passo;
    }
    return risultato;
}

inline RisultatoPassoPasso PrezzoObiettivoPassoPasso(double Quantita, double PrezzoAcquisto,
                                                     double ImportoObiettivo, bool Lordo,
                                                     const TariffaEAliquota& impostazioni,
                                                     std::uint64_t limite) {
    const double passo = PassoPrezzo(PrezzoAcquisto);
    double prezzo = PrezzoAcquisto;
    double risultatoCorrente = 0;
    RisultatoPassoPasso risultato;
    while (!(risultatoCorrente >= ImportoObiettivo)) {
        if (risultato.Candidati == limite) {
            return risultato;
        }
        ++risultato.Candidati;
        prezzo = prezzo + passo;
        risultatoCorrente =
            Lordo ? CalcolaRisultatoLordo(Quantita, PrezzoAcquisto, prezzo, impostazioni)
                  : CalcolaRisultatoNetto(Quantita, PrezzoAcquisto, prezzo, impostazioni);
    }
    risultato.Finito = true;
    risultato.Prezzo = Arrotonda(prezzo, 4);
    return risultato;
}
