// SPDX-License-Identifier: GPL-3.0-or-later
#include "RicercaQuotazione.h"

#include "MotiviRisposta.h"
#include "Numeri.h"
#include "OraQuotazione.h"
#include "QuotazioneJson.h"
#include "Scaricamento.h"
#include "TestiQuotazione.h"
#include "TestiRicerca.h"
#include "YahooQuotes.h"

#include <QCoreApplication>
#include <QObject>

#include <cmath>
#include <memory>
#include <variant>

namespace {

// A price in another currency than the trade's is not written: 72.5 pence
// taken as euro would make the whole result wrong; nor is one whose
// currency the answer should say and does not. An old quote is taken, and
// said to be old; one from the future is taken, and said to be so.
void ControllaProvenienza(EsitoRicerca& esito, const FonteQuotazioni& fonte,
                          const FormatoNumeri& formato) {
    if (esito.Esito != EsitoRicerca::Tipo::Riuscita) {
        return;
    }
    if (const auto rifiuto = quotazione::RifiutoValuta(
            esito.UltimoPrezzo, esito.Valuta.toStdString(), fonte.PuntatoreValuta.toStdString(),
            fonte.ValutaOperazione.toStdString(), formato)) {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        esito.Motivo = FraseTradotta(*rifiuto);
        esito.Causa = CausaErrore::Altra;
        esito.UltimoPrezzo = 0;
        return;
    }
    if (esito.Ora.isValid()) {
        const quotazione::GiudizioEta giudizio =
            quotazione::GiudicaEta(quotazione::EtaInSecondi(esito.Ora.toMSecsSinceEpoch(),
                                                            QDateTime::currentMSecsSinceEpoch()),
                                   fonte.EtaMassimaSecondi);
        esito.Vecchia = giudizio.Vecchia;
        esito.Futura = giudizio.Futura;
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
