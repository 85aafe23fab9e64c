// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrezzoObiettivo.h"

#include "Commissioni.h"
#include "GrigliaPrezzi.h"
#include "Limiti.h"
#include "Numeri.h"
#include "RicercaSoglia.h"

#include <cmath>
#include <cstdint>

std::optional<double> CalcolaPrezzoObiettivo(double Quantita, double PrezzoAcquisto,
                                             double ImportoObiettivo, bool Lordo,
                                             const TariffaEAliquota& impostazioni) {
    return CalcolaPrezzoObiettivo(Quantita, PrezzoAcquisto, ImportoObiettivo, Lordo, impostazioni,
                                  {})
        .Prezzo;
}

EsitoObiettivo CalcolaPrezzoObiettivo(double Quantita, double PrezzoAcquisto,
                                      double ImportoObiettivo, bool Lordo,
                                      const TariffaEAliquota& impostazioni,
                                      const std::function<bool()>& cedi) {
    // The test comes before each step: a target already met by the running
    // result, which starts at 0, takes no step at all.
    if (0 >= ImportoObiettivo) {
        return {Arrotonda(PrezzoAcquisto, 4)};
    }
    if (!std::isfinite(Quantita) || !std::isfinite(PrezzoAcquisto) ||
        !std::isfinite(ImportoObiettivo) || !ricerca::ImpostazioniFinite(impostazioni)) {
        return {};
    }
    const double acquisto = PrezzoAcquisto * Quantita;
    const double costo = acquisto + CalcolaCommissioni(acquisto, impostazioni);
    if (!std::isfinite(costo)) {
        return {}; // no finite sale ever recovers an overflowed cost
    }

    const double fattore = Lordo ? 1 : 1 - impostazioni.Aliquota / 100;
    ricerca::Andamento andamento = ricerca::Andamento::Ignoto;
    if (Quantita == 0 || fattore == 0) {
        andamento = ricerca::Andamento::Costante;
    } else if (ricerca::TariffaMonotona(impostazioni)) {
        andamento = (Quantita > 0) == (fattore > 0) ? ricerca::Andamento::Crescente
                                                    : ricerca::Andamento::Decrescente;
    }
    std::uint64_t valutazioni = ricerca::LimiteValutazioni;
    if (andamento == ricerca::Andamento::Costante ||
        (andamento != ricerca::Andamento::Ignoto && ricerca::TariffaRegolare(impostazioni))) {
        valutazioni = ricerca::SenzaLimite;
    }

    auto valuta = [&](double prezzo) {
        const double risultato =
            Lordo ? CalcolaRisultatoLordo(Quantita, PrezzoAcquisto, prezzo, impostazioni)
                  : CalcolaRisultatoNetto(Quantita, PrezzoAcquisto, prezzo, impostazioni);
        // The sale fee is the only part of the result that is not monotone in
        // the sale price; with it fixed, so is the test.
        const Commissione commissione = CalcolaCommissione(prezzo * Quantita, impostazioni);
        ricerca::Giudizio giudizio;
        giudizio.Accettato = risultato >= ImportoObiettivo;
        // The amounts the results here and at earlier candidates are made of:
        // an earlier fee is at most the minimum or a share of this counter-value.
        // Not the maximum: one of 10^14, never charged, would widen the slack
        // to a hundred and the search would examine a million fees.
        const double grandezza = std::fabs(prezzo * Quantita) + std::fabs(commissione.Importo) +
                                 std::fabs(impostazioni.Minimo) + std::fabs(costo) +
                                 std::fabs(risultato) + std::fabs(ImportoObiettivo);
        giudizio.Lontano = risultato + ricerca::Tolleranza(grandezza, fattore, std::fabs(fattore)) <
                           ImportoObiettivo;
        giudizio.Impossibile = andamento == ricerca::Andamento::Crescente && std::isnan(risultato);
        giudizio.Tratto = commissione;
        giudizio.Misura = risultato;
        giudizio.Escluso = !giudizio.Accettato && !std::isnan(risultato);
        return std::pair{giudizio, risultato};
    };

    // The step is the purchase price's, and stays so when the candidates
    // climb into another band.
    Successione candidati(PrezzoAcquisto, PassoPrezzo(PrezzoAcquisto));
    candidati.Avanza(1);
    const auto trovato = ricerca::CercaPrimo<double>(candidati, andamento, valutazioni, valuta,
                                                     [&cedi] { return !cedi || cedi(); });
    if (trovato.Come == ricerca::Fine::Interrotta) {
        return {std::nullopt, true};
    }
    if (trovato.Come != ricerca::Fine::Trovato) {
        return {};
    }
    return {Arrotonda(trovato.Candidato, 4)};
}
