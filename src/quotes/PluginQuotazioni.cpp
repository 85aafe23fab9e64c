#include "PluginQuotazioni.h"

#include "RicercaQuotazione.h"

EsitoRicerca PluginQuotazioni::Cerca(const RichiestaRicerca& richiesta) {
    ImpostaFormatoNumeri(richiesta.Formato);
    return RicercaQuotazione(richiesta);
}
