#pragma once

// Where quotes come from: the [QUOTAZIONI] keys of the settings file, read
// once at start-up and checked here once, so that a key that cannot be used
// is named in the message of every lookup and never stops the calculator.

#include <QByteArray>
#include <QString>

#include <optional>

class QUrl;

/// The service asked when the settings name none: scheme and host.
inline constexpr char IndirizzoQuotazioniPredefinito[] = "http://download.finance.yahoo.com";

/// The place of the security's code in a JSON address template.
inline constexpr char SegnapostoCodice[] = "{codice}";

/// The keys as the settings file holds them, "" when missing.
struct ChiaviFonte {
    QString Formato;
    QString Indirizzo;
    QString Prezzo;
    QString Intestazione;
    /// A problem the reader of the file already found ("[QUOTAZIONI] prezzo:
    /// chiave ripetuta ..."), which wins over anything said below.
    QString Problema;
};

struct FonteQuotazioni {
    enum class Formato { Csv, Json };
    Formato Tipo = Formato::Csv;
    /// csv: the base address, "/d/quotes.csv?..." follows it. json: the
    /// address template, SegnapostoCodice standing for the code.
    QString Indirizzo = QString::fromLatin1(IndirizzoQuotazioniPredefinito);
    /// json: the JSON Pointer (RFC 6901) of the last price in the answer.
    QString Puntatore;
    /// One extra request header; no name, no header.
    QByteArray NomeIntestazione;
    QByteArray ValoreIntestazione;
    /// Not empty when a key cannot be used: "[QUOTAZIONI] indirizzo: ...".
    /// Every lookup then fails at once with it.
    QString Problema;
};

/// The feed the keys describe, or one whose Problema names the first key
/// that cannot be used and why. No key: the twelve-field format at the
/// built-in address, as ever.
FonteQuotazioni DescriviFonte(const ChiaviFonte& chiavi);

/// Why a service's address cannot be asked, in Italian; nothing when it can.
/// Only http and https with a host; no user name, which would be sent as
/// credentials, and no fragment; a query only where consentiQuery.
std::optional<QString> ProblemaIndirizzo(const QUrl& indirizzo, bool consentiQuery);

/// An address as a message may show it: scheme, host, port and path, without
/// the query and user name, where services take their keys.
QString IndirizzoMostrabile(const QUrl& indirizzo);
