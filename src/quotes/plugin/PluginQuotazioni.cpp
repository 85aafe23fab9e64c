#include "PluginQuotazioni.h"

#include "RicercaQuotazione.h"

std::unique_ptr<RicercaAvviata> PluginQuotazioni::Avvia(const RichiestaRicerca& richiesta,
                                                        RispostaRicerca risposta) {
    ImpostaFormatoNumeri(richiesta.Formato);
    return AvviaRicercaQuotazione(richiesta, std::move(risposta));
}
