#include "RicercaQuotazione.h"

#include "YahooQuotes.h"

QString CodiceTitolo(const QString& testo) {
    const auto fine = testo.indexOf(u';');
    return fine < 0 ? testo : testo.left(fine);
}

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

QString MessaggioErroreQuotazione(OrigineRicerca origine) {
    const QString prima = QStringLiteral(
        "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet");
    switch (origine) {
    case OrigineRicerca::Elenco:
        return prima +
               QStringLiteral("\r\nVerificare la connessione ad Internet e il codice titolo");
    case OrigineRicerca::Immagine:
        return prima + QStringLiteral("\r\nVerificare correttezza codice inserito");
    }
    return prima;
}
