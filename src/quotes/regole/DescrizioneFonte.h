// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where quotes come from: the [QUOTAZIONI] keys of the settings file,
// checked once, so that a key that cannot be used is named in the message
// of every lookup and never stops the calculator.

#include "Frase.h"
#include "IndirizzoServizio.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quotazione {

/// The service asked when the settings name none: scheme and host.
inline constexpr char IndirizzoPredefinito[] = "http://download.finance.yahoo.com";

/// The currency of the trade when the settings name none.
inline constexpr char ValutaOperazionePredefinita[] = "EUR";

/// How old a quote may be before it is shown as old.
inline constexpr int GiorniMassimiPredefiniti = 4;

/// The time a lookup may take in all, from before the request is sent:
/// connection, headers and body.
inline constexpr int ScadenzaRicercaMs = 15000;

/// The longest body a service may send; one byte more fails the lookup.
inline constexpr std::int64_t LimiteCorpoRisposta = 64 * 1024;

/// The keys as the settings file holds them, "" when missing.
struct Chiavi {
    std::string Formato;
    std::string Indirizzo;
    std::string Prezzo;
    std::string Intestazione;
    /// A problem the reader of the file already found ("[QUOTAZIONI] prezzo:
    /// chiave ripetuta ..."), which wins over anything said below.
    Frase Problema;
    std::string Ora;
    std::string Valuta;
    std::string ValutaOperazione;
    std::string EtaMassima;
    /// The settings file, for a message that sends the user there.
    std::string FileImpostazioni;
};

struct Fonte {
    bool Json = false;
    /// csv: the base address. json: the address template, {codice}
    /// standing for the code.
    std::string Indirizzo = IndirizzoPredefinito;
    /// json: the JSON Pointer (RFC 6901) of the last price in the answer.
    std::string Puntatore;
    /// One extra request header; no name, no header.
    std::string NomeIntestazione;
    std::string ValoreIntestazione;
    /// json: where the answer holds the quote's time and its currency.
    std::string PuntatoreOra;
    std::string PuntatoreValuta;
    /// The currency of every quote, for a service that names none.
    std::string ValutaFissa;
    std::string ValutaOperazione = ValutaOperazionePredefinita;
    std::int64_t EtaMassimaSecondi = std::int64_t(GiorniMassimiPredefiniti) * 24 * 60 * 60;
    /// False when the settings name no service: there is nothing to ask.
    bool Configurata = true;
    std::string FileImpostazioni;
    /// Not empty when a key cannot be used: "[QUOTAZIONI] indirizzo: ...".
    Frase Problema;
};

/// How a face reads an address: the desktop with QUrl, the page with
/// LeggiIndirizzo.
using LettoreIndirizzi = std::function<PartiIndirizzo(const std::string& testo)>;

/// The feed the keys describe, or one whose Problema names the first key
/// that cannot be used and why. No key: the twelve-field format at the
/// built-in address, as ever.
Fonte DescriviFonte(const Chiavi& chiavi, const LettoreIndirizzi& leggi);

/// Why a JSON Pointer cannot be used: one that does not start with "/", has
/// an empty reference token or a "~" not followed by 0 or 1.
std::optional<Frase> ProblemaPuntatore(std::string_view puntatore);

/// Whether the text is a currency code: three letters, the ISO 4217 codes
/// and GBp or GBX for pence of sterling.
bool CodiceValuta(std::string_view testo);

/// The currency as a user reads it and compares it: ISO 4217 in capitals,
/// except pence of sterling, which services write GBp or GBX, given as GBX.
std::string ValutaNormale(std::string_view valuta);

/// The secrets a request to the feed carries (Segreti of its header and
/// address).
std::vector<std::string> SegretiDellaFonte(const Fonte& fonte);

} // namespace quotazione
