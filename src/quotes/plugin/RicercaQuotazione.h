// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClienteQuotazioni.h"

/// The lookup that fills the sale price: nothing at all for an empty text
/// (Nessuna, no request); a key that cannot be used, or no service in the
/// settings, fails at once; otherwise one new client of the feed's format
/// asks for CodiceTitolo of the text, within the request's deadline. A
/// price in another currency than the trade's fails, naming both.
/// The answer comes to risposta from the event loop; destroying what this
/// returns hangs up. The figures are read and written in the request's
/// number format.
std::unique_ptr<RicercaAvviata> AvviaRicercaQuotazione(const RichiestaRicerca& richiesta,
                                                       RispostaRicerca risposta);
