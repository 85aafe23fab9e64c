#pragma once

#include <QString>

// The lookup that fills the sale price from the quote service. The window's
// handlers call it with the selector's text and the service's address, show
// the wait cursor meanwhile, then write NumeroInTesto(UltimoPrezzo) into the
// sale price or show the failure message of their origin.

enum class OrigineRicerca { Elenco, Immagine }; // cbxTitoli_Click / Picture1_Click

struct EsitoRicerca {
    enum class Tipo { Nessuna, Riuscita, Fallita };
    Tipo Esito = Tipo::Nessuna;
    double UltimoPrezzo = 0; // LastPrice, meaningful only when Riuscita
};

/// The quote code of a selector text: what stands before the first ";", or
/// the whole text. Neither trimmed nor case-changed.
QString CodiceTitolo(const QString& testo);

/// Nothing at all for an empty text (Nessuna, no request). Otherwise one new
/// quote client asks for CodiceTitolo(testoSelettore), within scadenzaMs.
EsitoRicerca RicercaQuotazione(const QString& testoSelettore, const QString& indirizzoBase,
                               int scadenzaMs = 15000);

/// The text of the message box of a failed lookup: the two lines joined by
/// "\r\n", the second one depending on where the lookup started.
QString MessaggioErroreQuotazione(OrigineRicerca origine);
