// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader over any bytes. Its shapes: a value is never longer
// than the platform's area allows, never carries blanks at its ends or a line
// end, and is the first of all the values of its key. And a round trip: a
// section, a key and a value made from the input, written first in a file
// whose remaining lines are the input itself, read back in other letter case
// as the value stripped of its blanks, whatever follows.

#include "FileINI.h"
#include "Verifica.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

void VerificaChiave(std::string_view contenuto, std::string_view sezione, std::string_view chiave) {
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

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SenzaBlank(std::string_view testo) {
    while (!testo.empty() && Blank(testo.front())) {
        testo.remove_prefix(1);
    }
    while (!testo.empty() && Blank(testo.back())) {
        testo.remove_suffix(1);
    }
    return testo;
}

// Takes the next piece of the input, its length given by its first byte,
// without the bytes that may not stand in it.
std::string Pezzo(std::string_view& resto, std::string_view vietati) {
    if (resto.empty()) {
        return {};
    }
    const std::size_t lunghezza =
        std::min<std::size_t>(static_cast<unsigned char>(resto[0]), resto.size() - 1);
    std::string pezzo;
    for (const char c : resto.substr(1, lunghezza)) {
        if (vietati.find(c) == std::string_view::npos) {
            pezzo += c;
        }
    }
    resto.remove_prefix(1 + lunghezza);
    return pezzo;
}

std::string AltreMaiuscole(std::string_view nome) {
    std::string altro(nome);
    for (char& c : altro) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return altro;
}

void VerificaAndataERitorno(std::string_view dati) {
    if (dati.size() < 2) {
        return;
    }
    const auto scelte = static_cast<unsigned char>(dati[0]);
    std::string_view resto = dati.substr(1);
    using namespace std::string_view_literals;
    const std::string sezione(SenzaBlank(Pezzo(resto, "\r\n]"sv)));
    const std::string chiave(SenzaBlank(Pezzo(resto, "\r\n="sv)));
    const std::string valore = Pezzo(resto, "\r\n"sv);
    const std::string dopoSezione = Pezzo(resto, "\r\n"sv);
    // A key line must not read as a comment or a header.
    if (chiave.empty() || chiave.front() == ';' || chiave.front() == '[') {
        return;
    }
    const std::string_view fineRiga = (scelte & 1) != 0 ? "\r\n" : "\n";
    const std::string_view blank = (scelte & 2) != 0 ? " \t" : "";
    std::string file = (scelte & 4) != 0 ? "\xEF\xBB\xBF" : "";
    file += std::string(blank) + "[" + std::string(blank) + sezione + std::string(blank) + "]" +
            dopoSezione + std::string(fineRiga);
    file += std::string(blank) + chiave + std::string(blank) + "=" + valore;
    file += fineRiga;
    file += resto;

    const std::string_view atteso = SenzaBlank(valore);
    const std::string letto =
        FileINI::LeggiIniDaTesto(file, AltreMaiuscole(sezione), AltreMaiuscole(chiave));
    VERIFICA(letto == atteso.substr(0, FileINI::LunghezzaMassimaValore));
    const auto interi = FileINI::ValoriIniDaTesto(file, sezione, chiave, std::string_view::npos);
    VERIFICA(!interi.empty() && interi.front() == atteso);
    VERIFICA(FileINI::SezioneIniPresente(file, AltreMaiuscole(sezione)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const std::string_view contenuto(reinterpret_cast<const char*>(dati), dimensione);
    VerificaChiave(contenuto, "COMMISSIONI", "percentuale");
    VerificaChiave(contenuto, "COMMISSIONI", "minimo");
    VerificaChiave(contenuto, "TASSAZIONE", "aliquota");
    VerificaChiave(contenuto, "QUOTAZIONI", "indirizzo");
    // Names taken from the input itself reach the matching paths more often.
    if (dimensione > 4) {
        const std::size_t meta = dimensione / 2;
        VerificaChiave(contenuto, contenuto.substr(0, meta > 8 ? 8 : meta),
                       contenuto.substr(meta, 8));
    }
    VerificaAndataERitorno(contenuto);
    return 0;
}
