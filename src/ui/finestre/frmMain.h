// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the one trade, held only as the texts of its fields.
//
// How a keystroke becomes a result: a change of an input field runs its
// handler, which reads the texts of the inputs, hands them to the trade's
// model (src/model, Operazione), and writes back the text of every field the
// model's run reached, and only where it differs from what the field shows:
//
//     input texts → Operazione → field texts and result colours
//                             ↘ snapshot → chart, once per turn of the loop
//
// A search that goes on beyond what a key may wait runs to its end on a
// thread of its own (RicercaInDisparte); the run that follows its answer
// writes the rest. No handler ever lets the window run events inside it.
// This class only wires the controls, reads their texts and writes them;
// it computes nothing itself. Its form places the hand-made controls of
// src/ui/controlli; the settings and the securities list come from
// src/settings, the last price from the quote plugin that ModuloQuotazioni
// (src/quotes) loads. The message boxes, the desktop's opener and the
// plugin's folder come in Dintorni, which the program leaves empty and the
// tests fill with recorders.

#include "Dintorni.h"
#include "FonteQuotazioni.h"
#include "Ingrandimento.h"
#include "Operazione.h"
#include "TariffaEAliquota.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class GraficoOperazione;
class RicercaInDisparte;
class TavolozzaSolaLettura;
class ModuloGrafico;
class ModuloQuotazioni;
class RicercaInCorso;
struct EsitoRicerca;
class QFont;
class QLabel;
class QLineEdit;
class QShortcut;
class TastoDecimale;
enum class OrigineRicerca;

namespace Ui {
class frmMain;
}

class frmMain : public QWidget {
    Q_OBJECT
  public:
    /// Made once ImpostaCarattereProgramma has run, as the start-up does, so
    /// that the window and its controls are made in their font.
    /// @param dintorni what the window takes from around it; the program
    /// leaves it empty.
    explicit frmMain(QWidget* parent = nullptr, Dintorni dintorni = {});
    ~frmMain() override;

    /// The start-up: title, caption, collapsed height, the settings, the
    /// securities list. False when the settings cannot be used; the message
    /// has then been shown and the window must not open. The only read of
    /// the settings file: its values are kept here for the whole run.
    bool CaricaFinestra();

    /// The fee and tax settings the start-up read.
    const TariffaEAliquota& Impostazioni() const { return impostazioni_; }

    /// A quote lookup is on its way.
    bool RicercaInAttesa() const { return !ricerca_.isNull(); }

    /// A search of the trade runs off the window's thread; its figures are
    /// not on screen yet.
    bool RicercheInCorso() const { return ricercaParita_ || ricercaObiettivo_; }

    /// The trade's model, as the window's runs left it.
    const Operazione& Modello() const { return *operazione_; }

  signals:
    /// An input or the target's option has changed and the fields show the
    /// trade that follows from it.
    void operazioneCambiata();
    /// A lookup has ended, its answer written or shown, or it was cancelled.
    void ricercaFinita();
    /// No search runs off the window's thread any longer: the last one has
    /// ended and the fields show its figures, or the inputs changed and it
    /// was stopped.
    void ricercheConcluse();

  protected:
    bool event(QEvent* evento) override;

  private:
    void CreaInterfaccia();
    void ImpostaCaratteri();
    void CollegaEventi();
    void ImpostaTastiera();
    void ImpostaNomiAccessibili();

    QFont Carattere(double punti, bool grassetto = false, bool sottolineato = false) const;
    void ImpostaAltezzaEsterna(int twips);
    void CaricaListaTitoli();

    void txtQuantitaAcquisto_Change();
    void txtPrezzoAcquisto_Change();
    void txtImportoObiettivo_Change();
    void txtPrezzoVendita_Change();
    void optLordo_Click();
    void optNetto_Click();
    void Calcola();
    Operazione::Cedi CediNellaFinestra() const;
    void AffidaRicerche();
    void RicercaConclusa(RicercaInDisparte* lavoro);
    IngressiOperazione Ingressi() const;
    void ScriviEsito(const EsitoCalcolo& esito);
    void ScriviPrezzoObiettivo();

    void spnPassoPrezzo_UpClick();
    void spnPassoPrezzo_DownClick();
    void PassoPrezzoVendita(int verso);

    void lnkTassazione_Click();
    void btnCalcolaETF_Click();
    void btnChiudiETF_Click();
    void SvuotaPannello();
    QList<QWidget*> Pannello() const;
    bool NelPannello(const QWidget* controllo) const;

    void btnTitoli_Click();
    void btnAbout_Click();
    void btnGrafico_Click();
    void SeguiOperazione();
    void CollocaGrafico(QWidget* finestra) const;
    void AggiornaGrafico();
    void cbxTitoli_Click();
    void imgScaricaQuotazione_Click();
    void CercaQuotazione(OrigineRicerca origine);
    void RicevutaQuotazione(OrigineRicerca origine, const EsitoRicerca& esito);
    void AnnullaRicerca();
    void MostraAttesa(bool attesa);
    void AttesaGrafico(bool attesa);
    bool Occupata() const;
    void MostraProvenienza(const EsitoRicerca* esito);

    std::unique_ptr<Ui::frmMain> ui;
    const Dintorni dintorni_;
    TastoDecimale* tastoDecimale_;
    // How much larger than the layout the desktop asks the window to be.
    Ingrandimento ingrandimento_;
    // Where the focus was when the ETF panel opened; it goes back there when
    // the panel closes.
    QPointer<QWidget> fuocoPrimaDelPannello_;
    TariffaEAliquota impostazioni_;
    FonteQuotazioni fonteQuotazioni_;
    std::unique_ptr<ModuloQuotazioni> quotazioni_;
    // The lookup on its way, and what the window is while it waits: the
    // hint over the provenance, Escape that cancels, where the focus was.
    QPointer<RicercaInCorso> ricerca_;
    QLabel* attesaRicerca_ = nullptr;
    QShortcut* annullaRicerca_ = nullptr;
    QPointer<QWidget> fuocoPrimaDellaRicerca_;
    QPointer<QWidget> fuocoGraficoPrimaDellaRicerca_;
    // The sale price as the last lookup wrote it; the provenance shown
    // holds until the price changes.
    QString prezzoQuotato_;
    // The trade's arithmetic, on the settings and the number format of the
    // start-up; it remembers what the last keys left unchanged.
    std::unique_ptr<Operazione> operazione_;
    std::unique_ptr<ModuloGrafico> moduloGrafico_;
    // Made at the first opening, a child of this window.
    GraficoOperazione* grafico_ = nullptr;
    // An update of the chart is due at the next turn of the event loop.
    bool graficoInAttesa_ = false;
    // The break-even and the target search that run off the window's
    // thread, one of each at most: a newer one replaces and stops the older.
    std::unique_ptr<RicercaInDisparte> ricercaParita_;
    std::unique_ptr<RicercaInDisparte> ricercaObiettivo_;
    // The results and the greyed fields in their high-contrast colours.
    bool contrastoAlto_ = false;
    TavolozzaSolaLettura* tavolozzaSolaLettura_ = nullptr;
};
