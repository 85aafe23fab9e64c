// The securities-list reader over any bytes: every entry is valid UTF-8 with
// no line end in it, and there are never more entries than lines.

#include "ListaTitoli.h"
#include "Verifica.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool utf8Valido(std::string_view testo) {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string_view contenuto(reinterpret_cast<const char*>(dati), dimensione);
    const auto voci = VociListaTitoli(contenuto);
    std::size_t fineRiga = 0;
    for (std::size_t i = 0; i < contenuto.size(); ++i) {
        if (contenuto[i] == '\n' ||
            (contenuto[i] == '\r' && (i + 1 == contenuto.size() || contenuto[i + 1] != '\n'))) {
            ++fineRiga;
        }
    }
    VERIFICA(voci.size() <= fineRiga + 1);
    for (const auto& voce : voci) {
        VERIFICA(utf8Valido(voce));
        VERIFICA(voce.find('\n') == std::string::npos && voce.find('\r') == std::string::npos);
    }
    return 0;
}
