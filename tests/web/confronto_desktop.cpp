// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's side of the comparison with the browser's build: the texts
// the desktop build gives over a table of figures, the seeded random trades
// of the searches' comparison, a seeded session of keystrokes, the ETF
// split, the price steps, the shorter forms and the chart's curve, one JSON
// object a line. confronto.mjs asks the WebAssembly build the same questions
// under Node.js and compares every text and every bit.
//   web_confronto_desktop [casi|pagina]

#include "AccessoFile.h"
#include "AttesaQuotazioni.h"
#include "CaricaImpostazioni.h"
#include "ColoriRisultato.h"
#include "FormeCifra.h"
#include "GeneratoreScambi.h"
#include "IstantaneaOperazione.h"
#include "ListaTitoli.h"
#include "Numeri.h"
#include "Operazione.h"
#include "OraQuotazione.h"
#include "Portabile.h"
#include "QuotazioneJson.h"
#include "TestiQuotazione.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkProxy>
#include <QTranslator>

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

// ---- quotes ----

QString Qt_(const std::string& testo) {
    return QString::fromStdString(testo);
}

std::string Righe(const QString& testo) {
    return QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
}

// What the main window shows for a lookup's end: nothing, the message, or
// the question before an improbable price, the price and its provenance.
std::string Mostrato(const EsitoRicerca& esito, const std::string& acquisto, const QLocale& locale,
                     const QDateTime& adesso) {
    switch (esito.Esito) {
    case EsitoRicerca::Tipo::Nessuna:
        return "{\"nessuna\":true}";
    case EsitoRicerca::Tipo::Fallita:
        return "{\"messaggio\":" +
               Json(Righe(MessaggioErroreQuotazione(OrigineRicerca::Immagine, esito.Motivo,
                                                    esito.Causa))) +
               "}";
    case EsitoRicerca::Tipo::Riuscita:
        break;
    }
    const auto domanda =
        DomandaPrezzoImprobabile(esito.UltimoPrezzo, TestoInNumero(acquisto, Virgola), Virgola);
    const TestiProvenienza testi = TestiDellaProvenienza(esito, locale, adesso);
    return "{\"prezzo\":" + Json(NumeroInTesto(esito.UltimoPrezzo, Virgola)) +
           ",\"domanda\":" + (domanda ? Json(Righe(*domanda)) : std::string("null")) +
           ",\"servizio\":" + Json(testi.Servizio.toStdString()) +
           ",\"quando\":" + Json(testi.Quando.toStdString()) +
           ",\"descrizione\":" + Json(testi.Descrizione.toStdString()) +
           ",\"avviso\":" + (testi.Avviso ? "true" : "false") + "}";
}

struct ChiaviCaso {
    std::string Formato = "json";
    std::string Indirizzo = "https://q.example:8443/q/{codice}";
    std::string Prezzo = "/q/p";
    std::string Intestazione;
    std::string Ora = "/q/t";
    std::string Valuta = "/q/v";
    std::string ValutaOperazione;
    std::string EtaMassima;
};

struct CasoQuotazione {
    std::string Nome;
    ChiaviCaso Chiavi;
    std::string Testo = "ENI.MI;Eni";
    int Stato = 200;
    std::string Corpo;
    std::string Acquisto;
};

// An answer as the desktop judges it, without the network: the feed the
// keys describe, the address the code makes, the body read by Qt's JSON
// reader, the currency and the age as the lookup checks them at adesso.
std::string EsitoDesktop(const CasoQuotazione& caso, const QDateTime& adesso) {
    const ChiaviCaso& c = caso.Chiavi;
    const FonteQuotazioni fonte = DescriviFonte({Qt_(c.Formato),
                                                 Qt_(c.Indirizzo),
                                                 Qt_(c.Prezzo),
                                                 Qt_(c.Intestazione),
                                                 {},
                                                 Qt_(c.Ora),
                                                 Qt_(c.Valuta),
                                                 Qt_(c.ValutaOperazione),
                                                 Qt_(c.EtaMassima)});
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    const QString testo = Qt_(caso.Testo);
    if (const auto subito = EsitoSenzaRichiesta(testo, fonte)) {
        return Mostrato(*subito, caso.Acquisto, italiano, adesso);
    }
    auto inizio = IniziaJson(CodiceTitolo(testo), fonte);
    if (const auto* fallita = std::get_if<EsitoRicerca>(&inizio)) {
        return Mostrato(*fallita, caso.Acquisto, italiano, adesso);
    }
    EsitoScaricamento risposta;
    risposta.Esito = EsitoScaricamento::Stato::Completo;
    risposta.StatoHttp = caso.Stato;
    risposta.Corpo = QByteArray::fromStdString(caso.Corpo);
    EsitoRicerca esito = EsitoJson(std::get<QUrl>(inizio), risposta, fonte, ScadenzaRicercaMs);
    if (esito.Esito == EsitoRicerca::Tipo::Riuscita) {
        if (const auto rifiuto = quotazione::RifiutoValuta(
                esito.UltimoPrezzo, esito.Valuta.toStdString(), fonte.PuntatoreValuta.toStdString(),
                fonte.ValutaOperazione.toStdString(), Virgola)) {
            esito.Esito = EsitoRicerca::Tipo::Fallita;
            esito.Causa = CausaErrore::Altra;
            esito.Motivo = FraseTradotta(*rifiuto);
        } else if (esito.Ora.isValid()) {
            const auto giudizio = quotazione::GiudicaEta(
                quotazione::EtaInSecondi(esito.Ora.toMSecsSinceEpoch(), adesso.toMSecsSinceEpoch()),
                fonte.EtaMassimaSecondi);
            esito.Vecchia = giudizio.Vecchia;
            esito.Futura = giudizio.Futura;
        }
    }
    return Mostrato(esito, caso.Acquisto, italiano, adesso);
}

// Answers in the shapes services give and the faults they hold, each
// judged by the desktop; confronto.mjs has the page judge them.
void Quotazioni() {
    const QDateTime adesso(QDate(2027, 1, 4), QTime(17, 0), Qt::UTC);
    const qint64 s0 = adesso.toSecsSinceEpoch();
    const auto conOra = [](const std::string& ora) {
        return R"({"q":{"p":14.562,"v":"EUR","t":)" + ora + "}}";
    };
    const auto secondi = [&](qint64 scarto) { return std::to_string(s0 + scarto); };
    std::vector<CasoQuotazione> casi;
    const auto caso = [&casi](std::string nome, std::string corpo, int stato = 200) {
        CasoQuotazione c;
        c.Nome = std::move(nome);
        c.Corpo = std::move(corpo);
        c.Stato = stato;
        casi.push_back(c);
        return &casi.back();
    };
    // Times: Unix seconds, ISO 8601 with and without an offset, on Rome's
    // clock where it has none, a date alone; old, ahead of the clock, or
    // unreadable.
    caso("un'ora fa", conOra(secondi(-3600)));
    caso("in una stringa di cifre", conOra("\"" + secondi(-120) + "\""));
    caso("sei giorni fa", conOra(secondi(-6 * 86400 - 43200)));
    caso("13 ore fa con mezza giornata", conOra(secondi(-13 * 3600 - 60)))->Chiavi.EtaMassima =
        "0,5";
    caso("4 minuti fa con un minuto", conOra(secondi(-4 * 60 - 30)))->Chiavi.EtaMassima = "0,0007";
    caso("trenta giorni nel futuro", conOra(secondi(30 * 86400)));
    caso("due minuti nel futuro", conOra(secondi(120)));
    caso("nel 2099", conOra(R"("2099-01-01T12:00:00Z")"));
    caso("ISO con lo scarto", conOra(R"("2027-01-04T16:30:00+01:00")"));
    caso("ISO senza scarto, ora di Roma", conOra(R"("2027-01-04 15:30:00")"));
    caso("ISO con i millisecondi", conOra(R"("2027-01-04T16:59:59.9996Z")"));
    caso("ora saltata a Roma", conOra(R"("2026-03-29T02:30:00")"));
    caso("ora ripetuta a Roma", conOra(R"("2026-10-25T02:30:00")"));
    caso("data sola", conOra(R"("2027-01-03")"));
    caso("data vecchia", conOra(R"("2026-12-22")"));
    caso("millisecondi", conOra("1766400000000"));
    caso("ieri", conOra(R"("ieri")"));
    caso("un oggetto", conOra(R"({"s":1.5,"a":[1e16,0.1,"x\u0001"],"b":true})"));
    caso("NA", conOra(R"("NA")"));
    caso("null", conOra("null"));
    caso("stringa vuota", conOra(R"("  ")"));
    caso("controlli e chiave nell'ora",
         conOra(R"("\u202Eieri K3Y-s3gr3ta-42 e oltre, molto oltre")"))
        ->Chiavi.Intestazione = "X-Chiave: K3Y-s3gr3ta-42";
    // Currencies.
    caso("pence", R"({"q":{"p":72.5,"v":"GBp"}})");
    caso("valuta 840", R"({"q":{"p":72.5,"v":840}})");
    caso("valuta assente", R"({"q":{"p":72.5}})");
    caso("valuta con blank e minuscole", R"({"q":{"p":72.5,"v":" eur "}})");
    auto* dollari = caso("dollari fissi, operazione in dollari", R"({"q":{"p":190.25}})");
    dollari->Chiavi.Valuta = "USD";
    dollari->Chiavi.ValutaOperazione = "usd";
    caso("dollari fissi, operazione in euro", R"({"q":{"p":190.25}})")->Chiavi.Valuta = "USD";
    // Statuses, and the service's words with the key masked.
    const std::string chiave = "K3Y-s3gr3ta-42";
    for (const std::string& eco :
         {chiave, std::string("k3y-s3gr3ta-42"), std::string("K3Y-s3gr\\r\\n3ta-42"),
          std::string("\\u202E24-at3rg3s-Y3K")}) {
        caso("401, eco " + eco, R"({"error":"token )" + eco + R"( non valido"})", 401)
            ->Chiavi.Intestazione = "X-Chiave: " + chiave;
    }
    auto* domanda = caso("401, eco della chiave nell'indirizzo",
                         R"({"message":"token Ab%2fc%2bd%20ef9 e Ab/c D eF9"})", 401);
    domanda->Chiavi.Indirizzo = "https://q.example/q/{codice}?token=Ab%2Fc%2BD%20eF9";
    caso("404 con la descrizione",
         R"({"chart":{"result":null,"error":{"code":"Not Found","description":"No data found"}}})",
         404);
    caso("429 senza chiave", "Too Many Requests\r\n", 429);
    caso("429 con la chiave", R"({"error":"API limit reached."})", 429)->Chiavi.Intestazione =
        "X-Chiave: " + chiave;
    caso("402", "You exceeded your daily API requests limit.", 402);
    caso("500 con parole", R"({"error":"interno"})", 500);
    caso("403 pagina HTML", "<html><body>Forbidden</body></html>", 403);
    caso("400 con controlli", R"({"error":"prezzo \u202E0001\u200B errato\u0007"})", 400);
    // Bodies.
    caso("testo, non JSON", "Unauthenticated");
    caso("un numero solo", "42");
    caso("BOM prima del JSON", "\xef\xbb\xbf"
                               R"({"q":{"p":14.5,"v":"EUR"}})");
    caso("1e400", R"({"q":{"p":1e400,"v":"EUR"}})");
    caso("1e-400 altrove", R"({"q":{"p":14.5,"v":"EUR"},"x":1e-400})");
    caso("5e-324", R"({"q":{"p":5e-324,"v":"EUR"}})");
    caso("prezzo in una stringa", R"({"q":{"p":"14.5620","v":"EUR"}})");
    caso("prezzo con la virgola", R"({"q":{"p":"14,562","v":"EUR"}})");
    caso("prezzo negativo", R"({"q":{"p":-1,"v":"EUR"}})");
    caso("prezzo vuoto", R"({"q":{}})");
    caso("tutto NA", R"({"code":"XYZ.MI","q":"NA","gmtoffset":0})");
    caso("le parole della Note", R"({"Note":"**Thank you** for using it; 5 calls per minute."})");
    caso("parole annidate", R"({"b":{"c":{"error":"profonde"}},"a":{"message":"prime"}})");
    std::string profondo(1025, '[');
    profondo += std::string(1025, ']');
    caso("oltre 1024 livelli", profondo);
    caso("1024 livelli", std::string(1024, '[') + std::string(1024, ']'));
    // Improbable prices, with a purchase price typed.
    caso("mille volte sopra", R"({"q":{"p":6000,"v":"EUR"}})")->Acquisto = "5";
    caso("meno di un millesimo", R"({"q":{"p":0.004,"v":"EUR"}})")->Acquisto = "5";
    caso("entro mille volte", R"({"q":{"p":4999,"v":"EUR"}})")->Acquisto = "5";
    // Keys and codes that ask nothing.
    caso("valuta /", "")->Chiavi.Valuta = "/";
    caso("età massima 1e-300", "")->Chiavi.EtaMassima = "1e-300";
    caso("schema ftp", "")->Chiavi.Indirizzo = "ftp://q.example/q/{codice}";
    caso("porta fuori misura", "")->Chiavi.Indirizzo = "https://q.example:99999/q/{codice}";
    caso("senza {codice}", "")->Chiavi.Indirizzo = "https://q.example/q/ENI";
    caso("intestazione senza due punti", "")->Chiavi.Intestazione = "X-Chiave segreta";
    caso("codice punto", "")->Testo = ".";
    caso("nessun codice", "")->Testo = "";
    auto* blank = caso("codice con i blank", R"({"q":{"p":14.5,"v":"EUR"}})");
    blank->Testo = "  ENI.MI \t;Eni";
    for (const CasoQuotazione& c : casi) {
        const ChiaviCaso& k = c.Chiavi;
        std::cout << "{\"tipo\":\"quotazione\",\"nome\":" << Json(c.Nome) << ",\"chiavi\":{"
                  << "\"formato\":" << Json(k.Formato) << ",\"indirizzo\":" << Json(k.Indirizzo)
                  << ",\"prezzo\":" << Json(k.Prezzo)
                  << ",\"intestazione\":" << Json(k.Intestazione) << ",\"ora\":" << Json(k.Ora)
                  << ",\"valuta\":" << Json(k.Valuta)
                  << ",\"valutaOperazione\":" << Json(k.ValutaOperazione)
                  << ",\"etaMassima\":" << Json(k.EtaMassima) << ",\"problema\":\"\"}"
                  << ",\"testo\":" << Json(c.Testo) << ",\"stato\":" << c.Stato
                  << ",\"corpo\":" << Json(c.Corpo) << ",\"acquisto\":" << Json(c.Acquisto)
                  << ",\"adesso\":" << adesso.toMSecsSinceEpoch()
                  << ",\"atteso\":" << EsitoDesktop(c, adesso) << "}\n";
    }
}

// Each lookup of the standard input asked of the services it names, as the
// window asks it: the settings read by the desktop's reader, the lookup
// through the quote client, and what the window then shows.
int QuotazioniInRete(int argc, char** argv, bool inglese) {
    QCoreApplication applicazione(argc, argv);
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QTranslator traduttore;
    if (inglese) {
        if (!traduttore.load(QStringLiteral(QUOTALIX_TRADUZIONE_INGLESE))) {
            std::cerr << "no translation at " QUOTALIX_TRADUZIONE_INGLESE "\n";
            return 1;
        }
        QCoreApplication::installTranslator(&traduttore);
    }
    const QLocale locale = inglese ? QLocale(QLocale::English, QLocale::UnitedStates)
                                   : QLocale(QLocale::Italian, QLocale::Italy);
    char modello[] = "/tmp/quotalix-quotazioni-XXXXXX";
    const char* cartella = ::mkdtemp(modello);
    if (cartella == nullptr) {
        return 1;
    }
    std::string riga;
    while (std::getline(std::cin, riga)) {
        const QJsonObject caso = QJsonDocument::fromJson(QByteArray::fromStdString(riga)).object();
        std::ofstream(std::string(cartella) + "/Quotalix.ini", std::ios::binary)
            << caso.value(QStringLiteral("ini")).toString().toStdString();
        const EsitoImpostazioni impostazioni = CaricaImpostazioni(cartella, Virgola);
        const ChiaviQuotazioni& chiavi = impostazioni.Quotazioni;
        RichiestaRicerca richiesta;
        richiesta.TestoSelettore = caso.value(QStringLiteral("testo")).toString();
        richiesta.Formato = Virgola;
        richiesta.Fonte =
            DescriviFonte({Qt_(chiavi.Formato), Qt_(chiavi.Indirizzo), Qt_(chiavi.Prezzo),
                           Qt_(chiavi.Intestazione), FraseTradotta(chiavi.Problema),
                           Qt_(chiavi.Ora), Qt_(chiavi.Valuta), Qt_(chiavi.ValutaOperazione),
                           Qt_(chiavi.EtaMassima), Qt_(impostazioni.Percorso)});
        const EsitoRicerca esito = RicercaQuotazione(richiesta);
        std::cout << Mostrato(esito,
                              caso.value(QStringLiteral("acquisto")).toString().toStdString(),
                              locale, QDateTime::currentDateTimeUtc())
                  << std::endl;
    }
    std::remove((std::string(cartella) + "/Quotalix.ini").c_str());
    ::rmdir(cartella);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "casi";
    if (modo == "quotazioni") {
        return QuotazioniInRete(argc, argv, argc > 2 && std::string(argv[2]) == "en");
    }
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
    Quotazioni();
    return 0;
}
