#include "frmMain.h"
#include "ui_frmMain.h"

#include "AdattaDidascalie.h"
#include "Apritore.h"
#include "Avvisi.h"
#include "CampoSolaLettura.h"
#include "Caratteri.h"
#include "CaricaImpostazioni.h"
#include "CifraIntera.h"
#include "Commissioni.h"
#include "Contrasto.h"
#include "DisegnoRiquadri.h"
#include "FinestraAccessibile.h"
#include "Globale.h"
#include "IconaProgramma.h"
#include "Ingrandimento.h"
#include "ListaTitoli.h"
#include "ModuloQuotazioni.h"
#include "Numeri.h"
#include "PrezzoObiettivo.h"
#include "TassazioneETF.h"
#include "TastoDecimale.h"
#include "TestiQuotazione.h"
#include "ValoreParita.h"
#include "frmAbout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStringList>
#include <QUrl>

#include <algorithm>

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

std::optional<double> Numero(const QLineEdit* campo) {
    return TestoInNumero(campo->text().toStdString());
}

bool Valido(const QLineEdit* campo) {
    return TestoNumerico(campo->text().toStdString());
}

// A text the field already shows is not written again, and most of a
// keystroke's results are the same as before it: writing one would only put
// the field's cursor at its end and drop what the user had selected in it.
void ScriviTesto(QLineEdit* campo, const QString& testo) {
    if (campo->text() != testo) {
        campo->setText(testo);
    }
}

// A value that is missing or not finite leaves the field empty: no field ever
// shows "nan" or "inf", nor a lone "%".
void Scrivi(QLineEdit* campo, std::optional<double> valore, const QString& unita = {}) {
    const std::string testo = valore ? NumeroInTesto(*valore) : std::string();
    ScriviTesto(campo, testo.empty() ? QString() : QString::fromStdString(testo) + unita);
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
// the field shows: both colours in one change of the palette, and none for a
// field already in its colours.
void Colora(QLineEdit* campo, bool contrastoAlto) {
    const auto valore = Numero(campo);
    if (!valore) {
        return;
    }
    const ColoriRisultato colori = ColoriDelRisultato(*valore < 0, contrastoAlto);
    const QColor& sfondo = colori.Sfondo;
    const QColor& testo = colori.Testo;
    QPalette tavolozza = campo->palette();
    if (tavolozza.color(QPalette::Base) == sfondo && tavolozza.color(QPalette::Text) == testo) {
        return;
    }
    tavolozza.setColor(QPalette::Base, sfondo);
    tavolozza.setColor(QPalette::Text, testo);
    campo->setPalette(tavolozza);
}

// Alt with a key is a command: an access key or a shortcut. One that no
// control takes (the closed panel's "&Calcola" and "C&hiudi" among them)
// types nothing into the field that has the focus, where Qt would type the
// letter. Ctrl+Alt is left alone: it is AltGr on some keyboards.
class TastiAltInerti : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const auto* tasto = static_cast<const QKeyEvent*>(evento);
            const Qt::KeyboardModifiers modificatori = tasto->modifiers();
            if (modificatori.testFlag(Qt::AltModifier) &&
                !modificatori.testFlag(Qt::ControlModifier) && !tasto->text().isEmpty() &&
                tasto->text().front().isPrint()) {
                return true;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

frmMain::frmMain(QWidget* parent, Dintorni dintorni)
    : QWidget(parent), ui(std::make_unique<Ui::frmMain>()), dintorni_(std::move(dintorni)),
      tastoDecimale_(new TastoDecimale(this)), ingrandimento_(Ingrandimento::DelDesktop()),
      quotazioni_(std::make_unique<ModuloQuotazioni>(dintorni_.CartelleModuloQuotazioni)) {
    CreaInterfaccia();
    ImpostaCaratteri();
    CollegaEventi();
    ImpostaTastiera();
    ImpostaNomiAccessibili();
}

frmMain::~frmMain() = default;

void frmMain::CreaInterfaccia() {
    ui->setupUi(this);
    IngrandisciGeometria(this, ingrandimento_);
    // A fixed border with the close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(IconaProgramma());
    // The controls keep their designed places in a child that no layout
    // manages, so a lower window crops the panel below instead of squeezing.
    ImpostaAltezzaEsterna(altezzaAperta);
    new DisegnoRiquadri(this);

    for (QLineEdit* campo :
         {ui->txtQuantitaAcquisto, ui->txtPrezzoAcquisto, ui->txtImportoObiettivo,
          ui->txtPrezzoVendita, ui->txtNAVAcquisto, ui->txtNAVVendita}) {
        tastoDecimale_->Servi(campo);
    }
    // The fields that only the program writes: fees, counter-values,
    // break-even, target price, sale quantity, tax and the ETF split.
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (campo->isReadOnly()) {
            ImpostaCampoSolaLettura(campo);
        }
    }
    // The results are read-only too, yet keep their look, their focus and
    // their place in the tab order: a keyboard and a screen reader reach
    // them, and no typing stands there as a figure the program never made.
    for (QLineEdit* campo :
         {ui->txtRisultatoLordo, ui->txtRisultatolordoPerc, ui->txtRisultatoNetto,
          ui->txtRisultatoNettoPerc, ui->txtRisultatoAssolutoPerc}) {
        ImpostaRisultato(campo);
    }
    // Every figure field, typed into or written by the program; the
    // selector's text is no figure.
    // Never smaller than 6 pt of the layout, grown as the desktop asks.
    auto* cifre = new CifraIntera(this, 6 * ingrandimento_.Caratteri);
    for (QLineEdit* campo : ui->Contenuto->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(campo->parentWidget()) == nullptr) {
            cifre->Servi(campo);
        }
    }
}

void frmMain::ImpostaCaratteri() {
    for (QLineEdit* campo : {ui->txtRisultatoLordo, ui->txtTassazione, ui->txtRisultatoNetto}) {
        campo->setFont(Carattere(8.25, true));
    }
    for (QLineEdit* campo :
         {ui->txtRisultatolordoPerc, ui->txtRisultatoNettoPerc, ui->txtRisultatoAssolutoPerc}) {
        campo->setFont(Carattere(6.75, true));
    }
    ui->Label10->setFont(Carattere(8.25, false, true));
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
    ui->UpDown1->Accompagna(ui->txtPrezzoVendita);
    connect(ui->UpDown1, &UpDown::UpClick, this, &frmMain::UpDown1_UpClick);
    connect(ui->UpDown1, &UpDown::DownClick, this, &frmMain::UpDown1_DownClick);
    connect(ui->Label10, &EtichettaLink::clicked, this, &frmMain::Label10_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
    connect(ui->btnTitoli, &QPushButton::clicked, this, &frmMain::btnTitoli_Click);
    connect(ui->btnAbout, &QPushButton::clicked, this, &frmMain::btnAbout_Click);
    connect(ui->cbxTitoli, &SelettoreTitoli::sceltoDallElenco, this, &frmMain::cbxTitoli_Click);
    // Return in the selector's text looks up what it shows, as the arrow does.
    connect(ui->cbxTitoli, &SelettoreTitoli::invioNelTesto, this, &frmMain::Picture1_Click);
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
    // The split's first figure takes the focus once computed, so that it is
    // read; Tab goes on from there to "Chiudi", Shift+Tab back to "Calcola".
    // Qt moves in the focus chain only a control that takes the focus.
    const Qt::FocusPolicy politica = ui->Text15->focusPolicy();
    ui->Text15->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(ui->Command2, ui->Text15);
    ui->Text15->setFocusPolicy(politica);

    auto* tastiAlt = new TastiAltInerti(this);
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        campo->installEventFilter(tastiAlt);
    }

    const QKeySequence tasto(Qt::ALT | Qt::Key_T);
    ui->Label10->ImpostaScorciatoia(tasto);
    const QString spiegazione = QStringLiteral("Mostra la suddivisione della tassazione ETF (%1)")
                                    .arg(tasto.toString(QKeySequence::NativeText));
    ui->Label10->setToolTip(spiegazione);
    ui->Label10->setAccessibleDescription(spiegazione);
}

// Every part of the window has a name of its own for assistive technology.
// A frame unnamed would be read by the title of the frame around it
// ("Obiettivo" as "Dati operazione di acquisto"); the selector's text and
// list are parts of the selector and read by its name.
void frmMain::ImpostaNomiAccessibili() {
    InstallaAccessibile<frmMain, FinestraAccessibile>();
    for (QGroupBox* riquadro : findChildren<QGroupBox*>()) {
        riquadro->setAccessibleName(riquadro->title());
    }
    ui->Contenuto->setAccessibleName(QStringLiteral("Operazione di compravendita"));
    ui->cbxTitoli->lineEdit()->setAccessibleName(ui->cbxTitoli->accessibleName());
    ui->cbxTitoli->view()->setAccessibleName(QStringLiteral("Elenco dei titoli"));
}

// A desktop theme may give the application a font of its own once the window
// exists (qt6ct and KDE do, at the first turn of the event loop). The window
// keeps Tahoma, set on it from then on; only the size follows the desktop.
bool frmMain::event(QEvent* evento) {
    const bool gestito = QWidget::event(evento);
    if (evento->type() == QEvent::ApplicationFontChange) {
        const QFont carattere = Carattere(8.25);
        if (font() != carattere) {
            setFont(carattere);
        }
    }
    return gestito;
}

// Tahoma at a size of the layout, grown as the desktop asks.
QFont frmMain::Carattere(double punti, bool grassetto, bool sottolineato) const {
    return Tahoma(punti * ingrandimento_.Caratteri, grassetto, sottolineato);
}

// The panel's controls are shown only while the height shows them: cropped
// off but left visible, they would still take the focus, their access keys
// and typing, and assistive technology would read them as on screen.
void frmMain::ImpostaAltezzaEsterna(int twips) {
    const QSize cliente(ingrandimento_.Pixel(double(larghezzaCliente) / twipsPerPixel),
                        ingrandimento_.Pixel(double(twips - cornice) / twipsPerPixel));
    setFixedSize(cliente);
    // No taller than the window, or it would tell assistive technology that
    // it reaches below it.
    ui->Contenuto->setFixedSize(cliente);
    const bool aperto = twips == altezzaAperta;
    ui->Line1->setVisible(aperto);
    for (QWidget* parte : Pannello()) {
        parte->setVisible(aperto);
    }
}

bool frmMain::Form_Load() {
    Globale::TitoloApp = "Quotalix";
    setWindowTitle(QString::fromStdString(Globale::TitoloApp + " " + Globale::Versione()));
    ImpostaAltezzaEsterna(altezzaChiusa);
    const EsitoImpostazioni impostazioni = CaricaImpostazioni();
    if (!impostazioni.Valido()) {
        // Never a calculator on made-up figures: the one message, then the end.
        Avvisi::Mostra(nullptr, Avvisi::Tipo::Errore,
                       QString::fromStdString(impostazioni.Messaggio()), dintorni_.MostraAvviso);
        return false;
    }
    impostazioni_ = impostazioni.Valori;
    contrastoAlto_ = impostazioni.ContrastoAlto || DesktopChiedeContrastoAlto();
    ImpostaContrastoAltoSolaLettura(contrastoAlto_);
    const ChiaviQuotazioni& chiavi = impostazioni.Quotazioni;
    fonteQuotazioni_ = DescriviFonte(
        {QString::fromStdString(chiavi.Formato), QString::fromStdString(chiavi.Indirizzo),
         QString::fromStdString(chiavi.Prezzo), QString::fromStdString(chiavi.Intestazione),
         QString::fromStdString(chiavi.Problema)});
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
    ScriviTesto(ui->txtQuantitaVendita, ui->txtQuantitaAcquisto->text());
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
    const TImpostazioni& impostazioni = impostazioni_;

    if (!Valido(ui->txtQuantitaAcquisto) || !Valido(ui->txtPrezzoAcquisto)) {
        CalcolaVendita();
        return;
    }
    // The inputs are read once: a change to them overtakes this run, which
    // then ends without writing anything more.
    const double quantita = *Numero(ui->txtQuantitaAcquisto);
    const double prezzo = *Numero(ui->txtPrezzoAcquisto);

    ScriviLato(quantita, prezzo, ui->txtCommissioniAcquisto, ui->txtControvaloreAcquisto, +1);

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
                if (dallUltimaCessione.nsecsElapsed() < dintorni_.IntervalloCessioni.count()) {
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
    Colora(ui->txtRisultatoLordo, contrastoAlto_);
    Scrivi(ui->txtRisultatolordoPerc,
           Percentuale(Numero(ui->txtRisultatoLordo), Numero(ui->txtControvaloreAcquisto)),
           QStringLiteral("%"));

    Scrivi(ui->txtRisultatoNetto,
           Arrotonda(CalcolaRisultatoNetto(quantita, prezzo, prezzoVendita, impostazioni), 2));
    Colora(ui->txtRisultatoNetto, contrastoAlto_);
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
    ScriviLato(*Numero(ui->txtQuantitaVendita), *Numero(ui->txtPrezzoVendita),
               ui->txtCommissioniVendita, ui->txtControvaloreVendita, -1);
}

// One side of the trade: its fee, then its counter-value from the fee as the
// field shows it, added on the purchase (verso +1) and taken off on the sale
// (verso -1).
void frmMain::ScriviLato(double quantita, double prezzo, QLineEdit* commissioni,
                         QLineEdit* controvalore, double verso) {
    Scrivi(commissioni, Arrotonda(CalcolaCommissioni(quantita * prezzo, impostazioni_), 2));
    const auto scritte = Numero(commissioni);
    Scrivi(controvalore, scritte ? std::optional(Arrotonda(quantita * prezzo + verso * *scritte, 2))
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
                                  ui->chklordo->isChecked(), impostazioni_));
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

// The panel opens ready for the first NAV; closing it gives the focus back to
// where the user was before it opened.
void frmMain::Label10_Click() {
    if (ui->txtRisultatoLordo->text().isEmpty()) {
        return;
    }
    if (!ui->Frame3->isVisible()) {
        fuocoPrimaDelPannello_ = QApplication::focusWidget();
    }
    ImpostaAltezzaEsterna(altezzaAperta);
    SvuotaPannello();
    ui->txtNAVAcquisto->setFocus(Qt::OtherFocusReason);
}

void frmMain::Command3_Click() {
    // Moved before the panel hides: Qt would hand it on to the next stop
    // after the hidden control, inside the panel still.
    const QWidget* fuoco = QApplication::focusWidget();
    if (fuoco == nullptr || NelPannello(fuoco)) {
        QWidget* ritorno = fuocoPrimaDelPannello_;
        if (ritorno == nullptr || NelPannello(ritorno) || ritorno->window() != this ||
            !ritorno->isVisible() || !ritorno->isEnabled()) {
            ritorno = ui->txtQuantitaAcquisto;
        }
        ritorno->setFocus(Qt::OtherFocusReason);
    }
    fuocoPrimaDelPannello_ = nullptr;
    ImpostaAltezzaEsterna(altezzaChiusa);
    SvuotaPannello();
}

// Both opening and closing leave the panel's two NAVs and its split empty.
void frmMain::SvuotaPannello() {
    for (QLineEdit* campo : {ui->txtNAVAcquisto, ui->txtNAVVendita, ui->Text15, ui->Text16}) {
        campo->clear();
    }
}

QList<QWidget*> frmMain::Pannello() const {
    return {ui->Frame3, ui->Frame5, ui->Frame6, ui->Command2, ui->Command3};
}

bool frmMain::NelPannello(const QWidget* controllo) const {
    const QList<QWidget*> parti = Pannello();
    return std::any_of(parti.cbegin(), parti.cend(), [controllo](const QWidget* parte) {
        return parte == controllo || parte->isAncestorOf(controllo);
    });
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
    const TassazioneETF tassazione = CalcolaTassazioneETF(
        *quantitaAcquisto, *quantitaVendita, *Numero(ui->txtNAVAcquisto),
        *Numero(ui->txtNAVVendita), *controvaloreAcquisto, *controvaloreVendita, impostazioni_);
    Scrivi(ui->Text15, tassazione.RedditiCapitali);
    Scrivi(ui->Text16, tassazione.RedditiDiversi);
    ui->Text15->setFocus(Qt::OtherFocusReason);
}

// The list file is created empty when missing and handed to the desktop's
// editor; the selector keeps its entries until the next start. The reason of
// a failure names the file and what went wrong; when the desktop has nothing
// to open it with, the message names the file for the user to open.
void frmMain::btnTitoli_Click() {
    const CreazioneListaTitoli lista =
        CreaListaTitoliSeAssente(Globale::CartellaProgramma(), dintorni_.PrimaDiCreareListaTitoli);
    if (!lista.Errore.empty()) {
        Avvisi::Mostra(this, Avvisi::Tipo::Avvertimento, QString::fromStdString(lista.Errore),
                       dintorni_.MostraAvviso);
        return;
    }
    if (!Apritore::Apri(QUrl::fromLocalFile(QString::fromStdString(lista.Percorso)),
                        dintorni_.ApriSulDesktop)) {
        Avvisi::Mostra(this, Avvisi::Tipo::Avvertimento,
                       QString::fromStdString(AvvisoListaNonAperta(lista)), dintorni_.MostraAvviso);
    }
}

void frmMain::btnAbout_Click() {
    frmAbout finestra(this, dintorni_.ApriSulDesktop);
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
        esito = quotazioni_->Cerca(testo, fonteQuotazioni_);
    }
    switch (esito.Esito) {
    case EsitoRicerca::Tipo::Riuscita:
        ui->txtPrezzoVendita->setText(QString::fromStdString(NumeroInTesto(esito.UltimoPrezzo)));
        break;
    case EsitoRicerca::Tipo::Fallita:
        Avvisi::Mostra(this, Avvisi::Tipo::Errore, MessaggioErroreQuotazione(origine, esito.Motivo),
                       dintorni_.MostraAvviso);
        break;
    case EsitoRicerca::Tipo::Nessuna:
        break;
    }
}
