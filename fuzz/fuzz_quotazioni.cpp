// The quote body reader over any bytes, under both number formats: it reports
// success only when twelve fields came and the last price converted, and what
// it holds then is finite.

#include "Numeri.h"
#include "Verifica.h"
#include "YahooQuotes.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void verifica(std::string_view corpo, const FormatoNumeri& formato) {
    ImpostaFormatoNumeri(formato);
    YahooQuotes quotazioni(QStringLiteral("http://127.0.0.1"));
    const bool riuscita = quotazioni.LeggiRisposta(corpo);

    std::size_t campi = corpo.empty() ? 0 : 1;
    for (const char c : corpo) {
        campi += c == ';';
    }
    if (!riuscita) {
        return;
    }
    VERIFICA(campi >= 12);
    for (const double v : {quotazioni.LastPrice(), quotazioni.OpenPrice(), quotazioni.HighPrice(),
                           quotazioni.LowPrice(), quotazioni.BidPrice(), quotazioni.AskPrice(),
                           quotazioni.ClosePrice()}) {
        VERIFICA(std::isfinite(v));
    }
    // The last price is field 1, its commas turned into the user's separator.
    const auto inizio = corpo.find(';') + 1;
    std::string ultimo(corpo.substr(inizio, corpo.find(';', inizio) - inizio));
    std::string convertito;
    for (const char c : ultimo) {
        convertito += c == ',' ? formato.Decimale : std::string(1, c);
    }
    const auto atteso = TestoInNumero(convertito);
    VERIFICA(atteso.has_value() && *atteso == quotazioni.LastPrice());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string_view corpo(reinterpret_cast<const char*>(dati), dimensione);
    verifica(corpo, FormatoNumeri{",", "."});
    verifica(corpo, FormatoNumeri{".", ","});
    return 0;
}
