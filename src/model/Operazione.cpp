// SPDX-License-Identifier: GPL-3.0-or-later
#include "Operazione.h"

#include "Commissioni.h"
#include "GrigliaPrezzi.h"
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

std::string TestoNel(const FormatoNumeri& formato, std::optional<double> valore,
                     const char* unita = "") {
    std::string testo = valore ? NumeroInTesto(*valore, formato) : std::string();
    if (!testo.empty()) {
        testo += unita;
    }
    return testo;
}

} // namespace

Operazione::Operazione(TariffaEAliquota impostazioni, FormatoNumeri formato)
    : impostazioni_(impostazioni), formato_(std::move(formato)) {}

std::optional<double> Operazione::Leggi(const std::string& testo) const {
    return TestoInNumero(testo, formato_);
}

std::string Operazione::Testo(std::optional<double> valore, const char* unita) const {
    return TestoNel(formato_, valore, unita);
}

std::optional<ColoreRisultato> Operazione::Colore(const std::string& testo) const {
    const auto valore = Leggi(testo);
    if (!valore) {
        return std::nullopt;
    }
    return *valore < 0 ? ColoreRisultato::Perdita : ColoreRisultato::Guadagno;
}

// The break-even search from the purchase counter-value as it is shown, its
// price rounded to 5 decimals as its field shows it; the target price as the
// search rounds it. A stopped search leaves no answer.
void Operazione::Ricerca::Esegui(const Cedi& cedi) {
    if (tipo_ == Tipo::Parita) {
        std::optional<double> parita;
        if (acquisto_.ControvaloreMostrato) {
            const EsitoParita esito = CalcolaValoreParita(*acquisto_.ControvaloreMostrato,
                                                          quantita_, prezzo_, impostazioni_, cedi);
            if (esito.Interrotta) {
                return;
            }
            parita = esito.Prezzo;
        }
        acquisto_.Parita = TestoNel(formato_, Arrotondato(parita, 5));
    } else {
        const EsitoObiettivo esito = CalcolaPrezzoObiettivo(quantita_, prezzo_, importo_,
                                                            obiettivo_.Lordo, impostazioni_, cedi);
        if (esito.Interrotta) {
            return;
        }
        obiettivo_.Testo = TestoNel(formato_, esito.Prezzo);
    }
    conclusa_ = true;
}

// The fee first, then the counter-value from the fee as it is shown; the
// break-even search from the counter-value as it is shown. A search already
// handed out is not run again: its answer is awaited.
const Operazione::LatoAcquisto& Operazione::Acquisto(double quantita, double prezzo,
                                                     const Cedi& cedi) {
    const bool stesso =
        acquisto_ && acquisto_->Quantita == Bit(quantita) && acquisto_->Prezzo == Bit(prezzo);
    if (stesso && (acquisto_->Parita || acquisto_->Affidata)) {
        return *acquisto_;
    }
    if (!stesso) {
        LatoAcquisto lato;
        lato.Quantita = Bit(quantita);
        lato.Prezzo = Bit(prezzo);
        lato.Commissioni =
            Testo(Arrotonda(CalcolaCommissioni(quantita * prezzo, impostazioni_), 2));
        const auto commissioni = Leggi(lato.Commissioni);
        lato.Controvalore =
            Testo(commissioni ? std::optional(Arrotonda(quantita * prezzo + *commissioni, 2))
                              : std::nullopt);
        lato.ControvaloreMostrato = Leggi(lato.Controvalore);
        acquisto_ = std::move(lato);
    }
    Ricerca ricerca;
    ricerca.tipo_ = Ricerca::Tipo::Parita;
    ricerca.impostazioni_ = impostazioni_;
    ricerca.formato_ = formato_;
    ricerca.quantita_ = quantita;
    ricerca.prezzo_ = prezzo;
    ricerca.acquisto_ = *acquisto_;
    ++avviate_.Parita;
    ricerca.Esegui(cedi);
    if (ricerca.Conclusa()) {
        acquisto_->Parita = ricerca.acquisto_.Parita;
    }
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

const Operazione::Obiettivo& Operazione::TestoObiettivo(double quantita, double prezzo,
                                                        double importo, bool lordo,
                                                        const Cedi& cedi) {
    const bool stesso = obiettivo_ && obiettivo_->Quantita == Bit(quantita) &&
                        obiettivo_->Prezzo == Bit(prezzo) && obiettivo_->Importo == Bit(importo) &&
                        obiettivo_->Lordo == lordo;
    if (stesso && (obiettivo_->Testo || obiettivo_->Affidata)) {
        return *obiettivo_;
    }
    obiettivo_ = Obiettivo{Bit(quantita), Bit(prezzo), Bit(importo), lordo, std::nullopt, false};
    Ricerca ricerca;
    ricerca.tipo_ = Ricerca::Tipo::Obiettivo;
    ricerca.impostazioni_ = impostazioni_;
    ricerca.formato_ = formato_;
    ricerca.quantita_ = quantita;
    ricerca.prezzo_ = prezzo;
    ricerca.importo_ = importo;
    ricerca.obiettivo_ = *obiettivo_;
    ++avviate_.Obiettivo;
    ricerca.Esegui(cedi);
    if (ricerca.Conclusa()) {
        obiettivo_->Testo = ricerca.obiettivo_.Testo;
    }
    return *obiettivo_;
}

std::vector<Operazione::Ricerca> Operazione::AffidaRicerche() {
    std::vector<Ricerca> ricerche;
    // Only the searches the last runs stopped at: one left unanswered by an
    // earlier run belongs to inputs no longer shown.
    if (paritaSospesa_ && acquisto_ && !acquisto_->Parita && !acquisto_->Affidata) {
        Ricerca ricerca;
        ricerca.tipo_ = Ricerca::Tipo::Parita;
        ricerca.impostazioni_ = impostazioni_;
        ricerca.formato_ = formato_;
        ricerca.quantita_ = portabile::bit_cast<double>(acquisto_->Quantita);
        ricerca.prezzo_ = portabile::bit_cast<double>(acquisto_->Prezzo);
        ricerca.acquisto_ = *acquisto_;
        acquisto_->Affidata = true;
        ++avviate_.Parita;
        ricerche.push_back(std::move(ricerca));
    }
    paritaSospesa_ = false;
    if (obiettivoSospeso_ && obiettivo_ && !obiettivo_->Testo && !obiettivo_->Affidata) {
        Ricerca ricerca;
        ricerca.tipo_ = Ricerca::Tipo::Obiettivo;
        ricerca.impostazioni_ = impostazioni_;
        ricerca.formato_ = formato_;
        ricerca.quantita_ = portabile::bit_cast<double>(obiettivo_->Quantita);
        ricerca.prezzo_ = portabile::bit_cast<double>(obiettivo_->Prezzo);
        ricerca.importo_ = portabile::bit_cast<double>(obiettivo_->Importo);
        ricerca.obiettivo_ = *obiettivo_;
        obiettivo_->Affidata = true;
        ++avviate_.Obiettivo;
        ricerche.push_back(std::move(ricerca));
    }
    obiettivoSospeso_ = false;
    return ricerche;
}

bool Operazione::Attende(const Ricerca& ricerca) const {
    if (ricerca.tipo_ == Ricerca::Tipo::Parita) {
        return acquisto_ && acquisto_->Affidata && !acquisto_->Parita &&
               acquisto_->Quantita == ricerca.acquisto_.Quantita &&
               acquisto_->Prezzo == ricerca.acquisto_.Prezzo;
    }
    const Obiettivo& cercato = ricerca.obiettivo_;
    return obiettivo_ && obiettivo_->Affidata && !obiettivo_->Testo &&
           obiettivo_->Quantita == cercato.Quantita && obiettivo_->Prezzo == cercato.Prezzo &&
           obiettivo_->Importo == cercato.Importo && obiettivo_->Lordo == cercato.Lordo;
}

bool Operazione::Ricorda(const Ricerca& ricerca) {
    if (!ricerca.Conclusa() || !Attende(ricerca)) {
        return false;
    }
    if (ricerca.tipo_ == Ricerca::Tipo::Parita) {
        acquisto_->Parita = ricerca.acquisto_.Parita;
        acquisto_->Affidata = false;
    } else {
        obiettivo_->Testo = ricerca.obiettivo_.Testo;
        obiettivo_->Affidata = false;
    }
    return true;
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
    paritaSospesa_ = false;
    obiettivoSospeso_ = false;
    EsitoCalcolo esito = CalcolaIngressi(ingressi, cedi);
    ingressi_ = ingressi;
    esito_ = esito;
    Mostra(esito);
    return esito;
}

EsitoCalcolo Operazione::CalcolaIngressi(const IngressiOperazione& ingressi, const Cedi& cedi) {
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
    // A search with no answer yet holds back every step after it, as the
    // steps come in order.
    if (!acquisto.Parita) {
        paritaSospesa_ = !acquisto.Affidata;
        esito.Interrotto = true;
        return esito;
    }
    esito[CampoCalcolato::ValoreParita] = *acquisto.Parita;
    const auto controvaloreAcquisto = acquisto.ControvaloreMostrato;

    if (const auto importo = Leggi(ingressi.ImportoObiettivo)) {
        const Obiettivo& obiettivo =
            TestoObiettivo(quantita, prezzo, *importo, ingressi.Lordo, cedi);
        if (!obiettivo.Testo) {
            obiettivoSospeso_ = !obiettivo.Affidata;
            esito.Interrotto = true;
            return esito;
        }
        esito[CampoCalcolato::PrezzoObiettivo] = *obiettivo.Testo;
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

// What the window shows once it has written a run's texts.
void Operazione::Mostra(const EsitoCalcolo& esito) {
    for (std::size_t i = 0; i < NumeroCampiCalcolati; ++i) {
        if (esito.Testi[i]) {
            mostrati_[i] = esito.Testi[i];
        }
    }
}

std::optional<std::string> Operazione::PrezzoObiettivo(const IngressiOperazione& ingressi,
                                                       const Cedi& cedi) {
    obiettivoSospeso_ = false;
    ingressi_.Lordo = ingressi.Lordo;
    esito_[CampoCalcolato::PrezzoObiettivo].reset();
    const auto importo = Leggi(ingressi.ImportoObiettivo);
    const auto quantita = Leggi(ingressi.QuantitaAcquisto);
    const auto prezzo = Leggi(ingressi.PrezzoAcquisto);
    if (!importo || !quantita || !prezzo) {
        return std::nullopt;
    }
    const Obiettivo& obiettivo = TestoObiettivo(*quantita, *prezzo, *importo, ingressi.Lordo, cedi);
    if (!obiettivo.Testo) {
        obiettivoSospeso_ = !obiettivo.Affidata;
        return std::nullopt;
    }
    esito_[CampoCalcolato::PrezzoObiettivo] = obiettivo.Testo;
    mostrati_[static_cast<std::size_t>(CampoCalcolato::PrezzoObiettivo)] = obiettivo.Testo;
    return obiettivo.Testo;
}

std::optional<std::string> Operazione::PrezzoAlPasso(const std::string& testo, int verso) const {
    const auto prezzo = Leggi(testo);
    if (!prezzo) {
        return std::nullopt;
    }
    return Testo(*prezzo + verso * PassoPrezzo(*prezzo));
}

bool Operazione::AcquistoNumerico() const {
    return Leggi(ingressi_.QuantitaAcquisto) && Leggi(ingressi_.PrezzoAcquisto);
}

std::optional<TestiTassazioneETF> Operazione::TassazioneETF(const std::string& navAcquisto,
                                                            const std::string& navVendita) const {
    const auto mostrato = [this](CampoCalcolato campo) -> std::optional<double> {
        const auto& testo = mostrati_[static_cast<std::size_t>(campo)];
        return testo ? Leggi(*testo) : std::nullopt;
    };
    const auto navA = Leggi(navAcquisto);
    const auto navV = Leggi(navVendita);
    const auto qA = Leggi(ingressi_.QuantitaAcquisto);
    const auto qV = Leggi(ingressi_.QuantitaVendita);
    const auto cA = mostrato(CampoCalcolato::ControvaloreAcquisto);
    const auto cV = mostrato(CampoCalcolato::ControvaloreVendita);
    if (!navA || !navV || !qA || !qV || !cA || !cV) {
        return std::nullopt;
    }
    const ::TassazioneETF tassazione =
        CalcolaTassazioneETF(*qA, *qV, *navA, *navV, *cA, *cV, impostazioni_);
    return TestiTassazioneETF{Testo(tassazione.RedditiCapitali), Testo(tassazione.RedditiDiversi)};
}

IstantaneaOperazione Operazione::Istantanea() {
    IstantaneaOperazione istantanea;
    istantanea.Impostazioni = impostazioni_;
    istantanea.Formato = formato_;
    istantanea.Lordo = ingressi_.Lordo;
    istantanea.PrezzoVendita = Leggi(ingressi_.PrezzoVendita);
    const auto quantita = Leggi(ingressi_.QuantitaAcquisto);
    const auto prezzo = Leggi(ingressi_.PrezzoAcquisto);
    istantanea.Valida = quantita && prezzo;
    if (!istantanea.Valida) {
        return istantanea;
    }
    istantanea.Quantita = *quantita;
    istantanea.PrezzoAcquisto = *prezzo;
    // The break-even and the target price of the last run, as it wrote them.
    const auto scritto = [this](CampoCalcolato campo) -> std::optional<double> {
        const auto& testo = esito_[campo];
        return testo ? Leggi(*testo) : std::nullopt;
    };
    const curva::Dati dati{*quantita, *prezzo, istantanea.PrezzoVendita,
                           scritto(CampoCalcolato::ValoreParita),
                           scritto(CampoCalcolato::PrezzoObiettivo)};
    curva_ = curva::Calcola(dati, impostazioni_, formato_, curva_ ? &*curva_ : nullptr);
    istantanea.Curva = *curva_;
    return istantanea;
}
