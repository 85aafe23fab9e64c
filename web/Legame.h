// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the page's two bindings share: the trade as the page asks for it,
// and the texts in the page's language.

#include "Frase.h"
#include "Operazione.h"

#include <emscripten/val.h>

#include <string>

/// A message of the plain rooms in the language the page set.
std::string TestoInLingua(const Frase& frase);

/// The translation of one source text, or the source itself.
std::string Traduci(const char* contesto, const char* sorgente);

/// @param tabella "context\x04source" → text of the page's language; null
///        for Italian
void ImpostaTraduzioni(emscripten::val tabella);

/// The trade of the main window on one set of settings and one number
/// format; the page makes a new one when either changes.
class Calcolatrice {
  public:
    Calcolatrice(double percentuale, double minimo, double massimo, double aliquota,
                 const std::string& decimale, const std::string& migliaia);

    /// {testi: the twelve fields' texts, null where the run did not reach;
    ///  coloreLordo, coloreNetto: {sfondo, testo, perdita} or null}
    emscripten::val Calcola(const std::string& quantita, const std::string& prezzo,
                            const std::string& obiettivo, const std::string& quantitaVendita,
                            const std::string& prezzoVendita, bool lordo, bool contrastoAlto);
    emscripten::val PrezzoObiettivo(const std::string& quantita, const std::string& prezzo,
                                    const std::string& obiettivo, bool lordo);
    emscripten::val PrezzoAlPasso(const std::string& prezzo, int verso) const;
    bool Numerico(const std::string& testo) const;
    /// The ETF split from the two NAVs and the trade of the last Calcola, as
    /// the model has it: {capitali, diversi}, or null.
    emscripten::val TassazioneETF(const std::string& navAcquisto,
                                  const std::string& navVendita) const;
    /// The shorter forms of a figure too wide for its field.
    emscripten::val Forme(const std::string& testo) const;
    /// A number in the page's format.
    std::string Testo(double valore) const;
    std::string Decimale() const;
    /// The value of a text in the page's format; null when it is no number.
    emscripten::val Valore(const std::string& testo) const;

    const Operazione& Modello() const { return operazione_; }
    /// The trade of the last Calcola, with its curve, as the chart draws it.
    IstantaneaOperazione Istantanea() { return operazione_.Istantanea(); }

  private:
    Operazione operazione_;
};
