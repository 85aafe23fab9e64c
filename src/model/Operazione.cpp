// SPDX-License-Identifier: GPL-3.0-or-later
#include "Operazione.h"

#include "Commissioni.h"
#include "PrezzoObiettivo.h"
#include "TassazioneETF.h"
#include "ValoreParita.h"

#include <utility>

namespace {

// A result as a percentage of the purchase counter-value, two decimals.
std::optional<double> Percentuale(std::optional<double> risultato,
                                  std::optional<double> controvalore) {
    if (!risultato || !controvalore) {
        return std::nullopt;
    }
    return Arrotonda(*risultato / *controvalore * 100, 2);
}

std::optional<double> Arrotondato(std::optional<double> valore, int decimali) {
    if (!valore) {
        return std::nullopt;
    }
    return Arrotonda(*valore, decimali);
}

} // namespace

Operazione::Operazione(TariffaEAliquota impostazioni, FormatoNumeri formato)
    : impostazioni_(impostazioni), formato_(std::move(formato)) {}

std::optional<double> Operazione::Leggi(const std::string& testo) const {
    return TestoInNumero(testo, formato_);
}

std::string Operazione::Testo(std::optional<double> valore, const char* unita) const {
    std::string testo = valore ? NumeroInTesto(*valore, formato_) : std::string();
    if (!testo.empty()) {
        testo += unita;
    }
    return testo;
}

std::optional<ColoreRisultato> Operazione::Colore(const std::string& testo) const {
    const auto valore = Leggi(testo);
    if (!valore) {
        return std::nullopt;
    }
    return *valore < 0 ? ColoreRisultato::Perdita : ColoreRisultato::Guadagno;
}

// The fee first, then the counter-value from the fee as it is shown; the
// break-even search from the counter-value as it is shown.
const Operazione::LatoAcquisto& Operazione::Acquisto(double quantita, double prezzo,
                                                     const Cedi& cedi) {
    if (acquisto_ && acquisto_->Quantita == Bit(quantita) && acquisto_->Prezzo == Bit(prezzo) &&
        acquisto_->Parita) {
        return *acquisto_;
    }
    LatoAcquisto lato;
    lato.Quantita = Bit(quantita);
    lato.Prezzo = Bit(prezzo);
    lato.Commissioni = Testo(Arrotonda(CalcolaCommissioni(quantita * prezzo, impostazioni_), 2));
    const auto commissioni = Leggi(lato.Commissioni);
    lato.Controvalore = Testo(
        commissioni ? std::optional(Arrotonda(quantita * prezzo + *commissioni, 2)) : std::nullopt);
    lato.ControvaloreMostrato = Leggi(lato.Controvalore);
    std::optional<double> parita;
    bool interrotta = false;
    if (lato.ControvaloreMostrato) {
        const EsitoParita esito =
            CalcolaValoreParita(*lato.ControvaloreMostrato, quantita, prezzo, impostazioni_, cedi);
        interrotta = esito.Interrotta;
        parita = esito.Prezzo;
    }
    if (!interrotta) {
        lato.Parita = Testo(Arrotondato(parita, 5));
    }
    acquisto_ = std::move(lato);
    return *acquisto_;
}

const Operazione::LatoVendita& Operazione::Vendita(double quantita, double prezzo) {
    if (vendita_ && vendita_->Quantita == Bit(quantita) && vendita_->Prezzo == Bit(prezzo)) {
        return *vendita_;
    }
    LatoVendita lato;
    lato.Quantita = Bit(quantita);
    lato.Prezzo = Bit(prezzo);
    lato.Commissioni = Testo(Arrotonda(CalcolaCommissioni(quantita * prezzo, impostazioni_), 2));
    const auto commissioni = Leggi(lato.Commissioni);
    lato.Controvalore = Testo(
        commissioni ? std::optional(Arrotonda(quantita * prezzo - *commissioni, 2)) : std::nullopt);
    vendita_ = std::move(lato);
    return *vendita_;
}

const std::string& Operazione::TestoObiettivo(double quantita, double prezzo, double importo,
                                              bool lordo) {
    if (!obiettivo_ || obiettivo_->Quantita != Bit(quantita) || obiettivo_->Prezzo != Bit(prezzo) ||
        obiettivo_->Importo != Bit(importo) || obiettivo_->Lordo != lordo) {
        obiettivo_ = Obiettivo{
            Bit(quantita), Bit(prezzo), Bit(importo), lordo,
            Testo(CalcolaPrezzoObiettivo(quantita, prezzo, importo, lordo, impostazioni_))};
    }
    return obiettivo_->Testo;
}

// The sale side alone: its fee and its counter-value, when the sale quantity
// and price are numbers.
void Operazione::ScriviVendita(const IngressiOperazione& ingressi, EsitoCalcolo& esito) {
    const auto quantita = Leggi(ingressi.QuantitaVendita);
    const auto prezzo = Leggi(ingressi.PrezzoVendita);
    if (!quantita || !prezzo) {
        return;
    }
    const LatoVendita& lato = Vendita(*quantita, *prezzo);
    esito[CampoCalcolato::CommissioniVendita] = lato.Commissioni;
    esito[CampoCalcolato::ControvaloreVendita] = lato.Controvalore;
}

EsitoCalcolo Operazione::Calcola(const IngressiOperazione& ingressi, const Cedi& cedi) {
    EsitoCalcolo esito;
    const auto quantitaLetta = Leggi(ingressi.QuantitaAcquisto);
    const auto prezzoLetto = Leggi(ingressi.PrezzoAcquisto);
    if (!quantitaLetta || !prezzoLetto) {
        ScriviVendita(ingressi, esito);
        return esito;
    }
    const double quantita = *quantitaLetta;
    const double prezzo = *prezzoLetto;

    const LatoAcquisto& acquisto = Acquisto(quantita, prezzo, cedi);
    esito[CampoCalcolato::CommissioniAcquisto] = acquisto.Commissioni;
    esito[CampoCalcolato::ControvaloreAcquisto] = acquisto.Controvalore;
    if (!acquisto.Parita) {
        esito.Interrotto = true;
        return esito;
    }
    esito[CampoCalcolato::ValoreParita] = *acquisto.Parita;
    const auto controvaloreAcquisto = acquisto.ControvaloreMostrato;

    if (const auto importo = Leggi(ingressi.ImportoObiettivo)) {
        esito[CampoCalcolato::PrezzoObiettivo] =
            TestoObiettivo(quantita, prezzo, *importo, ingressi.Lordo);
    }

    const auto prezzoVenditaLetto = Leggi(ingressi.PrezzoVendita);
    if (!Leggi(ingressi.QuantitaVendita) || !prezzoVenditaLetto) {
        return esito;
    }
    ScriviVendita(ingressi, esito);
    const double prezzoVendita = *prezzoVenditaLetto;

    const std::string lordo =
        Testo(Arrotonda(CalcolaRisultatoLordo(quantita, prezzo, prezzoVendita, impostazioni_), 2));
    const auto lordoMostrato = Leggi(lordo);
    esito.ColoreLordo = Colore(lordo);
    esito[CampoCalcolato::RisultatoLordo] = lordo;
    esito[CampoCalcolato::RisultatoLordoPerc] =
        Testo(Percentuale(lordoMostrato, controvaloreAcquisto), "%");

    const std::string netto =
        Testo(Arrotonda(CalcolaRisultatoNetto(quantita, prezzo, prezzoVendita, impostazioni_), 2));
    esito.ColoreNetto = Colore(netto);
    esito[CampoCalcolato::RisultatoNetto] = netto;
    esito[CampoCalcolato::RisultatoNettoPerc] =
        Testo(Percentuale(Leggi(netto), controvaloreAcquisto), "%");

    // The tax is shown as computed, not rounded.
    esito[CampoCalcolato::Tassazione] =
        Testo(lordoMostrato ? std::optional(*lordoMostrato * (impostazioni_.Aliquota / 100))
                            : std::nullopt);

    esito[CampoCalcolato::RisultatoAssolutoPerc] =
        Testo(Arrotonda((prezzoVendita / prezzo - 1) * 100, 2), "%");
    return esito;
}

std::optional<std::string> Operazione::PrezzoObiettivo(const IngressiOperazione& ingressi) {
    const auto importo = Leggi(ingressi.ImportoObiettivo);
    const auto quantita = Leggi(ingressi.QuantitaAcquisto);
    const auto prezzo = Leggi(ingressi.PrezzoAcquisto);
    if (!importo || !quantita || !prezzo) {
        return std::nullopt;
    }
    return TestoObiettivo(*quantita, *prezzo, *importo, ingressi.Lordo);
}

std::optional<std::string> Operazione::PrezzoAlPasso(const std::string& testo, int verso) const {
    const auto prezzo = Leggi(testo);
    if (!prezzo) {
        return std::nullopt;
    }
    return Testo(*prezzo + verso * PassoPrezzo(*prezzo));
}

std::optional<TestiTassazioneETF>
Operazione::TassazioneETF(const std::string& quantitaAcquisto, const std::string& quantitaVendita,
                          const std::string& navAcquisto, const std::string& navVendita,
                          const std::string& controvaloreAcquisto,
                          const std::string& controvaloreVendita) const {
    const auto navA = Leggi(navAcquisto);
    const auto navV = Leggi(navVendita);
    const auto qA = Leggi(quantitaAcquisto);
    const auto qV = Leggi(quantitaVendita);
    const auto cA = Leggi(controvaloreAcquisto);
    const auto cV = Leggi(controvaloreVendita);
    if (!navA || !navV || !qA || !qV || !cA || !cV) {
        return std::nullopt;
    }
    const ::TassazioneETF tassazione =
        CalcolaTassazioneETF(*qA, *qV, *navA, *navV, *cA, *cV, impostazioni_);
    return TestiTassazioneETF{Testo(tassazione.RedditiCapitali), Testo(tassazione.RedditiDiversi)};
}

std::optional<std::vector<RisultatiAlPrezzo>>
Operazione::RisultatiAiPrezzi(const IngressiOperazione& ingressi,
                              const std::vector<double>& prezzi) const {
    const auto quantita = Leggi(ingressi.QuantitaAcquisto);
    const auto prezzo = Leggi(ingressi.PrezzoAcquisto);
    if (!quantita || !prezzo) {
        return std::nullopt;
    }
    std::vector<RisultatiAlPrezzo> risultati;
    risultati.reserve(prezzi.size());
    for (const double vendita : prezzi) {
        risultati.push_back(
            {Arrotonda(CalcolaRisultatoLordo(*quantita, *prezzo, vendita, impostazioni_), 2),
             Arrotonda(CalcolaRisultatoNetto(*quantita, *prezzo, vendita, impostazioni_), 2)});
    }
    return risultati;
}
