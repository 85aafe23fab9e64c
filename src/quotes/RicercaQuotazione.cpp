#include "RicercaQuotazione.h"

#include <QCoreApplication>

#include "Numeri.h"
#include "QuotazioneJson.h"
#include "TestiQuotazione.h"
#include "YahooQuotes.h"

#include <cmath>

namespace {

// "GBp (pence di sterlina)": the code as it came, and what pence are.
QString NomeValuta(const QString& valuta) {
    if (ValutaNormale(valuta) == u"GBX") {
        return valuta + QCoreApplication::translate("RicercaQuotazione", " (pence di sterlina)");
    }
    return valuta;
}

// A price in another currency than the trade's is not written: 72.5 pence
// taken as euro would make the whole result wrong. An old quote is taken,
// and said to be old.
void ControllaProvenienza(EsitoRicerca& esito, const FonteQuotazioni& fonte) {
    if (esito.Esito != EsitoRicerca::Tipo::Riuscita) {
        return;
    }
    if (!esito.Valuta.isEmpty() &&
        ValutaNormale(esito.Valuta) != ValutaNormale(fonte.ValutaOperazione)) {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        esito.Motivo =
            QCoreApplication::translate("RicercaQuotazione",
                                        "Il prezzo %1 è in %2, non in %3: non è stato scritto")
                .arg(QString::fromStdString(NumeroInTesto(esito.UltimoPrezzo)),
                     NomeValuta(esito.Valuta), fonte.ValutaOperazione.toUpper());
        esito.UltimoPrezzo = 0;
        return;
    }
    if (esito.Ora.isValid()) {
        const qint64 eta = esito.Ora.secsTo(QDateTime::currentDateTimeUtc());
        esito.Vecchia = eta > fonte.EtaMassimaSecondi;
    }
}

} // namespace

EsitoRicerca RicercaQuotazione(const RichiestaRicerca& richiesta) {
    EsitoRicerca esito;
    if (richiesta.TestoSelettore.isEmpty()) {
        return esito;
    }
    const FonteQuotazioni& fonte = richiesta.Fonte;
    const QString codice = CodiceTitolo(richiesta.TestoSelettore);
    if (!fonte.Problema.isEmpty()) {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        esito.Motivo =
            QCoreApplication::translate("RicercaQuotazione", "Impostazione non utilizzabile: ") +
            fonte.Problema;
        return esito;
    }
    if (!fonte.Configurata) {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        esito.Motivo = MotivoNonConfigurata(fonte);
        return esito;
    }
    if (fonte.Tipo == FonteQuotazioni::Formato::Json) {
        esito = CercaJson(codice, fonte, richiesta.ScadenzaMs);
        ControllaProvenienza(esito, fonte);
        return esito;
    }
    // A new client for every lookup, so no figure of an earlier one survives.
    YahooQuotes quotazione(fonte.Indirizzo, fonte.NomeIntestazione, fonte.ValoreIntestazione);
    quotazione.ImpostaScadenza(richiesta.ScadenzaMs);
    const bool letta = quotazione.getQuotes(codice);
    // The twelve fields may hold any number; only a finite, normal one above
    // 0 is a price to trade at.
    const double prezzo = quotazione.LastPrice();
    if (letta && std::isnormal(prezzo) && prezzo > 0) {
        esito.Esito = EsitoRicerca::Tipo::Riuscita;
        esito.UltimoPrezzo = prezzo;
        esito.Servizio = QUrl(fonte.Indirizzo).host();
        esito.Valuta = fonte.ValutaFissa;
        ControllaProvenienza(esito, fonte);
    } else {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        if (quotazione.Destinazione().isValid()) {
            esito.Motivo = MotivoAltrove(quotazione.Destinazione());
        }
    }
    return esito;
}
