// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"
#include "ui_frmMain.h"

#include "AdattaDidascalie.h"
#include "Apritore.h"
#include "Avvisi.h"
#include "CampoSolaLettura.h"
#include "CarattereRinviato.h"
#include "Caratteri.h"
#include "CaricaImpostazioni.h"
#include "CifraIntera.h"
#include "ConfineGrafico.h"
#include "Contrasto.h"
#include "DisegnoRiquadri.h"
#include "FinestraAccessibile.h"
#include "Globale.h"
#include "IconaProgramma.h"
#include "Ingrandimento.h"
#include "Lingua.h"
#include "ListaTitoli.h"
#include "ModuloGrafico.h"
#include "ModuloQuotazioni.h"
#include "Numeri.h"
#include "Operazione.h"
#include "SfondoCopiato.h"
#include "TastoDecimale.h"
#include "TestiQuotazione.h"
#include "frmAbout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

std::string CartellaFile(const Dintorni& dintorni) {
    return dintorni.CartellaFile.empty() ? Globale::CartellaProgramma() : dintorni.CartellaFile;
}

// The layout is designed in twips; the screen counts 15 twips a pixel.
constexpr int twipsPerPixel = 15;
constexpr int larghezzaCliente = 9360;
// The designed frame: title bar and top border 330 twips, bottom border 45.
// Heights are given as outer heights; the window system draws its own frame,
// so the client area is sized from them.
constexpr int cornice = 330 + 45;
constexpr int altezzaChiusa = 3585; // shows everything above linSeparatoreETF
constexpr int altezzaAperta = 5640; // shows the ETF panel too

std::string Testo(const QLineEdit* campo) {
    return campo->text().toStdString();
}

// A text the field already shows is not written again, and most of a
// keystroke's results are the same as before it: writing one would only put
// the field's cursor at its end and drop what the user had selected in it.
void ScriviTesto(QLineEdit* campo, const QString& testo) {
    if (campo->text() != testo) {
        campo->setText(testo);
    }
}

void ScriviTesto(QLineEdit* campo, const std::string& testo) {
    ScriviTesto(campo, QString::fromStdString(testo));
}

// Green with black text from 0 up, red with white text below 0 (in the
// high-contrast set when asked): both colours in one change of the palette,
// and none for a field already in its colours.
void Colora(QLineEdit* campo, ColoreRisultato colore, bool contrastoAlto) {
    const ColoriRisultato colori =
        ColoriDelRisultato(colore == ColoreRisultato::Perdita, contrastoAlto);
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

// A button's access key presses it at once. Qt's own shows the button pressed
// for a tenth of a second and only then clicks it, so that opening the chart
// by Alt+G took that long more than by the mouse; the pressed look is shown
// for as long, after the click.
class ClicImmediato : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        auto* pulsante = qobject_cast<QAbstractButton*>(oggetto);
        if (pulsante == nullptr || evento->type() != QEvent::Shortcut ||
            static_cast<QShortcutEvent*>(evento)->isAmbiguous()) {
            return QObject::eventFilter(oggetto, evento);
        }
        const QPointer<QAbstractButton> guardia(pulsante);
        pulsante->click();
        if (guardia != nullptr && pulsante->isEnabled()) {
            pulsante->setDown(true);
            QTimer::singleShot(100, pulsante, [pulsante] { pulsante->setDown(false); });
        }
        return true;
    }
};

} // namespace

frmMain::frmMain(QWidget* parent, Dintorni dintorni)
    : QWidget(parent), ui(std::make_unique<Ui::frmMain>()), dintorni_(std::move(dintorni)),
      tastoDecimale_(new TastoDecimale(QString::fromStdString(dintorni_.Formato.Decimale), this)),
      ingrandimento_(Ingrandimento::DelDesktop()),
      quotazioni_(std::make_unique<ModuloQuotazioni>(dintorni_.CartelleModuloQuotazioni)),
      operazione_(std::make_unique<Operazione>(impostazioni_, dintorni_.Formato)),
      // The chart's plugin lies where the quote client's does.
      moduloGrafico_(std::make_unique<ModuloGrafico>(dintorni_.CartelleModuloQuotazioni)) {
    if (dintorni_.ScadenzaQuotazione.count() > 0) {
        quotazioni_->ImpostaScadenza(int(dintorni_.ScadenzaQuotazione.count()));
    }
    CreaInterfaccia();
    ImpostaCaratteri();
    CollegaEventi();
    ImpostaTastiera();
    ImpostaNomiAccessibili();
}

frmMain::~frmMain() {
    if (!ricerca_.isNull()) {
        ricerca_->Annulla();
        QGuiApplication::restoreOverrideCursor();
    }
}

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
    tavolozzaSolaLettura_ = new TavolozzaSolaLettura(this);
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (campo->isReadOnly()) {
            tavolozzaSolaLettura_->Servi(campo);
        }
    }
    // The results are read-only too, yet keep their look, their focus and
    // their place in the tab order: a keyboard and a screen reader reach
    // them, and no typing stands there as a figure the program never made.
    for (QLineEdit* campo :
         {ui->txtRisultatoLordo, ui->txtRisultatoLordoPerc, ui->txtRisultatoNetto,
          ui->txtRisultatoNettoPerc, ui->txtRisultatoAssolutoPerc}) {
        ImpostaRisultato(campo);
    }
    // Every figure field, typed into or written by the program; the
    // selector's text is no figure.
    // Never smaller than 6 pt of the layout, grown as the desktop asks.
    auto* cifre = new CifraIntera(this, 6 * ingrandimento_.Caratteri,
                                  QString::fromStdString(dintorni_.Formato.Decimale));
    for (QLineEdit* campo : ui->Contenuto->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(campo->parentWidget()) == nullptr) {
            cifre->Servi(campo);
        }
    }
    // Each field paints what lies under it from a copy, so that a figure
    // written draws neither the frame nor the label under it again.
    new SfondoCopiato(this);
}

void frmMain::ImpostaCaratteri() {
    for (QLineEdit* campo : {ui->txtRisultatoLordo, ui->txtTassazione, ui->txtRisultatoNetto}) {
        CarattereRinviato(campo, Carattere(8.25, true));
    }
    for (QLineEdit* campo :
         {ui->txtRisultatoLordoPerc, ui->txtRisultatoNettoPerc, ui->txtRisultatoAssolutoPerc}) {
        CarattereRinviato(campo, Carattere(6.75, true));
    }
    ui->lnkTassazione->setFont(Carattere(8.25, false, true));
    // The layout was drawn for Tahoma at its own size and for the Italian
    // texts: there every caption fits its box, and measuring them all would
    // change nothing at a cost of a few per cent of the start-up. Any other
    // font, size or language is measured.
    const bool comeDisegnata =
        ingrandimento_.Caratteri == 1 && ingrandimento_.Geometria == 1 &&
        QFontInfo(font()).family() == QStringLiteral("Tahoma") &&
        tr("Operazione di compravendita") == QStringLiteral("Operazione di compravendita");
    if (!comeDisegnata) {
        AdattaDidascalie(this);
    }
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
    connect(ui->optLordo, &QRadioButton::toggled, this, [this](bool selezionato) {
        if (selezionato) {
            optLordo_Click();
        }
    });
    connect(ui->optNetto, &QRadioButton::toggled, this, [this](bool selezionato) {
        if (selezionato) {
            optNetto_Click();
        }
    });
    ui->spnPassoPrezzo->Accompagna(ui->txtPrezzoVendita);
    ui->spnPassoPrezzo->ImpostaFormato(dintorni_.Formato);
    connect(ui->spnPassoPrezzo, &UpDown::UpClick, this, &frmMain::spnPassoPrezzo_UpClick);
    connect(ui->spnPassoPrezzo, &UpDown::DownClick, this, &frmMain::spnPassoPrezzo_DownClick);
    connect(ui->lnkTassazione, &EtichettaLink::clicked, this, &frmMain::lnkTassazione_Click);
    connect(ui->btnCalcolaETF, &QPushButton::clicked, this, &frmMain::btnCalcolaETF_Click);
    connect(ui->btnChiudiETF, &QPushButton::clicked, this, &frmMain::btnChiudiETF_Click);
    connect(ui->btnTitoli, &QPushButton::clicked, this, &frmMain::btnTitoli_Click);
    connect(ui->btnAbout, &QPushButton::clicked, this, &frmMain::btnAbout_Click);
    connect(ui->btnGrafico, &QPushButton::clicked, this, &frmMain::btnGrafico_Click);
    connect(this, &frmMain::operazioneCambiata, this, &frmMain::AggiornaGrafico);
    connect(ui->cbxTitoli, &SelettoreTitoli::sceltoDallElenco, this, &frmMain::cbxTitoli_Click);
    // Return in the selector's text looks up what it shows, as the arrow does.
    connect(ui->cbxTitoli, &SelettoreTitoli::invioNelTesto, this,
            &frmMain::imgScaricaQuotazione_Click);
    connect(ui->imgScaricaQuotazione, &ImmagineScarica::clicked, this,
            &frmMain::imgScaricaQuotazione_Click);
    connect(ui->txtPrezzoVendita, &QLineEdit::textChanged, this, [this](const QString& testo) {
        if (testo != prezzoQuotato_) {
            MostraProvenienza(nullptr);
        }
    });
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
        for (QRadioButton* opzione : {ui->optLordo, ui->optNetto}) {
            opzione->setFocusPolicy(opzione->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    connect(ui->optLordo, &QRadioButton::toggled, this, fermata);
    connect(ui->optNetto, &QRadioButton::toggled, this, fermata);
    fermata();
    // The split's first figure takes the focus once computed, so that it is
    // read; Tab goes on from there to "Chiudi", Shift+Tab back to "Calcola".
    // Qt moves in the focus chain only a control that takes the focus.
    const Qt::FocusPolicy politica = ui->txtTassazioneRedditiCapitali->focusPolicy();
    ui->txtTassazioneRedditiCapitali->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(ui->btnCalcolaETF, ui->txtTassazioneRedditiCapitali);
    ui->txtTassazioneRedditiCapitali->setFocusPolicy(politica);

    auto* tastiAlt = new TastiAltInerti(this);
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        campo->installEventFilter(tastiAlt);
    }

    const QKeySequence tasto(Qt::ALT | Qt::Key_T);
    ui->lnkTassazione->ImpostaScorciatoia(tasto);
    const QString spiegazione = tr("Mostra la suddivisione della tassazione ETF (%1)")
                                    .arg(tasto.toString(QKeySequence::NativeText));
    ui->lnkTassazione->setToolTip(spiegazione);
    ui->lnkTassazione->setAccessibleDescription(spiegazione);

    // "Grafico", like "Tassazione", stands outside the tab order: Alt+G,
    // which opens the chart as soon as a click does.
    ui->btnGrafico->installEventFilter(new ClicImmediato(this));
    const QString grafico = tr("Mostra il risultato al variare del prezzo di vendita");
    ui->btnGrafico->setToolTip(grafico);
    ui->btnGrafico->setAccessibleDescription(grafico);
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
    ui->Contenuto->setAccessibleName(tr("Operazione di compravendita"));
    ui->cbxTitoli->lineEdit()->setAccessibleName(ui->cbxTitoli->accessibleName());
    ui->cbxTitoli->view()->setAccessibleName(tr("Elenco dei titoli"));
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
    ui->linSeparatoreETF->setVisible(aperto);
    for (QWidget* parte : Pannello()) {
        parte->setVisible(aperto);
    }
}

bool frmMain::CaricaFinestra() {
    setWindowTitle(QString::fromStdString(Globale::TitoloApp + " " + Globale::Versione()));
    ImpostaAltezzaEsterna(altezzaChiusa);
    const EsitoImpostazioni impostazioni =
        CaricaImpostazioni(CartellaFile(dintorni_), dintorni_.Formato);
    if (!impostazioni.Valido()) {
        // Never a calculator on made-up figures: the one message, then the end.
        Avvisi::Mostra(nullptr, Avvisi::Tipo::Errore, Tradotta(impostazioni.Messaggio()),
                       dintorni_.MostraAvviso);
        return false;
    }
    impostazioni_ = impostazioni.Valori;
    operazione_ = std::make_unique<Operazione>(impostazioni_, dintorni_.Formato);
    contrastoAlto_ = impostazioni.ContrastoAlto || DesktopChiedeContrastoAlto();
    tavolozzaSolaLettura_->ImpostaContrastoAlto(contrastoAlto_);
    const ChiaviQuotazioni& chiavi = impostazioni.Quotazioni;
    fonteQuotazioni_ = DescriviFonte(
        {QString::fromStdString(chiavi.Formato), QString::fromStdString(chiavi.Indirizzo),
         QString::fromStdString(chiavi.Prezzo), QString::fromStdString(chiavi.Intestazione),
         Tradotta(chiavi.Problema), QString::fromStdString(chiavi.Ora),
         QString::fromStdString(chiavi.Valuta), QString::fromStdString(chiavi.ValutaOperazione),
         QString::fromStdString(chiavi.EtaMassima), QString::fromStdString(impostazioni.Percorso)});
    // The picture names the service it asks; the old wording only while
    // the settings name none.
    if (fonteQuotazioni_.Configurata && fonteQuotazioni_.Problema.isEmpty()) {
        ui->imgScaricaQuotazione->setToolTip(
            tr("Scarica l'ultimo prezzo disponibile per il titolo selezionato da %1")
                .arg(QUrl(QString(fonteQuotazioni_.Indirizzo)
                              .replace(QLatin1String(SegnapostoCodice), QLatin1String("X")))
                         .host()));
    }
    CaricaListaTitoli();
    return true;
}

// Filling the list and emptying the text are no choice of the user, so no
// lookup follows from them.
void frmMain::CaricaListaTitoli() {
    ui->cbxTitoli->clear();
    const ListaTitoli lista = LeggiListaTitoli(CartellaFile(dintorni_));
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
    if (lista.Esito == ListaTitoli::Stato::Illeggibile) {
        // Said once, over the window once it is up: an empty selector alone
        // would leave the user to guess why.
        QTimer::singleShot(0, this, [this, testo = Tradotta(AvvisoListaIlleggibile(lista))] {
            Avvisi::Mostra(this, Avvisi::Tipo::Avvertimento, testo, dintorni_.MostraAvviso);
        });
    }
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
    emit operazioneCambiata();
}

void frmMain::CalcolaUnaVolta() {
    // The search lets the window run its pending events. When they change an
    // input, this run gives way at once instead of writing its stale price;
    // Calcola then runs for the newer inputs.
    QElapsedTimer dallUltimaCessione;
    dallUltimaCessione.start();
    ScriviEsito(operazione_->Calcola(Ingressi(), [this, &dallUltimaCessione] {
        if (dallUltimaCessione.nsecsElapsed() < dintorni_.IntervalloCessioni.count()) {
            return true;
        }
        QCoreApplication::processEvents();
        dallUltimaCessione.restart();
        return !ricalcoloSuperato_;
    }));
}

// The inputs are read once, before the run: a change to them during the
// break-even search overtakes the run.
IngressiOperazione frmMain::Ingressi() const {
    return {Testo(ui->txtQuantitaAcquisto), Testo(ui->txtPrezzoAcquisto),
            Testo(ui->txtImportoObiettivo), Testo(ui->txtQuantitaVendita),
            Testo(ui->txtPrezzoVendita),    ui->optLordo->isChecked()};
}

// What the run reached, in the order it was worked out; each result's colours
// right after its figure.
void frmMain::ScriviEsito(const EsitoCalcolo& esito) {
    QLineEdit* const campi[NumeroCampiCalcolati] = {
        ui->txtCommissioniAcquisto, ui->txtControvaloreAcquisto, ui->txtValoreParita,
        ui->txtPrezzoObiettivo,     ui->txtCommissioniVendita,   ui->txtControvaloreVendita,
        ui->txtRisultatoLordo,      ui->txtRisultatoLordoPerc,   ui->txtRisultatoNetto,
        ui->txtRisultatoNettoPerc,  ui->txtTassazione,           ui->txtRisultatoAssolutoPerc};
    for (std::size_t i = 0; i < NumeroCampiCalcolati; ++i) {
        if (!esito.Testi[i]) {
            continue;
        }
        ScriviTesto(campi[i], *esito.Testi[i]);
        const auto campo = static_cast<CampoCalcolato>(i);
        if (campo == CampoCalcolato::RisultatoLordo && esito.ColoreLordo) {
            Colora(campi[i], *esito.ColoreLordo, contrastoAlto_);
        } else if (campo == CampoCalcolato::RisultatoNetto && esito.ColoreNetto) {
            Colora(campi[i], *esito.ColoreNetto, contrastoAlto_);
        }
    }
}

// A change of the option while a run searches overtakes that run too: the
// run read the option before its search.
void frmMain::optLordo_Click() {
    ScriviPrezzoObiettivo();
    emit operazioneCambiata();
}

void frmMain::optNetto_Click() {
    ScriviPrezzoObiettivo();
    emit operazioneCambiata();
}

// Only the target price follows the option; without a purchase to start
// from it keeps its text.
void frmMain::ScriviPrezzoObiettivo() {
    if (ricalcoloInCorso_) {
        ricalcoloSuperato_ = true;
    }
    if (const auto prezzo = operazione_->PrezzoObiettivo(Ingressi())) {
        ScriviTesto(ui->txtPrezzoObiettivo, *prezzo);
    }
}

void frmMain::spnPassoPrezzo_UpClick() {
    PassoPrezzoVendita(+1);
}

void frmMain::spnPassoPrezzo_DownClick() {
    PassoPrezzoVendita(-1);
}

// Each write into the sale price runs the recalculation through its change
// event; a sale price that is no number starts from the purchase price's
// text.
void frmMain::PassoPrezzoVendita(int verso) {
    if (!operazione_->Numerico(Testo(ui->txtPrezzoVendita))) {
        ui->txtPrezzoVendita->setText(ui->txtPrezzoAcquisto->text());
    }
    if (const auto prezzo = operazione_->PrezzoAlPasso(Testo(ui->txtPrezzoVendita), verso)) {
        ScriviTesto(ui->txtPrezzoVendita, *prezzo);
    }
}

// The panel opens ready for the first NAV; closing it gives the focus back to
// where the user was before it opened.
void frmMain::lnkTassazione_Click() {
    if (Occupata()) {
        return;
    }
    if (ui->txtRisultatoLordo->text().isEmpty()) {
        return;
    }
    if (!ui->fraAcquistoETF->isVisible()) {
        fuocoPrimaDelPannello_ = QApplication::focusWidget();
    }
    ImpostaAltezzaEsterna(altezzaAperta);
    SvuotaPannello();
    ui->txtNAVAcquisto->setFocus(Qt::OtherFocusReason);
}

void frmMain::btnChiudiETF_Click() {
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
    for (QLineEdit* campo : {ui->txtNAVAcquisto, ui->txtNAVVendita,
                             ui->txtTassazioneRedditiCapitali, ui->txtTassazioneRedditiDiversi}) {
        campo->clear();
    }
}

QList<QWidget*> frmMain::Pannello() const {
    return {ui->fraAcquistoETF, ui->fraVenditaETF, ui->fraTassazioneETF, ui->btnCalcolaETF,
            ui->btnChiudiETF};
}

bool frmMain::NelPannello(const QWidget* controllo) const {
    const QList<QWidget*> parti = Pannello();
    return std::any_of(parti.cbegin(), parti.cend(), [controllo](const QWidget* parte) {
        return parte == controllo || parte->isAncestorOf(controllo);
    });
}

// The trade's quantities and counter-values normally hold numbers once the
// panel is open; when one does not, the split keeps its earlier texts.
void frmMain::btnCalcolaETF_Click() {
    if (Occupata()) {
        return;
    }
    const auto tassazione = operazione_->TassazioneETF(
        Testo(ui->txtQuantitaAcquisto), Testo(ui->txtQuantitaVendita), Testo(ui->txtNAVAcquisto),
        Testo(ui->txtNAVVendita), Testo(ui->txtControvaloreAcquisto),
        Testo(ui->txtControvaloreVendita));
    if (!tassazione) {
        return;
    }
    ScriviTesto(ui->txtTassazioneRedditiCapitali, tassazione->RedditiCapitali);
    ScriviTesto(ui->txtTassazioneRedditiDiversi, tassazione->RedditiDiversi);
    ui->txtTassazioneRedditiCapitali->setFocus(Qt::OtherFocusReason);
}

// The list file is created empty when missing and handed to the desktop's
// editor; the selector keeps its entries until the next start. The reason of
// a failure names the file and what went wrong; when the desktop has nothing
// to open it with, the message names the file for the user to open.
void frmMain::btnTitoli_Click() {
    if (Occupata()) {
        return;
    }
    const CreazioneListaTitoli lista =
        CreaListaTitoliSeAssente(CartellaFile(dintorni_), dintorni_.PrimaDiCreareListaTitoli);
    if (!lista.Errore.empty()) {
        Avvisi::Mostra(this, Avvisi::Tipo::Avvertimento, Tradotta(lista.Errore),
                       dintorni_.MostraAvviso);
        return;
    }
    const QString nonAperta = Tradotta(AvvisoListaNonAperta(lista));
    Apritore::Apri(
        QUrl::fromLocalFile(QString::fromStdString(lista.Percorso)), this,
        [this, nonAperta] {
            Avvisi::Mostra(this, Avvisi::Tipo::Avvertimento, nonAperta, dintorni_.MostraAvviso);
        },
        dintorni_.ApriSulDesktop);
}

void frmMain::btnAbout_Click() {
    if (Occupata()) {
        return;
    }
    frmAbout finestra(this, dintorni_.ApriSulDesktop, dintorni_.MostraAvviso);
    finestra.exec();
}

// The chart opens once the purchase is made of numbers; a price picked on it
// goes into the sale price, whose change event recalculates.
void frmMain::btnGrafico_Click() {
    if (!operazione_->Numerico(Testo(ui->txtQuantitaAcquisto)) ||
        !operazione_->Numerico(Testo(ui->txtPrezzoAcquisto))) {
        return;
    }
    if (grafico_ == nullptr) {
        FabbricaGrafico* fabbrica = moduloGrafico_->Fabbrica();
        if (fabbrica == nullptr) {
            Avvisi::Mostra(this, Avvisi::Tipo::Errore,
                           tr("Il modulo del grafico %1 non si trova accanto al programma o "
                              "non si può caricare")
                               .arg(QString::fromLatin1(ModuloGrafico::NomeFile)),
                           dintorni_.MostraAvviso);
            return;
        }
        // The chart keeps the keyboard: the user may go on walking the curve.
        grafico_ = fabbrica->Crea(this, [this](double prezzo) {
            ScriviTesto(ui->txtPrezzoVendita, NumeroInTesto(prezzo, dintorni_.Formato));
        });
    }
    QWidget* finestra = grafico_->Finestra();
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    AggiornaGrafico();
}

void frmMain::AggiornaGrafico() {
    const auto quantita = operazione_->Numero(Testo(ui->txtQuantitaAcquisto));
    const auto prezzo = operazione_->Numero(Testo(ui->txtPrezzoAcquisto));
    const bool valida = quantita && prezzo;
    if (ui->btnGrafico->isEnabled() != valida) {
        ui->btnGrafico->setEnabled(valida);
    }
    if (grafico_ == nullptr || !grafico_->Finestra()->isVisible()) {
        return;
    }
    OperazioneGrafico operazione;
    operazione.Valida = valida;
    operazione.Quantita = quantita.value_or(0);
    operazione.PrezzoAcquisto = prezzo.value_or(0);
    operazione.PrezzoVendita = operazione_->Numero(Testo(ui->txtPrezzoVendita));
    operazione.ImportoObiettivo = operazione_->Numero(Testo(ui->txtImportoObiettivo));
    operazione.Lordo = ui->optLordo->isChecked();
    operazione.Impostazioni = impostazioni_;
    operazione.Formato = dintorni_.Formato;
    operazione.TitoloApp = Globale::TitoloApp;
    grafico_->Aggiorna(operazione);
}

void frmMain::cbxTitoli_Click() {
    CercaQuotazione(OrigineRicerca::Elenco);
}

// Also works on a code typed into the selector.
void frmMain::imgScaricaQuotazione_Click() {
    CercaQuotazione(OrigineRicerca::Immagine);
}

// A lookup, the About box, the list's editor and the ETF panel each let the
// window run its events (a message box, a dialog, the wait for the answer),
// and none may start inside another or inside a break-even search's turn
// of the events: a click meanwhile is dropped.
bool frmMain::Occupata() const {
    return !ricerca_.isNull() || ricalcoloInCorso_;
}

// The last price goes into the sale price, whose change event recalculates;
// a failure shows one message and changes nothing. The window keeps running
// while it waits, taking no input for the trade; Escape cancels.
void frmMain::CercaQuotazione(OrigineRicerca origine) {
    const QString testo = ui->cbxTitoli->currentText();
    if (testo.isEmpty() || Occupata()) {
        return;
    }
    ricerca_ = quotazioni_->Avvia(testo, fonteQuotazioni_, dintorni_.Formato, this);
    connect(ricerca_, &RicercaInCorso::Conclusa, this,
            [this, origine](const EsitoRicerca& esito) { RicevutaQuotazione(origine, esito); });
    MostraAttesa(true);
}

void frmMain::RicevutaQuotazione(OrigineRicerca origine, const EsitoRicerca& esito) {
    ricerca_->deleteLater();
    ricerca_ = nullptr;
    MostraAttesa(false);
    switch (esito.Esito) {
    case EsitoRicerca::Tipo::Riuscita:
        prezzoQuotato_ =
            QString::fromStdString(NumeroInTesto(esito.UltimoPrezzo, dintorni_.Formato));
        ui->txtPrezzoVendita->setText(prezzoQuotato_);
        MostraProvenienza(&esito);
        break;
    case EsitoRicerca::Tipo::Fallita:
        Avvisi::Mostra(this, Avvisi::Tipo::Errore, MessaggioErroreQuotazione(origine, esito.Motivo),
                       dintorni_.MostraAvviso);
        break;
    case EsitoRicerca::Tipo::Nessuna:
        break;
    }
    emit ricercaFinita();
}

// Nothing is written and nothing is said: the user chose to stop.
void frmMain::AnnullaRicerca() {
    if (ricerca_.isNull()) {
        return;
    }
    ricerca_->Annulla();
    ricerca_->deleteLater();
    ricerca_ = nullptr;
    MostraAttesa(false);
    emit ricercaFinita();
}

// The trade's inputs and the selector are disabled, so nothing typed or
// clicked meanwhile changes the trade the answer lands in; the cursor and a
// line over the provenance, where the window has room, say that it waits.
void frmMain::MostraAttesa(bool attesa) {
    if (attesaRicerca_ == nullptr) {
        QLabel* provenienza = ui->lblProvenienza;
        attesaRicerca_ = new QLabel(provenienza->parentWidget());
        attesaRicerca_->setObjectName(QStringLiteral("lblAttesaRicerca"));
        attesaRicerca_->setGeometry(provenienza->geometry());
        attesaRicerca_->setFont(provenienza->font());
        attesaRicerca_->setAlignment(provenienza->alignment());
        attesaRicerca_->setWordWrap(true);
        // Over the provenance of an earlier quote, which stays for a lookup
        // that fails or is cancelled.
        attesaRicerca_->setAutoFillBackground(true);
        attesaRicerca_->setText(tr("Ricerca del prezzo in corso… Esc per annullare"));
        attesaRicerca_->setAccessibleName(tr("Ricerca del prezzo in corso"));
        attesaRicerca_->hide();
        annullaRicerca_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        annullaRicerca_->setContext(Qt::WindowShortcut);
        connect(annullaRicerca_, &QShortcut::activated, this, &frmMain::AnnullaRicerca);
    }
    annullaRicerca_->setEnabled(attesa);
    if (attesa) {
        fuocoPrimaDellaRicerca_ = QApplication::focusWidget();
        // Held by the window itself: a disabled field would hand the focus
        // on to the next control, and a key there would act.
        setFocus(Qt::OtherFocusReason);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        attesaRicerca_->raise();
        attesaRicerca_->show();
    } else {
        QGuiApplication::restoreOverrideCursor();
        attesaRicerca_->hide();
    }
    for (QWidget* ingresso : std::initializer_list<QWidget*>{
             ui->txtQuantitaAcquisto, ui->txtPrezzoAcquisto, ui->txtImportoObiettivo,
             ui->txtPrezzoVendita, ui->optLordo, ui->optNetto, ui->spnPassoPrezzo, ui->cbxTitoli}) {
        ingresso->setEnabled(!attesa);
    }
    if (!attesa) {
        QWidget* ritorno = fuocoPrimaDellaRicerca_;
        fuocoPrimaDellaRicerca_ = nullptr;
        if (ritorno != nullptr && ritorno->window() == this && ritorno->isVisible() &&
            ritorno->isEnabled()) {
            ritorno->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Under the sale side, where the window has room: the service, the time of
// the quote and its currency, so that a price of last week or in another
// unit does not pass for this minute's. The sale price's tooltip and its
// description for assistive technology say the same. Nothing: the sale
// price is no longer the quote's.
void frmMain::MostraProvenienza(const EsitoRicerca* esito) {
    QLabel* const righe[] = {ui->lblProvenienza, ui->lblOraQuotazione};
    if (esito == nullptr) {
        prezzoQuotato_.clear();
        for (QLabel* riga : righe) {
            riga->hide();
            riga->clear();
        }
        ui->txtPrezzoVendita->setToolTip({});
        ui->txtPrezzoVendita->setAccessibleDescription({});
        return;
    }
    const QLocale locale;
    const QString valuta = esito->Valuta.isEmpty() ? tr("valuta non indicata") : esito->Valuta;
    QString ora;
    if (!esito->Ora.isValid()) {
        ora = tr("ora non indicata");
    } else if (esito->SoloData) {
        ora = tr("del %1").arg(locale.toString(esito->Ora.date(), QLocale::ShortFormat));
    } else {
        ora = tr("del %1").arg(locale.toString(esito->Ora.toLocalTime(), QLocale::ShortFormat));
    }
    QString eta;
    if (esito->Vecchia) {
        const qint64 giorni = esito->Ora.secsTo(QDateTime::currentDateTimeUtc()) / (24 * 60 * 60);
        eta = giorni == 1 ? tr("di 1 giorno fa") : tr("di %1 giorni fa").arg(giorni);
    }
    const QString prima = tr("Da %1").arg(esito->Servizio);
    // An old quote's day is what matters, and the line has room for the day
    // and the age; its time of day stays in the tooltip.
    const QString quando =
        eta.isEmpty() ? ora
                      : tr("del %1, %2")
                            .arg(locale.toString(esito->SoloData ? esito->Ora.date()
                                                                 : esito->Ora.toLocalTime().date(),
                                                 QLocale::ShortFormat),
                                 eta);
    const QString seconda = QStringLiteral("%1, %2").arg(valuta, quando);
    // The service beside "Grafico", the currency and the time below both.
    const QString testi[] = {prima, seconda};
    for (int i = 0; i < 2; ++i) {
        QLabel* riga = righe[i];
        const QFontMetrics metrica(riga->font());
        riga->setText(
            metrica.elidedText(testi[i], i == 0 ? Qt::ElideMiddle : Qt::ElideRight, riga->width()));
        QPalette tavolozza = riga->palette();
        // A dark red that reads on the window's grey: the age is a warning.
        tavolozza.setColor(QPalette::WindowText, esito->Vecchia
                                                     ? QColor(170, 0, 0)
                                                     : palette().color(QPalette::WindowText));
        riga->setPalette(tavolozza);
        riga->show();
    }

    QString descrizione = tr("Prezzo da %1, %2, quotazione %3").arg(esito->Servizio, valuta, ora);
    if (esito->Vecchia) {
        descrizione += tr(": attenzione, quotazione %1").arg(eta);
    }
    ui->txtPrezzoVendita->setToolTip(descrizione);
    ui->txtPrezzoVendita->setAccessibleDescription(descrizione);
    for (QLabel* riga : righe) {
        riga->setAccessibleDescription(descrizione);
    }
}
