// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's side of the page's binding, in this one file: the curve of
// the trade with its marks, from the model's snapshot of its last run (as the
// desktop's chart has it), the axes' range and round ticks, the keyboard
// cursor on the exchange's grid, and the CSV of the curve. The page only maps
// these figures to its drawing.

#include "Legame.h"

#include "Frase.h"
#include "GrigliaPrezzi.h"
#include "IstantaneaOperazione.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using emscripten::val;

namespace {

std::string Tradotto(const char* sorgente) {
    return Traduci("FinestraGrafico", sorgente);
}

std::string NomeSegno(curva::Segno::Tipo tipo, bool lordo) {
    using Tipo = curva::Segno::Tipo;
    switch (tipo) {
    case Tipo::Acquisto:
        return Tradotto("Acquisto");
    case Tipo::Parita:
        return Tradotto("Parità");
    case Tipo::Obiettivo:
        return lordo ? Tradotto("Obiettivo lordo") : Tradotto("Obiettivo netto");
    case Tipo::Vendita:
        return Tradotto("Vendita");
    case Tipo::CommissioneMinima:
        return Tradotto("Commissione minima");
    case Tipo::CommissioneMassima:
        return Tradotto("Commissione massima");
    }
    return {};
}

const char* ChiaveSegno(curva::Segno::Tipo tipo) {
    using Tipo = curva::Segno::Tipo;
    switch (tipo) {
    case Tipo::Acquisto:
        return "acquisto";
    case Tipo::Parita:
        return "parita";
    case Tipo::Obiettivo:
        return "obiettivo";
    case Tipo::Vendita:
        return "vendita";
    case Tipo::CommissioneMinima:
        return "minima";
    case Tipo::CommissioneMassima:
        return "massima";
    }
    return "";
}

// Ticks at round values (1, 2 or 5 times a power of ten), about five to an
// axis, labelled with as many decimals as the interval needs, in the
// user's decimal mark: as the desktop's chart places them.
val Tacche(double da, double a, const std::string& decimale) {
    val tacche = val::array();
    const double ampiezza = a - da;
    if (!(ampiezza > 0) || !std::isfinite(ampiezza)) {
        return tacche;
    }
    const double grezzo = ampiezza / 5;
    const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
    double intervallo = potenza;
    for (const double fattore : {2.0, 5.0, 10.0}) {
        if (intervallo < grezzo) {
            intervallo = potenza * fattore;
        }
    }
    const int decimali = std::max(0, static_cast<int>(-std::floor(std::log10(intervallo) + 1e-9)));
    unsigned n = 0;
    for (double k = std::ceil(da / intervallo); k * intervallo <= a && n < 50; k += 1, ++n) {
        const double valore = k * intervallo;
        char testo[64];
        std::snprintf(testo, sizeof testo, "%.*f", decimali, valore == 0 ? 0.0 : valore);
        std::string etichetta(testo);
        if (const auto punto = etichetta.find('.'); punto != std::string::npos) {
            etichetta.replace(punto, 1, decimale);
        }
        val tacca = val::object();
        tacca.set("valore", valore);
        tacca.set("testo", etichetta);
        tacche.set(n, tacca);
    }
    return tacche;
}

val Punto(const Calcolatrice& calcolatrice, const curva::Punto& punto) {
    val risposta = val::object();
    risposta.set("prezzo", punto.Prezzo);
    risposta.set("lordo", punto.Lordo);
    risposta.set("netto", punto.Netto);
    risposta.set("testo",
                 Frase::DaTradurre("FinestraGrafico",
                                   "Prezzo di vendita %1: risultato lordo %2, risultato netto %3")
                     .Arg(calcolatrice.Testo(punto.Prezzo))
                     .Arg(calcolatrice.Testo(punto.Lordo))
                     .Arg(calcolatrice.Testo(punto.Netto))
                     .Testo(Traduci));
    return risposta;
}

/// The curve of the trade of the last Calcola: {valida, punti (price,
/// gross, net, flat), segni, da, a, basso, alto, taccheX, taccheY}.
val CurvaOperazione(Calcolatrice& calcolatrice) {
    val risposta = val::object();
    const IstantaneaOperazione istantanea = calcolatrice.Istantanea();
    const bool lordo = istantanea.Lordo;
    const curva::Curva curva = istantanea.Valida ? istantanea.Curva : curva::Curva{};
    risposta.set("valida", !curva.Punti.empty());
    // The purchase and sale prices as the trade has them, for the cursor that
    // follows the sale price.
    risposta.set("acquisto", istantanea.PrezzoAcquisto);
    risposta.set("vendita",
                 istantanea.PrezzoVendita ? val(*istantanea.PrezzoVendita) : val::null());
    if (curva.Punti.empty()) {
        risposta.set("testo", Tradotto("Servono la quantità e il prezzo di acquisto"));
        return risposta;
    }
    std::vector<double> punti;
    punti.reserve(curva.Punti.size() * 3);
    double basso = 0;
    double alto = 0;
    for (const curva::Punto& punto : curva.Punti) {
        punti.insert(punti.end(), {punto.Prezzo, punto.Lordo, punto.Netto});
        basso = std::min({basso, punto.Lordo, punto.Netto});
        alto = std::max({alto, punto.Lordo, punto.Netto});
    }
    const double margine = std::max((alto - basso) / 10, 0.01);
    basso -= margine;
    alto += margine;
    // One typed array: the page draws it as it comes, without a copy per point.
    risposta.set("punti",
                 val(emscripten::typed_memory_view(punti.size(), punti.data())).call<val>("slice"));
    val segni = val::array();
    unsigned n = 0;
    for (const curva::Segno& segno : curva.Segni) {
        val voce = Punto(calcolatrice, segno.Dove);
        voce.set("tipo", ChiaveSegno(segno.Cosa));
        voce.set("nome",
                 NomeSegno(segno.Cosa, lordo) + " " + calcolatrice.Testo(segno.Dove.Prezzo));
        segni.set(n++, voce);
    }
    risposta.set("segni", segni);
    const double da = curva.Punti.front().Prezzo;
    const double a = curva.Punti.back().Prezzo;
    risposta.set("da", da);
    risposta.set("a", a);
    risposta.set("basso", basso);
    risposta.set("alto", alto);
    risposta.set("taccheX", Tacche(da, a, calcolatrice.Decimale()));
    risposta.set("taccheY", Tacche(basso, alto, calcolatrice.Decimale()));
    return risposta;
}

/// The cursor's figures at a price: as the main window shows them for it.
val CursoreCurva(Calcolatrice& calcolatrice, double cursore) {
    const IstantaneaOperazione istantanea = calcolatrice.Istantanea();
    if (!istantanea.Valida) {
        return val::null();
    }
    return Punto(calcolatrice, istantanea.Valuta(cursore));
}

/// The cursor moved by grid steps (positive up), held inside the range; from
/// a price off the grid the first step lands on the grid price next to it.
double SpostaCursore(double cursore, int passi, double da, double a) {
    griglia::Tacca tacca = passi > 0   ? griglia::Sposta(griglia::TaccaSopra(cursore), passi - 1)
                           : passi < 0 ? griglia::Sposta(griglia::TaccaSotto(cursore), passi + 1)
                                       : griglia::TaccaVicina(cursore);
    tacca = std::clamp(tacca, griglia::TaccaVicina(da), griglia::TaccaVicina(a));
    return griglia::Prezzo(tacca);
}

/// The grid price nearest to a point of the chart, inside the range.
double PrezzoVicino(double prezzo, double da, double a) {
    return griglia::Prezzo(std::clamp(griglia::TaccaVicina(prezzo), griglia::TaccaVicina(da),
                                      griglia::TaccaVicina(a)));
}

/// The cursor's place for a price the chart is asked to show: held inside
/// the range, off the grid or not.
double DentroCurva(double prezzo, double da, double a) {
    return std::clamp(prezzo, da, a);
}

/// The curve's figures for a spreadsheet, in the user's number format; ";"
/// between fields with the decimal comma, which a spreadsheet reads only so.
std::string CsvCurva(Calcolatrice& calcolatrice) {
    const IstantaneaOperazione istantanea = calcolatrice.Istantanea();
    if (!istantanea.Valida) {
        return {};
    }
    const curva::Curva& curva = istantanea.Curva;
    const std::string separatore = calcolatrice.Decimale() == "," ? ";" : ",";
    std::string testo = Tradotto("Prezzo di vendita") + separatore + Tradotto("Risultato lordo") +
                        separatore + Tradotto("Risultato netto") + "\n";
    for (const curva::Punto& punto : curva.Punti) {
        testo += calcolatrice.Testo(punto.Prezzo) + separatore + calcolatrice.Testo(punto.Lordo) +
                 separatore + calcolatrice.Testo(punto.Netto) + "\n";
    }
    return testo;
}

} // namespace

EMSCRIPTEN_BINDINGS(grafico) {
    emscripten::function("CurvaOperazione", &CurvaOperazione);
    emscripten::function("CursoreCurva", &CursoreCurva);
    emscripten::function("SpostaCursore", &SpostaCursore);
    emscripten::function("PrezzoVicino", &PrezzoVicino);
    emscripten::function("DentroCurva", &DentroCurva);
    emscripten::function("CsvCurva", &CsvCurva);
}
