// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileINI.h"

#include "AccessoFile.h"
#include "Codifica.h"

#include <algorithm>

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

std::string ConValore(std::string_view contenuto, std::string_view sezione, std::string_view chiave,
                      std::string_view valore) {
    const std::string_view bom = contenuto.substr(0, contenuto.size() - SenzaBom(contenuto).size());
    contenuto.remove_prefix(bom.size());
    // The file's own line end for what is added: its first, or LF.
    std::string_view capo = "\n";
    if (const auto fine = contenuto.find_first_of("\r\n"); fine != std::string_view::npos) {
        const bool crlf =
            contenuto[fine] == '\r' && fine + 1 < contenuto.size() && contenuto[fine + 1] == '\n';
        capo = contenuto.substr(fine, crlf ? 2 : 1);
    }
    std::string uscita(bom);
    bool inSezione = false;
    bool primaCopia = false;
    bool sezioneVista = false;
    bool trovata = false;
    // After the last line of the section's first copy: a missing key goes there.
    std::size_t posizione = std::string::npos;
    while (!contenuto.empty()) {
        const auto fine = contenuto.find_first_of("\r\n");
        std::size_t salto = fine == std::string_view::npos ? contenuto.size() : fine + 1;
        if (fine != std::string_view::npos && contenuto[fine] == '\r' &&
            fine + 1 < contenuto.size() && contenuto[fine + 1] == '\n') {
            ++salto;
        }
        const std::string_view riga = contenuto.substr(0, std::min(fine, contenuto.size()));
        const std::string_view termine = contenuto.substr(riga.size(), salto - riga.size());
        contenuto.remove_prefix(salto);
        const std::string_view pulita = SenzaBlank(riga);
        const bool intestazione =
            !pulita.empty() && pulita.front() == '[' && pulita.find(']') != std::string_view::npos;
        const auto uguale = riga.find('=');
        if (intestazione) {
            inSezione =
                UgualiSenzaMaiuscole(SenzaBlank(pulita.substr(1, pulita.find(']') - 1)), sezione);
            primaCopia = inSezione && !sezioneVista;
            sezioneVista = sezioneVista || inSezione;
            uscita += riga;
        } else if (inSezione && !pulita.empty() && pulita.front() != ';' &&
                   uguale != std::string_view::npos &&
                   UgualiSenzaMaiuscole(SenzaBlank(riga.substr(0, uguale)), chiave)) {
            // Blanks before the value, and after it, stay where they were.
            const std::string_view dopo = riga.substr(uguale + 1);
            const std::size_t primo = dopo.find_first_not_of(" \t");
            const std::size_t ultimo = dopo.find_last_not_of(" \t");
            uscita += riga.substr(0, uguale + 1);
            uscita += primo == std::string_view::npos ? dopo : dopo.substr(0, primo);
            uscita += valore;
            if (ultimo != std::string_view::npos) {
                uscita += dopo.substr(ultimo + 1);
            }
            trovata = true;
        } else {
            uscita += riga;
        }
        const bool significativa = !pulita.empty() && pulita.front() != ';';
        if (primaCopia && significativa) {
            posizione = uscita.size();
        }
        uscita += termine;
    }
    if (trovata) {
        return uscita;
    }
    const std::string riga = std::string(chiave) + "=" + std::string(valore);
    if (sezioneVista) {
        uscita.insert(posizione, std::string(capo) + riga);
        return uscita;
    }
    if (!uscita.empty() && uscita.back() != '\n' && uscita.back() != '\r') {
        uscita += capo;
    }
    uscita += "[" + std::string(sezione) + "]" + std::string(capo) + riga + std::string(capo);
    return uscita;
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
