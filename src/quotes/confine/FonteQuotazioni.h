// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where quotes come from: the [QUOTAZIONI] keys of the settings file, read
// once at start-up and checked here once, so that a key that cannot be used
// is named in the message of every lookup and never stops the calculator.
// The checks are the plain rules' (src/quotes/regole), which the browser's
// page shares; this side reads addresses with QUrl and speaks Qt's types.

#include "DescrizioneFonte.h"
#include "Frase.h"
#include "IndirizzoServizio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QUrl;

/// The service asked when the settings name none: scheme and host.
inline constexpr const char* IndirizzoQuotazioniPredefinito = quotazione::IndirizzoPredefinito;

/// The place of the security's code in a JSON address template.
inline constexpr const char* SegnapostoCodice = quotazione::SegnapostoCodice;

/// The currency of the trade when the settings name none.
inline constexpr const char* ValutaOperazionePredefinita = quotazione::ValutaOperazionePredefinita;

/// How old a quote may be before the window warns of its age.
inline constexpr int GiorniMassimiPredefiniti = quotazione::GiorniMassimiPredefiniti;

/// A text of the plain rules in the language the program installed.
QString FraseTradotta(const Frase& frase);

/// The keys as the settings file holds them, "" when missing.
struct ChiaviFonte {
    QString Formato;
    QString Indirizzo;
    QString Prezzo;
    QString Intestazione;
    /// A problem the reader of the file already found ("[QUOTAZIONI] prezzo:
    /// chiave ripetuta ..."), which wins over anything said below.
    QString Problema;
    /// json: the pointer of the quote's time (Unix seconds or ISO 8601).
    QString Ora = {};
    /// The pointer of the quote's currency, or the currency itself ("USD")
    /// for a service whose answer names none.
    QString Valuta = {};
    /// The currency of the trade; EUR when empty.
    QString ValutaOperazione = {};
    /// Days after which a quote is shown as old; four when empty.
    QString EtaMassima = {};
    /// The settings file, for a message that sends the user there.
    QString FileImpostazioni = {};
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
    /// json: where the answer holds the quote's time and its currency; empty
    /// when it holds none.
    QString PuntatoreOra;
    QString PuntatoreValuta;
    /// The currency of every quote, for a service that names none.
    QString ValutaFissa;
    /// A quote in another currency is not taken as the sale price.
    QString ValutaOperazione = QString::fromLatin1(ValutaOperazionePredefinita);
    /// A quote older than this is taken, and its age is shown as a warning.
    qint64 EtaMassimaSecondi = qint64(GiorniMassimiPredefiniti) * 24 * 60 * 60;
    /// False when the settings name no service: there is nothing to ask.
    bool Configurata = true;
    QString FileImpostazioni;
    /// Not empty when a key cannot be used: "[QUOTAZIONI] indirizzo: ...".
    /// Every lookup then fails at once with it.
    QString Problema;
};

/// Whether the text is a currency code: three letters, the ISO 4217 codes
/// and GBp or GBX for pence of sterling.
bool CodiceValuta(const QString& testo);

/// The currency as a user reads it and compares it: ISO 4217 in capitals,
/// except pence of sterling, which services write GBp or GBX, given as GBX.
QString ValutaNormale(const QString& valuta);

/// The secrets a request carries: the extra header's value (and each word
/// of it), and the values of the address's query parameters whose names
/// speak of a key or a token. Empty for a service that takes no key.
QStringList SegretiDellaFonte(const FonteQuotazioni& fonte);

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

/// The parts of an address as QUrl reads it, for the plain rules; testo is
/// the address as written, which an invalid QUrl no longer gives back.
quotazione::PartiIndirizzo PartiDi(const QUrl& indirizzo, const QString& testo);

/// The feed in the plain rules' terms, and back.
quotazione::Fonte FontePiana(const FonteQuotazioni& fonte);
