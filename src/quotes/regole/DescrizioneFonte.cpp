// SPDX-License-Identifier: GPL-3.0-or-later
#include "DescrizioneFonte.h"

#include "CaratteriUnicode.h"
#include "Portabile.h"
#include "TestoServizio.h"

#include <cmath>

namespace quotazione {

namespace {

Frase DiFonte(const char* sorgente) {
    return Frase::DaTradurre("FonteQuotazioni", sorgente);
}

Frase Problema(const char* chiave, const Frase& motivo) {
    return Frase("[QUOTAZIONI] ") + Frase(chiave) + Frase(": ") + motivo;
}

bool BlankAscii(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SenzaBlankAscii(std::string_view testo) {
    while (!testo.empty() && BlankAscii(testo.front())) {
        testo.remove_prefix(1);
    }
    while (!testo.empty() && BlankAscii(testo.back())) {
        testo.remove_suffix(1);
    }
    return testo;
}

// A header name is an HTTP token: letters, digits and "!#$%&'*+-.^_`|~".
bool NomeIntestazioneValido(std::string_view nome) {
    if (nome.empty()) {
        return false;
    }
    for (const char c : nome) {
        const bool lettera = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool cifra = c >= '0' && c <= '9';
        if (!lettera && !cifra &&
            std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// A number of days as C writes it, "," or "." before the decimals, blanks
// around it and a "+" before it allowed; "inf" and "nan" are read and
// refused by the bounds.
std::optional<double> Giorni(std::string testo) {
    for (char& c : testo) {
        c = c == ',' ? '.' : c;
    }
    std::string_view numero = SenzaBlankAscii(testo);
    if (!numero.empty() && numero.front() == '+') {
        numero.remove_prefix(1);
        if (!numero.empty() && (numero.front() == '+' || numero.front() == '-')) {
            return std::nullopt;
        }
    }
    double valore = 0;
    const auto letto =
        portabile::NumeroDaCaratteri(numero.data(), numero.data() + numero.size(), valore);
    if (numero.empty() || letto.ec != std::errc() || letto.ptr != numero.data() + numero.size()) {
        return std::nullopt;
    }
    return valore;
}

} // namespace

// RFC 6901: "/" then reference tokens, each "~" followed by "0" or "1".
// An empty token ("/", "/a//b", "/a/") names a member without a name, which
// no service's answer has: it is a slip of the pen, and a value read there
// would never be the one meant.
std::optional<Frase> ProblemaPuntatore(std::string_view puntatore) {
    if (puntatore.empty() || puntatore.front() != '/') {
        return DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni", "un JSON Pointer comincia con «/»"));
    }
    const bool vuoto = puntatore.back() == '/' || puntatore.find("//") != std::string_view::npos;
    if (vuoto) {
        return DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                         "nel JSON Pointer «%1» manca un nome dopo una «/»"))
            .Arg(std::string(puntatore));
    }
    for (std::size_t i = 0; i < puntatore.size(); ++i) {
        if (puntatore[i] == '~' &&
            (i + 1 == puntatore.size() || (puntatore[i + 1] != '0' && puntatore[i + 1] != '1'))) {
            return DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                             "nel JSON Pointer «~» va seguito da 0 o da 1"));
        }
    }
    return std::nullopt;
}

bool CodiceValuta(std::string_view testo) {
    if (testo.size() != 3) {
        return false;
    }
    for (const char c : testo) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

std::string ValutaNormale(std::string_view valuta) {
    const std::string ripulita = Ripulito(valuta);
    std::string maiuscola = ripulita;
    for (char& c : maiuscola) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (ripulita == "GBp" || maiuscola == "GBX") {
        return "GBX";
    }
    return maiuscola;
}

std::vector<std::string> SegretiDellaFonte(const Fonte& fonte) {
    return Segreti(fonte.ValoreIntestazione, IndirizzoJson(fonte.Indirizzo, "X"));
}

Fonte DescriviFonte(const Chiavi& chiavi, const LettoreIndirizzi& leggi) {
    Fonte fonte;
    const auto rifiuta = [&fonte](const Frase& problema) {
        fonte.Problema = problema;
        return fonte;
    };
    if (!chiavi.Problema.empty()) {
        return rifiuta(chiavi.Problema);
    }

    const std::string formato = Minuscolo(chiavi.Formato);
    if (formato == "json") {
        fonte.Json = true;
    } else if (!formato.empty() && formato != "csv") {
        return rifiuta(Problema(
            "formato", DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                                 "«%1» non è un formato conosciuto: csv o json"))
                           .Arg(chiavi.Formato)));
    }

    fonte.FileImpostazioni = chiavi.FileImpostazioni;
    fonte.Configurata = !chiavi.Indirizzo.empty();
    if (!fonte.Json) {
        if (!chiavi.Indirizzo.empty()) {
            fonte.Indirizzo = chiavi.Indirizzo;
        }
        if (const auto problema = ProblemaIndirizzo(leggi(fonte.Indirizzo), false)) {
            return rifiuta(Problema("indirizzo", *problema));
        }
    } else {
        if (chiavi.Indirizzo.empty()) {
            return rifiuta(Problema(
                "indirizzo",
                DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni", "manca: per il formato json va "
                                                             "scritto l'indirizzo con {codice}"))));
        }
        if (chiavi.Indirizzo.find(SegnapostoCodice) == std::string::npos) {
            return rifiuta(Problema(
                "indirizzo",
                DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                          "manca {codice}, il posto del codice del titolo"))));
        }
        // Checked with a code in its place, as every request will be made.
        if (const auto problema =
                ProblemaIndirizzo(leggi(IndirizzoJson(chiavi.Indirizzo, "X")), true)) {
            return rifiuta(Problema("indirizzo", *problema));
        }
        fonte.Indirizzo = chiavi.Indirizzo;

        if (chiavi.Prezzo.empty()) {
            return rifiuta(Problema(
                "prezzo", DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                                    "manca: per il formato json va "
                                                    "scritto il JSON Pointer del prezzo"))));
        }
        if (const auto problema = ProblemaPuntatore(chiavi.Prezzo)) {
            return rifiuta(Problema("prezzo", *problema));
        }
        fonte.Puntatore = chiavi.Prezzo;
    }

    if (!chiavi.Intestazione.empty()) {
        const std::string_view intestazione = chiavi.Intestazione;
        const auto duePunti = intestazione.find(':');
        if (duePunti == std::string_view::npos) {
            return rifiuta(Problema(
                "intestazione", DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                                          "manca «:» tra il nome e il valore"))));
        }
        const std::string_view nome = SenzaBlankAscii(intestazione.substr(0, duePunti));
        const std::string_view valore = SenzaBlankAscii(intestazione.substr(duePunti + 1));
        if (!NomeIntestazioneValido(nome)) {
            return rifiuta(Problema(
                "intestazione", DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                                          "il nome prima di «:» non è un nome di "
                                                          "intestazione HTTP"))));
        }
        // The value is never shown: it is often the service's key.
        for (const char c : valore) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                return rifiuta(
                    Problema("intestazione",
                             DiFonte(TESTO_DA_TRADURRE(
                                 "FonteQuotazioni", "il valore contiene caratteri di controllo"))));
            }
        }
        fonte.NomeIntestazione = std::string(nome);
        fonte.ValoreIntestazione = std::string(valore);
    }

    if (!chiavi.Ora.empty()) {
        if (!fonte.Json) {
            return rifiuta(Problema(
                "ora",
                DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni", "si usa solo con il formato json"))));
        }
        if (const auto problema = ProblemaPuntatore(chiavi.Ora)) {
            return rifiuta(Problema("ora", *problema));
        }
        fonte.PuntatoreOra = chiavi.Ora;
    }
    if (!chiavi.Valuta.empty()) {
        if (chiavi.Valuta.front() == '/') {
            if (!fonte.Json) {
                return rifiuta(Problema(
                    "valuta", DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                                        "con il formato csv la valuta va scritta "
                                                        "per intero, come EUR"))));
            }
            if (const auto problema = ProblemaPuntatore(chiavi.Valuta)) {
                return rifiuta(Problema("valuta", *problema));
            }
            fonte.PuntatoreValuta = chiavi.Valuta;
        } else if (CodiceValuta(chiavi.Valuta)) {
            fonte.ValutaFissa = chiavi.Valuta;
        } else {
            return rifiuta(Problema(
                "valuta", DiFonte(TESTO_DA_TRADURRE(
                              "FonteQuotazioni",
                              "né un JSON Pointer né un codice di tre lettere come EUR"))));
        }
    }
    if (!chiavi.ValutaOperazione.empty()) {
        if (!CodiceValuta(chiavi.ValutaOperazione)) {
            return rifiuta(
                Problema("valuta_operazione",
                         DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                                   "non è un codice di tre lettere come EUR"))));
        }
        fonte.ValutaOperazione = chiavi.ValutaOperazione;
    }
    if (!chiavi.EtaMassima.empty()) {
        const auto giorni = Giorni(chiavi.EtaMassima);
        if (!giorni || !(*giorni > 0) || *giorni > 36500) {
            return rifiuta(Problema(
                "eta_massima", DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                                         "«%1» non è un numero di giorni sopra 0"))
                                   .Arg(chiavi.EtaMassima)));
        }
        // Below a minute every quote would be old the moment it came: a
        // value such as 1e-300 rounds to no seconds at all.
        const double secondi = std::round(*giorni * 24 * 60 * 60);
        if (secondi < 60) {
            return rifiuta(Problema(
                "eta_massima",
                DiFonte(TESTO_DA_TRADURRE("FonteQuotazioni",
                                          "«%1» giorni sono meno di un minuto: un'ora è 0,042"))
                    .Arg(chiavi.EtaMassima)));
        }
        fonte.EtaMassimaSecondi = static_cast<std::int64_t>(secondi);
    }
    return fonte;
}

} // namespace quotazione
