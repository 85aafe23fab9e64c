// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Quote services that answer JSON: the address is a template holding
// {codice}, and the last price stands at a JSON Pointer (RFC 6901) in the
// answer, as a number or as a string holding a number written with ".".

#include "ClienteQuotazioni.h"
#include "Scaricamento.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

struct LetturaJson {
    std::optional<double> Prezzo; // a finite, normal price above 0
    QString Motivo;               // in Italian, when there is no price
    CausaErrore Causa = CausaErrore::Altra;
    QDateTime Ora; // invalid when the answer gives none
    bool SoloData = false;
    /// The time field as written, when the answer holds one that is no time.
    QString OraIlleggibile;
    /// "" when the answer gives none, or none of three letters.
    QString Valuta;
};

/// The price in an answer, only with a 2xx status, a body Qt's JSON reader
/// takes, a value at the pointer and a finite, normal price above 0 there.
/// A failure names the service's own error text when the body has one,
/// with the source's secrets masked; the time and the currency come from
/// the source's pointers.
LetturaJson LeggiRispostaJson(int statoHttp, QByteArrayView corpo, const FonteQuotazioni& fonte);
LetturaJson LeggiRispostaJson(int statoHttp, QByteArrayView corpo, const QString& puntatore);

/// The service's own words in an error body ("Note", "Information",
/// "Error Message", "message", "error"), or a short body of plain text, as
/// TestoMostrabile shows them; "" when it has none.
QString TestoDelServizio(QByteArrayView corpo, const QStringList& segreti);

/// Why the code cannot go into the template: only "." or ".." as a whole
/// path segment, which the HTTP client resolves away; nothing otherwise.
std::optional<QString> ProblemaCodice(const QString& modello, const QString& codice);

/// The template with the code percent-encoded as a whole in place of every
/// {codice}: only letters, digits and "-._~" stay as they are, so "/", "?",
/// "#", "&", "+", blanks and other letters cannot change the address.
QUrl IndirizzoJson(const QString& modello, const QString& codice);

/// The first half of a lookup at a JSON feed: the address to ask, or the
/// failure when the code or the address cannot be used.
std::variant<EsitoRicerca, QUrl> IniziaJson(const QString& codice, const FonteQuotazioni& fonte);

/// The second half: the outcome of the answer that address gave.
EsitoRicerca EsitoJson(const QUrl& indirizzo, const EsitoScaricamento& risposta,
                       const FonteQuotazioni& fonte, int scadenzaMs,
                       qint64 limiteCorpo = LimiteCorpoRisposta);
