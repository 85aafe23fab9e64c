// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's side of the comparison with the browser's build: the texts
// the desktop build gives over a table of figures, the seeded random trades
// of the searches' comparison, a seeded session of keystrokes, the ETF
// split, the price steps, the shorter forms and the chart's curve, one JSON
// object a line. confronto.mjs asks the WebAssembly build the same questions
// under Node.js and compares every text and every bit.
//   web_confronto_desktop [casi|pagina]

#include "AccessoFile.h"
#include "CaricaImpostazioni.h"
#include "ColoriRisultato.h"
#include "FormeCifra.h"
#include "GeneratoreScambi.h"
#include "IstantaneaOperazione.h"
#include "ListaTitoli.h"
#include "Numeri.h"
#include "Operazione.h"
#include "Portabile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Json(const std::string& testo) {
    std::string uscita = "\"";
    for (const unsigned char c : testo) {
        if (c == '"' || c == '\\') {
            uscita += '\\';
            uscita += static_cast<char>(c);
        } else if (c < 0x20) {
            char codice[8];
            std::snprintf(codice, sizeof codice, "\\u%04x", c);
            uscita += codice;
        } else {
            uscita += static_cast<char>(c);
        }
    }
    return uscita + "\"";
}

std::string Json(const std::optional<std::string>& testo) {
    return testo ? Json(*testo) : "null";
}

// A binary64 to the bit, as a JavaScript BigInt reads it.
std::string Bit(double x) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "\"0x%016llx\"",
                  static_cast<unsigned long long>(portabile::bit_cast<std::uint64_t>(x)));
    return testo;
}

std::string Elenco(const std::vector<std::string>& voci) {
    std::string uscita = "[";
    for (std::size_t i = 0; i < voci.size(); ++i) {
        uscita += (i ? "," : "") + voci[i];
    }
    return uscita + "]";
}

const FormatoNumeri Virgola{",", "."};
const FormatoNumeri Punto{".", ","};

std::string Formato(const FormatoNumeri& formato) {
    return Elenco({Json(formato.Decimale), Json(formato.Migliaia)});
}

std::string Tariffa(const TariffaEAliquota& t) {
    return Elenco({Bit(t.Percentuale), Bit(t.Minimo), Bit(t.Massimo), Bit(t.Aliquota)});
}

std::string Colore(const std::optional<ColoreRisultato>& colore) {
    if (!colore) {
        return "null";
    }
    return *colore == ColoreRisultato::Perdita ? "\"perdita\"" : "\"guadagno\"";
}

std::string Ingressi(const IngressiOperazione& i) {
    return Elenco({Json(i.QuantitaAcquisto), Json(i.PrezzoAcquisto), Json(i.ImportoObiettivo),
                   Json(i.QuantitaVendita), Json(i.PrezzoVendita)});
}

void Calcolo(const std::string& sessione, Operazione& operazione, const IngressiOperazione& i) {
    const EsitoCalcolo esito = operazione.Calcola(i);
    std::vector<std::string> testi;
    for (const auto& testo : esito.Testi) {
        testi.push_back(Json(testo));
    }
    std::cout << "{\"tipo\":\"calcolo\",\"sessione\":" << Json(sessione)
              << ",\"tariffa\":" << Tariffa(operazione.Impostazioni())
              << ",\"formato\":" << Formato(operazione.Formato()) << ",\"ingressi\":" << Ingressi(i)
              << ",\"lordo\":" << (i.Lordo ? "true" : "false") << ",\"testi\":" << Elenco(testi)
              << ",\"coloreLordo\":" << Colore(esito.ColoreLordo)
              << ",\"coloreNetto\":" << Colore(esito.ColoreNetto) << "}\n";
}

void Altri(Operazione& operazione, const IngressiOperazione& i, const std::string& navA,
           const std::string& navV) {
    const std::string tariffa = Tariffa(operazione.Impostazioni());
    const std::string formato = Formato(operazione.Formato());
    for (const int verso : {1, -1}) {
        std::cout << "{\"tipo\":\"passo\",\"tariffa\":" << tariffa << ",\"formato\":" << formato
                  << ",\"prezzo\":" << Json(i.PrezzoVendita) << ",\"verso\":" << verso
                  << ",\"atteso\":" << Json(operazione.PrezzoAlPasso(i.PrezzoVendita, verso))
                  << "}\n";
    }
    const EsitoCalcolo esito = operazione.Calcola(i);
    // The split of the trade just worked out, from the two NAVs alone: the
    // quantities and counter-values are the model's own.
    const auto etf = operazione.TassazioneETF(navA, navV);
    std::cout << "{\"tipo\":\"etf\",\"tariffa\":" << tariffa << ",\"formato\":" << formato
              << ",\"ingressi\":" << Ingressi(i) << ",\"lordo\":" << (i.Lordo ? "true" : "false")
              << ",\"nav\":" << Elenco({Json(navA), Json(navV)}) << ",\"atteso\":"
              << (etf ? Elenco({Json(etf->RedditiCapitali), Json(etf->RedditiDiversi)}) : "null")
              << "}\n";
    for (const auto& testo : esito.Testi) {
        if (!testo) {
            continue;
        }
        const FormeCifra forme = FormeRidotte(*testo, operazione.Formato().Decimale);
        std::vector<std::string> troncate;
        std::vector<std::string> esponenziali;
        for (const auto& f : forme.Troncate) {
            troncate.push_back(Json(f));
        }
        for (const auto& f : forme.Esponenziali) {
            esponenziali.push_back(Json(f));
        }
        std::cout << "{\"tipo\":\"forme\",\"formato\":" << formato << ",\"testo\":" << Json(*testo)
                  << ",\"figura\":" << (forme.Figura ? "true" : "false")
                  << ",\"troncate\":" << Elenco(troncate)
                  << ",\"esponenziali\":" << Elenco(esponenziali) << "}\n";
    }
}

void Curva(Operazione& operazione, const IngressiOperazione& i) {
    // The curve of the trade just worked out, as the chart has it.
    operazione.Calcola(i);
    const IstantaneaOperazione istantanea = operazione.Istantanea();
    std::vector<std::string> punti;
    std::vector<std::string> segni;
    if (istantanea.Valida) {
        for (const curva::Punto& punto : istantanea.Curva.Punti) {
            punti.push_back(Bit(punto.Prezzo));
            punti.push_back(Bit(punto.Lordo));
            punti.push_back(Bit(punto.Netto));
        }
        for (const curva::Segno& segno : istantanea.Curva.Segni) {
            segni.push_back(
                Elenco({Bit(segno.Dove.Prezzo), Bit(segno.Dove.Lordo), Bit(segno.Dove.Netto)}));
        }
    }
    std::cout << "{\"tipo\":\"curva\",\"tariffa\":" << Tariffa(operazione.Impostazioni())
              << ",\"formato\":" << Formato(operazione.Formato()) << ",\"ingressi\":" << Ingressi(i)
              << ",\"lordo\":" << (i.Lordo ? "true" : "false") << ",\"punti\":" << Elenco(punti)
              << ",\"segni\":" << Elenco(segni) << "}\n";
}

// The figures where a number text has its edges: rounding to 15 digits, the
// bounds of the full form, the binary64 range, ties.
void TabellaNumeri() {
    const double valori[] = {0.0,
                             -0.0,
                             0.1 + 0.2,
                             1.0 / 3,
                             2.675,
                             1e15,
                             999999999999999.4,
                             999999999999999.6,
                             1e-5,
                             9.999999999999999e-6,
                             123456.789,
                             -5209.88,
                             0.015,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             -1.7976931348623157e308,
                             1.5e20,
                             13611116.75,
                             12345678901234567890.0,
                             4.35,
                             0.000123456789012345678};
    const char* testi[] = {"1.234,5",
                           "1,234.5",
                           "12.34",
                           "-0",
                           "+7",
                           " 3,5\t",
                           "1e308",
                           "1e309",
                           "1e-400",
                           "4,9E-324",
                           "0,0000000000000000000000000001",
                           "",
                           "abc",
                           "1,2,3",
                           ".5",
                           ",5",
                           "5,",
                           "1E",
                           "1e+",
                           "--1",
                           "١٢",
                           "99999999999999999999999999999999999999"};
    for (const FormatoNumeri& formato : {Virgola, Punto}) {
        for (const double x : valori) {
            std::cout << "{\"tipo\":\"numero\",\"formato\":" << Formato(formato)
                      << ",\"x\":" << Bit(x) << ",\"atteso\":" << Json(NumeroInTesto(x, formato))
                      << "}\n";
        }
        for (const char* testo : testi) {
            const auto valore = TestoInNumero(testo, formato);
            std::cout << "{\"tipo\":\"lettura\",\"formato\":" << Formato(formato)
                      << ",\"testo\":" << Json(std::string(testo))
                      << ",\"atteso\":" << (valore ? Bit(*valore) : "null") << "}\n";
        }
    }
}

// The seeded random trades of the searches' comparison, each in both
// formats, with the sale price and the NAVs drawn from the same sequence.
void ScambiCasuali() {
    Generatore g(1);
    for (int n = 0; n < 3000; ++n) {
        const TariffaEAliquota tariffa = g.tariffa();
        const double quantita = g.quantita();
        const double acquisto = g.prezzo();
        const double vendita = g.prezzo();
        const double obiettivo = g.obiettivo();
        const bool lordo = g.moneta();
        const double navA = g.prezzo();
        const double navV = g.prezzo();
        const FormatoNumeri& formato = n % 2 ? Punto : Virgola;
        Operazione operazione(tariffa, formato);
        const std::string q = NumeroInTesto(quantita, formato);
        const IngressiOperazione i{
            q, NumeroInTesto(acquisto, formato), NumeroInTesto(obiettivo, formato),
            q, NumeroInTesto(vendita, formato),  lordo};
        Calcolo("", operazione, i);
        Altri(operazione, i, NumeroInTesto(navA, formato), NumeroInTesto(navV, formato));
        if (n % 100 == 0) {
            Curva(operazione, i);
        }
    }
    GeneratoreEstremo e(3);
    for (int n = 0; n < 1000; ++n) {
        const TariffaEAliquota tariffa = e.tariffa();
        const double quantita = e.quantita();
        const double acquisto = e.prezzo();
        const double vendita = e.prezzo();
        const double obiettivo = e.importo();
        const FormatoNumeri& formato = n % 2 ? Punto : Virgola;
        Operazione operazione(tariffa, formato);
        const std::string q = NumeroInTesto(quantita, formato);
        Calcolo("", operazione,
                {q, NumeroInTesto(acquisto, formato), NumeroInTesto(obiettivo, formato), q,
                 NumeroInTesto(vendita, formato), e.moneta()});
    }
}

// Keystrokes into the five inputs, as the window's own session test types
// them: digits, signs, an exponent, both decimal keys (each becomes the
// format's separator), Backspace, and clicks on the option. One model for
// the whole session, as the window keeps one.
void SessioneDiTasti(const FormatoNumeri& formato, std::uint32_t seme) {
    Operazione operazione(TariffaEAliquota{0.19, 2.95, 19, 26}, formato);
    IngressiOperazione i;
    std::mt19937 caso(seme);
    const std::string tasti = "01234567890123456789-e.,";
    const std::string sessione = "tasti-" + std::to_string(seme);
    for (int passo = 0; passo < 1500; ++passo) {
        std::string* campi[] = {&i.QuantitaAcquisto, &i.PrezzoAcquisto, &i.ImportoObiettivo,
                                &i.PrezzoVendita, &i.PrezzoVendita};
        std::string& campo = *campi[caso() % 5];
        const std::uint32_t tipo = caso() % 100;
        if (tipo < 4) {
            i.Lordo = !i.Lordo;
        } else if (tipo < 22) {
            if (!campo.empty()) {
                campo.pop_back();
                // A separator of more than one byte goes as one character.
                while (!campo.empty() &&
                       (static_cast<unsigned char>(campo.back()) & 0xC0) == 0x80) {
                    campo.pop_back();
                }
            }
        } else {
            const char tasto = tasti[caso() % tasti.size()];
            campo += tasto == '.' || tasto == ',' ? formato.Decimale : std::string(1, tasto);
        }
        i.QuantitaVendita = i.QuantitaAcquisto;
        Calcolo(sessione, operazione, i);
    }
}

// The trades the page's test types, with what every field must show.
void Pagina() {
    const TariffaEAliquota esempio{0.19, 2.95, 19, 26};
    struct Caso {
        const char* Nome;
        const char *Quantita, *Acquisto, *Obiettivo, *Vendita, *NavA, *NavV;
        bool Lordo;
    };
    const Caso casi[] = {
        {"readme", "1000", "5.2", "150", "5.435", "10", "10.5", true},
        {"perdita", "100", "10", "0.01", "9.5", "11", "10", false},
        {"piccola", "10", "9.99", "9.97", "11.58", "9.99", "11.58", true},
        {"larga", "1000000", "1", "", "14.6", "1", "14", true},
        {"miliardo", "1e9", "123456.789", "1000", "123457.5", "123456", "123457", false},
    };
    for (const FormatoNumeri& formato : {Virgola, Punto}) {
        for (const Caso& caso : casi) {
            const auto testo = [&](const char* t) {
                std::string s(t);
                if (formato.Decimale == ",") {
                    for (char& c : s) {
                        c = c == '.' ? ',' : c;
                    }
                }
                return s;
            };
            Operazione operazione(esempio, formato);
            const IngressiOperazione i{testo(caso.Quantita),  testo(caso.Acquisto),
                                       testo(caso.Obiettivo), testo(caso.Quantita),
                                       testo(caso.Vendita),   caso.Lordo};
            const EsitoCalcolo esito = operazione.Calcola(i);
            std::vector<std::string> testi;
            for (const auto& t : esito.Testi) {
                testi.push_back(Json(t));
            }
            const auto etf = operazione.TassazioneETF(testo(caso.NavA), testo(caso.NavV));
            // The chart's curve of this trade, before the steps below move
            // the sale price.
            const curva::Curva c = operazione.Istantanea().Curva;
            std::vector<std::string> passi;
            std::string prezzo = i.PrezzoVendita;
            for (int k = 0; k < 3; ++k) {
                prezzo = operazione.PrezzoAlPasso(prezzo, 1).value_or(prezzo);
                passi.push_back(Json(prezzo));
            }
            prezzo = operazione.PrezzoAlPasso(prezzo, -1).value_or(prezzo);
            passi.push_back(Json(prezzo));
            std::vector<std::string> punti;
            for (const curva::Punto& punto : c.Punti) {
                punti.push_back(Bit(punto.Prezzo));
                punti.push_back(Bit(punto.Lordo));
                punti.push_back(Bit(punto.Netto));
            }
            std::cout << "{\"tipo\":\"pagina\",\"nome\":" << Json(std::string(caso.Nome))
                      << ",\"formato\":" << Formato(formato) << ",\"ingressi\":"
                      << Elenco({Json(i.QuantitaAcquisto), Json(i.PrezzoAcquisto),
                                 Json(i.ImportoObiettivo), Json(i.PrezzoVendita),
                                 Json(testo(caso.NavA)), Json(testo(caso.NavV))})
                      << ",\"lordo\":" << (caso.Lordo ? "true" : "false")
                      << ",\"testi\":" << Elenco(testi)
                      << ",\"coloreLordo\":" << Colore(esito.ColoreLordo)
                      << ",\"coloreNetto\":" << Colore(esito.ColoreNetto) << ",\"etf\":"
                      << (etf ? Elenco({Json(etf->RedditiCapitali), Json(etf->RedditiDiversi)})
                              : "null")
                      << ",\"passi\":" << Elenco(passi) << ",\"punti\":" << Elenco(punti) << "}\n";
        }
    }
}

std::string Esadecimale(const std::string& byte) {
    std::string testo;
    char cifre[3];
    for (const unsigned char c : byte) {
        std::snprintf(cifre, sizeof cifre, "%02x", c);
        testo += cifre;
    }
    return Json(testo);
}

// The files the page's test imports, and what the desktop's readers say of
// them: the lines of the settings' message after its heading, the list's
// message naming the file as the user chose it.
void FileDaImportare() {
    char modello[] = "/tmp/quotalix-web-XXXXXX";
    const char* cartella = ::mkdtemp(modello);
    if (cartella == nullptr) {
        std::exit(1);
    }
    const auto scrivi = [&](const std::string& nome, const std::string& byte) {
        std::ofstream(std::string(cartella) + "/" + nome, std::ios::binary) << byte;
    };
    std::string utf16;
    for (const char c : std::string("[COMMISSIONI]\npercentuale=1\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::pair<const char*, std::string> impostazioni[] = {
        {"cattivo.ini", "[COMMISSIONI]\npercentuale=0,19\nminimo=abc\nmassimo=19\n[TASSAZIONE]\n"
                        "aliquota=126\n"},
        {"utf16.ini", utf16},
        {"buono.ini", "[COMMISSIONI]\r\npercentuale=0,5\r\nminimo=1\r\nmassimo=10\r\n"
                      "[TASSAZIONE]\r\naliquota=20\r\n[ASPETTO]\r\ncontrasto_alto=s\xec\r\n"},
    };
    for (const auto& [nome, byte] : impostazioni) {
        scrivi("Quotalix.ini", byte);
        const EsitoImpostazioni esito = CaricaImpostazioni(cartella, Virgola);
        std::vector<std::string> problemi;
        for (const ProblemaImpostazione& p : esito.Problemi) {
            problemi.push_back(Json(
                (p.Sezione.empty() ? std::string() : "[" + p.Sezione + "] " + p.Chiave + ": ") +
                p.Motivo.Italiano()));
        }
        std::cout << "{\"tipo\":\"impostazioni\",\"nome\":" << Json(std::string(nome))
                  << ",\"byte\":" << Esadecimale(byte) << ",\"problemi\":" << Elenco(problemi)
                  << ",\"tariffa\":" << Tariffa(esito.Valori)
                  << ",\"contrastoAlto\":" << (esito.ContrastoAlto ? "true" : "false") << "}\n";
    }
    // One byte beyond the bound: the reader refuses it whole.
    const std::int64_t oltre = LimiteImpostazioni + 1;
    scrivi("Quotalix.ini", std::string(static_cast<std::size_t>(oltre), ';'));
    const EsitoImpostazioni grande = CaricaImpostazioni(cartella, Virgola);
    std::cout << "{\"tipo\":\"impostazioni\",\"nome\":\"grande.ini\",\"ripeti\":" << oltre
              << ",\"problemi\":[" << Json(grande.Problemi.at(0).Motivo.Italiano()) << "]}\n";
    std::remove((std::string(cartella) + "/Quotalix.ini").c_str());

    const std::pair<const char*, std::string> liste[] = {
        {"nulli.txt", std::string("ENI.MI;Eni\0x", 12)},
        {"titoli.txt", "ENI.MI;Eni\r\nENEL.MI;Enel \xe8\r\n\r\nXYZ"},
    };
    for (const auto& [nome, byte] : liste) {
        scrivi("listatitoli.txt", byte);
        ListaTitoli lista = LeggiListaTitoli(cartella);
        lista.Percorso = nome;
        std::vector<std::string> voci;
        for (const std::string& voce : lista.Voci) {
            voci.push_back(Json(voce));
        }
        std::cout << "{\"tipo\":\"lista\",\"nome\":" << Json(std::string(nome))
                  << ",\"byte\":" << Esadecimale(byte) << ",\"voci\":" << Elenco(voci)
                  << ",\"messaggio\":"
                  << Json(lista.Esito == ListaTitoli::Stato::Illeggibile
                              ? AvvisoListaIlleggibile(lista).Italiano()
                              : std::string())
                  << "}\n";
    }
    std::remove((std::string(cartella) + "/listatitoli.txt").c_str());
    ::rmdir(cartella);
}

} // namespace

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "casi";
    std::ios::sync_with_stdio(false);
    if (modo == "pagina") {
        // The results' colours as CSS writes them, normal and high-contrast.
        const auto css = [](const Rgb& c) {
            return Json("rgb(" + std::to_string(c.Rosso) + ", " + std::to_string(c.Verde) + ", " +
                        std::to_string(c.Blu) + ")");
        };
        std::cout << "{\"tipo\":\"colori\"";
        for (const bool alto : {false, true}) {
            for (const ColoreRisultato colore :
                 {ColoreRisultato::Guadagno, ColoreRisultato::Perdita}) {
                const ColoriCampo c = ColoriDelRisultato(colore, alto);
                std::cout << ",\"" << (colore == ColoreRisultato::Perdita ? "perdita" : "guadagno")
                          << (alto ? "Alto" : "") << "\":" << Elenco({css(c.Sfondo), css(c.Testo)});
            }
        }
        std::cout << "}\n";
        Pagina();
        FileDaImportare();
        return 0;
    }
    TabellaNumeri();
    ScambiCasuali();
    SessioneDiTasti(Virgola, 1225);
    SessioneDiTasti(Punto, 1226);
    SessioneDiTasti(FormatoNumeri{"\xd9\xab", "\xd9\xac"}, 1227);
    return 0;
}
