// SPDX-License-Identifier: GPL-3.0-or-later
// The quote body reader over any bytes, under several number formats, both
// ways: it succeeds exactly when the body has twelve fields, the last price
// converts and every other field it reads converts or is "N/A" (the volume a
// whole number within 32 bits), and then each figure is the one written.

#include "Numeri.h"
#include "Verifica.h"
#include "YahooQuotes.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The formats a user may have: two marks of more than one byte among them.
const FormatoNumeri Formati[] = {
    {",", "."},
    {".", ","},
    {"\xD9\xAB", "\xD9\xAC"}, // Arabic decimal and thousands separators
    {",", "\xE2\x80\xAF"},    // narrow no-break space grouping
};

std::vector<std::string_view> Campi(std::string_view corpo) {
    std::vector<std::string_view> campi;
    if (corpo.empty()) {
        return campi;
    }
    for (std::size_t inizio = 0;;) {
        const auto fine = corpo.find(';', inizio);
        campi.push_back(corpo.substr(inizio, fine - inizio));
        if (fine == std::string_view::npos) {
            return campi;
        }
        inizio = fine + 1;
    }
}

bool Mancante(std::string_view campo) {
    const auto maiuscola = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return campo.size() == 3 && maiuscola(campo[0]) == 'N' && campo[1] == '/' &&
           maiuscola(campo[2]) == 'A';
}

// A price as the service writes it: "," is the decimal mark whatever the
// user's format.
std::optional<double> Prezzo(std::string_view campo, const FormatoNumeri& formato) {
    std::string testo;
    for (const char c : campo) {
        testo += c == ',' ? formato.Decimale : std::string(1, c);
    }
    return TestoInNumero(testo, formato);
}

void Verifica(std::string_view corpo, const FormatoNumeri& formato) {
    YahooQuotes quotazioni(QStringLiteral("http://127.0.0.1"));
    quotazioni.ImpostaFormato(formato);
    const bool riuscita = quotazioni.LeggiRisposta(corpo);

    // What the body says, read field by field.
    const auto campi = Campi(corpo);
    bool attesa = campi.size() >= 12;
    std::optional<double> ultimo;
    std::optional<double> prezzi[12];
    std::optional<double> volume;
    if (attesa) {
        ultimo = Prezzo(campi[1], formato);
        attesa = ultimo.has_value();
        for (const std::size_t i : {5, 6, 7, 9, 10, 11}) {
            if (!Mancante(campi[i])) {
                prezzi[i] = Prezzo(campi[i], formato);
                attesa = attesa && prezzi[i].has_value();
            }
        }
        if (!Mancante(campi[8])) {
            const auto letto = TestoInNumero(campi[8], formato);
            if (letto) {
                volume = std::nearbyint(*letto); // a half goes to the even number
            }
            attesa = attesa && volume && *volume >= -2147483648.0 && *volume <= 2147483647.0;
        }
    }
    VERIFICA(riuscita == attesa);
    if (!riuscita) {
        return;
    }
    VERIFICA(quotazioni.LastPrice() == *ultimo);
    // A new object holds 0 where the field is "N/A".
    const double letti[12] = {0,
                              0,
                              0,
                              0,
                              0,
                              quotazioni.OpenPrice(),
                              quotazioni.HighPrice(),
                              quotazioni.LowPrice(),
                              0,
                              quotazioni.BidPrice(),
                              quotazioni.AskPrice(),
                              quotazioni.ClosePrice()};
    for (const std::size_t i : {5, 6, 7, 9, 10, 11}) {
        VERIFICA(letti[i] == prezzi[i].value_or(0));
        VERIFICA(std::isfinite(letti[i]));
    }
    VERIFICA(quotazioni.Volume() == static_cast<qint32>(volume.value_or(0)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string_view corpo(reinterpret_cast<const char*>(dati), dimensione);
    for (const FormatoNumeri& formato : Formati) {
        Verifica(corpo, formato);
    }
    return 0;
}
