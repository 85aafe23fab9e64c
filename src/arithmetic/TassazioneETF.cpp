// SPDX-License-Identifier: GPL-3.0-or-later
#include "TassazioneETF.h"

#include "Numeri.h"

TassazioneETF CalcolaTassazioneETF(double QuantitaAcquisto, double QuantitaVendita,
                                   double NAVAcquisto, double NAVVendita,
                                   double ControvaloreAcquisto, double ControvaloreVendita,
                                   const TariffaEAliquota& impostazioni) {
    const double guadagnoNAV = (QuantitaVendita * NAVVendita) - (QuantitaAcquisto * NAVAcquisto);
    // A NAV loss does not lower the capital part below 0: it stays in the other part.
    const double redditiCapitali = guadagnoNAV > 0 ? guadagnoNAV : 0;
    const double aliquota = impostazioni.Aliquota / 100;
    TassazioneETF tassazione;
    tassazione.RedditiCapitali = Arrotonda(redditiCapitali * aliquota, 3);
    tassazione.RedditiDiversi =
        Arrotonda(((ControvaloreVendita - ControvaloreAcquisto) - redditiCapitali) * aliquota, 3);
    return tassazione;
}
