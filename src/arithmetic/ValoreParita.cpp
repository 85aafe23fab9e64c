#include "ValoreParita.h"

#include "Commissioni.h"
#include "Limiti.h"
#include "RicercaSoglia.h"

#include <cmath>

std::optional<double> CalcolaValoreParita(double Controvalore, double Quantita,
                                          double PrezzoAcquisto, const TImpostazioni& impostazioni,
                                          const std::function<void()>& cedi) {
    if (!std::isfinite(Controvalore) || !std::isfinite(Quantita) ||
        !std::isfinite(PrezzoAcquisto) || !ricerca::ImpostazioniFinite(impostazioni)) {
        return std::nullopt; // stepping would never settle on a candidate
    }
    const double tolleranza = 0.001;
    const double aliquota = impostazioni.Aliquota;

    // The after-tax difference at a candidate rises with it when the quantity
    // is positive and the tax takes less than the whole.
    const double fattore = 1 - aliquota / 100;
    ricerca::Andamento andamento = ricerca::Andamento::Ignoto;
    if (Quantita == 0) {
        andamento = ricerca::Andamento::Costante;
    } else if (ricerca::TariffaRegolare(impostazioni) && fattore != 0) {
        andamento = (Quantita > 0) == (fattore > 0) ? ricerca::Andamento::Crescente
                                                    : ricerca::Andamento::Decrescente;
    }
    const double scala = 1 + std::fabs(aliquota) / 100 + std::fabs(fattore);

    auto valuta = [&](double prezzo) {
        double ricavo = Quantita * prezzo;
        ricavo = ricavo - CalcolaCommissioni(ricavo, impostazioni);
        const double differenza = ricavo - Controvalore;
        const double netta = differenza - (differenza * aliquota) / 100;
        ricerca::Giudizio giudizio;
        giudizio.Accettato = std::fabs(netta) < tolleranza || netta > 0;
        const double grandezza = std::fabs(ricavo) + std::fabs(Controvalore) +
                                 std::fabs(impostazioni.Minimo) + std::fabs(impostazioni.Massimo) +
                                 std::fabs(differenza);
        giudizio.Lontano = netta + ricerca::Tolleranza(grandezza, scala) < -tolleranza;
        // Rising with the candidate, a result that overflowed stays overflowed.
        giudizio.Impossibile = andamento == ricerca::Andamento::Crescente && std::isnan(netta);
        return std::pair{giudizio, netta};
    };
    auto lasciaCorrere = [&] {
        if (cedi) {
            cedi();
        }
    };

    ricerca::Limiti limiti{ricerca::LimiteCandidati, ricerca::LimiteValutazioni};
    double prezzo = PrezzoAcquisto;
    double passo = 0.001;
    for (;;) {
        const auto trovato = ricerca::CercaPrimo<double>(Successione(prezzo, passo), andamento,
                                                         limiti, valuta, lasciaCorrere);
        if (!trovato) {
            return std::nullopt;
        }
        if (std::fabs(trovato->Valore) < tolleranza) {
            return trovato->Candidato;
        }
        // Overshot: step back with the old step, refine it by a hundredfold
        // and climb again from there.
        lasciaCorrere();
        if (passo == 0) {
            return std::nullopt; // the step has vanished: the same candidate for ever
        }
        limiti.Candidati -= std::min(limiti.Candidati, trovato->Indice + 1);
        prezzo = trovato->Candidato - passo;
        passo = passo / 100;
        prezzo = prezzo + passo;
    }
}
