// SPDX-License-Identifier: GPL-3.0-or-later
#include "Numeri.h"

#include "Portabile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

bool eSpazio(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool eCifra(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

FormatoNumeri FormatoDaSegni(std::string decimale, std::string migliaia) {
    FormatoNumeri formato{std::move(decimale), std::move(migliaia)};
    if (formato.Decimale.empty()) {
        formato.Decimale.assign(1, '.');
    }
    if (formato.Migliaia == formato.Decimale) {
        formato.Migliaia.clear();
    }
    return formato;
}

std::optional<double> TestoInNumero(std::string_view testo, const FormatoNumeri& formato) {
    while (!testo.empty() && eSpazio(testo.front())) {
        testo.remove_prefix(1);
    }
    while (!testo.empty() && eSpazio(testo.back())) {
        testo.remove_suffix(1);
    }

    std::size_t pos = 0;
    bool negativo = false;
    if (pos < testo.size() && (testo[pos] == '-' || testo[pos] == '+')) {
        negativo = testo[pos] == '-';
        ++pos;
    }

    const std::string_view decimale = formato.Decimale;
    const std::string_view migliaia = formato.Migliaia;
    std::string intera;
    std::string frazione;
    while (pos < testo.size()) {
        if (eCifra(testo[pos])) {
            intera += testo[pos++];
        } else if (!migliaia.empty() && testo.substr(pos).starts_with(migliaia)) {
            pos += migliaia.size();
        } else {
            break;
        }
    }
    if (!decimale.empty() && testo.substr(pos).starts_with(decimale)) {
        pos += decimale.size();
        while (pos < testo.size() && eCifra(testo[pos])) {
            frazione += testo[pos++];
        }
    }
    if (intera.empty() && frazione.empty()) {
        return std::nullopt;
    }

    // The exponent saturates far beyond the binary64 range, so that a text of
    // any length is judged by its magnitude alone.
    constexpr std::int64_t limiteEsponente = 1'000'000;
    std::int64_t esponente = 0;
    if (pos < testo.size() && (testo[pos] == 'e' || testo[pos] == 'E')) {
        ++pos;
        bool esponenteNegativo = false;
        if (pos < testo.size() && (testo[pos] == '-' || testo[pos] == '+')) {
            esponenteNegativo = testo[pos] == '-';
            ++pos;
        }
        if (pos >= testo.size() || !eCifra(testo[pos])) {
            return std::nullopt;
        }
        while (pos < testo.size() && eCifra(testo[pos])) {
            if (esponente < limiteEsponente) {
                esponente = esponente * 10 + (testo[pos] - '0');
            }
            ++pos;
        }
        if (esponenteNegativo) {
            esponente = -esponente;
        }
    }
    if (pos != testo.size()) {
        return std::nullopt;
    }

    // A canonical text for the standard library's exact, locale-free reader.
    std::string canonico;
    canonico.reserve(intera.size() + frazione.size() + 16);
    if (negativo) {
        canonico += '-';
    }
    canonico += intera.empty() ? std::string("0") : intera;
    if (!frazione.empty()) {
        canonico += '.';
        canonico += frazione;
    }
    canonico += 'e';
    canonico += std::to_string(esponente);

    double valore = 0;
    const auto [fine, errore] =
        portabile::NumeroDaCaratteri(canonico.data(), canonico.data() + canonico.size(), valore);
    if (errore == std::errc::result_out_of_range) {
        // Out of range either way: beyond the largest value is a failure, below
        // the smallest one reads as zero. The decimal magnitude tells which.
        const auto primaCifra = intera.find_first_not_of('0');
        std::int64_t grandezza = 0;
        if (primaCifra != std::string::npos) {
            grandezza = static_cast<std::int64_t>(intera.size() - primaCifra) + esponente;
        } else {
            const auto primaDecimale = frazione.find_first_not_of('0');
            if (primaDecimale == std::string::npos) {
                return negativo ? -0.0 : 0.0;
            }
            grandezza = -static_cast<std::int64_t>(primaDecimale) + esponente;
        }
        if (grandezza > 0) {
            return std::nullopt;
        }
        return negativo ? -0.0 : 0.0;
    }
    if (errore != std::errc() || fine != canonico.data() + canonico.size() ||
        !std::isfinite(valore)) {
        return std::nullopt;
    }
    return valore;
}

bool TestoNumerico(std::string_view testo, const FormatoNumeri& formato) {
    return TestoInNumero(testo, formato).has_value();
}

std::string NumeroInTesto(double x, const FormatoNumeri& formato) {
    if (!std::isfinite(x)) {
        return {};
    }
    if (x == 0) {
        return "0";
    }
    // Fifteen significant digits, correctly rounded: d.dddddddddddddde±XX
    char buffer[64];
    const auto risultato = portabile::ScientificoInCaratteri(buffer, buffer + sizeof buffer, x, 14);
    const std::string_view testo(buffer, static_cast<std::size_t>(risultato.ptr - buffer));

    std::size_t pos = 0;
    const bool negativo = testo[0] == '-';
    if (negativo) {
        pos = 1;
    }
    std::string cifre;
    cifre += testo[pos];
    const auto e = testo.find('e');
    for (std::size_t i = pos + 2; i < e; ++i) {
        cifre += testo[i];
    }
    const int esponente = std::atoi(std::string(testo.substr(e + 1)).c_str());
    // Near the largest binary64 the fifteenth digit can round up past it,
    // and the text would no longer read back: those values round down.
    if (esponente == 308 && cifre > "179769313486231") {
        cifre = "179769313486231";
    }
    while (cifre.size() > 1 && cifre.back() == '0') {
        cifre.pop_back();
    }

    std::string uscita;
    if (negativo) {
        uscita += '-';
    }
    if (esponente >= -5 && esponente < 15) {
        if (esponente >= 0) {
            const auto interi = static_cast<std::size_t>(esponente) + 1;
            if (cifre.size() <= interi) {
                uscita += cifre;
                uscita.append(interi - cifre.size(), '0');
            } else {
                uscita += cifre.substr(0, interi);
                uscita += formato.Decimale;
                uscita += cifre.substr(interi);
            }
        } else {
            uscita += '0';
            uscita += formato.Decimale;
            uscita.append(static_cast<std::size_t>(-esponente - 1), '0');
            uscita += cifre;
        }
    } else {
        uscita += cifre[0];
        if (cifre.size() > 1) {
            uscita += formato.Decimale;
            uscita += cifre.substr(1);
        }
        uscita += 'E';
        uscita += esponente < 0 ? '-' : '+';
        const int grandezza = std::abs(esponente);
        if (grandezza < 10) {
            uscita += '0';
        }
        uscita += std::to_string(grandezza);
    }
    return uscita;
}

double Arrotonda(double x, int decimali) {
    static constexpr double potenze[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double potenza =
        decimali >= 0 && decimali <= 22 ? potenze[decimali] : std::pow(10.0, decimali);
    const double scalato = x * potenza;
    if (!std::isfinite(scalato)) {
        return x;
    }
    // Round half to even by hand, independent of the floating-point
    // environment. The difference below is exact for every binary64 value.
    double intero = std::floor(scalato);
    const double resto = scalato - intero;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(intero, 2.0) != 0)) {
        intero += 1;
    }
    return intero / potenza;
}
