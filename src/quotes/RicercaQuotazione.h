#pragma once

#include "ClienteQuotazioni.h"

/// The lookup that fills the sale price: nothing at all for an empty text
/// (Nessuna, no request); a key that cannot be used fails at once; otherwise
/// one new client of the feed's format asks for CodiceTitolo of the text,
/// within the request's deadline. The user's number format is the one set
/// now, not the request's.
EsitoRicerca RicercaQuotazione(const RichiestaRicerca& richiesta);
