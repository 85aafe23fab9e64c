// SPDX-License-Identifier: GPL-3.0-or-later

// The page's quote lookup on the desktop's own rules (src/quotes/regole):
// the feed's keys checked, the address made from the code, the answer
// judged, and every text the lookup shows. The page only fetches: it hands
// over the status, the body as text and the document the browser's JSON
// reader made of it, and shows what comes back.

#include "Legame.h"

#include "CaratteriUnicode.h"
#include "DescrizioneFonte.h"
#include "FileINI.h"
#include "IndirizzoServizio.h"
#include "OraQuotazione.h"
#include "RispostaJson.h"
#include "TestiRicerca.h"

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using emscripten::val;

namespace {

// Where the example settings, and a block the user copies from them, hold
// the service's key.
constexpr char SegnapostoChiave[] = "LA_TUA_CHIAVE";

// A message of the plain rules in the page's language, its lines as the
// page breaks them.
std::string Testo(const Frase& frase) {
    std::string testo = TestoInLingua(frase);
    std::string righe;
    righe.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size(); ++i) {
        if (testo.compare(i, 2, "\r\n") != 0) {
            righe += testo[i];
        }
    }
    return righe;
}

std::string Sostituito(std::string testo, const std::string& da, const std::string& a) {
    for (std::size_t i = testo.find(da); i != std::string::npos; i = testo.find(da, i + a.size())) {
        testo.replace(i, da.size(), a);
    }
    return testo;
}

std::string Campo(const val& oggetto, const char* nome) {
    const val valore = oggetto[nome];
    return valore.isString() ? valore.as<std::string>() : std::string();
}

// The browser's JSON reader over a body: the document, or undefined when it
// is no JSON. A byte-order mark before the document is passed over, as the
// desktop's reader does.
// The body is JavaScript, which the formatter would break.
// clang-format off
EM_JS(emscripten::EM_VAL, LeggiConIlBrowser, (emscripten::EM_VAL testo), {
    var corpo = Emval.toValue(testo);
    try {
        return Emval.toHandle(JSON.parse(corpo.charCodeAt(0) === 0xFEFF ? corpo.slice(1) : corpo));
    } catch (errore) {
        return Emval.toHandle(undefined);
    }
});
// clang-format on

// The browser's clock: how far ahead of UTC it is at an instant.
std::int64_t ScartoDelBrowser(std::int64_t secondi) {
    const val data = val::global("Date").new_(static_cast<double>(secondi) * 1000);
    return std::llround(-data.call<double>("getTimezoneOffset") * 60);
}

// The browser's document as the rules read it; nothing past the depth
// Qt's reader allows, as that reader refuses it whole.
bool Converti(const val& valore, int profondita, quotazione::ValoreJson& uscita) {
    using quotazione::ValoreJson;
    const std::string tipo = valore.typeOf().as<std::string>();
    if (tipo == "boolean") {
        uscita = ValoreJson::Booleano(valore.as<bool>());
    } else if (tipo == "number") {
        uscita = ValoreJson::Numero(valore.as<double>());
    } else if (tipo == "string") {
        uscita = ValoreJson::Testo(valore.as<std::string>());
    } else if (tipo != "object" || valore.isNull()) {
        uscita = ValoreJson();
    } else if (profondita > quotazione::ProfonditaMassimaJson) {
        return false;
    } else if (val::global("Array").call<bool>("isArray", valore)) {
        const unsigned quanti = valore["length"].as<unsigned>();
        std::vector<ValoreJson> elementi(quanti);
        for (unsigned i = 0; i < quanti; ++i) {
            if (!Converti(valore[i], profondita + 1, elementi[i])) {
                return false;
            }
        }
        uscita = ValoreJson::Vettore(std::move(elementi));
    } else {
        const val nomi = val::global("Object").call<val>("keys", valore);
        const unsigned quanti = nomi["length"].as<unsigned>();
        std::vector<std::pair<std::string, ValoreJson>> membri(quanti);
        for (unsigned i = 0; i < quanti; ++i) {
            membri[i].first = nomi[i].as<std::string>();
            if (!Converti(valore[nomi[i]], profondita + 1, membri[i].second)) {
                return false;
            }
        }
        uscita = ValoreJson::Oggetto(std::move(membri));
    }
    return true;
}

quotazione::OrigineRicerca Origine(int origine) {
    return origine == 0 ? quotazione::OrigineRicerca::Elenco : quotazione::OrigineRicerca::Immagine;
}

val Messaggio(int origine, const Frase& motivo, quotazione::CausaErrore causa) {
    val risposta = val::object();
    risposta.set("messaggio", Testo(quotazione::MessaggioErrore(Origine(origine), motivo, causa)));
    return risposta;
}

// The keys of a feed, as the page keeps them.
quotazione::Chiavi ChiaviDi(const val& oggetto, const std::string& chiave) {
    quotazione::Chiavi chiavi;
    chiavi.Formato = Campo(oggetto, "formato");
    // The key the user gave the page goes where the example has its place:
    // percent-encoded in the address, as it is in the header.
    chiavi.Indirizzo = Sostituito(Campo(oggetto, "indirizzo"), SegnapostoChiave,
                                  quotazione::CodificaPercento(chiave));
    chiavi.Prezzo = Campo(oggetto, "prezzo");
    chiavi.Intestazione = Sostituito(Campo(oggetto, "intestazione"), SegnapostoChiave, chiave);
    chiavi.Problema = Frase(Campo(oggetto, "problema"));
    chiavi.Ora = Campo(oggetto, "ora");
    chiavi.Valuta = Campo(oggetto, "valuta");
    chiavi.ValutaOperazione = Campo(oggetto, "valutaOperazione");
    chiavi.EtaMassima = Campo(oggetto, "etaMassima");
    return chiavi;
}

} // namespace

/// One lookup of the page: the feed, the code and the number format it was
/// started with.
class RicercaPagina {
  public:
    RicercaPagina(val chiavi, const std::string& chiave, const std::string& testo,
                  const std::string& decimale, const std::string& migliaia)
        : fonte_(quotazione::DescriviFonte(ChiaviDi(chiavi, chiave), quotazione::LeggiIndirizzo)),
          testo_(testo), formato_(FormatoDaSegni(decimale, migliaia)) {
        codice_ = quotazione::CodiceTitolo(testo_);
        indirizzo_ = quotazione::IndirizzoJson(fonte_.Indirizzo, codice_);
    }

    /// Before anything is asked: {nessuna} for an empty text, {messaggio}
    /// for a feed or a code that cannot be used, else {indirizzo,
    /// intestazione: [name, value] or null}.
    val Inizio(int origine) const {
        using quotazione::CausaErrore;
        val risposta = val::object();
        if (testo_.empty()) {
            risposta.set("nessuna", true);
            return risposta;
        }
        if (!fonte_.Problema.empty()) {
            return Messaggio(origine, quotazione::ImpostazioneNonUtilizzabile(fonte_.Problema),
                             CausaErrore::Altra);
        }
        if (!fonte_.Configurata) {
            return Messaggio(origine, quotazione::MotivoNonConfigurata(""), CausaErrore::Altra);
        }
        if (const auto problema = quotazione::ProblemaCodice(fonte_.Indirizzo, codice_)) {
            return Messaggio(origine, *problema, CausaErrore::Codice);
        }
        if (const auto problema =
                quotazione::ProblemaIndirizzo(quotazione::LeggiIndirizzo(indirizzo_), true)) {
            return Messaggio(origine, quotazione::IndirizzoNonUtilizzabile(*problema),
                             CausaErrore::Altra);
        }
        risposta.set("indirizzo", indirizzo_);
        if (fonte_.NomeIntestazione.empty()) {
            risposta.set("intestazione", val::null());
        } else {
            val intestazione = val::array();
            intestazione.set(0, fonte_.NomeIntestazione);
            intestazione.set(1, fonte_.ValoreIntestazione);
            risposta.set("intestazione", intestazione);
        }
        return risposta;
    }

    /// No whole answer: "scaduta" (the deadline passed), "rete" (none came),
    /// "lunga" (past the bound), "rimando" (a redirect, not followed).
    val Fallimento(const std::string& tipo, int origine) const {
        using quotazione::CausaErrore;
        if (tipo == "scaduta") {
            return Messaggio(origine, quotazione::MotivoScaduta(quotazione::ScadenzaRicercaMs),
                             CausaErrore::Rete);
        }
        if (tipo == "lunga") {
            return Messaggio(origine,
                             quotazione::MotivoTroppoLunga(quotazione::LimiteCorpoRisposta),
                             CausaErrore::Altra);
        }
        if (tipo == "rimando") {
            return Messaggio(origine, quotazione::MotivoRimandoNonSeguito(), CausaErrore::Altra);
        }
        return Messaggio(origine,
                         quotazione::MotivoIncompleta(quotazione::IndirizzoMostrabile(
                             quotazione::LeggiIndirizzo(indirizzo_))),
                         CausaErrore::Rete);
    }

    /// The answer judged. corpo: the body as text, read here by the
    /// browser's JSON reader. date: {giorno, ora, am, pm}, the locale's short
    /// date and time in Qt's form. acquisto: the purchase price's text.
    /// Gives {messaggio}, or {prezzo, domanda (the question before an
    /// improbable price, or null), servizio, quando, descrizione, avviso}.
    val Risposta(int stato, val corpo, double adessoMs, val date, const std::string& acquisto,
                 int origine) const {
        using quotazione::CausaErrore;
        const val radice = val::take_ownership(LeggiConIlBrowser(corpo.as_handle()));
        quotazione::ValoreJson documento;
        quotazione::CorpoJson letto;
        letto.Testo = corpo.as<std::string>();
        // The browser's reader takes 1e400 as Infinity and 1e-400 as 0,
        // which Qt's refuses: what the text says of each number tells.
        letto.NumeroFuoriScala = !radice.isUndefined() && quotazione::NumeroFuoriScala(letto.Testo);
        const bool contenitore = !letto.NumeroFuoriScala &&
                                 radice.typeOf().as<std::string>() == "object" && !radice.isNull();
        if (contenitore && Converti(radice, 1, documento)) {
            letto.Radice = &documento;
        }
        const quotazione::LetturaJson lettura =
            quotazione::LeggiRispostaJson(stato, letto, fonte_, ScartoDelBrowser);
        if (!lettura.Prezzo) {
            return Messaggio(origine, lettura.Motivo, lettura.Causa);
        }
        const double prezzo = *lettura.Prezzo;
        if (const auto rifiuto =
                quotazione::RifiutoValuta(prezzo, lettura.Valuta, fonte_.PuntatoreValuta,
                                          fonte_.ValutaOperazione, formato_)) {
            return Messaggio(origine, *rifiuto, CausaErrore::Altra);
        }
        using Ora = quotazione::Provenienza::Ora;
        using Tipo = quotazione::OraLetta::Tipo;
        quotazione::Provenienza provenienza;
        provenienza.Servizio = quotazione::NomeServizio(quotazione::LeggiIndirizzo(indirizzo_));
        provenienza.Valuta = lettura.Valuta;
        const auto adesso = static_cast<std::int64_t>(adessoMs);
        switch (lettura.Ora.Esito) {
        case Tipo::Nessuna:
            provenienza.Tipo = Ora::Nessuna;
            break;
        case Tipo::Illeggibile:
            provenienza.Tipo = Ora::Illeggibile;
            provenienza.OraIlleggibile = lettura.Ora.Testo;
            break;
        case Tipo::Giorno:
        case Tipo::Momento: {
            const bool giorno = lettura.Ora.Esito == Tipo::Giorno;
            provenienza.Tipo = giorno ? Ora::Giorno : Ora::Momento;
            const quotazione::DataOra locale =
                giorno ? lettura.Ora.Data
                       : quotazione::DataOraLocale(lettura.Ora.Millisecondi, ScartoDelBrowser);
            const std::string am = Campo(date, "am");
            const std::string pm = Campo(date, "pm");
            const std::string formatoGiorno = Campo(date, "giorno");
            provenienza.Giorno =
                quotazione::FormattaData(quotazione::QuattroCifre(formatoGiorno), locale, am, pm);
            provenienza.GiornoEOra = quotazione::FormattaData(
                quotazione::QuattroCifre(formatoGiorno + " " + Campo(date, "ora")), locale, am, pm);
            provenienza.EtaSecondi = quotazione::EtaInSecondi(lettura.Ora.Millisecondi, adesso);
            const quotazione::GiudizioEta giudizio =
                quotazione::GiudicaEta(provenienza.EtaSecondi, fonte_.EtaMassimaSecondi);
            provenienza.Vecchia = giudizio.Vecchia;
            provenienza.Futura = giudizio.Futura;
            break;
        }
        }
        const quotazione::TestiProvenienza testi = quotazione::TestiDellaProvenienza(provenienza);
        val risposta = val::object();
        risposta.set("prezzo", NumeroInTesto(prezzo, formato_));
        const auto domanda = quotazione::DomandaPrezzoImprobabile(
            prezzo, TestoInNumero(acquisto, formato_), formato_);
        risposta.set("domanda", domanda ? val(Testo(*domanda)) : val::null());
        risposta.set("servizio", Testo(testi.Servizio));
        risposta.set("quando", Testo(testi.Quando));
        risposta.set("descrizione", Testo(testi.Descrizione));
        risposta.set("avviso", testi.Avviso);
        return risposta;
    }

  private:
    quotazione::Fonte fonte_;
    std::string testo_;
    FormatoNumeri formato_;
    std::string codice_;
    std::string indirizzo_;
};

namespace {

// The feeds the page offers: those of the example settings a browser may
// ask, each [QUOTAZIONI] block written there as comments in the JSON format
// with a place for the user's key (a service without a key turns programs
// away, and a server of one's own speaks no CORS), each named by the host it
// asks; then the settings file's own feed, when it describes a JSON one.
val ServiziDellaPagina(const std::string& esempio, val quotazioni) {
    val elenco = val::array();
    unsigned quanti = 0;
    std::string blocco;
    bool inBlocco = false;
    const auto chiudi = [&] {
        if (!inBlocco) {
            return;
        }
        inBlocco = false;
        const auto chiave = [&](const char* nome) {
            return FileINI::LeggiIniDaTesto(blocco, "QUOTAZIONI", nome);
        };
        if (FileINI::LeggiIniDaTesto(blocco, "QUOTAZIONI", "formato") != "json" ||
            blocco.find(SegnapostoChiave) == std::string::npos) {
            return;
        }
        val chiavi = val::object();
        chiavi.set("formato", chiave("formato"));
        chiavi.set("indirizzo", chiave("indirizzo"));
        chiavi.set("prezzo", chiave("prezzo"));
        chiavi.set("intestazione", chiave("intestazione"));
        chiavi.set("ora", chiave("ora"));
        chiavi.set("valuta", chiave("valuta"));
        chiavi.set("valutaOperazione", chiave("valuta_operazione"));
        chiavi.set("etaMassima", chiave("eta_massima"));
        chiavi.set("problema", std::string());
        val servizio = val::object();
        servizio.set(
            "nome",
            quotazione::LeggiIndirizzo(quotazione::IndirizzoJson(chiave("indirizzo"), "X")).Host);
        servizio.set("chiavi", chiavi);
        elenco.set(quanti++, servizio);
    };
    for (std::size_t inizio = 0; inizio < esempio.size();) {
        const std::size_t fine = std::min(esempio.find('\n', inizio), esempio.size());
        std::string riga = esempio.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (!riga.empty() && riga.back() == '\r') {
            riga.pop_back();
        }
        if (inBlocco && riga.size() > 1 && riga[0] == ';' && riga.find('=') != std::string::npos) {
            blocco += riga.substr(1) + "\n";
            continue;
        }
        chiudi();
        if (riga == ";[QUOTAZIONI]") {
            inBlocco = true;
            blocco = "[QUOTAZIONI]\n";
        }
    }
    chiudi();
    if (!quotazioni.isNull() && !quotazioni.isUndefined() &&
        quotazione::Minuscolo(Campo(quotazioni, "formato")) == "json" &&
        !Campo(quotazioni, "indirizzo").empty()) {
        val servizio = val::object();
        servizio.set("nome", std::string("Quotalix.ini"));
        servizio.set("chiavi", quotazioni);
        elenco.set(quanti++, servizio);
    }
    return elenco;
}

// The host a feed asks, for the picture's tooltip; "" for a feed that
// cannot be used.
std::string ServizioDellaFonte(val chiavi) {
    const quotazione::Fonte fonte =
        quotazione::DescriviFonte(ChiaviDi(chiavi, "X"), quotazione::LeggiIndirizzo);
    if (!fonte.Problema.empty() || !fonte.Configurata) {
        return {};
    }
    return quotazione::LeggiIndirizzo(quotazione::IndirizzoJson(fonte.Indirizzo, "X")).Host;
}

double ScadenzaRicerca() {
    return quotazione::ScadenzaRicercaMs;
}

double LimiteCorpo() {
    return static_cast<double>(quotazione::LimiteCorpoRisposta);
}

} // namespace

EMSCRIPTEN_BINDINGS(quotalix_quotazioni) {
    emscripten::class_<RicercaPagina>("RicercaPagina")
        .constructor<val, const std::string&, const std::string&, const std::string&,
                     const std::string&>()
        .function("Inizio", &RicercaPagina::Inizio)
        .function("Fallimento", &RicercaPagina::Fallimento)
        .function("Risposta", &RicercaPagina::Risposta);
    emscripten::function("ServiziDellaPagina", &ServiziDellaPagina);
    emscripten::function("ServizioDellaFonte", &ServizioDellaFonte);
    emscripten::function("ScadenzaRicerca", &ScadenzaRicerca);
    emscripten::function("LimiteCorpo", &LimiteCorpo);
}
