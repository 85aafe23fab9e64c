#pragma once

// The quote client as a module the program loads at its first lookup, so that
// the network libraries cost neither start-up time nor memory until a quote
// is asked for. The module carries its own copy of the number helpers: each
// call hands it the user's number format.

#include "Numeri.h"
#include "RicercaQuotazione.h"

#include <QString>

using FunzioneRicercaQuotazione = EsitoRicerca (*)(const QString& testoSelettore,
                                                   const QString& indirizzoBase, int scadenzaMs,
                                                   const FormatoNumeri& formato);

inline constexpr char NomeModuloQuotazioni[] = "quotalix_quotazioni";
inline constexpr char SimboloRicercaQuotazione[] = "quotalix_RicercaQuotazione";
