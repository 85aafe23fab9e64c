// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The address a quote lookup asks: what of it the rules look at, what they
// refuse, and the template a JSON feed fills with the security's code.

#include "Frase.h"

#include <optional>
#include <string>
#include <string_view>

namespace quotazione {

/// The place of the security's code in a JSON address template.
inline constexpr char SegnapostoCodice[] = "{codice}";

/// An address as a reader of addresses found it: the desktop's QUrl, or
/// LeggiIndirizzo for the page.
struct PartiIndirizzo {
    std::string Testo;             // as written
    bool Valido = false;           // the reader takes it as an address at all
    std::string Schema;            // in small letters, "" when none
    bool Autorita = false;         // "//" and a server part follow the scheme
    std::string Host;              // in small letters, without "[ ]"
    bool HostTraParentesi = false; // an IP address in "[ ]"
    int Porta = -1;                // -1 when none is written
    bool NomeUtente = false;
    bool Frammento = false; // a "#", even with nothing after it
    bool Domanda = false;   // a "?", even with nothing after it
    std::string Percorso;
};

/// The address by RFC 3986, strictly: a scheme of letters, digits, "+-.";
/// a server part of a user's name, a host (a name, or "[…]") and a port of
/// digits up to 65535; a path, query and fragment of the characters the
/// RFC allows there, percent-encodings of two hexadecimal digits, and any
/// letter beyond ASCII. It is what QUrl in strict mode accepts of the
/// addresses a quote service has (tests/quotes compares the two).
PartiIndirizzo LeggiIndirizzo(std::string_view testo);

/// Why a service's address cannot be asked; nothing when it can. Only http
/// and https with a host; no user name, which would be sent as
/// credentials, and no fragment; a query only where consentiQuery.
std::optional<Frase> ProblemaIndirizzo(const PartiIndirizzo& indirizzo, bool consentiQuery);

/// The service as the provenance names it: the host, with the port when it
/// is not the scheme's own.
std::string NomeServizio(const PartiIndirizzo& indirizzo);

/// An address as a message may show it: scheme, host, port and path,
/// without the query and user name, where services take their keys.
std::string IndirizzoMostrabile(const PartiIndirizzo& indirizzo);

/// The quote code of a selector text: what stands before the first ";", or
/// the whole text, without the blanks around it (a service would take
/// " ENI.MI" for another code); its case is not changed.
std::string CodiceTitolo(std::string_view testo);

/// The template with the code percent-encoded as a whole in place of every
/// {codice}: only letters, digits and "-._~" stay as they are, so "/", "?",
/// "#", "&", "+", blanks and other letters cannot change the address.
std::string IndirizzoJson(std::string_view modello, std::string_view codice);

/// Why the code cannot go into the template: only "." or ".." as a whole
/// path segment, which the HTTP client resolves away; nothing otherwise.
std::optional<Frase> ProblemaCodice(std::string_view modello, std::string_view codice);

} // namespace quotazione
