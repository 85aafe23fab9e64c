// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an answer says before its body is read, the same for both formats:
// the transport's failures and the status, each with its cause in Italian;
// and the service's own text as a message may show it. The rules and their
// texts are the plain ones (src/quotes/regole), which the browser's page
// shares; here they meet Qt Network's answer.

#include "ClienteQuotazioni.h"
#include "Scaricamento.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

/// The service's text on one line of plain text: control characters and
/// line breaks become blanks, bidirectional and zero-width characters go
/// (they would reorder or hide what the user reads), every secret becomes
/// "***" however the service wrote it back (percent-encoded in either case,
/// form-encoded, in another letter case, broken across lines), and at most
/// massimo characters stay, the last one "…".
QString TestoMostrabile(const QString& testo, const QStringList& segreti, qsizetype massimo = 200);

/// The cause of a status other than 2xx, "Il servizio ha risposto 404: ...";
/// a 429 reads differently from a service that takes no key.
QString MotivoStato(int stato, bool senzaChiave);
CausaErrore CausaStato(int stato);

/// The cause when the service redirected the lookup off its origin: the
/// other server's scheme, host and port, never its path or query.
QString MotivoAltrove(const QUrl& destinazione);

/// The failure of an answer before its body is read: no whole answer, a
/// certificate refused, too long, too many redirects, a redirect off the
/// origin, or a status other than 2xx. Nothing when a whole body came with
/// a 2xx status.
std::optional<EsitoRicerca> FallimentoRisposta(const QUrl& indirizzo,
                                               const EsitoScaricamento& risposta, int scadenzaMs,
                                               qint64 limiteCorpo, bool senzaChiave);

/// The service's host as the provenance names it, with the port when it is
/// not the scheme's own.
QString NomeServizio(const QUrl& indirizzo);
