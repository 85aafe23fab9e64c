// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileINI.h"

#include "AccessoFile.h"
#include "Codifica.h"

namespace FileINI {

namespace {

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

// Walks the file line by line: suSezione(nome) for each section header,
// suChiave(sezione, chiave, valore) for each key line inside a section.
template <typename SuSezione, typename SuChiave>
void PercorriIni(std::string_view contenuto, SuSezione suSezione, SuChiave suChiave) {
    contenuto = SenzaBom(contenuto);
    bool inSezione = false;
    std::string_view sezione;
    while (!contenuto.empty()) {
        // CR LF, LF or a CR alone, as old Mac editors still write.
        const auto fine = contenuto.find_first_of("\r\n");
        std::string_view riga = contenuto.substr(0, fine);
        std::size_t salto = fine == std::string_view::npos ? contenuto.size() : fine + 1;
        if (fine != std::string_view::npos && contenuto[fine] == '\r' &&
            fine + 1 < contenuto.size() && contenuto[fine + 1] == '\n') {
            ++salto;
        }
        contenuto.remove_prefix(salto);
        riga = SenzaBlank(riga);
        if (riga.empty() || riga.front() == ';') {
            continue;
        }
        if (riga.front() == '[') {
            const auto chiusa = riga.find(']');
            if (chiusa != std::string_view::npos) {
                sezione = SenzaBlank(riga.substr(1, chiusa - 1));
                inSezione = true;
                suSezione(sezione);
            }
            continue;
        }
        const auto uguale = riga.find('=');
        if (!inSezione || uguale == std::string_view::npos) {
            continue;
        }
        const std::string_view chiave = SenzaBlank(riga.substr(0, uguale));
        if (chiave.empty()) {
            continue;
        }
        suChiave(sezione, chiave, SenzaBlank(riga.substr(uguale + 1)));
    }
}

} // namespace

std::string PercorsoImpostazioni(const std::string& cartella) {
    return cartella + "/" + std::string(NomeFile);
}

std::vector<std::string> ValoriIniDaTesto(std::string_view contenuto, std::string_view sezione,
                                          std::string_view chiave, std::size_t lunghezzaMassima) {
    std::vector<std::string> valori;
    PercorriIni(
        contenuto, [](std::string_view) {},
        [&](std::string_view sezioneRiga, std::string_view chiaveRiga, std::string_view valore) {
            if (UgualiSenzaMaiuscole(sezioneRiga, sezione) &&
                UgualiSenzaMaiuscole(chiaveRiga, chiave)) {
                valori.emplace_back(valore.substr(0, lunghezzaMassima));
            }
        });
    return valori;
}

std::vector<std::vector<std::string>> ValoriIniDaTesto(std::string_view contenuto,
                                                       std::span<const ChiaveIni> chiavi,
                                                       std::size_t lunghezzaMassima) {
    std::vector<std::vector<std::string>> valori(chiavi.size());
    PercorriIni(
        contenuto, [](std::string_view) {},
        [&](std::string_view sezioneRiga, std::string_view chiaveRiga, std::string_view valore) {
            for (std::size_t i = 0; i < chiavi.size(); ++i) {
                if (UgualiSenzaMaiuscole(chiaveRiga, chiavi[i].Chiave) &&
                    UgualiSenzaMaiuscole(sezioneRiga, chiavi[i].Sezione)) {
                    valori[i].emplace_back(valore.substr(0, lunghezzaMassima));
                }
            }
        });
    return valori;
}

std::string LeggiIniDaTesto(std::string_view contenuto, std::string_view sezione,
                            std::string_view chiave) {
    auto valori = ValoriIniDaTesto(contenuto, sezione, chiave);
    return valori.empty() ? std::string() : std::move(valori.front());
}

bool SezioneIniPresente(std::string_view contenuto, std::string_view sezione) {
    bool presente = false;
    PercorriIni(
        contenuto,
        [&](std::string_view nome) {
            if (UgualiSenzaMaiuscole(nome, sezione)) {
                presente = true;
            }
        },
        [](std::string_view, std::string_view, std::string_view) {});
    return presente;
}

std::string LeggiIni(const std::string& cartella, std::string_view sezione,
                     std::string_view chiave) {
    const LetturaFile lettura = LeggiFile(PercorsoImpostazioni(cartella), LimiteImpostazioni);
    if (lettura.Esito != LetturaFile::Stato::Letta) {
        return {};
    }
    return LeggiIniDaTesto(TestoDelFile(lettura.Contenuto).Testo, sezione, chiave);
}

} // namespace FileINI
