// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormeCifra.h"

#include "Numeri.h"
#include "Portabile.h"

#include <cmath>
#include <cstdlib>

namespace {

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

// The bytes of the UTF-8 character at the start of the text: one for a
// byte that starts no sequence, so that any text is walked to its end.
std::size_t LunghezzaCarattere(std::string_view testo) {
    const auto primo = static_cast<unsigned char>(testo.front());
    std::size_t lunghezza = primo < 0xC0 ? 1 : primo < 0xE0 ? 2 : primo < 0xF0 ? 3 : 4;
    if (lunghezza > testo.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < lunghezza; ++i) {
        if ((static_cast<unsigned char>(testo[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return lunghezza;
}

std::size_t Cifre(std::string_view testo, std::size_t da) {
    std::size_t fine = da;
    while (fine < testo.size() && Cifra(testo[fine])) {
        ++fine;
    }
    return fine - da;
}

// x with that many decimals in its mantissa, in the user's format: 13611116.75
// with 2 gives 1,36E+7.
std::string ConEsponente(double x, int decimali, std::string_view separatore) {
    char buffer[64];
    const auto fine =
        portabile::ScientificoInCaratteri(buffer, buffer + sizeof buffer, x, decimali);
    const std::string_view testo(buffer, static_cast<std::size_t>(fine.ptr - buffer));
    const std::size_t e = testo.find('e');
    std::string mantissa(testo.substr(0, e));
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') {
            mantissa.pop_back();
        }
        if (mantissa.back() == '.') {
            mantissa.pop_back();
        }
    }
    if (const auto punto = mantissa.find('.'); punto != std::string::npos) {
        mantissa.replace(punto, 1, separatore);
    }
    const int esponente = std::atoi(std::string(testo.substr(e + 1)).c_str());
    return mantissa + "E" + (esponente < 0 ? "-" : "+") + std::to_string(std::abs(esponente));
}

} // namespace

FormeCifra FormeRidotte(std::string_view testo, std::string_view separatore) {
    FormeCifra forme;
    // [+-]digits [separator digits] [(E|e)[+-]digits] [%]
    std::size_t pos = 0;
    if (pos < testo.size() && (testo[pos] == '+' || testo[pos] == '-')) {
        ++pos;
    }
    const std::size_t interi = Cifre(testo, pos);
    if (interi == 0) {
        return forme;
    }
    pos += interi;
    const std::string_view intero = testo.substr(0, pos);
    std::string_view separatoreScritto;
    std::string_view decimali;
    if (pos < testo.size()) {
        const char c = testo[pos];
        const bool segno = c == '%' || c == 'E' || c == 'e' || c == '+' || c == '-' || c == ' ' ||
                           c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        if (!segno && !Cifra(c)) {
            const std::size_t lunghezza = LunghezzaCarattere(testo.substr(pos));
            const std::size_t cifre = Cifre(testo, pos + lunghezza);
            if (cifre > 0) {
                separatoreScritto = testo.substr(pos, lunghezza);
                decimali = testo.substr(pos + lunghezza, cifre);
                pos += lunghezza + cifre;
            }
        }
    }
    std::string_view esponente;
    if (pos < testo.size() && (testo[pos] == 'E' || testo[pos] == 'e')) {
        std::size_t fine = pos + 1;
        if (fine < testo.size() && (testo[fine] == '+' || testo[fine] == '-')) {
            ++fine;
        }
        const std::size_t cifre = Cifre(testo, fine);
        if (cifre > 0) {
            esponente = testo.substr(pos, fine + cifre - pos);
            pos = fine + cifre;
        }
    }
    std::string_view unita;
    if (pos < testo.size() && testo[pos] == '%') {
        unita = testo.substr(pos, 1);
        ++pos;
    }
    if (pos != testo.size()) {
        return forme;
    }
    forme.Figura = true;

    if (esponente.empty() && !decimali.empty()) {
        // With no decimal left the separator goes too: "33233…%" comes
        // before the exponent's "3,32E+4%".
        for (std::size_t cifre = decimali.size(); cifre-- > 0;) {
            forme.Troncate.push_back(
                std::string(intero) +
                (cifre > 0 ? std::string(separatoreScritto) + std::string(decimali.substr(0, cifre))
                           : std::string()) +
                "…" + std::string(unita));
        }
    }
    const std::string_view usato = !separatoreScritto.empty() ? separatoreScritto
                                   : !separatore.empty()      ? separatore
                                                              : std::string_view(".");
    std::string numero(intero);
    if (!decimali.empty()) {
        numero += std::string(usato) + std::string(decimali);
    }
    numero += esponente;
    // Written by the program, the figure has no grouping marks.
    const auto valore = TestoInNumero(numero, FormatoNumeri{std::string(usato), {}});
    if (!valore || !std::isfinite(*valore)) {
        return forme;
    }
    for (int cifre = 14; cifre >= 0; --cifre) {
        forme.Esponenziali.push_back(ConEsponente(*valore, cifre, usato) + std::string(unita));
    }
    return forme;
}
