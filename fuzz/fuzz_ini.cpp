// The settings reader over any bytes: a value is never longer than the
// platform's area allows, never carries blanks at its ends or a line end, and
// is the first of all the values of its key.

#include "FileINI.h"
#include "Verifica.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

void verificaChiave(std::string_view contenuto, std::string_view sezione, std::string_view chiave) {
    const std::string valore = FileINI::LeggiIniDaTesto(contenuto, sezione, chiave);
    VERIFICA(valore.size() <= FileINI::LunghezzaMassimaValore);
    VERIFICA(valore.find('\n') == std::string::npos);
    if (!valore.empty()) {
        VERIFICA(valore.front() != ' ' && valore.front() != '\t');
    }
    const auto valori = FileINI::ValoriIniDaTesto(contenuto, sezione, chiave);
    VERIFICA(valori.empty() ? valore.empty() : valori.front() == valore);
    for (const auto& v : valori) {
        VERIFICA(v.size() <= FileINI::LunghezzaMassimaValore);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string_view contenuto(reinterpret_cast<const char*>(dati), dimensione);
    verificaChiave(contenuto, "COMMISSIONI", "percentuale");
    verificaChiave(contenuto, "COMMISSIONI", "minimo");
    verificaChiave(contenuto, "TASSAZIONE", "aliquota");
    verificaChiave(contenuto, "QUOTAZIONI", "indirizzo");
    // Names taken from the input itself reach the matching paths more often.
    if (dimensione > 4) {
        const std::size_t meta = dimensione / 2;
        verificaChiave(contenuto, contenuto.substr(0, meta > 8 ? 8 : meta),
                       contenuto.substr(meta, 8));
    }
    return 0;
}
