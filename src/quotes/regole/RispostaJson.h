// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A JSON feed's answer judged: the price at the settings' pointer (RFC 6901),
// as a number or a string holding a number written with "."; the quote's
// time and currency at theirs; and, for an answer without a price, why,
// in the service's own words where the answer has them. The answer comes as
// each face's JSON reader made it (Qt's on the desktop, the browser's on the
// page), turned into ValoreJson: the rules here read no JSON text.

#include "DescrizioneFonte.h"
#include "Frase.h"
#include "OraQuotazione.h"
#include "TestiRicerca.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quotazione {

/// A JSON value. An object's members are kept as Qt keeps them: in the
/// order of their names' UTF-16 code units, the last of a repeated name.
class ValoreJson {
  public:
    enum class Tipo { Nullo, Booleano, Numero, Testo, Vettore, Oggetto };

    ValoreJson() = default;
    static ValoreJson Booleano(bool valore);
    static ValoreJson Numero(double valore);
    static ValoreJson Testo(std::string valore);
    static ValoreJson Vettore(std::vector<ValoreJson> elementi);
    static ValoreJson Oggetto(std::vector<std::pair<std::string, ValoreJson>> membri);

    Tipo Genere() const { return tipo_; }
    bool ComeBooleano() const { return booleano_; }
    double ComeNumero() const { return numero_; }
    const std::string& ComeTesto() const { return testo_; }
    const std::vector<ValoreJson>& Elementi() const { return elementi_; }
    /// The members' names, in the order of Elementi.
    const std::vector<std::string>& Nomi() const { return nomi_; }
    /// The member of that name of an object, or nothing.
    const ValoreJson* Membro(std::string_view nome) const;

  private:
    Tipo tipo_ = Tipo::Nullo;
    bool booleano_ = false;
    double numero_ = 0;
    std::string testo_;
    std::vector<ValoreJson> elementi_;
    std::vector<std::string> nomi_;
};

/// How deep a JSON reader may nest arrays and objects: Qt's refuses more.
inline constexpr int ProfonditaMassimaJson = 1024;

/// The body as a face's JSON reader left it.
struct CorpoJson {
    /// The body as text, for the words of an answer that is no JSON.
    std::string Testo;
    /// The document, when the body is a JSON object or array; null
    /// otherwise (not JSON, a bare value, nested deeper than
    /// ProfonditaMassimaJson).
    const ValoreJson* Radice = nullptr;
    /// The body held a number beyond binary64 (1e400, or 1e-400, which
    /// would read as 0): Qt's reader refuses it, and so the page's.
    bool NumeroFuoriScala = false;
};

/// Whether a JSON text holds a number beyond binary64: one that reads as
/// infinite, or as 0 from digits that are not all zero. For a reader, such
/// as the browser's, that takes 1e400 as Infinity and 1e-400 as 0 where Qt's
/// refuses the document; the text must be JSON.
bool NumeroFuoriScala(std::string_view testoJson);

/// The value the pointer names in the document, or nothing. An array's
/// element is named by "0" or digits without a leading zero.
const ValoreJson* ValoreAlPuntatore(const ValoreJson& radice, std::string_view puntatore);

/// A value as the answer wrote it, for a message: a string as it is, any
/// other value as compact JSON, as Qt writes it (a number alone with 17
/// significant digits).
std::string TestoDelValore(const ValoreJson& valore);

/// The service's own words in an error body ("Note", "Information",
/// "Error Message", "message", "error", two levels down), or a short body
/// of plain text, as TestoMostrabile shows them; "" when it has none.
std::string TestoDelServizio(const CorpoJson& corpo, const std::vector<std::string>& segreti);

struct LetturaJson {
    std::optional<double> Prezzo; // a finite, normal price above 0
    Frase Motivo;                 // when there is no price
    CausaErrore Causa = CausaErrore::Altra;
    /// The time at the feed's pointer; Illeggibile with the value as a
    /// message shows it.
    OraLetta Ora;
    /// "" when the answer gives none, or none of three letters.
    std::string Valuta;
};

/// The price in an answer, only with a 2xx status, a JSON object or array,
/// a value at the pointer and a finite, normal price above 0 there. A
/// failure names the service's own error text when the body has one, with
/// the feed's secrets masked; the time and the currency come from the
/// feed's pointers, or its fixed currency.
LetturaJson LeggiRispostaJson(int statoHttp, const CorpoJson& corpo, const Fonte& fonte,
                              const ScartoLocale& scarto);

} // namespace quotazione
