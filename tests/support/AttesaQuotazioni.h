// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The quote client's requests and lookups waited for, for tests without a
// window: each runs an event loop of its own until its answer comes. The
// program never waits so; its window's loop runs on while a lookup is on
// its way, and the answer comes through a signal.

#include "ClienteQuotazioni.h"
#include "FonteQuotazioni.h"
#include "Scaricamento.h"
#include "YahooQuotes.h"

#include <QString>
#include <QUrl>

/// One request, waited for; a network failure without an application
/// object.
EsitoScaricamento Scarica(const QUrl& indirizzo, const OpzioniScaricamento& opzioni);

/// The lookup that fills the sale price, waited for.
EsitoRicerca RicercaQuotazione(const RichiestaRicerca& richiesta);

/// One lookup of the code at a JSON feed, waited for.
EsitoRicerca CercaJson(const QString& codice, const FonteQuotazioni& fonte, int scadenzaMs,
                       qint64 limiteCorpo = LimiteCorpoRisposta);

/// The twelve-field client with a fetch that blocks its caller, letting the
/// event loop run, until the whole body has come, the request failed, the
/// deadline passed or the body grew past its cap.
class YahooQuotesInAttesa : public YahooQuotes {
  public:
    using YahooQuotes::YahooQuotes;

    /// Fetches and reads the quote of EquityCode.
    /// @return true when the service answered with a 2xx status and every
    /// field read converted.
    bool getQuotes(const QString& EquityCode);
};
