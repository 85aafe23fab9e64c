// SPDX-License-Identifier: GPL-3.0-or-later
// The securities-list reader over any bytes, checked against the file's own
// lines: a file that is valid UTF-8 gives its lines as written, a leading BOM
// dropped; any other file gives each byte as Windows-1252 maps it (a table of
// its own here, not the reader's). Lines end at CR LF, LF or a lone CR, and a
// line end at the very end adds no entry. The entries written back, each with
// CR LF, read back the same.

#include "ListaTitoli.h"
#include "Verifica.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool Utf8Valido(std::string_view testo) {
    std::size_t i = 0;
    while (i < testo.size()) {
        const auto c = static_cast<unsigned char>(testo[i]);
        std::size_t lunghezza = 0;
        char32_t punto = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            lunghezza = 2;
            punto = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            lunghezza = 3;
            punto = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            lunghezza = 4;
            punto = c & 0x07;
        } else {
            return false;
        }
        if (i + lunghezza > testo.size()) {
            return false;
        }
        for (std::size_t k = 1; k < lunghezza; ++k) {
            const auto s = static_cast<unsigned char>(testo[i + k]);
            if ((s & 0xC0) != 0x80) {
                return false;
            }
            punto = (punto << 6) | (s & 0x3F);
        }
        const char32_t minimo[] = {0, 0, 0x80, 0x800, 0x10000};
        if (punto < minimo[lunghezza] || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) {
            return false;
        }
        i += lunghezza;
    }
    return true;
}

// Windows-1252 in UTF-8, byte by byte: 0x80 to 0x9F as the code page has
// them (its five holes as U+FFFD), every other byte the code point of its value.
std::string DaWindows1252(unsigned char byte) {
    static const char* const Da80a9F[32] = {"€",
                                            "\xEF\xBF\xBD",
                                            "‚",
                                            "ƒ",
                                            "„",
                                            "…",
                                            "†",
                                            "‡",
                                            "ˆ",
                                            "‰",
                                            "Š",
                                            "‹",
                                            "Œ",
                                            "\xEF\xBF\xBD",
                                            "Ž",
                                            "\xEF\xBF\xBD",
                                            "\xEF\xBF\xBD",
                                            "‘",
                                            "’",
                                            "“",
                                            "”",
                                            "•",
                                            "–",
                                            "—",
                                            "˜",
                                            "™",
                                            "š",
                                            "›",
                                            "œ",
                                            "\xEF\xBF\xBD",
                                            "ž",
                                            "Ÿ"};
    if (byte < 0x80) {
        return std::string(1, static_cast<char>(byte));
    }
    if (byte < 0xA0) {
        return Da80a9F[byte - 0x80];
    }
    return {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
}

std::vector<std::string> Righe(std::string_view testo) {
    std::vector<std::string> righe;
    std::string riga;
    bool aperta = false;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '\r' || c == '\n') {
            righe.push_back(riga);
            riga.clear();
            aperta = false;
            if (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') {
                ++i;
            }
        } else {
            riga += c;
            aperta = true;
        }
    }
    if (aperta) {
        righe.push_back(riga);
    }
    return righe;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string_view contenuto(reinterpret_cast<const char*>(dati), dimensione);
    const auto voci = VociListaTitoli(contenuto);

    std::string testo;
    if (Utf8Valido(contenuto)) {
        testo = contenuto.starts_with(Bom) ? contenuto.substr(Bom.size()) : contenuto;
    } else {
        for (const char c : contenuto) {
            testo += DaWindows1252(static_cast<unsigned char>(c));
        }
    }
    VERIFICA(voci == Righe(testo));

    std::string riscritto;
    for (const auto& voce : voci) {
        VERIFICA(Utf8Valido(voce));
        riscritto += voce + "\r\n";
    }
    // Written back as UTF-8: the same entries, unless the first begins with a
    // BOM of its own, which a second reading drops.
    if (voci.empty() || !voci.front().starts_with(Bom)) {
        VERIFICA(VociListaTitoli(riscritto) == voci);
    }
    // A BOM before UTF-8 text changes nothing.
    if (Utf8Valido(contenuto) && !contenuto.starts_with(Bom)) {
        VERIFICA(VociListaTitoli(std::string(Bom) + std::string(contenuto)) == voci);
    }
    return 0;
}
