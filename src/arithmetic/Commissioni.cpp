// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commissioni.h"

#include "Numeri.h"

Commissione CalcolaCommissione(double Controvalore, const TariffaEAliquota& impostazioni) {
    // The comparisons and the fee charged are formed in two different orders;
    // both orders are kept, since they can differ in the last bit.
    const double percentualeConfronto = Controvalore * (impostazioni.Percentuale / 100);
    Commissione commissione;
    if (percentualeConfronto < impostazioni.Minimo) {
        commissione = {Commissione::Fascia::Minimo, impostazioni.Minimo};
    } else if (percentualeConfronto > impostazioni.Massimo) {
        commissione = {Commissione::Fascia::Massimo, impostazioni.Massimo};
    } else {
        commissione = {Commissione::Fascia::Percentuale,
                       (Controvalore * impostazioni.Percentuale) / 100};
    }
    commissione.Importo = Arrotonda(commissione.Importo, 2);
    return commissione;
}

double CalcolaCommissioni(double Controvalore, const TariffaEAliquota& impostazioni) {
    return CalcolaCommissione(Controvalore, impostazioni).Importo;
}

namespace {

// Proceeds of the sale less the cost of the purchase, before tax.
double differenzaVenditaAcquisto(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
                                 const TariffaEAliquota& impostazioni) {
    const double acquisto = PrezzoAcquisto * Quantita;
    const double costo = acquisto + CalcolaCommissioni(acquisto, impostazioni);
    const double vendita = PrezzoVendita * Quantita;
    const double ricavo = vendita - CalcolaCommissioni(vendita, impostazioni);
    return ricavo - costo;
}

} // namespace

double CalcolaRisultatoLordo(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
                             const TariffaEAliquota& impostazioni) {
    return differenzaVenditaAcquisto(Quantita, PrezzoAcquisto, PrezzoVendita, impostazioni);
}

double CalcolaRisultatoNetto(double Quantita, double PrezzoAcquisto, double PrezzoVendita,
                             const TariffaEAliquota& impostazioni) {
    return differenzaVenditaAcquisto(Quantita, PrezzoAcquisto, PrezzoVendita, impostazioni) *
           (1 - impostazioni.Aliquota / 100);
}
