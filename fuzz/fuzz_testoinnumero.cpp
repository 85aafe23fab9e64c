// SPDX-License-Identifier: GPL-3.0-or-later
// TestoInNumero under the number formats users have, marks of more than one
// byte among them (the Arabic decimal separator, a narrow no-break space for
// grouping): TestoNumerico agrees with it, what it reads is finite, plain digit
// texts read as the standard library reads them, grouping marks anywhere in
// the integer part change nothing, and what NumeroInTesto writes reads back
// rounded to 15 digits.

#include "Numeri.h"
#include "Verifica.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const FormatoNumeri Formati[] = {
    {",", "."},
    {".", ","},
    {"\xD9\xAB", "\xD9\xAC"}, // U+066B and U+066C, Arabic
    {",", "\xE2\x80\xAF"},    // U+202F narrow no-break space, French
    {".", "'"},               // Swiss
    {",", "\xC2\xA0"},        // U+00A0 no-break space
};

void VerificaFormato(const std::string& testo, const FormatoNumeri& formato, unsigned seme) {
    const auto valore = TestoInNumero(testo, formato);
    VERIFICA(TestoNumerico(testo, formato) == valore.has_value());
    if (!valore) {
        return;
    }
    VERIFICA(std::isfinite(*valore));

    // Digits with at most one decimal separator and a leading minus: the
    // standard reader must agree exactly, and grouping marks put between the
    // digits of the integer part must change nothing.
    const std::string_view decimale = formato.Decimale;
    std::string semplice;
    std::string raggruppato;
    bool soloCifre = !testo.empty();
    bool separatoreVisto = false;
    for (std::size_t i = 0; i < testo.size() && soloCifre;) {
        const char c = testo[i];
        if (c >= '0' && c <= '9') {
            semplice += c;
            raggruppato += c;
            if (!separatoreVisto && ((seme >> (i % 16)) & 1) != 0) {
                raggruppato += formato.Migliaia;
            }
            ++i;
        } else if (c == '-' && i == 0) {
            semplice += c;
            raggruppato += c;
            ++i;
        } else if (!separatoreVisto && std::string_view(testo).substr(i).starts_with(decimale)) {
            separatoreVisto = true;
            semplice += '.';
            raggruppato += decimale;
            i += decimale.size();
        } else {
            soloCifre = false;
        }
    }
    if (soloCifre && semplice.size() < 400) {
        VERIFICA(std::strtod(semplice.c_str(), nullptr) == *valore);
        const auto letto = TestoInNumero(raggruppato, formato);
        VERIFICA(letto.has_value() && *letto == *valore);
    }

    const std::string scritto = NumeroInTesto(*valore, formato);
    const auto riletto = TestoInNumero(scritto, formato);
    VERIFICA(riletto.has_value());
    char quindici[40];
    std::snprintf(quindici, sizeof quindici, "%.14e", *valore);
    double atteso = std::strtod(quindici, nullptr);
    if (std::isinf(atteso)) {
        // Fifteen digits rounded up would pass the largest value: rounded down.
        atteso = std::copysign(1.79769313486231e308, atteso);
    }
    VERIFICA(*riletto == atteso);
    // Written once more, the text does not change.
    VERIFICA(NumeroInTesto(*riletto, formato) == scritto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string testo(reinterpret_cast<const char*>(dati), dimensione);
    unsigned seme = 0;
    for (std::size_t i = 0; i < dimensione && i < 4; ++i) {
        seme = seme * 31 + dati[i];
    }
    for (const FormatoNumeri& formato : Formati) {
        VerificaFormato(testo, formato, seme);
    }
    return 0;
}
