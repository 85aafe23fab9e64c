// SPDX-License-Identifier: GPL-3.0-or-later
// The settings loader over any file, a real one in a temporary folder, under
// both number formats. It accepts the file exactly when each of the four keys
// is there, its copies all say the same, and its first value is a number no
// longer than the platform reads with a sense for its key (a percentage from
// 0 to 100, an amount not below 0); the figures are then those numbers. When
// it refuses, no figure comes back and its message names the file and then
// each bad key, in order, one line each, as valid UTF-8 and of bounded length
// whatever the file holds. Bytes that are no text (a NUL without a UTF-16
// mark) are refused in a line of their own.

#include "CaricaImpostazioni.h"
#include "FileINI.h"
#include "Numeri.h"
#include "TariffaEAliquota.h"
#include "Verifica.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

struct Chiave {
    const char* Sezione;
    const char* Nome;
    double Massimo; // every key starts at 0
};

constexpr double SenzaLimite = std::numeric_limits<double>::infinity();
constexpr std::array<Chiave, 4> Chiavi = {{
    {"COMMISSIONI", "percentuale", 100},
    {"COMMISSIONI", "minimo", SenzaLimite},
    {"COMMISSIONI", "massimo", SenzaLimite},
    {"TASSAZIONE", "aliquota", 100},
}};

const std::string& Cartella() {
    static const std::string cartella = [] {
        char modello[] = "/tmp/fuzz_caricaimpostazioni.XXXXXX";
        const char* creata = ::mkdtemp(modello);
        VERIFICA(creata != nullptr);
        return std::string(creata);
    }();
    return cartella;
}

void Scrivi(const std::string& percorso, std::string_view contenuto) {
    std::FILE* file = std::fopen(percorso.c_str(), "wb");
    VERIFICA(file != nullptr);
    VERIFICA(std::fwrite(contenuto.data(), 1, contenuto.size(), file) == contenuto.size());
    VERIFICA(std::fclose(file) == 0);
}

// A value of the file read as the program reads it: "," and "." are both the
// decimal mark.
std::optional<double> Numero(std::string_view valore, const FormatoNumeri& formato) {
    std::string testo;
    for (const char c : valore) {
        testo += c == ',' || c == '.' ? formato.Decimale : std::string(1, c);
    }
    return TestoInNumero(testo, formato);
}

bool Diversi(std::string_view a, std::string_view b, const FormatoNumeri& formato) {
    const auto x = Numero(a, formato);
    const auto y = Numero(b, formato);
    return x && y ? *x != *y : a != b;
}

// The number a key gives, or nothing when it cannot be used.
std::optional<double> Usabile(std::string_view contenuto, const Chiave& chiave,
                              const FormatoNumeri& formato) {
    const auto valori =
        FileINI::ValoriIniDaTesto(contenuto, chiave.Sezione, chiave.Nome, std::string_view::npos);
    if (valori.empty() || valori.front().empty() ||
        valori.front().size() > FileINI::LunghezzaMassimaValore) {
        return std::nullopt;
    }
    for (const auto& valore : valori) {
        if (Diversi(valori.front(), valore, formato)) {
            return std::nullopt;
        }
    }
    const auto numero = Numero(valori.front(), formato);
    if (!numero || *numero < 0 || *numero > chiave.Massimo) {
        return std::nullopt;
    }
    return numero;
}

bool Utf8Valido(std::string_view testo) {
    for (std::size_t i = 0; i < testo.size();) {
        const auto c = static_cast<unsigned char>(testo[i]);
        const std::size_t lunghezza = c < 0x80                 ? 1
                                      : c >= 0xC2 && c <= 0xDF ? 2
                                      : c >= 0xE0 && c <= 0xEF ? 3
                                      : c >= 0xF0 && c <= 0xF4 ? 4
                                                               : 0;
        if (lunghezza == 0 || i + lunghezza > testo.size()) {
            return false;
        }
        for (std::size_t k = 1; k < lunghezza; ++k) {
            if ((static_cast<unsigned char>(testo[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += lunghezza;
    }
    return true;
}

std::vector<std::string_view> Righe(std::string_view testo) {
    std::vector<std::string_view> righe;
    for (std::size_t inizio = 0;;) {
        const auto fine = testo.find('\n', inizio);
        righe.push_back(testo.substr(inizio, fine - inizio));
        if (fine == std::string_view::npos) {
            return righe;
        }
        inizio = fine + 1;
    }
}

// The four figures the loader gives back.
std::array<double, 4> Letti(const EsitoImpostazioni& esito) {
    const TariffaEAliquota& letti = esito.Valori;
    return {letti.Percentuale, letti.Minimo, letti.Massimo, letti.Aliquota};
}

void Verifica(std::string_view contenuto, const FormatoNumeri& formato) {
    const EsitoImpostazioni esito = CaricaImpostazioni(Cartella(), formato);
    VERIFICA(esito.FileTrovato);

    // UTF-16 after its mark is read as its text, which the keys below do not
    // see; bytes with a NUL and no such mark are no text, refused as such in
    // one line after the path, before any key is looked at.
    const bool utf16 = contenuto.starts_with("\xFF\xFE") || contenuto.starts_with("\xFE\xFF");
    // A second mark of UTF-8 after the first is read as a mark in UTF-8 and as
    // letters in a code page: which one depends on the whole file's bytes.
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    const bool dueBom = contenuto.starts_with(Bom) && contenuto.substr(Bom.size()).starts_with(Bom);
    if (utf16 || dueBom || contenuto.find('\0') != std::string_view::npos) {
        if (esito.Valido()) {
            VERIFICA((utf16 || dueBom) && esito.Messaggio().empty());
            return;
        }
        for (const double letto : Letti(esito)) {
            VERIFICA(letto == 0);
        }
        const std::string messaggio = esito.Messaggio();
        VERIFICA(Utf8Valido(messaggio));
        const auto righe = Righe(messaggio);
        VERIFICA(righe.size() >= 2 && righe[1] == esito.Percorso);
        if (!utf16 && !dueBom) {
            VERIFICA(righe.size() == 3 &&
                     (righe[2] == "Il file contiene byte nulli: non è un file di testo" ||
                      righe[2] == "Il file è in UTF-16 senza BOM: salvatelo in UTF-8"));
        }
        return;
    }

    std::array<std::optional<double>, 4> attesi;
    bool tutte = true;
    for (std::size_t i = 0; i < Chiavi.size(); ++i) {
        attesi[i] = Usabile(contenuto, Chiavi[i], formato);
        tutte = tutte && attesi[i].has_value();
    }
    VERIFICA(esito.Valido() == tutte);
    const auto letti = Letti(esito);
    if (tutte) {
        VERIFICA(esito.Messaggio().empty());
        for (std::size_t i = 0; i < Chiavi.size(); ++i) {
            VERIFICA(letti[i] == *attesi[i]);
        }
        return;
    }
    for (const double letto : letti) {
        VERIFICA(letto == 0); // refused: no figure comes back
    }

    const std::string messaggio = esito.Messaggio();
    VERIFICA(Utf8Valido(messaggio));
    // At most five values of a key are named, each of at most 254 bytes
    // shown in at most four characters a byte.
    VERIFICA(messaggio.size() < 4 * 5 * 4 * 300 + 1000);
    const auto righe = Righe(messaggio);
    // The file's path on a line of its own, after the first.
    VERIFICA(righe.size() >= 2 && righe[1] == esito.Percorso);
    std::size_t riga = 2;
    for (std::size_t i = 0; i < Chiavi.size(); ++i) {
        if (attesi[i]) {
            continue;
        }
        VERIFICA(riga < righe.size());
        const std::string inizio =
            "[" + std::string(Chiavi[i].Sezione) + "] " + Chiavi[i].Nome + ": ";
        VERIFICA(righe[riga].starts_with(inizio) && righe[riga].size() > inizio.size());
        ++riga;
    }
    VERIFICA(riga == righe.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string_view contenuto(reinterpret_cast<const char*>(dati), dimensione);
    Scrivi(FileINI::PercorsoImpostazioni(Cartella()), contenuto);
    Verifica(contenuto, FormatoNumeri{",", "."});
    Verifica(contenuto, FormatoNumeri{".", ","});
    return 0;
}
