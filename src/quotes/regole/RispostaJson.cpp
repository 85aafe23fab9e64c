// SPDX-License-Identifier: GPL-3.0-or-later
#include "RispostaJson.h"

#include "CaratteriUnicode.h"
#include "Portabile.h"
#include "TestoServizio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quotazione {

ValoreJson ValoreJson::Booleano(bool valore) {
    ValoreJson v;
    v.tipo_ = Tipo::Booleano;
    v.booleano_ = valore;
    return v;
}

ValoreJson ValoreJson::Numero(double valore) {
    ValoreJson v;
    v.tipo_ = Tipo::Numero;
    v.numero_ = valore;
    return v;
}

ValoreJson ValoreJson::Testo(std::string valore) {
    ValoreJson v;
    v.tipo_ = Tipo::Testo;
    v.testo_ = std::move(valore);
    return v;
}

ValoreJson ValoreJson::Vettore(std::vector<ValoreJson> elementi) {
    ValoreJson v;
    v.tipo_ = Tipo::Vettore;
    v.elementi_ = std::move(elementi);
    return v;
}

ValoreJson ValoreJson::Oggetto(std::vector<std::pair<std::string, ValoreJson>> membri) {
    // By UTF-16 code units, as QString compares; the last of a repeated
    // name stays.
    std::vector<std::pair<std::u16string, std::size_t>> ordine;
    ordine.reserve(membri.size());
    for (std::size_t i = 0; i < membri.size(); ++i) {
        ordine.emplace_back(InUtf16(membri[i].first), i);
    }
    std::stable_sort(ordine.begin(), ordine.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ValoreJson v;
    v.tipo_ = Tipo::Oggetto;
    for (std::size_t k = 0; k < ordine.size(); ++k) {
        if (k + 1 < ordine.size() && ordine[k + 1].first == ordine[k].first) {
            continue;
        }
        auto& [nome, valore] = membri[ordine[k].second];
        v.nomi_.push_back(std::move(nome));
        v.elementi_.push_back(std::move(valore));
    }
    return v;
}

const ValoreJson* ValoreJson::Membro(std::string_view nome) const {
    if (tipo_ != Tipo::Oggetto) {
        return nullptr;
    }
    for (std::size_t i = 0; i < nomi_.size(); ++i) {
        if (nomi_[i] == nome) {
            return &elementi_[i];
        }
    }
    return nullptr;
}

namespace {

Frase DiJson(const char* sorgente) {
    return Frase::DaTradurre("QuotazioneJson", sorgente);
}

// Digits, optionally "." and more digits: "12.5", "200.9900", "3".
std::optional<double> PrezzoDaTesto(std::string_view testo) {
    std::size_t i = 0;
    const auto cifre = [&] {
        const std::size_t inizio = i;
        while (i < testo.size() && testo[i] >= '0' && testo[i] <= '9') {
            ++i;
        }
        return i > inizio;
    };
    if (!cifre()) {
        return std::nullopt;
    }
    if (i < testo.size() && testo[i] == '.') {
        ++i;
        if (!cifre()) {
            return std::nullopt;
        }
    }
    if (i != testo.size()) {
        return std::nullopt;
    }
    double valore = 0;
    const auto fine =
        portabile::NumeroDaCaratteri(testo.data(), testo.data() + testo.size(), valore);
    if (fine.ec != std::errc() || fine.ptr != testo.data() + testo.size()) {
        return std::nullopt;
    }
    return valore;
}

bool TestoNonVuoto(const ValoreJson* valore) {
    return valore != nullptr && valore->Genere() == ValoreJson::Tipo::Testo &&
           !Ripulito(valore->ComeTesto()).empty();
}

// Where services put the words of an error: Alpha Vantage "Error Message",
// "Note" and "Information"; Twelve Data "message" beside "status":"error";
// Finnhub "error"; the chart endpoint "error" with a "description", one
// level down.
std::string ParoleDiErrore(const ValoreJson& oggetto, int profondita) {
    for (const char* nome : {"Error Message", "Note", "Information", "message", "error"}) {
        const ValoreJson* valore = oggetto.Membro(nome);
        if (TestoNonVuoto(valore)) {
            return valore->ComeTesto();
        }
        if (valore != nullptr && valore->Genere() == ValoreJson::Tipo::Oggetto) {
            for (const char* campo : {"description", "message"}) {
                const ValoreJson* parole = valore->Membro(campo);
                if (parole != nullptr && parole->Genere() == ValoreJson::Tipo::Testo) {
                    return parole->ComeTesto();
                }
            }
        }
    }
    if (profondita > 0) {
        for (const ValoreJson& membro : oggetto.Elementi()) {
            if (membro.Genere() == ValoreJson::Tipo::Oggetto) {
                std::string parole = ParoleDiErrore(membro, profondita - 1);
                if (!parole.empty()) {
                    return parole;
                }
            }
        }
    }
    return {};
}

// EODHD answers a code it does not know with every figure "NA".
bool TuttoNA(const ValoreJson& radice) {
    if (radice.Genere() != ValoreJson::Tipo::Oggetto) {
        return false;
    }
    bool qualcuno = false;
    for (std::size_t i = 0; i < radice.Nomi().size(); ++i) {
        const std::string& nome = radice.Nomi()[i];
        if (nome == "code" || nome == "gmtoffset") {
            continue;
        }
        const ValoreJson& valore = radice.Elementi()[i];
        if (valore.Genere() != ValoreJson::Tipo::Testo || valore.ComeTesto() != "NA") {
            return false;
        }
        qualcuno = true;
    }
    return qualcuno;
}

// What services write where a time is missing.
bool OraMancante(const ValoreJson& valore) {
    if (valore.Genere() == ValoreJson::Tipo::Nullo) {
        return true;
    }
    if (valore.Genere() != ValoreJson::Tipo::Testo) {
        return false;
    }
    const std::string testo = Minuscolo(Ripulito(valore.ComeTesto()));
    return testo.empty() || testo == "na" || testo == "n/a";
}

// Alpha Vantage answers a code it does not know with an empty
// "Global Quote": the way to the price ends in an empty object.
Frase MotivoSenzaValore(const ValoreJson& radice, const std::string& puntatore,
                        CausaErrore& causa) {
    for (std::size_t fine = puntatore.rfind('/'); fine != std::string::npos && fine > 0;
         fine = puntatore.rfind('/', fine - 1)) {
        const std::string prima = puntatore.substr(0, fine);
        if (const ValoreJson* valore = ValoreAlPuntatore(radice, prima)) {
            const bool oggettoVuoto =
                valore->Genere() == ValoreJson::Tipo::Oggetto && valore->Elementi().empty();
            const bool vettoreVuoto =
                valore->Genere() == ValoreJson::Tipo::Vettore && valore->Elementi().empty();
            if (oggettoVuoto || vettoreVuoto) {
                causa = CausaErrore::Codice;
                return DiJson(TESTO_DA_TRADURRE(
                                  "QuotazioneJson",
                                  "Il servizio non ha dati per questo codice: %1 è vuoto"))
                    .Arg(prima);
            }
            break;
        }
    }
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "Nella risposta non c'è un valore in %1"))
        .Arg(puntatore);
}

// A JSON string as Qt's writer escapes it.
void ScriviTesto(std::string& uscita, const std::string& testo) {
    uscita += '"';
    for (const char carattere : testo) {
        const auto c = static_cast<unsigned char>(carattere);
        switch (c) {
        case '"':
            uscita += "\\\"";
            break;
        case '\\':
            uscita += "\\\\";
            break;
        case '\b':
            uscita += "\\b";
            break;
        case '\f':
            uscita += "\\f";
            break;
        case '\n':
            uscita += "\\n";
            break;
        case '\r':
            uscita += "\\r";
            break;
        case '\t':
            uscita += "\\t";
            break;
        default:
            if (c < 0x20) {
                char codice[8];
                std::snprintf(codice, sizeof codice, "\\u%04x", c);
                uscita += codice;
            } else {
                uscita += carattere;
            }
        }
    }
    uscita += '"';
}

// A number as Qt's JSON reader and writer leave it: a whole number within
// 64-bit integers in full, any other in the shorter of the decimal and the
// exponent forms of its shortest digits, the exponent with at least two
// digits.
std::string NumeroJson(double x) {
    if (!std::isfinite(x)) {
        return "null";
    }
    if (std::trunc(x) == x && x >= -9223372036854775808.0 && x < 9223372036854775808.0) {
        char testo[32];
        std::snprintf(testo, sizeof testo, "%lld", static_cast<long long>(x));
        return testo;
    }
    // The fewest significant digits that read back as x.
    char scientifico[40];
    for (int precisione = 0; precisione <= 17; ++precisione) {
        std::snprintf(scientifico, sizeof scientifico, "%.*e", precisione, x);
        double letto = 0;
        std::sscanf(scientifico, "%lf", &letto);
        if (letto == x) {
            break;
        }
    }
    std::string testo = scientifico;
    const bool negativo = testo.front() == '-';
    if (negativo) {
        testo.erase(0, 1);
    }
    const auto e = testo.find('e');
    const int esponente = std::stoi(testo.substr(e + 1));
    std::string cifre = testo.substr(0, e);
    cifre.erase(std::remove(cifre.begin(), cifre.end(), '.'), cifre.end());
    while (cifre.size() > 1 && cifre.back() == '0') {
        cifre.pop_back();
    }
    std::string esponenziale = cifre.substr(0, 1);
    if (cifre.size() > 1) {
        esponenziale += "." + cifre.substr(1);
    }
    char coda[16];
    std::snprintf(coda, sizeof coda, "e%c%02d", esponente < 0 ? '-' : '+', std::abs(esponente));
    esponenziale += coda;
    std::string decimale;
    const int punto = esponente + 1; // digits before the point
    if (punto <= 0) {
        decimale = "0." + std::string(static_cast<std::size_t>(-punto), '0') + cifre;
    } else if (static_cast<std::size_t>(punto) >= cifre.size()) {
        decimale = cifre + std::string(static_cast<std::size_t>(punto) - cifre.size(), '0');
    } else {
        decimale = cifre.substr(0, static_cast<std::size_t>(punto)) + "." +
                   cifre.substr(static_cast<std::size_t>(punto));
    }
    return (negativo ? "-" : "") +
           (decimale.size() <= esponenziale.size() ? decimale : esponenziale);
}

void ScriviJson(std::string& uscita, const ValoreJson& valore) {
    switch (valore.Genere()) {
    case ValoreJson::Tipo::Nullo:
        uscita += "null";
        break;
    case ValoreJson::Tipo::Booleano:
        uscita += valore.ComeBooleano() ? "true" : "false";
        break;
    case ValoreJson::Tipo::Numero:
        uscita += NumeroJson(valore.ComeNumero());
        break;
    case ValoreJson::Tipo::Testo:
        ScriviTesto(uscita, valore.ComeTesto());
        break;
    case ValoreJson::Tipo::Vettore:
        uscita += '[';
        for (std::size_t i = 0; i < valore.Elementi().size(); ++i) {
            uscita += i == 0 ? "" : ",";
            ScriviJson(uscita, valore.Elementi()[i]);
        }
        uscita += ']';
        break;
    case ValoreJson::Tipo::Oggetto:
        uscita += '{';
        for (std::size_t i = 0; i < valore.Elementi().size(); ++i) {
            uscita += i == 0 ? "" : ",";
            ScriviTesto(uscita, valore.Nomi()[i]);
            uscita += ':';
            ScriviJson(uscita, valore.Elementi()[i]);
        }
        uscita += '}';
        break;
    }
}

} // namespace

bool NumeroFuoriScala(std::string_view testo) {
    for (std::size_t i = 0; i < testo.size();) {
        const char c = testo[i];
        if (c == '"') {
            // A string, its escapes passed over.
            for (++i; i < testo.size() && testo[i] != '"'; ++i) {
                i += testo[i] == '\\' ? 1 : 0;
            }
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t inizio = i;
            while (i < testo.size() &&
                   std::string_view("+-.eE0123456789").find(testo[i]) != std::string_view::npos) {
                ++i;
            }
            double valore = 0;
            const auto letto =
                portabile::NumeroDaCaratteri(testo.data() + inizio, testo.data() + i, valore);
            if (letto.ec == std::errc::result_out_of_range) {
                return true;
            }
        } else {
            ++i;
        }
    }
    return false;
}

const ValoreJson* ValoreAlPuntatore(const ValoreJson& radice, std::string_view puntatore) {
    if (puntatore.empty() || puntatore.front() != '/') {
        return nullptr;
    }
    const ValoreJson* valore = &radice;
    std::string_view resto = puntatore.substr(1);
    while (true) {
        const auto fine = resto.find('/');
        std::string passo(resto.substr(0, fine));
        // "~1" first: "~01" is the member "~1", not "/".
        for (const auto& [da, a] : {std::pair<std::string, std::string>{"~1", "/"}, {"~0", "~"}}) {
            for (std::size_t i = passo.find(da); i != std::string::npos;
                 i = passo.find(da, i + a.size())) {
                passo.replace(i, da.size(), a);
            }
        }
        if (valore->Genere() == ValoreJson::Tipo::Oggetto) {
            valore = valore->Membro(passo);
        } else if (valore->Genere() == ValoreJson::Tipo::Vettore) {
            // An index is "0" or digits without a leading zero.
            bool numero =
                !passo.empty() && (passo == "0" || passo.front() != '0') && passo.size() <= 18;
            for (const char c : passo) {
                numero = numero && c >= '0' && c <= '9';
            }
            const std::size_t indice = numero ? std::stoull(passo) : 0;
            valore = numero && indice < valore->Elementi().size() ? &valore->Elementi()[indice]
                                                                  : nullptr;
        } else {
            valore = nullptr;
        }
        if (valore == nullptr || fine == std::string_view::npos) {
            return valore;
        }
        resto = resto.substr(fine + 1);
    }
}

std::string TestoDelValore(const ValoreJson& valore) {
    if (valore.Genere() == ValoreJson::Tipo::Testo) {
        return valore.ComeTesto();
    }
    if (valore.Genere() == ValoreJson::Tipo::Numero) {
        char testo[40];
        std::snprintf(testo, sizeof testo, "%.17g", valore.ComeNumero());
        return testo;
    }
    std::string testo;
    ScriviJson(testo, valore);
    return testo;
}

std::string TestoDelServizio(const CorpoJson& corpo, const std::vector<std::string>& segreti) {
    std::string parole;
    if (corpo.Radice != nullptr) {
        if (corpo.Radice->Genere() == ValoreJson::Tipo::Oggetto) {
            parole = ParoleDiErrore(*corpo.Radice, 2);
        }
    } else {
        // A short answer in plain text ("Unauthenticated"), never a page.
        const std::string testo = Ripulito(corpo.Testo);
        if (!testo.empty() && LunghezzaUtf16(testo) <= 300 && testo.front() != '<' &&
            testo.find('\0') == std::string::npos) {
            parole = testo;
        }
    }
    if (parole.empty()) {
        return {};
    }
    // Markdown stars are no part of the words.
    for (std::size_t i = parole.find("**"); i != std::string::npos; i = parole.find("**", i)) {
        parole.erase(i, 2);
    }
    return TestoMostrabile(parole, segreti);
}

LetturaJson LeggiRispostaJson(int statoHttp, const CorpoJson& corpo, const Fonte& fonte,
                              const ScartoLocale& scarto) {
    LetturaJson lettura;
    const std::string& puntatore = fonte.Puntatore;
    const std::vector<std::string> segreti = SegretiDellaFonte(fonte);
    if (statoHttp < 200 || statoHttp > 299) {
        const Frase motivo = MotivoStato(statoHttp, segreti.empty());
        const std::string parole =
            statoHttp >= 400 && statoHttp <= 499 ? TestoDelServizio(corpo, segreti) : std::string();
        lettura.Motivo = parole.empty() ? motivo : motivo + Frase(": «" + parole + "»");
        lettura.Causa = CausaStato(statoHttp);
        return lettura;
    }
    if (corpo.NumeroFuoriScala) {
        lettura.Motivo = DiJson(TESTO_DA_TRADURRE("QuotazioneJson",
                                                  "Nella risposta c'è un numero troppo grande o "
                                                  "troppo piccolo per un prezzo"));
        return lettura;
    }
    if (corpo.Radice == nullptr) {
        lettura.Motivo =
            DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "La risposta del servizio non è JSON"));
        return lettura;
    }
    const ValoreJson& radice = *corpo.Radice;
    const std::string parole = TestoDelServizio(corpo, segreti);
    const Frase risponde =
        DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "Il servizio risponde: «%1»")).Arg(parole);
    const Frase tuttoNA = DiJson(TESTO_DA_TRADURRE(
        "QuotazioneJson", "Il servizio non ha dati per questo codice: ogni campo vale «NA»"));
    const ValoreJson* valore = ValoreAlPuntatore(radice, puntatore);
    if (valore == nullptr) {
        if (!parole.empty()) {
            lettura.Motivo = risponde;
        } else if (TuttoNA(radice)) {
            lettura.Motivo = tuttoNA;
            lettura.Causa = CausaErrore::Codice;
        } else {
            lettura.Motivo = MotivoSenzaValore(radice, puntatore, lettura.Causa);
        }
        return lettura;
    }
    std::optional<double> prezzo;
    if (valore->Genere() == ValoreJson::Tipo::Numero) {
        prezzo = valore->ComeNumero();
    } else if (valore->Genere() == ValoreJson::Tipo::Testo) {
        prezzo = PrezzoDaTesto(valore->ComeTesto());
    }
    // A subnormal such as 5e-324 is no price either: it is a number only
    // in the last bits of binary64.
    if (!prezzo || !std::isnormal(*prezzo) || *prezzo <= 0) {
        if (TuttoNA(radice)) {
            lettura.Motivo = tuttoNA;
            lettura.Causa = CausaErrore::Codice;
        } else if (!parole.empty()) {
            lettura.Motivo = risponde;
        } else {
            lettura.Motivo =
                DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "Il valore in %1 non è un prezzo"))
                    .Arg(puntatore);
        }
        return lettura;
    }
    lettura.Prezzo = prezzo;
    if (!fonte.PuntatoreOra.empty()) {
        // A time that is there but cannot be read is named: the user then
        // knows that the age of the quote is unknown, not that the service
        // gives none.
        if (const ValoreJson* ora = ValoreAlPuntatore(radice, fonte.PuntatoreOra);
            ora != nullptr && !OraMancante(*ora)) {
            if (ora->Genere() == ValoreJson::Tipo::Numero) {
                if (const auto secondi = SecondiUnix(ora->ComeNumero())) {
                    lettura.Ora.Esito = OraLetta::Tipo::Momento;
                    lettura.Ora.Millisecondi = *secondi * 1000;
                } else {
                    lettura.Ora.Esito = OraLetta::Tipo::Illeggibile;
                }
            } else if (ora->Genere() == ValoreJson::Tipo::Testo) {
                lettura.Ora = OraDaTesto(ora->ComeTesto(), scarto);
            } else {
                lettura.Ora.Esito = OraLetta::Tipo::Illeggibile;
            }
            if (lettura.Ora.Esito == OraLetta::Tipo::Illeggibile) {
                lettura.Ora.Testo = TestoMostrabile(TestoDelValore(*ora), segreti, 40);
            }
        }
    }
    // Only a code of three letters is a currency: anything else there (840,
    // null, a word) leaves the currency unknown, and the price is not taken.
    if (!fonte.PuntatoreValuta.empty()) {
        const ValoreJson* valuta = ValoreAlPuntatore(radice, fonte.PuntatoreValuta);
        if (valuta != nullptr && valuta->Genere() == ValoreJson::Tipo::Testo &&
            CodiceValuta(Ripulito(valuta->ComeTesto()))) {
            lettura.Valuta = Ripulito(valuta->ComeTesto());
        }
    } else {
        lettura.Valuta = fonte.ValutaFissa;
    }
    return lettura;
}

} // namespace quotazione
