#include "ModuloQuotazioni.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT EsitoRicerca quotalix_RicercaQuotazione(const QString& testoSelettore,
                                                                 const QString& indirizzoBase,
                                                                 int scadenzaMs,
                                                                 const FormatoNumeri& formato) {
    ImpostaFormatoNumeri(formato);
    return RicercaQuotazione(testoSelettore, indirizzoBase, scadenzaMs);
}

// The loader checks the entry's type against the declaration it compiled with.
[[maybe_unused]] static constexpr FunzioneRicercaQuotazione verificaTipo =
    &quotalix_RicercaQuotazione;
