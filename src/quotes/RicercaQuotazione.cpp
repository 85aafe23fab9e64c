#include "RicercaQuotazione.h"

#include "QuotazioneJson.h"
#include "TestiQuotazione.h"
#include "YahooQuotes.h"

EsitoRicerca RicercaQuotazione(const RichiestaRicerca& richiesta) {
    EsitoRicerca esito;
    if (richiesta.TestoSelettore.isEmpty()) {
        return esito;
    }
    const FonteQuotazioni& fonte = richiesta.Fonte;
    const QString codice = CodiceTitolo(richiesta.TestoSelettore);
    if (!fonte.Problema.isEmpty()) {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        esito.Motivo = QStringLiteral("Impostazione non utilizzabile: ") + fonte.Problema;
        return esito;
    }
    if (fonte.Tipo == FonteQuotazioni::Formato::Json) {
        return CercaJson(codice, fonte, richiesta.ScadenzaMs);
    }
    // A new client for every lookup, so no figure of an earlier one survives.
    YahooQuotes quotazione(fonte.Indirizzo, fonte.NomeIntestazione, fonte.ValoreIntestazione);
    quotazione.ImpostaScadenza(richiesta.ScadenzaMs);
    if (quotazione.getQuotes(codice)) {
        esito.Esito = EsitoRicerca::Tipo::Riuscita;
        esito.UltimoPrezzo = quotazione.LastPrice();
    } else {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
    }
    return esito;
}
