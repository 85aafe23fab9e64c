#pragma once

// Quote services that answer JSON: the address is a template holding
// {codice}, and the last price stands at a JSON Pointer (RFC 6901) in the
// answer, as a number or as a string holding a number written with ".".

#include "ClienteQuotazioni.h"

#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <optional>

struct LetturaJson {
    std::optional<double> Prezzo; // a finite price above 0
    QString Motivo;               // in Italian, when there is no price
};

/// The price in an answer, only with a 2xx status, a body Qt's JSON reader
/// takes, a value at the pointer and a finite price above 0 there.
LetturaJson LeggiRispostaJson(int statoHttp, QByteArrayView corpo, const QString& puntatore);

/// The template with the code percent-encoded as a whole in place of every
/// {codice}: only letters, digits and "-._~" stay as they are, so "/", "?",
/// "#", "&", "+", blanks and other letters cannot change the address.
QUrl IndirizzoJson(const QString& modello, const QString& codice);

/// One lookup of the code at a JSON feed.
EsitoRicerca CercaJson(const QString& codice, const FonteQuotazioni& fonte, int scadenzaMs,
                       qint64 limiteCorpo = LimiteCorpoRisposta);
