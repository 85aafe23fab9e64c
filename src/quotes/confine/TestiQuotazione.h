// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of a lookup the window needs before the quote client is loaded,
// in Qt's types: the plain rules' (src/quotes/regole) in the language
// installed, with dates in the locale's form.

#include "ClienteQuotazioni.h"
#include "FonteQuotazioni.h"
#include "Numeri.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

/// The quote code of a selector text: what stands before the first ";", or
/// the whole text, without the blanks around it (a service would take
/// " ENI.MI" for another code); its case is not changed.
QString CodiceTitolo(const QString& testo);

/// The text of the message box of a failed lookup, its lines joined by
/// "\r\n". When the cause is the connection, the two lines of old, the
/// second depending on where the lookup started, and the reason, when
/// there is one, as a third line; when it is the code, the reason, then the
/// line that sends the user to the code; otherwise the reason alone.
QString MessaggioErroreQuotazione(OrigineRicerca origine, const QString& motivo = {},
                                  CausaErrore causa = CausaErrore::Rete);

/// The third line when the settings name no service: the section to write
/// and, on a line of its own, the settings file.
QString MotivoNonConfigurata(const FonteQuotazioni& fonte);

/// What a lookup ends in before anything is asked: nothing at all for an
/// empty text (Nessuna); a failure for a key that cannot be used or for
/// settings that name no service. None when there is a service to ask.
std::optional<EsitoRicerca> EsitoSenzaRichiesta(const QString& testoSelettore,
                                                const FonteQuotazioni& fonte);

/// Where a price came from, as the window shows it under the sale frame:
/// the service, then the currency and the time (or the day and the age of
/// an old quote); the sale price's tooltip and description; and whether it
/// is a warning (an old quote, or one from the future).
struct TestiProvenienza {
    QString Servizio;
    QString Quando;
    QString Descrizione;
    bool Avviso = false;
};

/// The texts of a successful lookup, its dates with four-digit years in the
/// locale's order and the time of day in the locale's form, its age from
/// adesso: in minutes below an hour, in hours below a day, else in days.
TestiProvenienza TestiDellaProvenienza(const EsitoRicerca& esito, const QLocale& locale,
                                       const QDateTime& adesso);

/// The question asked before a fetched price that stands more than
/// quotazione::FattoreImprobabile times above or below the purchase price is written,
/// naming both; none when there is no purchase price above 0 or the price
/// is within that range.
std::optional<QString> DomandaPrezzoImprobabile(double prezzo, std::optional<double> acquisto,
                                                const FormatoNumeri& formato);
