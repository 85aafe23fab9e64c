// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One trade, from the texts of the main window's inputs to the text of every
// field the window shows for it.
//
// Each step reads the figures it needs as the window shows them: a result
// that a later step uses is first written as text in the user's number
// format and read back from that text, so it is used as rounded and shown.
// A field that a run does not reach is left unset and keeps, on screen, the
// text of the last run that wrote it.
//
// The object remembers the costly parts of its last runs (the purchase side
// with its break-even search, the target search, the sale side) by the
// numbers they were worked out from: a key in the sale price reruns neither
// search. A remembered part is what a first run gives, to the bit, because
// each part is a function of those numbers alone.

#include "Globale.h"
#include "Numeri.h"
#include "Portabile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// What a recalculation reads: the texts of the five fields and the option.
struct IngressiOperazione {
    std::string QuantitaAcquisto;
    std::string PrezzoAcquisto;
    std::string ImportoObiettivo;
    std::string QuantitaVendita;
    std::string PrezzoVendita;
    bool Lordo = true; // the target is a gross result ("Lordo"), not a net one

    bool operator==(const IngressiOperazione&) const = default;
};

/// The fields a recalculation writes, in the order it writes them.
enum class CampoCalcolato : std::size_t {
    CommissioniAcquisto,
    ControvaloreAcquisto,
    ValoreParita,
    PrezzoObiettivo,
    CommissioniVendita,
    ControvaloreVendita,
    RisultatoLordo,
    RisultatoLordoPerc,
    RisultatoNetto,
    RisultatoNettoPerc,
    Tassazione,
    RisultatoAssolutoPerc,
};
inline constexpr std::size_t NumeroCampiCalcolati = 12;

/// A result's colours by the figure it shows: green with black text from 0
/// up, red with white text below 0.
enum class ColoreRisultato { Guadagno, Perdita };

struct EsitoCalcolo {
    /// By CampoCalcolato; unset where the run did not reach. A value that is
    /// not finite gives the empty text, never "nan" or "inf", nor a lone "%".
    std::array<std::optional<std::string>, NumeroCampiCalcolati> Testi;
    /// Set right after the result's text; unset when it shows no figure.
    std::optional<ColoreRisultato> ColoreLordo;
    std::optional<ColoreRisultato> ColoreNetto;
    /// The break-even search was asked to stop: the purchase fee and
    /// counter-value are set, nothing after them.
    bool Interrotto = false;

    std::optional<std::string>& operator[](CampoCalcolato campo) {
        return Testi[static_cast<std::size_t>(campo)];
    }
    const std::optional<std::string>& operator[](CampoCalcolato campo) const {
        return Testi[static_cast<std::size_t>(campo)];
    }
    bool operator==(const EsitoCalcolo&) const = default;
};

/// The ETF split as its two fields show it: the tax on capital income, then
/// the tax on other income.
struct TestiTassazioneETF {
    std::string RedditiCapitali;
    std::string RedditiDiversi;
    bool operator==(const TestiTassazioneETF&) const = default;
};

/// Gross and net result at one sale price, each rounded to cents as the
/// result fields show them.
struct RisultatiAlPrezzo {
    double Lordo = 0;
    double Netto = 0;
};

class Operazione {
  public:
    /// Lets the window run between candidates of the break-even search; false
    /// stops the search (see CalcolaValoreParita).
    using Cedi = std::function<bool()>;

    Operazione(TImpostazioni impostazioni, FormatoNumeri formato);

    const TImpostazioni& Impostazioni() const { return impostazioni_; }
    const FormatoNumeri& Formato() const { return formato_; }

    /// True when the text is a number in the format of this trade.
    bool Numerico(const std::string& testo) const { return Leggi(testo).has_value(); }
    /// The value of a text in the format of this trade, if it is a number.
    std::optional<double> Numero(const std::string& testo) const { return Leggi(testo); }

    /// The whole recalculation for these inputs.
    EsitoCalcolo Calcola(const IngressiOperazione& ingressi, const Cedi& cedi = {});

    /// The target price alone, as a change of the option asks for it; none
    /// when the target, the quantity or the purchase price is no number.
    std::optional<std::string> PrezzoObiettivo(const IngressiOperazione& ingressi);

    /// The sale price one exchange step up (verso +1) or down (verso -1),
    /// the step chosen by the price before it moves, the sum not rounded;
    /// none when the text is no number.
    std::optional<std::string> PrezzoAlPasso(const std::string& prezzo, int verso) const;

    /// The ETF split from the two NAVs and the trade's quantities and
    /// counter-values as their fields show them; none unless all six are
    /// numbers.
    std::optional<TestiTassazioneETF> TassazioneETF(const std::string& quantitaAcquisto,
                                                    const std::string& quantitaVendita,
                                                    const std::string& navAcquisto,
                                                    const std::string& navVendita,
                                                    const std::string& controvaloreAcquisto,
                                                    const std::string& controvaloreVendita) const;

    /// The results at each of the sale prices, for the trade these inputs
    /// buy; none when the quantity or the purchase price is no number.
    std::optional<std::vector<RisultatiAlPrezzo>>
    RisultatiAiPrezzi(const IngressiOperazione& ingressi, const std::vector<double>& prezzi) const;

  private:
    // The bits of a figure: -0 and 0 are worked out apart, as they may differ.
    using Chiave = std::uint64_t;
    static Chiave Bit(double x) { return portabile::bit_cast<Chiave>(x); }

    struct LatoVendita {
        Chiave Quantita = 0, Prezzo = 0;
        std::string Commissioni, Controvalore;
    };
    struct LatoAcquisto {
        Chiave Quantita = 0, Prezzo = 0;
        std::string Commissioni, Controvalore;
        std::optional<double> ControvaloreMostrato;
        std::optional<std::string> Parita; // unset: the search was stopped
    };
    struct Obiettivo {
        Chiave Quantita = 0, Prezzo = 0, Importo = 0;
        bool Lordo = true;
        std::string Testo;
    };

    std::optional<double> Leggi(const std::string& testo) const;
    std::string Testo(std::optional<double> valore, const char* unita = "") const;
    const LatoAcquisto& Acquisto(double quantita, double prezzo, const Cedi& cedi);
    const LatoVendita& Vendita(double quantita, double prezzo);
    const std::string& TestoObiettivo(double quantita, double prezzo, double importo, bool lordo);
    void ScriviVendita(const IngressiOperazione& ingressi, EsitoCalcolo& esito);
    std::optional<ColoreRisultato> Colore(const std::string& testo) const;

    TImpostazioni impostazioni_;
    FormatoNumeri formato_;
    std::optional<LatoAcquisto> acquisto_;
    std::optional<LatoVendita> vendita_;
    std::optional<Obiettivo> obiettivo_;
};
