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
// with its break-even search, the target search, the sale side, the chart's
// curve) by the numbers they were worked out from: a key in the sale price
// reruns neither search. A remembered part is what a first run gives, to
// the bit, because each part is a function of those numbers alone.
//
// It also knows what the window shows after its runs, so that the ETF split
// and the chart's snapshot come from here and not from the fields. A search
// that a run could not finish within what its caller let it spend is handed
// out (AffidaRicerche) to run to its end elsewhere, on another thread, and
// its answer comes back through Ricorda for the next run to use.

#include "IstantaneaOperazione.h"
#include "Numeri.h"
#include "Portabile.h"
#include "TariffaEAliquota.h"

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
    /// A search has no answer yet (it was asked to stop, or its answer is
    /// awaited from elsewhere): the fields before it are set, nothing after.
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

class Operazione {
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
        std::optional<std::string> Parita; // unset: no answer yet
        bool Affidata = false;             // its search runs elsewhere
    };
    struct Obiettivo {
        Chiave Quantita = 0, Prezzo = 0, Importo = 0;
        bool Lordo = true;
        std::optional<std::string> Testo; // unset: no answer yet
        bool Affidata = false;            // its search runs elsewhere
    };

  public:
    /// Says, between the candidates of a search, whether it should go on;
    /// false stops it (see CalcolaValoreParita).
    using Cedi = std::function<bool()>;

    /// A search that a run left without an answer, to be run to its end
    /// away from this object: it holds a copy of all it needs, so it runs on
    /// another thread while the object goes on with other keys.
    class Ricerca {
      public:
        enum class Tipo { Parita, Obiettivo };
        Tipo Cosa() const { return tipo_; }
        /// Runs the search; cedi as for Calcola. Stopped, it has no answer.
        void Esegui(const Cedi& cedi);
        /// Esegui ran to the end.
        bool Conclusa() const { return conclusa_; }

      private:
        friend class Operazione;
        Tipo tipo_ = Tipo::Parita;
        TariffaEAliquota impostazioni_;
        FormatoNumeri formato_;
        double quantita_ = 0, prezzo_ = 0, importo_ = 0;
        // The part it searches for, its answer filled in by Esegui.
        LatoAcquisto acquisto_;
        Obiettivo obiettivo_;
        bool conclusa_ = false;
    };

    /// How many searches this object has started, on its caller's thread or
    /// handed out.
    struct Ricerche {
        std::uint64_t Parita = 0;
        std::uint64_t Obiettivo = 0;
        bool operator==(const Ricerche&) const = default;
    };

    Operazione(TariffaEAliquota impostazioni, FormatoNumeri formato);

    const TariffaEAliquota& Impostazioni() const { return impostazioni_; }
    const FormatoNumeri& Formato() const { return formato_; }

    /// True when the text is a number in the format of this trade.
    bool Numerico(const std::string& testo) const { return Leggi(testo).has_value(); }
    /// The value of a text in the format of this trade, if it is a number.
    std::optional<double> Numero(const std::string& testo) const { return Leggi(testo); }

    /// The whole recalculation for these inputs.
    /// @param cedi asked between the candidates of each search; false stops
    ///        the search, which is then left for AffidaRicerche
    EsitoCalcolo Calcola(const IngressiOperazione& ingressi, const Cedi& cedi = {});

    /// The target price alone, as a change of the option asks for it; none
    /// when the target, the quantity or the purchase price is no number, or
    /// when its search has no answer yet.
    std::optional<std::string> PrezzoObiettivo(const IngressiOperazione& ingressi,
                                               const Cedi& cedi = {});

    /// The searches the last runs left without an answer and not handed out
    /// yet, each now awaited from the one who runs it.
    std::vector<Ricerca> AffidaRicerche();
    /// This trade still awaits the answer of that search.
    bool Attende(const Ricerca& ricerca) const;
    /// Keeps the answer of a search run elsewhere; true when this trade
    /// awaited it, and the next run then shows it.
    bool Ricorda(const Ricerca& ricerca);
    const Ricerche& RicercheAvviate() const { return avviate_; }

    /// The sale price one exchange step up (verso +1) or down (verso -1),
    /// the step chosen by the price before it moves, the sum not rounded;
    /// none when the text is no number.
    std::optional<std::string> PrezzoAlPasso(const std::string& prezzo, int verso) const;

    /// The purchase quantity and price of the last run are numbers.
    bool AcquistoNumerico() const;

    /// The ETF split from the two NAVs, with the quantities of the last run
    /// and the counter-values as the window shows them; none unless all six
    /// are numbers.
    std::optional<TestiTassazioneETF> TassazioneETF(const std::string& navAcquisto,
                                                    const std::string& navVendita) const;

    /// The trade as the window shows it after the last run, with its curve.
    IstantaneaOperazione Istantanea();

  private:
    std::optional<double> Leggi(const std::string& testo) const;
    std::string Testo(std::optional<double> valore, const char* unita = "") const;
    const LatoAcquisto& Acquisto(double quantita, double prezzo, const Cedi& cedi);
    const LatoVendita& Vendita(double quantita, double prezzo);
    const Obiettivo& TestoObiettivo(double quantita, double prezzo, double importo, bool lordo,
                                    const Cedi& cedi);
    void ScriviVendita(const IngressiOperazione& ingressi, EsitoCalcolo& esito);
    std::optional<ColoreRisultato> Colore(const std::string& testo) const;
    EsitoCalcolo CalcolaIngressi(const IngressiOperazione& ingressi, const Cedi& cedi);
    void Mostra(const EsitoCalcolo& esito);

    TariffaEAliquota impostazioni_;
    FormatoNumeri formato_;
    std::optional<LatoAcquisto> acquisto_;
    std::optional<LatoVendita> vendita_;
    std::optional<Obiettivo> obiettivo_;
    Ricerche avviate_;
    // The inputs of the last run and what it reached, the target as the
    // option last asked for it; and the text every field shows after all
    // the runs, unset where none wrote it.
    IngressiOperazione ingressi_;
    EsitoCalcolo esito_;
    std::array<std::optional<std::string>, NumeroCampiCalcolati> mostrati_;
    std::optional<curva::Curva> curva_;
    // The last runs stopped at these searches, which are not handed out yet.
    bool paritaSospesa_ = false;
    bool obiettivoSospeso_ = false;
};
