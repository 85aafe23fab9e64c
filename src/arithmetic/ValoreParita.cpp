// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValoreParita.h"

#include "Commissioni.h"
#include "Limiti.h"
#include "RicercaSoglia.h"

#include <cmath>
#include <cstdint>

namespace {

// Inside a tratto (one fee) the difference d before tax is monotone in the
// candidate, and the after-tax difference c = d − (d × Aliquota) ÷ 100 is
// d × f, f = 1 − Aliquota ÷ 100, within binary64 rounding of at most
// κ × |d|, κ = (f + 2 × |Aliquota| ÷ 100) × 2⁻⁵³ × 1.01. So a c at or below
// the tolerance's negative by the relative margin (f + κ) ÷ (f − κ) proves
// every candidate of the tratto with a smaller d short too; the soglia keeps
// twice that margin. Without a positive f there is no such proof.
std::optional<double> SogliaEsclusione(double tolleranza, double aliquota, double fattore) {
    const double kappa = (std::fabs(fattore) + 2 * std::fabs(aliquota) / 100) * 0x1p-53 * 1.01;
    if (!(fattore > 0) || 4 * kappa >= fattore) {
        return std::nullopt;
    }
    return -tolleranza * (1 + 8 * kappa / fattore);
}

} // namespace

EsitoParita CalcolaValoreParita(double Controvalore, double Quantita, double PrezzoAcquisto,
                                const TariffaEAliquota& impostazioni,
                                const std::function<bool()>& cedi) {
    if (!std::isfinite(Controvalore) || !std::isfinite(Quantita) ||
        !std::isfinite(PrezzoAcquisto) || !ricerca::ImpostazioniFinite(impostazioni)) {
        return {}; // stepping would never settle on a candidate
    }
    const double tolleranza = 0.001;
    const double aliquota = impostazioni.Aliquota;

    // The after-tax difference at a candidate rises with it when the quantity
    // is positive and the tax takes less than the whole.
    const double fattore = 1 - aliquota / 100;
    ricerca::Andamento andamento = ricerca::Andamento::Ignoto;
    if (Quantita == 0) {
        andamento = ricerca::Andamento::Costante;
    } else if (ricerca::TariffaMonotona(impostazioni) && fattore != 0) {
        andamento = (Quantita > 0) == (fattore > 0) ? ricerca::Andamento::Crescente
                                                    : ricerca::Andamento::Decrescente;
    }
    // With the tax above 99 % the after-tax difference hardly moves, and the
    // candidates that no tratto rules out near the goal have no bound.
    std::uint64_t valutazioni = ricerca::LimiteValutazioni;
    if (andamento == ricerca::Andamento::Costante ||
        (andamento != ricerca::Andamento::Ignoto && ricerca::TariffaRegolare(impostazioni) &&
         aliquota >= 0 && aliquota <= 99)) {
        valutazioni = ricerca::SenzaLimite;
    }
    const double rumore = 1 + std::fabs(aliquota) / 100 + std::fabs(fattore);
    const std::optional<double> soglia = SogliaEsclusione(tolleranza, aliquota, fattore);

    auto valuta = [&](double prezzo) {
        const double vendita = Quantita * prezzo;
        const Commissione commissione = CalcolaCommissione(vendita, impostazioni);
        const double ricavo = vendita - commissione.Importo;
        const double differenza = ricavo - Controvalore;
        const double netta = differenza - (differenza * aliquota) / 100;
        ricerca::Giudizio giudizio;
        giudizio.Accettato = std::fabs(netta) < tolleranza || netta > 0;
        // The amounts the differences here and at earlier candidates are made
        // of; not the maximum, which is no part of them unless charged.
        const double grandezza = std::fabs(vendita) + std::fabs(commissione.Importo) +
                                 std::fabs(impostazioni.Minimo) + std::fabs(Controvalore) +
                                 std::fabs(differenza);
        giudizio.Lontano = netta + ricerca::Tolleranza(grandezza, fattore, rumore) < -tolleranza;
        // Rising with the candidate, a result that overflowed stays overflowed.
        giudizio.Impossibile = andamento == ricerca::Andamento::Crescente && std::isnan(netta);
        giudizio.Tratto = commissione;
        giudizio.Misura = differenza;
        giudizio.Escluso = soglia && netta <= *soglia;
        return std::pair{giudizio, netta};
    };
    bool interrotta = false;
    auto lasciaCorrere = [&] {
        if (cedi && !cedi()) {
            interrotta = true;
        }
        return !interrotta;
    };

    double prezzo = PrezzoAcquisto;
    double passo = 0.001;
    for (;;) {
        const auto trovato = ricerca::CercaPrimo<double>(Successione(prezzo, passo), andamento,
                                                         valutazioni, valuta, lasciaCorrere);
        if (trovato.Come == ricerca::Fine::Interrotta) {
            return {std::nullopt, true};
        }
        if (trovato.Come == ricerca::Fine::SenzaRisposta) {
            return {};
        }
        if (std::fabs(trovato.Valore) < tolleranza) {
            return {trovato.Candidato, false};
        }
        // Overshot: step back with the old step, refine it by a hundredfold
        // and climb again from there.
        if (!lasciaCorrere()) {
            return {std::nullopt, true};
        }
        if (passo == 0) {
            return {}; // the step has vanished: the same candidate for ever
        }
        prezzo = trovato.Candidato - passo;
        passo = passo / 100;
        prezzo = prezzo + passo;
    }
}
