// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaricaImpostazioni.h"

#include "AccessoFile.h"
#include "Codifica.h"
#include "FileINI.h"
#include "Numeri.h"

#include <array>
#include <iterator>
#include <optional>
#include <utility>

namespace {

Frase Tradurre(const char* sorgente) {
    return Frase::DaTradurre("CaricaImpostazioni", sorgente);
}

struct Impostazione {
    std::string_view Sezione;
    std::string_view Chiave;
    double TariffaEAliquota::*Campo;
};

// The order of the reads and of the conversions.
constexpr std::array<Impostazione, 4> Chiavi = {{
    {"COMMISSIONI", "percentuale", &TariffaEAliquota::Percentuale},
    {"COMMISSIONI", "minimo", &TariffaEAliquota::Minimo},
    {"COMMISSIONI", "massimo", &TariffaEAliquota::Massimo},
    {"TASSAZIONE", "aliquota", &TariffaEAliquota::Aliquota},
}};

// The file may use "," or "." whatever the user's format: either is the
// decimal mark, so both become the user's separator. Turning only one of them
// would leave the other to be read as a grouping mark ("0,19" as 19).
std::optional<double> NumeroImpostazione(std::string_view valore, const FormatoNumeri& formato) {
    std::string testo;
    testo.reserve(valore.size());
    for (const char c : valore) {
        if (c == ',' || c == '.') {
            testo += formato.Decimale;
        } else {
            testo += c;
        }
    }
    return TestoInNumero(testo, formato);
}

std::string TraVirgolette(std::string_view testo) {
    return "«" + TestoLeggibile(testo) + "»";
}

// A value as the platform's reader gives it: its first 254 bytes.
std::string_view ComeLetto(std::string_view valore) {
    return valore.substr(0, FileINI::LunghezzaMassimaValore);
}

// A value shown in the message, marked when it goes on beyond what is read.
std::string ValoreMostrato(std::string_view valore) {
    if (valore.size() > FileINI::LunghezzaMassimaValore) {
        return "«" + TestoLeggibile(ComeLetto(valore)) + "…»";
    }
    return TraVirgolette(valore);
}

// "«a», «b» e «c»", or "«a», «b», «c» e altri" when there are more than shown.
Frase ElencoTesti(const std::vector<std::string_view>& testi, bool altri) {
    Frase elenco;
    for (std::size_t i = 0; i < testi.size(); ++i) {
        if (i > 0 && i + 1 == testi.size() && !altri) {
            elenco += Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", " e %1"))
                          .Arg(ValoreMostrato(testi[i]));
        } else {
            elenco += Frase(i > 0 ? ", " : "") + ValoreMostrato(testi[i]);
        }
    }
    if (altri) {
        elenco += Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", " e altri"));
    }
    return elenco;
}

// A number that makes no sense for its key: a percentage outside 0 to 100,
// a negative amount. The searches and the fee rule hold only inside these
// (a minimum above the maximum is a known case of the rule, and is kept).
// "" when the value is usable, else why not.
Frase FuoriSenso(std::string_view chiave, double valore, std::string_view testo) {
    if (chiave == "percentuale" || chiave == "aliquota") {
        if (valore < 0 || valore > 100) {
            return Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni",
                                              "valore %1 fuori dall'intervallo da 0 a 100"))
                .Arg(TraVirgolette(testo));
        }
    } else if (valore < 0) {
        return Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", "valore %1 negativo"))
            .Arg(TraVirgolette(testo));
    }
    return {};
}

// At most this many different values of a repeated key are named; a file
// that repeats a key with hundreds of thousands of values needs no more, and
// comparing every value with every other would hold up the start-up.
constexpr std::size_t ValoriDiversiMostrati = 5;

// Two texts of one key differ when they say different numbers, or, where
// either is no number, when the texts differ. "0,19" and "0.19" agree.
bool ValoriDiversi(std::string_view a, std::string_view b, const FormatoNumeri& formato) {
    const auto numeroA = NumeroImpostazione(a, formato);
    const auto numeroB = NumeroImpostazione(b, formato);
    if (numeroA && numeroB) {
        return *numeroA != *numeroB;
    }
    return a != b;
}

// The quote keys, whole. Like the four values, a key written twice with
// different texts, or longer than the platform's reader takes, is refused:
// the first copy, or a cut address, would be used without a word.
ChiaviQuotazioni LeggiChiaviQuotazioni(std::string_view contenuto) {
    ChiaviQuotazioni chiavi;
    const std::pair<std::string_view, std::string ChiaviQuotazioni::*> elenco[] = {
        {"formato", &ChiaviQuotazioni::Formato},
        {"indirizzo", &ChiaviQuotazioni::Indirizzo},
        {"prezzo", &ChiaviQuotazioni::Prezzo},
        {"intestazione", &ChiaviQuotazioni::Intestazione},
        {"ora", &ChiaviQuotazioni::Ora},
        {"valuta", &ChiaviQuotazioni::Valuta},
        {"valuta_operazione", &ChiaviQuotazioni::ValutaOperazione},
        {"eta_massima", &ChiaviQuotazioni::EtaMassima},
    };
    std::array<FileINI::ChiaveIni, std::size(elenco)> cercate;
    for (std::size_t i = 0; i < cercate.size(); ++i) {
        cercate[i] = {"QUOTAZIONI", elenco[i].first};
    }
    const std::vector<std::vector<std::string>> tutti =
        FileINI::ValoriIniDaTesto(contenuto, cercate, std::string_view::npos);
    for (std::size_t i = 0; i < cercate.size(); ++i) {
        const auto& [chiave, campo] = elenco[i];
        const std::vector<std::string>& valori = tutti[i];
        if (valori.empty()) {
            continue;
        }
        Frase motivo;
        for (const std::string& valore : valori) {
            if (valore != valori.front()) {
                motivo = Tradurre(TESTO_DA_TRADURRE(
                    "CaricaImpostazioni",
                    "chiave ripetuta con valori diversi: non è chiaro quale valga"));
            }
        }
        if (valori.front().size() > FileINI::LunghezzaMassimaValore) {
            motivo = Tradurre(TESTO_DA_TRADURRE(
                                  "CaricaImpostazioni",
                                  "valore troppo lungo: se ne leggono solo i primi %1 caratteri"))
                         .Arg(std::to_string(FileINI::LunghezzaMassimaValore));
        }
        if (!motivo.empty() && chiavi.Problema.empty()) {
            // Values are not repeated here: they may hold a service's key.
            chiavi.Problema = Frase("[QUOTAZIONI] " + std::string(chiave) + ": ") + motivo;
        }
        chiavi.*campo = valori.front();
    }
    return chiavi;
}

// The high-contrast choice: on only when the file says so plainly. "sì" may
// come in UTF-8 or in Windows-1252, with its "ì" in either case.
bool LeggiContrastoAlto(std::string_view contenuto) {
    std::string valore = FileINI::LeggiIniDaTesto(contenuto, "ASPETTO", "contrasto_alto");
    for (char& c : valore) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return valore == "1" || valore == "si" || valore == "s\xc3\xac" || valore == "s\xc3\x8c" ||
           valore == "s\xec" || valore == "s\xcc";
}

} // namespace

EsitoImpostazioni CaricaImpostazioni(const std::string& cartella, const FormatoNumeri& formato) {
    EsitoImpostazioni esito;
    esito.Percorso = FileINI::PercorsoImpostazioni(cartella);

    // One read of the file serves all four keys, so they come from the same
    // version of it even if the user saves it meanwhile.
    const LetturaFile byteFile = LeggiFile(esito.Percorso, LimiteImpostazioni);
    if (byteFile.Esito == LetturaFile::Stato::Assente) {
        return esito;
    }
    esito.FileTrovato = true;
    if (byteFile.Esito == LetturaFile::Stato::Illeggibile) {
        esito.Problemi.push_back(
            {"", "", "",
             Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", "Il file non si può leggere: %1"))
                 .Arg(DescrizioneErrore(byteFile.Errore))});
        return esito;
    }
    if (byteFile.Esito == LetturaFile::Stato::TroppoGrande) {
        esito.Problemi.push_back(
            {"", "", "",
             Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", "Il file supera il limite di %1"))
                 .Arg(DescrizioneLimite(LimiteImpostazioni))});
        return esito;
    }
    // Bytes that are no text would read as a file without sections, which
    // is not what is wrong with them.
    const TestoFile lettura{TestoDelFile(byteFile.Contenuto)};
    if (!lettura.Problema.empty()) {
        esito.Problemi.push_back({"", "", "",
                                  Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", "Il file %1"))
                                      .Arg(lettura.Problema)});
        return esito;
    }

    // Whole values: one longer than the platform reads would lose its tail,
    // and with it the figure, in silence.
    std::array<FileINI::ChiaveIni, Chiavi.size()> cercate;
    for (std::size_t i = 0; i < Chiavi.size(); ++i) {
        cercate[i] = {Chiavi[i].Sezione, Chiavi[i].Chiave};
    }
    const std::vector<std::vector<std::string>> letti =
        FileINI::ValoriIniDaTesto(lettura.Testo, cercate, std::string_view::npos);

    TariffaEAliquota nuove;
    for (std::size_t i = 0; i < Chiavi.size(); ++i) {
        const Impostazione& impostazione = Chiavi[i];
        const std::vector<std::string>& valori = letti[i];
        ProblemaImpostazione problema{
            std::string(impostazione.Sezione), std::string(impostazione.Chiave),
            valori.empty() ? std::string() : std::string(ComeLetto(valori.front())), ""};
        if (valori.empty()) {
            problema.Motivo =
                FileINI::SezioneIniPresente(lettura.Testo, impostazione.Sezione)
                    ? Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", "chiave mancante"))
                    : Tradurre(
                          TESTO_DA_TRADURRE("CaricaImpostazioni",
                                            "chiave mancante (nel file non c'è la sezione [%1])"))
                          .Arg(std::string(impostazione.Sezione));
            esito.Problemi.push_back(std::move(problema));
            continue;
        }

        // A second copy that says something else is most likely the one the
        // user meant to change, yet the first would be used: refuse both.
        std::vector<std::string_view> distinti{valori.front()};
        bool altri = false;
        for (std::size_t j = 1; j < valori.size() && !altri; ++j) {
            bool nuovo = true;
            for (const std::string_view visto : distinti) {
                if (!ValoriDiversi(visto, valori[j], formato)) {
                    nuovo = false;
                    break;
                }
            }
            if (nuovo && distinti.size() == ValoriDiversiMostrati) {
                altri = true;
            } else if (nuovo) {
                distinti.push_back(valori[j]);
            }
        }
        if (distinti.size() > 1) {
            problema.Motivo =
                Tradurre(TESTO_DA_TRADURRE(
                             "CaricaImpostazioni",
                             "chiave ripetuta con valori diversi %1: non è chiaro quale valga"))
                    .Arg(ElencoTesti(distinti, altri));
            esito.Problemi.push_back(std::move(problema));
            continue;
        }

        if (problema.Testo.empty()) {
            problema.Motivo = Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", "valore vuoto"));
            esito.Problemi.push_back(std::move(problema));
            continue;
        }
        if (valori.front().size() > FileINI::LunghezzaMassimaValore) {
            problema.Motivo =
                Tradurre(TESTO_DA_TRADURRE(
                             "CaricaImpostazioni",
                             "valore troppo lungo: se ne leggono solo i primi %1 caratteri"))
                    .Arg(std::to_string(FileINI::LunghezzaMassimaValore));
            esito.Problemi.push_back(std::move(problema));
            continue;
        }
        const auto numero = NumeroImpostazione(problema.Testo, formato);
        if (!numero) {
            problema.Motivo =
                Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni", "valore %1 non numerico"))
                    .Arg(TraVirgolette(problema.Testo));
            esito.Problemi.push_back(std::move(problema));
            continue;
        }
        problema.Motivo = FuoriSenso(impostazione.Chiave, *numero, problema.Testo);
        if (!problema.Motivo.empty()) {
            esito.Problemi.push_back(std::move(problema));
            continue;
        }
        nuove.*impostazione.Campo = *numero;
    }

    if (esito.Problemi.empty()) {
        esito.Valori = nuove;
    }
    esito.Quotazioni = LeggiChiaviQuotazioni(lettura.Testo);
    esito.ContrastoAlto = LeggiContrastoAlto(lettura.Testo);
    return esito;
}

Frase EsitoImpostazioni::Messaggio() const {
    if (Valido()) {
        return {};
    }
    // The path on a line of its own: the box wraps long lines at blanks and
    // hyphens, and a path broken there is hard to find.
    Frase messaggio =
        Tradurre(TESTO_DA_TRADURRE("CaricaImpostazioni",
                                   "Impossibile avviare il programma con il file delle "
                                   "impostazioni:\n%1"))
            .Arg(TestoLeggibile(Percorso));
    if (!FileTrovato) {
        messaggio += Tradurre(TESTO_DA_TRADURRE(
            "CaricaImpostazioni",
            "\nIl file non esiste: va scritto accanto al programma, con le chiavi percentuale, "
            "minimo e massimo nella sezione [COMMISSIONI] e la chiave aliquota nella sezione "
            "[TASSAZIONE]."));
    }
    for (const ProblemaImpostazione& problema : Problemi) {
        messaggio += "\n";
        if (!problema.Sezione.empty()) {
            messaggio += "[" + problema.Sezione + "] " + problema.Chiave + ": ";
        }
        messaggio += problema.Motivo;
    }
    return messaggio;
}
