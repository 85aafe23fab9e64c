// SPDX-License-Identifier: GPL-3.0-or-later
#include "Codifica.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

char Minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct CarattereUtf8 {
    char32_t Codice;
    std::size_t Lunghezza;
};

// The code point that starts at pos, or nothing when the bytes there are not
// one well-formed UTF-8 sequence.
std::optional<CarattereUtf8> DecodificaUtf8(std::string_view testo, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(testo[i]); };
    const unsigned char primo = byte(pos);
    if (primo < 0x80) {
        return CarattereUtf8{primo, 1};
    }
    std::size_t lunghezza = 0;
    char32_t codice = 0;
    char32_t minimo = 0;
    if (primo >= 0xC2 && primo <= 0xDF) {
        lunghezza = 2;
        codice = primo & 0x1F;
        minimo = 0x80;
    } else if (primo >= 0xE0 && primo <= 0xEF) {
        lunghezza = 3;
        codice = primo & 0x0F;
        minimo = 0x800;
    } else if (primo >= 0xF0 && primo <= 0xF4) {
        lunghezza = 4;
        codice = primo & 0x07;
        minimo = 0x10000;
    } else {
        return std::nullopt;
    }
    if (testo.size() - pos < lunghezza) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < lunghezza; ++i) {
        const unsigned char seguito = byte(pos + i);
        if ((seguito & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codice = (codice << 6) | (seguito & 0x3F);
    }
    if (codice < minimo || codice > 0x10FFFF || (codice >= 0xD800 && codice <= 0xDFFF)) {
        return std::nullopt;
    }
    return CarattereUtf8{codice, lunghezza};
}

void AggiungiUtf8(std::string& uscita, char32_t codice) {
    if (codice < 0x80) {
        uscita += static_cast<char>(codice);
    } else if (codice < 0x800) {
        uscita += static_cast<char>(0xC0 | (codice >> 6));
        uscita += static_cast<char>(0x80 | (codice & 0x3F));
    } else if (codice < 0x10000) {
        uscita += static_cast<char>(0xE0 | (codice >> 12));
        uscita += static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
        uscita += static_cast<char>(0x80 | (codice & 0x3F));
    } else {
        uscita += static_cast<char>(0xF0 | (codice >> 18));
        uscita += static_cast<char>(0x80 | ((codice >> 12) & 0x3F));
        uscita += static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
        uscita += static_cast<char>(0x80 | (codice & 0x3F));
    }
}

void AggiungiEsadecimale(std::string& uscita, std::uint32_t valore, int cifre) {
    static constexpr char esadecimali[] = "0123456789ABCDEF";
    for (int i = cifre - 1; i >= 0; --i) {
        uscita += esadecimali[(valore >> (4 * i)) & 0xF];
    }
}

// Characters that would hide, reorder or break the text around them.
bool DaMostrareCodificato(char32_t codice) {
    return codice < 0x20 || (codice >= 0x7F && codice <= 0x9F) || codice == 0x200E ||
           codice == 0x200F || (codice >= 0x2028 && codice <= 0x202E) ||
           (codice >= 0x2066 && codice <= 0x2069) || codice == 0xFEFF;
}

} // namespace

bool Utf8Valido(std::string_view testo) {
    std::size_t pos = 0;
    while (pos < testo.size()) {
        const auto carattere = DecodificaUtf8(testo, pos);
        if (!carattere) {
            return false;
        }
        pos += carattere->Lunghezza;
    }
    return true;
}

std::string Windows1252InUtf8(std::string_view testo) {
    // 0x80 to 0x9F; every other byte is the code point of the same value.
    static constexpr char16_t tabella[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, // 88-8F
        0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, // 98-9F
    };
    std::string uscita;
    uscita.reserve(testo.size() + testo.size() / 4);
    for (const char c : testo) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F) {
            AggiungiUtf8(uscita, tabella[byte - 0x80]);
        } else {
            AggiungiUtf8(uscita, byte);
        }
    }
    return uscita;
}

std::string TestoLeggibile(std::string_view testo) {
    std::string uscita;
    uscita.reserve(testo.size());
    std::size_t pos = 0;
    while (pos < testo.size()) {
        const auto carattere = DecodificaUtf8(testo, pos);
        if (!carattere) {
            uscita += "\\x";
            AggiungiEsadecimale(uscita, static_cast<unsigned char>(testo[pos]), 2);
            ++pos;
            continue;
        }
        const char32_t codice = carattere->Codice;
        if (codice == '\\') {
            uscita += "\\\\";
        } else if (codice < 0x80 && DaMostrareCodificato(codice)) {
            uscita += "\\x";
            AggiungiEsadecimale(uscita, codice, 2);
        } else if (DaMostrareCodificato(codice)) {
            uscita += "\\u";
            AggiungiEsadecimale(uscita, codice, 4);
        } else {
            uscita.append(testo.substr(pos, carattere->Lunghezza));
        }
        pos += carattere->Lunghezza;
    }
    return uscita;
}

namespace {

// UTF-16 after its byte-order mark; a lone surrogate or an odd last byte
// becomes U+FFFD, as any editor shows them.
std::string Utf16InUtf8(std::string_view byte, bool grandeFinale) {
    const auto unita = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(byte[i]);
        const auto b = static_cast<unsigned char>(byte[i + 1]);
        return static_cast<char16_t>(grandeFinale ? (a << 8) | b : (b << 8) | a);
    };
    std::string uscita;
    std::size_t pos = 0;
    while (pos + 1 < byte.size()) {
        const char16_t primo = unita(pos);
        pos += 2;
        if (primo >= 0xD800 && primo <= 0xDBFF && pos + 1 < byte.size()) {
            const char16_t secondo = unita(pos);
            if (secondo >= 0xDC00 && secondo <= 0xDFFF) {
                pos += 2;
                AggiungiUtf8(uscita, 0x10000 + ((char32_t(primo) - 0xD800) << 10) +
                                         (char32_t(secondo) - 0xDC00));
                continue;
            }
        }
        AggiungiUtf8(uscita, primo >= 0xD800 && primo <= 0xDFFF ? 0xFFFD : primo);
    }
    if (pos < byte.size()) {
        AggiungiUtf8(uscita, 0xFFFD);
    }
    return uscita;
}

// Text in UTF-16 without a mark has a NUL in every other byte wherever it
// holds Latin letters: at odd offsets for little endian, at even ones for
// big endian. Most of the NULs on one side is enough to say so.
bool PareUtf16(std::string_view byte) {
    std::size_t pari = 0;
    std::size_t dispari = 0;
    for (std::size_t i = 0; i < byte.size(); ++i) {
        if (byte[i] == '\0') {
            ++(i % 2 == 0 ? pari : dispari);
        }
    }
    const std::size_t coppie = byte.size() / 2;
    return coppie > 0 && std::max(pari, dispari) * 2 > coppie &&
           std::min(pari, dispari) * 10 < std::max(pari, dispari);
}

Frase Tradurre(const char* sorgente) {
    return Frase::DaTradurre("Codifica", sorgente);
}

constexpr std::string_view Utf16Piccolo = "\xFF\xFE";
constexpr std::string_view Utf16Grande = "\xFE\xFF";

} // namespace

TestoFile TestoDelFile(std::string_view byte) {
    TestoFile file;
    if (byte.starts_with(Utf16Piccolo) || byte.starts_with(Utf16Grande)) {
        file.Testo = Utf16InUtf8(byte.substr(2), byte.starts_with(Utf16Grande));
    } else if (byte.find('\0') != std::string_view::npos) {
        file.Problema =
            PareUtf16(byte)
                ? Tradurre(
                      TESTO_DA_TRADURRE("Codifica", "è in UTF-16 senza BOM: salvatelo in UTF-8"))
                : Tradurre(
                      TESTO_DA_TRADURRE("Codifica", "contiene byte nulli: non è un file di testo"));
        return file;
    } else if (Utf8Valido(byte)) {
        file.Testo = SenzaBom(byte);
    } else {
        // One invalid byte is enough: an editor writes a whole file in one
        // code page. A mark of UTF-8 before it is no text in any of them.
        file.Testo = Windows1252InUtf8(SenzaBom(byte));
    }
    if (file.Testo.find('\0') != std::string::npos) {
        file.Testo.clear();
        file.Problema =
            Tradurre(TESTO_DA_TRADURRE("Codifica", "contiene byte nulli: non è un file di testo"));
    }
    return file;
}

std::string_view SenzaBom(std::string_view testo) {
    if (testo.starts_with(Bom)) {
        testo.remove_prefix(Bom.size());
    }
    return testo;
}

bool UgualiSenzaMaiuscole(std::string_view primo, std::string_view secondo) {
    return std::equal(primo.begin(), primo.end(), secondo.begin(), secondo.end(),
                      [](char a, char b) { return Minuscola(a) == Minuscola(b); });
}
