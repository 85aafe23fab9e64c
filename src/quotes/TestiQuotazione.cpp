// The parts of the lookup the window needs even before the quote client is
// loaded: the code of a selector text and the failure message.

#include "RicercaQuotazione.h"

QString CodiceTitolo(const QString& testo) {
    const auto fine = testo.indexOf(u';');
    return fine < 0 ? testo : testo.left(fine);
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
