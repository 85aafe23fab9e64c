#include "frmMain.h"
#include "ui_frmMain.h"

#include "AdattaDidascalie.h"
#include "Apritore.h"
#include "Avvisi.h"
#include "Caratteri.h"
#include "CaricaImpostazioni.h"
#include "CaricaQuotazioni.h"
#include "Commissioni.h"
#include "FileINI.h"
#include "Globale.h"
#include "IconaProgramma.h"
#include "ListaTitoli.h"
#include "Numeri.h"
#include "PrezzoObiettivo.h"
#include "TassazioneETF.h"
#include "TastoDecimale.h"
#include "ValoreParita.h"
#include "frmAbout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QStringList>
#include <QUrl>

namespace {

// The layout is designed in twips; the screen counts 15 twips a pixel.
constexpr int twipsPerPixel = 15;
constexpr int larghezzaCliente = 9360;
// The designed frame: title bar and top border 330 twips, bottom border 45.
// Heights are given as outer heights; the window system draws its own frame,
// so the client area is sized from them.
constexpr int cornice = 330 + 45;
constexpr int altezzaChiusa = 3585; // shows everything above Line1
constexpr int altezzaAperta = 5640; // shows the ETF panel too

const QColor verde(0, 255, 0);
const QColor rosso(255, 0, 0);
const QColor nero(0, 0, 0);
const QColor bianco(255, 255, 255);

std::optional<double> Numero(const QLineEdit* campo) {
    return TestoInNumero(campo->text().toStdString());
}

bool Valido(const QLineEdit* campo) {
    return TestoNumerico(campo->text().toStdString());
}

// A value that is missing or not finite leaves the field empty: no field ever
// shows "nan" or "inf", nor a lone "%".
void Scrivi(QLineEdit* campo, std::optional<double> valore, const QString& unita = {}) {
    const std::string testo = valore ? NumeroInTesto(*valore) : std::string();
    campo->setText(testo.empty() ? QString() : QString::fromStdString(testo) + unita);
}

std::optional<double> Arrotondato(std::optional<double> valore, int decimali) {
    if (!valore) {
        return std::nullopt;
    }
    return Arrotonda(*valore, decimali);
}

// A result as a percentage of the purchase counter-value, two decimals.
std::optional<double> Percentuale(std::optional<double> risultato,
                                  std::optional<double> controvalore) {
    if (!risultato || !controvalore) {
        return std::nullopt;
    }
    return Arrotonda(*risultato / *controvalore * 100, 2);
}

// Green with black text from 0 up, red with white text below 0, by the number
// the field shows. Background first, then text.
void Colora(QLineEdit* campo) {
    const auto valore = Numero(campo);
    if (!valore) {
        return;
    }
    const bool perdita = *valore < 0;
    QPalette tavolozza = campo->palette();
    tavolozza.setColor(QPalette::Base, perdita ? rosso : verde);
    campo->setPalette(tavolozza);
    tavolozza.setColor(QPalette::Text, perdita ? bianco : nero);
    campo->setPalette(tavolozza);
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmMain>()),
      tastoDecimale_(new TastoDecimale(this)) {
    // Every control is in Tahoma 8.25 unless it says otherwise. As the
    // application's font the controls are made in it; set on the window
    // afterwards it would be handed down to each of them again.
    QApplication::setFont(Tahoma(8.25));
    CreaInterfaccia();
    ImpostaCaratteri();
    CollegaEventi();
    ImpostaTastiera();
}

frmMain::~frmMain() = default;

void frmMain::CreaInterfaccia() {
    ui->setupUi(this);
    // A fixed border with the close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(IconaProgramma());
    // The controls keep their designed places in a child that no layout
    // manages, so a lower window crops the panel below instead of squeezing.
    ui->Contenuto->setFixedSize(larghezzaCliente / twipsPerPixel,
                                (altezzaAperta - cornice) / twipsPerPixel);
    ImpostaAltezzaEsterna(altezzaAperta);

    for (QLineEdit* campo :
         {ui->txtQuantitaAcquisto, ui->txtPrezzoAcquisto, ui->txtImportoObiettivo,
          ui->txtPrezzoVendita, ui->txtNAVAcquisto, ui->txtNAVVendita}) {
        tastoDecimale_->Servi(campo);
    }
}

void frmMain::ImpostaCaratteri() {
    for (QLineEdit* campo : {ui->txtRisultatoLordo, ui->txtTassazione, ui->txtRisultatoNetto}) {
        campo->setFont(Tahoma(8.25, true));
    }
    for (QLineEdit* campo :
         {ui->txtRisultatolordoPerc, ui->txtRisultatoNettoPerc, ui->txtRisultatoAssolutoPerc}) {
        campo->setFont(Tahoma(6.75, true));
    }
    ui->Label10->setFont(Tahoma(8.25, false, true));
    AdattaDidascalie(this);
}

void frmMain::CollegaEventi() {
    connect(ui->txtQuantitaAcquisto, &QLineEdit::textChanged, this,
            &frmMain::txtQuantitaAcquisto_Change);
    connect(ui->txtPrezzoAcquisto, &QLineEdit::textChanged, this,
            &frmMain::txtPrezzoAcquisto_Change);
    connect(ui->txtImportoObiettivo, &QLineEdit::textChanged, this,
            &frmMain::txtImportoObiettivo_Change);
    connect(ui->txtPrezzoVendita, &QLineEdit::textChanged, this, &frmMain::txtPrezzoVendita_Change);
    // An option button's click is its becoming the selected one.
    connect(ui->chklordo, &QRadioButton::toggled, this, [this](bool selezionato) {
        if (selezionato) {
            chklordo_Click();
        }
    });
    connect(ui->chknetto, &QRadioButton::toggled, this, [this](bool selezionato) {
        if (selezionato) {
            chknetto_Click();
        }
    });
    connect(ui->UpDown1, &UpDown::UpClick, this, &frmMain::UpDown1_UpClick);
    connect(ui->UpDown1, &UpDown::DownClick, this, &frmMain::UpDown1_DownClick);
    connect(ui->Label10, &EtichettaLink::clicked, this, &frmMain::Label10_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
    connect(ui->btnTitoli, &QPushButton::clicked, this, &frmMain::btnTitoli_Click);
    connect(ui->btnAbout, &QPushButton::clicked, this, &frmMain::btnAbout_Click);
    connect(ui->cbxTitoli, &SelettoreTitoli::sceltoDallElenco, this, &frmMain::cbxTitoli_Click);
    connect(ui->Picture1, &ImmagineScarica::clicked, this, &frmMain::Picture1_Click);
}

// "Tassazione" takes no focus and stands outside the tab order, and its
// caption carries no access key; Alt+T clicks it, as its tooltip and its
// description for assistive technology say.
//
// The option group is one tab stop, at its selected option; the arrow keys
// move the selection inside it. Qt would stop at whichever option comes
// first in the direction of travel, selected or not.
void frmMain::ImpostaTastiera() {
    const auto fermata = [this] {
        for (QRadioButton* opzione : {ui->chklordo, ui->chknetto}) {
            opzione->setFocusPolicy(opzione->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    connect(ui->chklordo, &QRadioButton::toggled, this, fermata);
    connect(ui->chknetto, &QRadioButton::toggled, this, fermata);
    fermata();

    const QKeySequence tasto(Qt::ALT | Qt::Key_T);
    ui->Label10->ImpostaScorciatoia(tasto);
    const QString spiegazione = QStringLiteral("Mostra la suddivisione della tassazione ETF (%1)")
                                    .arg(tasto.toString(QKeySequence::NativeText));
    ui->Label10->setToolTip(spiegazione);
    ui->Label10->setAccessibleDescription(spiegazione);
}

void frmMain::ImpostaAltezzaEsterna(int twips) {
    setFixedSize(larghezzaCliente / twipsPerPixel, (twips - cornice) / twipsPerPixel);
}

bool frmMain::Form_Load() {
    Globale::TitoloApp = "Quotalix";
    setWindowTitle(QString::fromStdString(Globale::TitoloApp + " " + Globale::Versione()));
    ImpostaAltezzaEsterna(altezzaChiusa);
    const EsitoImpostazioni impostazioni = CaricaImpostazioni();
    if (!impostazioni.Valido()) {
        // Never a calculator on made-up figures: the one message, then the end.
        Avvisi::Mostra(nullptr, Avvisi::Tipo::Errore,
                       QString::fromStdString(impostazioni.Messaggio()));
        return false;
    }
    CaricaListaTitoli();
    return true;
}

// Filling the list and emptying the text are no choice of the user, so no
// lookup follows from them.
void frmMain::CaricaListaTitoli() {
    ui->cbxTitoli->clear();
    const ListaTitoli lista = LeggiListaTitoli(Globale::CartellaProgramma());
    // Appended in one go, in file order: one at a time, a list of 100,000
    // entries kept the start-up four times as long.
    QStringList voci;
    voci.reserve(static_cast<qsizetype>(lista.Voci.size()));
    for (const std::string& voce : lista.Voci) {
        voci.append(QString::fromStdString(voce));
    }
    ui->cbxTitoli->addItems(voci);
    ui->cbxTitoli->setCurrentIndex(-1);
    ui->cbxTitoli->setEditText(QString());
}

void frmMain::txtQuantitaAcquisto_Change() {
    // The sale quantity has no handler, so this copy starts no second run.
    ui->txtQuantitaVendita->setText(ui->txtQuantitaAcquisto->text());
    Calcola();
}

void frmMain::txtPrezzoAcquisto_Change() {
    Calcola();
}

void frmMain::txtImportoObiettivo_Change() {
    Calcola();
}

void frmMain::txtPrezzoVendita_Change() {
    Calcola();
}

// The break-even search lets the window run its pending events, and a
// change of an input among them would start a recalculation right there,
// inside the older one: typed fast enough, nesting without end. Instead that
// change only marks the running recalculation overtaken; its search stops at
// the next yield, and the recalculation runs again, once, for the newest
// inputs, after the older one has unwound.
void frmMain::Calcola() {
    if (ricalcoloInCorso_) {
        ricalcoloSuperato_ = true;
        return;
    }
    ricalcoloInCorso_ = true;
    do {
        ricalcoloSuperato_ = false;
        CalcolaUnaVolta();
    } while (ricalcoloSuperato_);
    ricalcoloInCorso_ = false;
}

void frmMain::CalcolaUnaVolta() {
    const TImpostazioni& impostazioni = Globale::Impostazioni;

    if (!Valido(ui->txtQuantitaAcquisto) || !Valido(ui->txtPrezzoAcquisto)) {
        CalcolaVendita();
        return;
    }
    // The inputs are read once: a change to them overtakes this run, which
    // then ends without writing anything more.
    const double quantita = *Numero(ui->txtQuantitaAcquisto);
    const double prezzo = *Numero(ui->txtPrezzoAcquisto);

    Scrivi(ui->txtCommissioniAcquisto,
           Arrotonda(CalcolaCommissioni(quantita * prezzo, impostazioni), 2));

    const auto commissioniAcquisto = Numero(ui->txtCommissioniAcquisto);
    Scrivi(ui->txtControvaloreAcquisto,
           commissioniAcquisto
               ? std::optional(Arrotonda(quantita * prezzo + *commissioniAcquisto, 2))
               : std::nullopt);

    // The search lets the window run its pending events. When they change an
    // input, this run gives way at once instead of writing its stale price;
    // Calcola then runs for the newer inputs.
    const auto controvaloreAcquisto = Numero(ui->txtControvaloreAcquisto);
    std::optional<double> parita;
    if (controvaloreAcquisto) {
        QElapsedTimer dallUltimaCessione;
        dallUltimaCessione.start();
        const EsitoParita esito = CalcolaValoreParita(
            *controvaloreAcquisto, quantita, prezzo, impostazioni, [this, &dallUltimaCessione] {
                if (dallUltimaCessione.nsecsElapsed() < intervalloCessioni_.count()) {
                    return true;
                }
                QCoreApplication::processEvents();
                dallUltimaCessione.restart();
                return !ricalcoloSuperato_;
            });
        if (esito.Interrotta) {
            return;
        }
        parita = esito.Prezzo;
    }
    Scrivi(ui->txtValoreParita, Arrotondato(parita, 5));

    if (Valido(ui->txtImportoObiettivo)) {
        Scrivi(ui->txtPrezzoObiettivo,
               CalcolaPrezzoObiettivo(quantita, prezzo, *Numero(ui->txtImportoObiettivo),
                                      ui->chklordo->isChecked(), impostazioni));
    }

    if (!Valido(ui->txtQuantitaVendita) || !Valido(ui->txtPrezzoVendita)) {
        return;
    }
    CalcolaVendita();
    const double prezzoVendita = *Numero(ui->txtPrezzoVendita);

    Scrivi(ui->txtRisultatoLordo,
           Arrotonda(CalcolaRisultatoLordo(quantita, prezzo, prezzoVendita, impostazioni), 2));
    Colora(ui->txtRisultatoLordo);
    Scrivi(ui->txtRisultatolordoPerc,
           Percentuale(Numero(ui->txtRisultatoLordo), Numero(ui->txtControvaloreAcquisto)),
           QStringLiteral("%"));

    Scrivi(ui->txtRisultatoNetto,
           Arrotonda(CalcolaRisultatoNetto(quantita, prezzo, prezzoVendita, impostazioni), 2));
    Colora(ui->txtRisultatoNetto);
    Scrivi(ui->txtRisultatoNettoPerc,
           Percentuale(Numero(ui->txtRisultatoNetto), Numero(ui->txtControvaloreAcquisto)),
           QStringLiteral("%"));

    // The tax is shown as computed, not rounded.
    const auto lordo = Numero(ui->txtRisultatoLordo);
    Scrivi(ui->txtTassazione,
           lordo ? std::optional(*lordo * (impostazioni.Aliquota / 100)) : std::nullopt);

    Scrivi(ui->txtRisultatoAssolutoPerc, Arrotonda((prezzoVendita / prezzo - 1) * 100, 2),
           QStringLiteral("%"));
}

// The sale side alone: its fee and its counter-value, when the sale quantity
// and price are numbers.
void frmMain::CalcolaVendita() {
    if (!Valido(ui->txtQuantitaVendita) || !Valido(ui->txtPrezzoVendita)) {
        return;
    }
    const double quantita = *Numero(ui->txtQuantitaVendita);
    const double prezzo = *Numero(ui->txtPrezzoVendita);
    Scrivi(ui->txtCommissioniVendita,
           Arrotonda(CalcolaCommissioni(quantita * prezzo, Globale::Impostazioni), 2));
    const auto commissioni = Numero(ui->txtCommissioniVendita);
    Scrivi(ui->txtControvaloreVendita,
           commissioni ? std::optional(Arrotonda(quantita * prezzo - *commissioni, 2))
                       : std::nullopt);
}

void frmMain::chklordo_Click() {
    ScriviPrezzoObiettivo();
}

void frmMain::chknetto_Click() {
    ScriviPrezzoObiettivo();
}

// Only the target price follows the option; without a purchase to start
// from it keeps its text.
void frmMain::ScriviPrezzoObiettivo() {
    if (!Valido(ui->txtImportoObiettivo)) {
        return;
    }
    const auto quantita = Numero(ui->txtQuantitaAcquisto);
    const auto prezzo = Numero(ui->txtPrezzoAcquisto);
    if (!quantita || !prezzo) {
        return;
    }
    Scrivi(ui->txtPrezzoObiettivo,
           CalcolaPrezzoObiettivo(*quantita, *prezzo, *Numero(ui->txtImportoObiettivo),
                                  ui->chklordo->isChecked(), Globale::Impostazioni));
}

void frmMain::UpDown1_UpClick() {
    PassoPrezzoVendita(+1);
}

void frmMain::UpDown1_DownClick() {
    PassoPrezzoVendita(-1);
}

// Each write into the sale price runs the recalculation through its change
// event; the step is chosen by the price before it is applied, and added
// without rounding.
void frmMain::PassoPrezzoVendita(double verso) {
    if (!Valido(ui->txtPrezzoVendita)) {
        ui->txtPrezzoVendita->setText(ui->txtPrezzoAcquisto->text());
    }
    const auto prezzo = Numero(ui->txtPrezzoVendita);
    if (!prezzo) {
        return;
    }
    Scrivi(ui->txtPrezzoVendita, *prezzo + verso * PassoPrezzo(*prezzo));
}

void frmMain::Label10_Click() {
    if (ui->txtRisultatoLordo->text().isEmpty()) {
        return;
    }
    ImpostaAltezzaEsterna(altezzaAperta);
    ui->txtNAVAcquisto->clear();
    ui->txtNAVVendita->clear();
    ui->Text15->clear();
    ui->Text16->clear();
}

void frmMain::Command3_Click() {
    ImpostaAltezzaEsterna(altezzaChiusa);
    ui->txtNAVAcquisto->clear();
    ui->txtNAVVendita->clear();
    ui->Text15->clear();
    ui->Text16->clear();
}

// The trade's quantities and counter-values normally hold numbers once the
// panel is open; when one does not, the split keeps its earlier texts.
void frmMain::Command2_Click() {
    if (!Valido(ui->txtNAVAcquisto) || !Valido(ui->txtNAVVendita)) {
        return;
    }
    const auto quantitaAcquisto = Numero(ui->txtQuantitaAcquisto);
    const auto quantitaVendita = Numero(ui->txtQuantitaVendita);
    const auto controvaloreAcquisto = Numero(ui->txtControvaloreAcquisto);
    const auto controvaloreVendita = Numero(ui->txtControvaloreVendita);
    if (!quantitaAcquisto || !quantitaVendita || !controvaloreAcquisto || !controvaloreVendita) {
        return;
    }
    const TassazioneETF tassazione =
        CalcolaTassazioneETF(*quantitaAcquisto, *quantitaVendita, *Numero(ui->txtNAVAcquisto),
                             *Numero(ui->txtNAVVendita), *controvaloreAcquisto,
                             *controvaloreVendita, Globale::Impostazioni);
    Scrivi(ui->Text15, tassazione.RedditiCapitali);
    Scrivi(ui->Text16, tassazione.RedditiDiversi);
}

// The list file is created empty when missing and handed to the desktop's
// editor; the selector keeps its entries until the next start. The reason of
// a failure names the file and what went wrong.
void frmMain::btnTitoli_Click() {
    const CreazioneListaTitoli lista = CreaListaTitoliSeAssente(Globale::CartellaProgramma());
    if (!lista.Errore.empty()) {
        Avvisi::Mostra(this, Avvisi::Tipo::Avvertimento, QString::fromStdString(lista.Errore));
        return;
    }
    Apritore::Apri(QUrl::fromLocalFile(QString::fromStdString(lista.Percorso)));
}

void frmMain::btnAbout_Click() {
    frmAbout finestra(this);
    finestra.exec();
}

void frmMain::cbxTitoli_Click() {
    CercaQuotazione(OrigineRicerca::Elenco);
}

// Also works on a code typed into the selector.
void frmMain::Picture1_Click() {
    CercaQuotazione(OrigineRicerca::Immagine);
}

// The last price goes into the sale price, whose change event recalculates;
// a failure shows one message and changes nothing.
void frmMain::CercaQuotazione(OrigineRicerca origine) {
    const QString testo = ui->cbxTitoli->currentText();
    if (testo.isEmpty()) {
        return;
    }
    // The window waits for the answer; the cursor says so until it comes.
    struct CursoreAttesa {
        CursoreAttesa() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~CursoreAttesa() { QGuiApplication::restoreOverrideCursor(); }
        CursoreAttesa(const CursoreAttesa&) = delete;
        CursoreAttesa& operator=(const CursoreAttesa&) = delete;
    };
    EsitoRicerca esito;
    {
        const CursoreAttesa attesa;
        esito = RicercaQuotazioneCaricata(testo,
                                          QString::fromStdString(FileINI::IndirizzoQuotazioni()));
    }
    switch (esito.Esito) {
    case EsitoRicerca::Tipo::Riuscita:
        ui->txtPrezzoVendita->setText(QString::fromStdString(NumeroInTesto(esito.UltimoPrezzo)));
        break;
    case EsitoRicerca::Tipo::Fallita:
        Avvisi::Mostra(this, Avvisi::Tipo::Errore, MessaggioErroreQuotazione(origine));
        break;
    case EsitoRicerca::Tipo::Nessuna:
        break;
    }
}
