#pragma once

// The texts of a lookup the window needs before the quote client is loaded.

#include "ClienteQuotazioni.h"
#include "FonteQuotazioni.h"

#include <QString>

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
