#include "RicercaQuotazione.h"

#include "YahooQuotes.h"

EsitoRicerca RicercaQuotazione(const QString& testoSelettore, const QString& indirizzoBase,
                               int scadenzaMs) {
    EsitoRicerca esito;
    if (testoSelettore.isEmpty()) {
        return esito;
    }
    // A new client for every lookup, so no figure of an earlier one survives.
    YahooQuotes quotazione(indirizzoBase);
    quotazione.ImpostaScadenza(scadenzaMs);
    if (quotazione.getQuotes(CodiceTitolo(testoSelettore))) {
        esito.Esito = EsitoRicerca::Tipo::Riuscita;
        esito.UltimoPrezzo = quotazione.LastPrice();
    } else {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
    }
    return esito;
}
