// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of a lookup the window needs before the quote client is loaded.

#include "ClienteQuotazioni.h"
#include "FonteQuotazioni.h"

#include <QString>

#include <optional>

/// The quote code of a selector text: what stands before the first ";", or
/// the whole text. Neither trimmed nor case-changed.
QString CodiceTitolo(const QString& testo);

/// The text of the message box of a failed lookup: the two lines joined by
/// "\r\n", the second one depending on where the lookup started, and, when
/// there is one, the reason as a third line.
QString MessaggioErroreQuotazione(OrigineRicerca origine, const QString& motivo = {});

/// The third line when the settings name no service: the section to write
/// and, on a line of its own, the settings file.
QString MotivoNonConfigurata(const FonteQuotazioni& fonte);

/// What a lookup ends in before anything is asked: nothing at all for an
/// empty text (Nessuna); a failure for a key that cannot be used or for
/// settings that name no service. None when there is a service to ask.
std::optional<EsitoRicerca> EsitoSenzaRichiesta(const QString& testoSelettore,
                                                const FonteQuotazioni& fonte);
