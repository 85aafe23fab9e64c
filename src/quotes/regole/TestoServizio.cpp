// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestoServizio.h"

#include "CaratteriUnicode.h"

#include <algorithm>

namespace quotazione {

namespace {

// Runs of blanks as one: a key broken by "\r\n   " reads as broken by one
// blank, and the line loses the runs anyway.
std::u32string UnBlank(std::u32string testo) {
    std::u32string uno;
    uno.reserve(testo.size());
    for (const char32_t c : testo) {
        if (c != U' ' || uno.empty() || uno.back() != U' ') {
            uno += c;
        }
    }
    return uno;
}

// Each way a service may write a key back: as it was sent, decoded from a
// form (where "+" is a blank), percent-encoded, form-encoded, and backwards
// (which U+202E, removed, would have shown the right way round).
std::vector<std::u32string> Varianti(const std::string& segreto) {
    const std::string codificato = CodificaPercento(segreto);
    std::string modulo;
    for (std::size_t i = 0; i < codificato.size(); ++i) {
        if (codificato.compare(i, 3, "%20") == 0) {
            modulo += '+';
            i += 2;
        } else {
            modulo += codificato[i];
        }
    }
    std::u32string comeInviato = Decodifica(segreto);
    std::u32string conBlank = comeInviato;
    std::replace(conBlank.begin(), conBlank.end(), U'+', U' ');
    std::u32string rovescio(comeInviato.rbegin(), comeInviato.rend());
    std::vector<std::u32string> varianti;
    for (std::u32string variante :
         {comeInviato, conBlank, Decodifica(codificato), Decodifica(modulo), rovescio}) {
        variante = UnBlank(std::move(variante));
        if (!variante.empty() &&
            std::find(varianti.begin(), varianti.end(), variante) == varianti.end()) {
            varianti.push_back(std::move(variante));
        }
    }
    return varianti;
}

// Where the variant, its letters in any case and a blank allowed between
// any two of them, ends when it starts at inizio; npos when it is not there.
std::size_t FineDi(const std::u32string& riga, std::size_t inizio, const std::u32string& variante) {
    std::size_t i = inizio;
    for (std::size_t k = 0; k < variante.size(); ++k) {
        if (k > 0 && variante[k] != U' ' && i < riga.size() && riga[i] == U' ') {
            ++i;
        }
        if (i >= riga.size() || Piegato(riga[i]) != Piegato(variante[k])) {
            return std::u32string::npos;
        }
        ++i;
    }
    return i;
}

std::u32string Maschera(const std::u32string& riga, const std::u32string& variante) {
    std::u32string mascherata;
    mascherata.reserve(riga.size());
    for (std::size_t i = 0; i < riga.size();) {
        const std::size_t fine = FineDi(riga, i, variante);
        if (fine != std::u32string::npos) {
            mascherata += U"***";
            i = fine;
        } else {
            mascherata += riga[i++];
        }
    }
    return mascherata;
}

} // namespace

std::vector<std::string> Segreti(std::string_view valoreIntestazione, std::string_view indirizzo) {
    std::vector<std::string> segreti;
    const auto aggiungi = [&segreti](const std::string& segreto) {
        if (LunghezzaUtf16(segreto) >= 4 &&
            std::find(segreti.begin(), segreti.end(), segreto) == segreti.end()) {
            segreti.push_back(segreto);
        }
    };
    if (!valoreIntestazione.empty()) {
        aggiungi(std::string(valoreIntestazione));
        std::string ultima;
        std::string parola;
        for (const char c : valoreIntestazione) {
            if (c == ' ') {
                ultima = parola.empty() ? ultima : parola;
                parola.clear();
            } else {
                parola += c;
            }
        }
        ultima = parola.empty() ? ultima : parola;
        if (!ultima.empty()) {
            aggiungi(ultima);
        }
    }
    // The query of the address, up to its fragment, each parameter split at
    // its first "=" and decoded; "+" stays a "+".
    const std::string_view senzaFrammento = indirizzo.substr(0, indirizzo.find('#'));
    const auto domanda = senzaFrammento.find('?');
    if (domanda == std::string_view::npos) {
        return segreti;
    }
    std::string_view parametri = senzaFrammento.substr(domanda + 1);
    while (!parametri.empty()) {
        const auto fine = parametri.find('&');
        const std::string_view parametro = parametri.substr(0, fine);
        parametri =
            fine == std::string_view::npos ? std::string_view() : parametri.substr(fine + 1);
        const auto uguale = parametro.find('=');
        std::u32string nome = Decodifica(DecodificaPercento(parametro.substr(0, uguale)));
        for (char32_t& c : nome) {
            c = Piegato(c);
        }
        const std::string valore = uguale == std::string_view::npos
                                       ? std::string()
                                       : DecodificaPercento(parametro.substr(uguale + 1));
        for (const char32_t* parola : {U"key", U"token", U"secret", U"auth", U"pass", U"sig"}) {
            if (nome.find(parola) != std::u32string::npos) {
                aggiungi(valore);
                aggiungi(CodificaPercento(valore));
                break;
            }
        }
    }
    return segreti;
}

std::string TestoMostrabile(std::string_view testo, const std::vector<std::string>& segreti,
                            std::size_t massimo) {
    std::u32string riga;
    for (const char32_t c : Decodifica(testo)) {
        // Bidirectional controls (U+202E turns what follows around) and
        // zero-width characters are all of the format category.
        if (Formato(c)) {
            continue;
        }
        riga += Controllo(c) || Spazio(c) ? U' ' : c;
    }
    riga = UnBlank(std::move(riga));
    for (const std::string& segreto : segreti) {
        for (const std::u32string& variante : Varianti(segreto)) {
            riga = Maschera(riga, variante);
        }
    }
    riga = UnBlank(std::move(riga));
    const std::size_t inizio = !riga.empty() && riga.front() == U' ' ? 1 : 0;
    const std::size_t fine =
        riga.size() > inizio && riga.back() == U' ' ? riga.size() - 1 : riga.size();
    riga = riga.substr(inizio, fine - inizio);
    std::size_t unita = 0;
    for (const char32_t c : riga) {
        unita += c < 0x10000 ? 1 : 2;
    }
    if (unita > massimo && massimo > 0) {
        // Cut at a whole character: a surrogate pair is not split.
        std::u32string corta;
        std::size_t prese = 0;
        for (const char32_t c : riga) {
            const std::size_t larga = c < 0x10000 ? 1 : 2;
            if (prese + larga > massimo - 1) {
                break;
            }
            corta += c;
            prese += larga;
        }
        riga = corta + U"…";
    }
    return Codifica(riga);
}

} // namespace quotazione
