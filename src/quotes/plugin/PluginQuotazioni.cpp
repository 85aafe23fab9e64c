// SPDX-License-Identifier: GPL-3.0-or-later
#include "PluginQuotazioni.h"

#include "RicercaQuotazione.h"

std::unique_ptr<RicercaAvviata> PluginQuotazioni::Avvia(const RichiestaRicerca& richiesta,
                                                        RispostaRicerca risposta) {
    return AvviaRicercaQuotazione(richiesta, std::move(risposta));
}
