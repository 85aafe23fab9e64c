// TestoInNumero under both number formats: TestoNumerico agrees with it, what
// it reads is finite, plain digit texts read as the standard library reads
// them, and what NumeroInTesto writes reads back rounded to 15 digits.

#include "Numeri.h"
#include "Verifica.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void verificaFormato(const std::string& testo, const FormatoNumeri& formato) {
    ImpostaFormatoNumeri(formato);
    const auto valore = TestoInNumero(testo);
    VERIFICA(TestoNumerico(testo) == valore.has_value());
    if (!valore) {
        return;
    }
    VERIFICA(std::isfinite(*valore));

    // Digits with at most one decimal separator and a leading minus: the
    // standard reader must agree exactly.
    std::string semplice;
    bool soloCifre = !testo.empty();
    bool separatoreVisto = false;
    for (std::size_t i = 0; i < testo.size() && soloCifre; ++i) {
        const char c = testo[i];
        if (c >= '0' && c <= '9') {
            semplice += c;
        } else if (c == '-' && i == 0) {
            semplice += c;
        } else if (c == formato.Decimale[0] && !separatoreVisto) {
            separatoreVisto = true;
            semplice += '.';
        } else {
            soloCifre = false;
        }
    }
    if (soloCifre && semplice.size() < 400) {
        VERIFICA(std::strtod(semplice.c_str(), nullptr) == *valore);
    }

    const std::string scritto = NumeroInTesto(*valore);
    const auto riletto = TestoInNumero(scritto);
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
    VERIFICA(NumeroInTesto(*riletto) == scritto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string testo(reinterpret_cast<const char*>(dati), dimensione);
    verificaFormato(testo, FormatoNumeri{",", "."});
    verificaFormato(testo, FormatoNumeri{".", ","});
    return 0;
}
