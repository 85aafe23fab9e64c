#pragma once

#include "RicercaQuotazione.h"

/// The quote lookup through the quote client module, loaded at the first
/// lookup that has something to ask: the program links no network library,
/// so they cost nothing until then. Nothing is loaded for an empty text. A
/// module that cannot be found or loaded makes the lookup fail like any
/// other failure.
EsitoRicerca RicercaQuotazioneCaricata(const QString& testoSelettore, const QString& indirizzoBase);
