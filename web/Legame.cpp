// SPDX-License-Identifier: GPL-3.0-or-later

// The page's way into the plain rooms: the trade of the main window, its
// figures' shorter forms, the settings file and the securities list, each
// read by the desktop's own code. The page computes nothing itself: it
// hands over the texts of its fields and writes back what comes from here.

#include "Legame.h"

#include "AccessoFile.h"
#include "CaricaImpostazioni.h"
#include "Codifica.h"
#include "ColoriRisultato.h"
#include "FileINI.h"
#include "FormeCifra.h"
#include "Globale.h"
#include "ListaTitoli.h"

#include <emscripten/bind.h>

#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

using emscripten::val;

namespace {

// The texts of the language the page shows: context \x04 source → text;
// empty for Italian, the language the sources are written in.
std::unordered_map<std::string, std::string> traduzioni;

val Stringhe(const std::vector<std::string>& testi) {
    val elenco = val::array();
    for (std::size_t i = 0; i < testi.size(); ++i) {
        elenco.set(i, testi[i]);
    }
    return elenco;
}

val Facoltativo(const std::optional<std::string>& testo) {
    return testo ? val(*testo) : val::null();
}

std::string Esadecimale(const Rgb& colore) {
    char testo[8];
    std::snprintf(testo, sizeof testo, "#%02x%02x%02x", colore.Rosso, colore.Verde, colore.Blu);
    return testo;
}

val Colori(const std::optional<ColoreRisultato>& colore, bool contrastoAlto) {
    if (!colore) {
        return val::null();
    }
    const ColoriCampo colori = ColoriDelRisultato(*colore, contrastoAlto);
    val risposta = val::object();
    risposta.set("sfondo", Esadecimale(colori.Sfondo));
    risposta.set("testo", Esadecimale(colori.Testo));
    risposta.set("perdita", *colore == ColoreRisultato::Perdita);
    return risposta;
}

// A file the user hands the page, where the desktop's readers look for it:
// alone in a folder of the page's memory, under the name they look for,
// for as long as it is read.
class Depositato {
  public:
    Depositato(const std::string& cartella, const std::string& nome, const std::string& byte)
        : percorso_(cartella + "/" + nome) {
        ::mkdir(cartella.c_str(), 0700);
        if (std::FILE* file = std::fopen(percorso_.c_str(), "wb")) {
            std::fwrite(byte.data(), 1, byte.size(), file);
            std::fclose(file);
        }
    }
    ~Depositato() { ::unlink(percorso_.c_str()); }
    Depositato(const Depositato&) = delete;
    Depositato& operator=(const Depositato&) = delete;

  private:
    std::string percorso_;
};

// The line of a setting that cannot be used, as the desktop's message
// writes it after the file's name.
std::string RigaProblema(const ProblemaImpostazione& problema) {
    std::string riga;
    if (!problema.Sezione.empty()) {
        riga = "[" + problema.Sezione + "] " + problema.Chiave + ": ";
    }
    return riga + TestoInLingua(problema.Motivo);
}

} // namespace

std::string Traduci(const char* contesto, const char* sorgente) {
    const auto trovata = traduzioni.find(std::string(contesto) + '\x04' + sorgente);
    return trovata == traduzioni.end() || trovata->second.empty() ? std::string(sorgente)
                                                                  : trovata->second;
}

std::string TestoInLingua(const Frase& frase) {
    return frase.Testo(Traduci);
}

void ImpostaTraduzioni(val tabella) {
    traduzioni.clear();
    if (tabella.isNull() || tabella.isUndefined()) {
        return;
    }
    const val chiavi = val::global("Object").call<val>("keys", tabella);
    const unsigned quante = chiavi["length"].as<unsigned>();
    for (unsigned i = 0; i < quante; ++i) {
        const std::string chiave = chiavi[i].as<std::string>();
        traduzioni[chiave] = tabella[chiave].as<std::string>();
    }
}

Calcolatrice::Calcolatrice(double percentuale, double minimo, double massimo, double aliquota,
                           const std::string& decimale, const std::string& migliaia)
    : operazione_(TariffaEAliquota{percentuale, minimo, massimo, aliquota},
                  FormatoDaSegni(decimale, migliaia)) {}

val Calcolatrice::Calcola(const std::string& quantita, const std::string& prezzo,
                          const std::string& obiettivo, const std::string& quantitaVendita,
                          const std::string& prezzoVendita, bool lordo, bool contrastoAlto) {
    const EsitoCalcolo esito =
        operazione_.Calcola({quantita, prezzo, obiettivo, quantitaVendita, prezzoVendita, lordo});
    val testi = val::array();
    for (std::size_t i = 0; i < NumeroCampiCalcolati; ++i) {
        testi.set(i, Facoltativo(esito.Testi[i]));
    }
    val risposta = val::object();
    risposta.set("testi", testi);
    risposta.set("coloreLordo", Colori(esito.ColoreLordo, contrastoAlto));
    risposta.set("coloreNetto", Colori(esito.ColoreNetto, contrastoAlto));
    return risposta;
}

val Calcolatrice::PrezzoObiettivo(const std::string& quantita, const std::string& prezzo,
                                  const std::string& obiettivo, bool lordo) {
    return Facoltativo(operazione_.PrezzoObiettivo({quantita, prezzo, obiettivo, "", "", lordo}));
}

val Calcolatrice::PrezzoAlPasso(const std::string& prezzo, int verso) const {
    return Facoltativo(operazione_.PrezzoAlPasso(prezzo, verso < 0 ? -1 : 1));
}

bool Calcolatrice::Numerico(const std::string& testo) const {
    return operazione_.Numerico(testo);
}

val Calcolatrice::TassazioneETF(const std::string& navAcquisto,
                                const std::string& navVendita) const {
    const auto testi = operazione_.TassazioneETF(navAcquisto, navVendita);
    if (!testi) {
        return val::null();
    }
    val risposta = val::object();
    risposta.set("capitali", testi->RedditiCapitali);
    risposta.set("diversi", testi->RedditiDiversi);
    return risposta;
}

val Calcolatrice::Forme(const std::string& testo) const {
    const FormeCifra forme = FormeRidotte(testo, operazione_.Formato().Decimale);
    val risposta = val::object();
    risposta.set("figura", forme.Figura);
    risposta.set("troncate", Stringhe(forme.Troncate));
    risposta.set("esponenziali", Stringhe(forme.Esponenziali));
    return risposta;
}

std::string Calcolatrice::Testo(double valore) const {
    return NumeroInTesto(valore, operazione_.Formato());
}

val Calcolatrice::Valore(const std::string& testo) const {
    const auto valore = operazione_.Numero(testo);
    return valore ? val(*valore) : val::null();
}

std::string Calcolatrice::Decimale() const {
    return operazione_.Formato().Decimale;
}

namespace {

val LeggiImpostazioni(const std::string& byte, const std::string& decimale,
                      const std::string& migliaia) {
    const EsitoImpostazioni esito = [&] {
        const Depositato file("/impostazioni", std::string(FileINI::NomeFile), byte);
        return CaricaImpostazioni("/impostazioni", FormatoDaSegni(decimale, migliaia));
    }();
    val risposta = val::object();
    risposta.set("valido", esito.Valido());
    std::vector<std::string> problemi;
    for (const ProblemaImpostazione& problema : esito.Problemi) {
        problemi.push_back(RigaProblema(problema));
    }
    risposta.set("problemi", Stringhe(problemi));
    risposta.set("percentuale", esito.Valori.Percentuale);
    risposta.set("minimo", esito.Valori.Minimo);
    risposta.set("massimo", esito.Valori.Massimo);
    risposta.set("aliquota", esito.Valori.Aliquota);
    risposta.set("contrastoAlto", esito.ContrastoAlto);
    // The file as UTF-8 text, for the page to keep and to hand back.
    const TestoFile testo = TestoDelFile(byte);
    risposta.set("testo", testo.Problema.empty() ? testo.Testo : std::string());
    const ChiaviQuotazioni& q = esito.Quotazioni;
    val quotazioni = val::object();
    quotazioni.set("formato", q.Formato);
    quotazioni.set("indirizzo", q.Indirizzo);
    quotazioni.set("prezzo", q.Prezzo);
    quotazioni.set("intestazione", q.Intestazione);
    quotazioni.set("ora", q.Ora);
    quotazioni.set("valuta", q.Valuta);
    quotazioni.set("valutaOperazione", q.ValutaOperazione);
    quotazioni.set("etaMassima", q.EtaMassima);
    quotazioni.set("problema", TestoInLingua(q.Problema));
    risposta.set("quotazioni", quotazioni);
    return risposta;
}

std::string ValoreIni(const std::string& testo, const std::string& sezione,
                      const std::string& chiave) {
    return FileINI::LeggiIniDaTesto(testo, sezione, chiave);
}

std::string ConValoreIni(const std::string& testo, const std::string& sezione,
                         const std::string& chiave, const std::string& valore) {
    return FileINI::ConValore(testo, sezione, chiave, valore);
}

val LeggiLista(const std::string& byte, const std::string& nome) {
    ListaTitoli lista = [&] {
        const Depositato file("/lista", "listatitoli.txt", byte);
        return LeggiListaTitoli("/lista");
    }();
    val risposta = val::object();
    risposta.set("leggibile", lista.Esito == ListaTitoli::Stato::Letta);
    risposta.set("voci", Stringhe(lista.Voci));
    // The message names the file as the user knows it.
    lista.Percorso = nome;
    risposta.set("messaggio", lista.Esito == ListaTitoli::Stato::Illeggibile
                                  ? TestoInLingua(AvvisoListaIlleggibile(lista))
                                  : std::string());
    return risposta;
}

val VociDaTesto(const std::string& testo) {
    return Stringhe(VociListaTitoli(testo));
}

std::string Versione() {
    return Globale::Versione();
}

std::string TitoloApp() {
    return Globale::TitoloApp;
}

double LimiteFileImpostazioni() {
    return static_cast<double>(LimiteImpostazioni);
}

double LimiteFileLista() {
    return static_cast<double>(LimiteListaTitoli);
}

std::string TraduciTesto(const std::string& contesto, const std::string& sorgente) {
    return Traduci(contesto.c_str(), sorgente.c_str());
}

} // namespace

EMSCRIPTEN_BINDINGS(quotalix) {
    emscripten::class_<Calcolatrice>("Calcolatrice")
        .constructor<double, double, double, double, const std::string&, const std::string&>()
        .function("Calcola", &Calcolatrice::Calcola)
        .function("PrezzoObiettivo", &Calcolatrice::PrezzoObiettivo)
        .function("PrezzoAlPasso", &Calcolatrice::PrezzoAlPasso)
        .function("Numerico", &Calcolatrice::Numerico)
        .function("TassazioneETF", &Calcolatrice::TassazioneETF)
        .function("Forme", &Calcolatrice::Forme)
        .function("Testo", &Calcolatrice::Testo)
        .function("Decimale", &Calcolatrice::Decimale)
        .function("Valore", &Calcolatrice::Valore);
    emscripten::function("ImpostaTraduzioni", &ImpostaTraduzioni);
    emscripten::function("Traduci", &TraduciTesto);
    emscripten::function("LeggiImpostazioni", &LeggiImpostazioni);
    emscripten::function("ValoreIni", &ValoreIni);
    emscripten::function("ConValoreIni", &ConValoreIni);
    emscripten::function("LeggiLista", &LeggiLista);
    emscripten::function("VociDaTesto", &VociDaTesto);
    emscripten::function("Versione", &Versione);
    emscripten::function("TitoloApp", &TitoloApp);
    emscripten::function("LimiteFileImpostazioni", &LimiteFileImpostazioni);
    emscripten::function("LimiteFileLista", &LimiteFileLista);
}
