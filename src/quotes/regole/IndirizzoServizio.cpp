// SPDX-License-Identifier: GPL-3.0-or-later
#include "IndirizzoServizio.h"

#include "CaratteriUnicode.h"

#include <cstring>

namespace quotazione {

namespace {

bool Lettera(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

bool Esadecimale(char c) {
    return Cifra(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// RFC 3986's unreserved and sub-delims, the extra characters of a part, and
// any byte of a letter beyond ASCII; a "%" only with two hexadecimal digits.
bool PartePermessa(std::string_view parte, const char* extra) {
    for (std::size_t i = 0; i < parte.size(); ++i) {
        const char c = parte[i];
        if (c == '%') {
            if (i + 2 >= parte.size() || !Esadecimale(parte[i + 1]) || !Esadecimale(parte[i + 2])) {
                return false;
            }
            i += 2;
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            continue;
        }
        const bool libero =
            c != '\0' && (Lettera(c) || Cifra(c) || std::strchr("-._~!$&'()*+,;=", c) != nullptr ||
                          std::strchr(extra, c) != nullptr);
        if (!libero) {
            return false;
        }
    }
    return true;
}

// "[…]": an IPv6 address or RFC 3986's IPvFuture, of hexadecimal digits,
// ":" and "." (and, after "v", what the RFC allows).
bool LetteraleIp(std::string_view host) {
    if (host.empty()) {
        return false;
    }
    if (host.front() == 'v' || host.front() == 'V') {
        return PartePermessa(host, ":");
    }
    bool duePunti = false;
    for (const char c : host) {
        if (!Esadecimale(c) && c != ':' && c != '.') {
            return false;
        }
        duePunti = duePunti || c == ':';
    }
    return duePunti;
}

Frase DiFonte(const char* sorgente) {
    return Frase::DaTradurre("FonteQuotazioni", sorgente);
}

} // namespace

PartiIndirizzo LeggiIndirizzo(std::string_view testo) {
    PartiIndirizzo parti;
    parti.Testo = std::string(testo);
    std::string_view resto = testo;
    const auto fineSchema = testo.find_first_of(":/?#");
    if (fineSchema != std::string_view::npos && testo[fineSchema] == ':' && fineSchema > 0 &&
        Lettera(testo[0])) {
        bool schema = true;
        for (std::size_t i = 0; i < fineSchema; ++i) {
            const char c = testo[i];
            schema = schema && (Lettera(c) || Cifra(c) || c == '+' || c == '-' || c == '.');
        }
        if (schema) {
            parti.Schema = Minuscolo(testo.substr(0, fineSchema));
            resto = testo.substr(fineSchema + 1);
        }
    }
    const auto frammento = resto.find('#');
    if (frammento != std::string_view::npos) {
        parti.Frammento = true;
        if (!PartePermessa(resto.substr(frammento + 1), ":@/?[]")) {
            return parti;
        }
        resto = resto.substr(0, frammento);
    }
    const auto domanda = resto.find('?');
    if (domanda != std::string_view::npos) {
        parti.Domanda = true;
        if (!PartePermessa(resto.substr(domanda + 1), ":@/?[]")) {
            return parti;
        }
        resto = resto.substr(0, domanda);
    }
    if (resto.substr(0, 2) == "//") {
        parti.Autorita = true;
        resto = resto.substr(2);
        const auto finePercorso = resto.find('/');
        std::string_view autorita = resto.substr(0, finePercorso);
        resto = finePercorso == std::string_view::npos ? std::string_view()
                                                       : resto.substr(finePercorso);
        const auto chiocciola = autorita.rfind('@');
        if (chiocciola != std::string_view::npos) {
            const std::string_view utente = autorita.substr(0, chiocciola);
            parti.NomeUtente = !utente.empty();
            if (!PartePermessa(utente, ":")) {
                return parti;
            }
            autorita = autorita.substr(chiocciola + 1);
        }
        std::string_view porta;
        bool conPorta = false;
        if (!autorita.empty() && autorita.front() == '[') {
            const auto chiusa = autorita.find(']');
            if (chiusa == std::string_view::npos || !LetteraleIp(autorita.substr(1, chiusa - 1))) {
                return parti;
            }
            parti.Host = Minuscolo(autorita.substr(1, chiusa - 1));
            parti.HostTraParentesi = true;
            const std::string_view dopo = autorita.substr(chiusa + 1);
            if (!dopo.empty() && dopo.front() != ':') {
                return parti;
            }
            conPorta = !dopo.empty();
            porta = conPorta ? dopo.substr(1) : std::string_view();
        } else {
            const auto duePunti = autorita.find(':');
            const std::string_view host = autorita.substr(0, duePunti);
            if (!PartePermessa(host, "")) {
                return parti;
            }
            parti.Host = Minuscolo(host);
            conPorta = duePunti != std::string_view::npos;
            porta = conPorta ? autorita.substr(duePunti + 1) : std::string_view();
        }
        if (!porta.empty()) {
            long numero = 0;
            for (const char c : porta) {
                if (!Cifra(c) || numero > 65535) {
                    return parti;
                }
                numero = numero * 10 + (c - '0');
            }
            if (numero > 65535) {
                return parti;
            }
            parti.Porta = static_cast<int>(numero);
        }
    } else if (parti.Schema.empty()) {
        // A relative path with a ":" before its first "/" would be read as
        // a scheme.
        const auto duePunti = resto.find(':');
        if (duePunti != std::string_view::npos && duePunti < resto.find('/')) {
            return parti;
        }
    }
    if (!PartePermessa(resto, ":@/[]")) {
        return parti;
    }
    parti.Percorso = std::string(resto);
    parti.Valido = !testo.empty();
    return parti;
}

std::optional<Frase> ProblemaIndirizzo(const PartiIndirizzo& indirizzo, bool consentiQuery) {
    const Frase senzaSchema = DiFonte(
        TESTO_DA_TRADURRE("FonteQuotazioni", "manca lo schema: l'indirizzo comincia con http:// "
                                             "o https://"));
    if (!indirizzo.Valido) {
        // What was written, not what the reader made of it: an address with
        // a scheme that is wrong elsewhere is no address, not one without
        // a scheme.
        if (indirizzo.Testo.find("://") == std::string::npos) {
            return senzaSchema;
        }
        return DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni", "non è un indirizzo valido"));
    }
    if (indirizzo.Schema != "http" && indirizzo.Schema != "https") {
        if (indirizzo.Schema.empty()) {
            return senzaSchema;
        }
        return DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni", "lo schema «%1» non è http né https"))
            .Arg(indirizzo.Schema);
    }
    if (indirizzo.Host.empty()) {
        return DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni", "manca il nome del server"));
    }
    if (indirizzo.NomeUtente) {
        return DiFonte(
            TESTO_DA_TRADURRE("FonteQuotazioni", "un nome utente nell'indirizzo non è ammesso"));
    }
    if (indirizzo.Frammento) {
        return DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni", "un «#» nell'indirizzo non è ammesso"));
    }
    if (!consentiQuery && indirizzo.Domanda) {
        return DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                         "per il formato csv l'indirizzo non ha una parte «?»"));
    }
    return std::nullopt;
}

namespace {

std::string ServerConPorta(const PartiIndirizzo& indirizzo, bool portaPredefinita) {
    std::string server = indirizzo.HostTraParentesi ? "[" + indirizzo.Host + "]" : indirizzo.Host;
    const int predefinita = indirizzo.Schema == "https" ? 443 : 80;
    if (indirizzo.Porta >= 0 && (portaPredefinita || indirizzo.Porta != predefinita)) {
        server += ":" + std::to_string(indirizzo.Porta);
    }
    return server;
}

} // namespace

std::string NomeServizio(const PartiIndirizzo& indirizzo) {
    return ServerConPorta(indirizzo, false);
}

std::string IndirizzoMostrabile(const PartiIndirizzo& indirizzo) {
    std::string testo = indirizzo.Schema.empty() ? std::string() : indirizzo.Schema + ":";
    if (indirizzo.Autorita) {
        testo += "//" + ServerConPorta(indirizzo, true);
    }
    return testo + indirizzo.Percorso;
}

std::string CodiceTitolo(std::string_view testo) {
    return Ripulito(testo.substr(0, testo.find(';')));
}

std::string IndirizzoJson(std::string_view modello, std::string_view codice) {
    const std::string inserito = CodificaPercento(codice);
    const std::string_view segnaposto = SegnapostoCodice;
    std::string indirizzo;
    for (std::size_t i = 0; i < modello.size();) {
        if (modello.substr(i, segnaposto.size()) == segnaposto) {
            indirizzo += inserito;
            i += segnaposto.size();
        } else {
            indirizzo += modello[i++];
        }
    }
    return indirizzo;
}

std::optional<Frase> ProblemaCodice(std::string_view modello, std::string_view codice) {
    const std::string_view percorso = modello.substr(0, modello.find('?'));
    for (std::size_t inizio = 0; inizio <= percorso.size();) {
        const auto fine = percorso.find('/', inizio);
        const std::string_view pezzo = percorso.substr(inizio, fine - inizio);
        if (pezzo.find(SegnapostoCodice) != std::string_view::npos) {
            const std::string riempito = IndirizzoJson(pezzo, codice);
            if (riempito == "." || riempito == "..") {
                return Frase::DaTradurre(
                           "QuotazioneJson",
                           TESTO_DA_TRADURRE("QuotazioneJson",
                                             "Il codice «%1» non si può mandare nel percorso "
                                             "dell'indirizzo: cambierebbe l'indirizzo"))
                    .Arg(std::string(codice));
            }
        }
        if (fine == std::string_view::npos) {
            break;
        }
        inizio = fine + 1;
    }
    return std::nullopt;
}

} // namespace quotazione
