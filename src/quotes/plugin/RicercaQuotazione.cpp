// SPDX-License-Identifier: GPL-3.0-or-later
#include "RicercaQuotazione.h"

#include "MotiviRisposta.h"
#include "Numeri.h"
#include "QuotazioneJson.h"
#include "Scaricamento.h"
#include "TestiQuotazione.h"
#include "YahooQuotes.h"

#include <QCoreApplication>
#include <QObject>

#include <cmath>
#include <memory>
#include <variant>

namespace {

// "GBp (pence di sterlina)": the code as it came, and what pence are.
QString NomeValuta(const QString& valuta) {
    if (ValutaNormale(valuta) == u"GBX") {
        return valuta + QCoreApplication::translate("RicercaQuotazione", " (pence di sterlina)");
    }
    return valuta;
}

// A quote time up to this far ahead of the clock is the two clocks
// disagreeing; beyond it the time is wrong, or the price is not a quote.
constexpr qint64 AnticipoTollerato = 5 * 60;

// A price in another currency than the trade's is not written: 72.5 pence
// taken as euro would make the whole result wrong; nor is one whose
// currency the answer should say and does not. An old quote is taken, and
// said to be old; one from the future is taken, and said to be so.
void ControllaProvenienza(EsitoRicerca& esito, const FonteQuotazioni& fonte,
                          const FormatoNumeri& formato) {
    if (esito.Esito != EsitoRicerca::Tipo::Riuscita) {
        return;
    }
    const QString prezzo = QString::fromStdString(NumeroInTesto(esito.UltimoPrezzo, formato));
    const auto rifiuta = [&esito](const QString& motivo) {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        esito.Motivo = motivo;
        esito.Causa = CausaErrore::Altra;
        esito.UltimoPrezzo = 0;
    };
    if (esito.Valuta.isEmpty() && !fonte.PuntatoreValuta.isEmpty()) {
        rifiuta(QCoreApplication::translate("RicercaQuotazione",
                                            "Il prezzo %1 non è stato scritto: la risposta non "
                                            "dice in che valuta è (in %2 non c'è un codice di "
                                            "valuta)")
                    .arg(prezzo, fonte.PuntatoreValuta));
        return;
    }
    if (!esito.Valuta.isEmpty() &&
        ValutaNormale(esito.Valuta) != ValutaNormale(fonte.ValutaOperazione)) {
        rifiuta(QCoreApplication::translate("RicercaQuotazione",
                                            "Il prezzo %1 è in %2, non in %3: non è stato scritto")
                    .arg(prezzo, NomeValuta(esito.Valuta), fonte.ValutaOperazione.toUpper()));
        return;
    }
    if (esito.Ora.isValid()) {
        const qint64 eta = esito.Ora.secsTo(QDateTime::currentDateTimeUtc());
        esito.Vecchia = eta > fonte.EtaMassimaSecondi;
        esito.Futura = eta < -AnticipoTollerato;
    }
}

// Why the twelve fields gave no price, in Italian, and what it blames.
void MotivoTwelve(EsitoRicerca& esito, const YahooQuotes& quotazione) {
    switch (quotazione.UltimaLettura()) {
    case YahooQuotes::Lettura::Corta:
        esito.Motivo = QCoreApplication::translate(
            "RicercaQuotazione",
            "La risposta del servizio non è una quotazione di dodici campi separati da «;»");
        esito.Causa = CausaErrore::Altra;
        break;
    case YahooQuotes::Lettura::PrezzoMancante:
        esito.Motivo = QCoreApplication::translate(
            "RicercaQuotazione", "Il servizio non ha un prezzo per questo codice (N/A)");
        esito.Causa = CausaErrore::Codice;
        break;
    case YahooQuotes::Lettura::NonNumero:
        esito.Motivo = QCoreApplication::translate(
                           "RicercaQuotazione",
                           "Nella risposta del servizio il campo %1 di 12 non è un numero valido")
                           .arg(quotazione.CampoNonLetto() + 1);
        esito.Causa = CausaErrore::Altra;
        break;
    case YahooQuotes::Lettura::Letta:
        esito.Motivo = QCoreApplication::translate(
            "RicercaQuotazione", "L'ultimo prezzo nella risposta del servizio non è sopra 0");
        esito.Causa = CausaErrore::Altra;
        break;
    }
}

// One lookup on its way: the immediate failures come from the event loop
// too, so that every caller sees one way of answering.
class LavoroRicerca : public QObject, public RicercaAvviata {
  public:
    LavoroRicerca(const RichiestaRicerca& richiesta, RispostaRicerca risposta)
        : fonte_(richiesta.Fonte), formato_(richiesta.Formato), scadenza_(richiesta.ScadenzaMs),
          risposta_(std::move(risposta)) {
        if (auto esito = EsitoSenzaRichiesta(richiesta.TestoSelettore, fonte_)) {
            Rispondi(std::move(*esito));
            return;
        }
        const QString codice = CodiceTitolo(richiesta.TestoSelettore);
        if (fonte_.Tipo == FonteQuotazioni::Formato::Json) {
            auto inizio = IniziaJson(codice, fonte_);
            if (auto* esito = std::get_if<EsitoRicerca>(&inizio)) {
                Rispondi(std::move(*esito));
                return;
            }
            const QUrl indirizzo = std::get<QUrl>(inizio);
            Scarica(indirizzo,
                    {scadenza_, LimiteCorpoRisposta, fonte_.NomeIntestazione,
                     fonte_.ValoreIntestazione},
                    [this, indirizzo](const EsitoScaricamento& risposta) {
                        EsitoRicerca esito = EsitoJson(indirizzo, risposta, fonte_, scadenza_);
                        ControllaProvenienza(esito, fonte_, formato_);
                        return esito;
                    });
            return;
        }
        // A new client for every lookup, so no figure of an earlier one survives.
        quotazione_ = std::make_unique<YahooQuotes>(fonte_.Indirizzo, fonte_.NomeIntestazione,
                                                    fonte_.ValoreIntestazione);
        quotazione_->ImpostaScadenza(scadenza_);
        quotazione_->ImpostaFormato(formato_);
        const auto indirizzo = quotazione_->IniziaRichiesta(codice);
        if (!indirizzo) {
            // The settings' check has let the base through: only a code
            // that makes no address is left.
            EsitoRicerca esito;
            esito.Esito = EsitoRicerca::Tipo::Fallita;
            esito.Motivo =
                QCoreApplication::translate("RicercaQuotazione",
                                            "Il codice «%1» non si può mandare nell'indirizzo")
                    .arg(codice);
            esito.Causa = CausaErrore::Codice;
            Rispondi(std::move(esito));
            return;
        }
        Scarica(*indirizzo, quotazione_->Opzioni(),
                [this, indirizzo = *indirizzo](const EsitoScaricamento& risposta) {
                    // The status first: an error page is never a quote.
                    if (auto fallita =
                            FallimentoRisposta(indirizzo, risposta, scadenza_, LimiteCorpoRisposta,
                                               SegretiDellaFonte(fonte_).isEmpty())) {
                        return *fallita;
                    }
                    return EsitoTwelve(quotazione_->LeggiEsito(risposta));
                });
    }

  private:
    template <typename Giudizio>
    void Scarica(const QUrl& indirizzo, const OpzioniScaricamento& opzioni, Giudizio giudizio) {
        scaricamento_ = std::make_unique<Scaricamento>(indirizzo, opzioni);
        connect(
            scaricamento_.get(), &Scaricamento::Concluso, this,
            [this, giudizio](const EsitoScaricamento& risposta) { Consegna(giudizio(risposta)); });
    }

    EsitoRicerca EsitoTwelve(bool letta) const {
        EsitoRicerca esito;
        // The twelve fields may hold any number; only a finite, normal one
        // above 0 is a price to trade at.
        const double prezzo = quotazione_->LastPrice();
        if (letta && std::isnormal(prezzo) && prezzo > 0) {
            esito.Esito = EsitoRicerca::Tipo::Riuscita;
            esito.UltimoPrezzo = prezzo;
            esito.Servizio = NomeServizio(QUrl(fonte_.Indirizzo));
            esito.Valuta = fonte_.ValutaFissa;
            ControllaProvenienza(esito, fonte_, formato_);
        } else {
            esito.Esito = EsitoRicerca::Tipo::Fallita;
            MotivoTwelve(esito, *quotazione_);
        }
        return esito;
    }

    void Rispondi(EsitoRicerca esito) {
        QMetaObject::invokeMethod(
            this, [this, esito = std::move(esito)] { Consegna(esito); }, Qt::QueuedConnection);
    }

    // The last thing done: the answer may end this lookup's owner, and this
    // object with it.
    void Consegna(const EsitoRicerca& esito) {
        const RispostaRicerca risposta = std::move(risposta_);
        risposta_ = nullptr;
        if (risposta) {
            risposta(esito);
        }
    }

    FonteQuotazioni fonte_;
    FormatoNumeri formato_;
    int scadenza_;
    RispostaRicerca risposta_;
    std::unique_ptr<YahooQuotes> quotazione_;
    std::unique_ptr<Scaricamento> scaricamento_;
};

} // namespace

std::unique_ptr<RicercaAvviata> AvviaRicercaQuotazione(const RichiestaRicerca& richiesta,
                                                       RispostaRicerca risposta) {
    return std::make_unique<LavoroRicerca>(richiesta, std::move(risposta));
}
