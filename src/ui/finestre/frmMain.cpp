// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"
#include "ui_frmMain.h"

#include "AdattaDidascalie.h"
#include "Apritore.h"
#include "Avvisi.h"
#include "CampoAccessibile.h"
#include "CampoSolaLettura.h"
#include "CarattereRinviato.h"
#include "Caratteri.h"
#include "CaricaImpostazioni.h"
#include "CifraIntera.h"
#include "Collocazione.h"
#include "ConfineGrafico.h"
#include "Contrasto.h"
#include "DisegnoRiquadri.h"
#include "FinestraAccessibile.h"
#include "Globale.h"
#include "GrigliaPrezzi.h"
#include "IconaProgramma.h"
#include "Ingrandimento.h"
#include "Lingua.h"
#include "ListaTitoli.h"
#include "ModuloGrafico.h"
#include "ModuloQuotazioni.h"
#include "Numeri.h"
#include "Operazione.h"
#include "RicercaInDisparte.h"
#include "SfondoCopiato.h"
#include "TastoDecimale.h"
#include "TestiQuotazione.h"
#include "frmAbout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScreen>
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
      tastoDecimale_(new TastoDecimale(dintorni_.Formato, this)),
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
    // Before the form's fields are made: Qt keeps the interface it first
    // gives a field.
    InstallaCampoAccessibile();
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
    // The tax keeps the greyed look of the figures the program writes, yet is
    // a tab stop between the two results it lies between, so that the
    // keyboard and a screen reader reach it.
    ui->txtTassazione->setFocusPolicy(Qt::StrongFocus);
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
    // Said once the paste or the drop is over: a drop may come inside the
    // drag of another window.
    connect(
        tastoDecimale_, &TastoDecimale::rifiutato, this,
        [this](QLineEdit*, const QString& testo, const QString& letto) {
            Avvisi::Mostra(this, Avvisi::Tipo::Avvertimento,
                           tr("Il testo «%1» non è stato inserito: nel campo si leggerebbe come "
                              "il numero %2.")
                               .arg(testo.trimmed(), letto),
                           dintorni_.MostraAvviso);
        },
        Qt::QueuedConnection);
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
    ui->spnPassoPrezzo->ImpostaScala(0, PrezzoMassimoAlPasso, &PassoPrezzo);
    connect(ui->spnPassoPrezzo, &UpDown::UpClick, this, &frmMain::spnPassoPrezzo_UpClick);
    connect(ui->spnPassoPrezzo, &UpDown::DownClick, this, &frmMain::spnPassoPrezzo_DownClick);
    connect(ui->lnkTassazione, &EtichettaLink::clicked, this, &frmMain::lnkTassazione_Click);
    connect(ui->btnCalcolaETF, &QPushButton::clicked, this, &frmMain::btnCalcolaETF_Click);
    connect(ui->btnChiudiETF, &QPushButton::clicked, this, &frmMain::btnChiudiETF_Click);
    connect(ui->btnTitoli, &QPushButton::clicked, this, &frmMain::btnTitoli_Click);
    connect(ui->btnAbout, &QPushButton::clicked, this, &frmMain::btnAbout_Click);
    connect(ui->btnGrafico, &QPushButton::clicked, this, &frmMain::btnGrafico_Click);
    connect(this, &frmMain::operazioneCambiata, this, &frmMain::SeguiOperazione);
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

    // "Grafico" is a tab stop too, before "Informazioni su ...", where it is
    // read; Alt+G opens the chart from anywhere, as soon as a click does.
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
    // Each figure is read whole, the first time it takes the focus as every
    // other time.
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(campo->parentWidget()) == nullptr) {
            ServiLettoreSchermo(campo);
        }
    }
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

// A recalculation runs to its end inside the event that asked for it and
// never lets the window run meanwhile. A search that would take longer than
// a key may wait goes on off the window's thread (AffidaRicerche); the steps
// after it wait for its answer, and a newer key replaces it.
void frmMain::Calcola() {
    ScriviEsito(operazione_->Calcola(Ingressi(), CediNellaFinestra()));
    AffidaRicerche();
    emit operazioneCambiata();
}

// What the searches of one run may examine on the window's thread, both
// together, before what is left of them goes to AffidaRicerche.
Operazione::Cedi frmMain::CediNellaFinestra() const {
    return [restanti = dintorni_.CandidatiNellaFinestra]() mutable {
        if (restanti == 0) {
            return false;
        }
        --restanti;
        return true;
    };
}

// The searches the last run stopped go on, each on a thread of its own; one
// that the trade no longer awaits, the inputs having changed since, stops.
void frmMain::AffidaRicerche() {
    const bool inCorso = RicercheInCorso();
    for (std::unique_ptr<RicercaInDisparte>* posto : {&ricercaParita_, &ricercaObiettivo_}) {
        if (*posto && !operazione_->Attende((*posto)->Ricerca())) {
            posto->reset();
        }
    }
    for (Operazione::Ricerca& ricerca : operazione_->AffidaRicerche()) {
        std::unique_ptr<RicercaInDisparte>& posto =
            ricerca.Cosa() == Operazione::Ricerca::Tipo::Parita ? ricercaParita_
                                                                : ricercaObiettivo_;
        posto = std::make_unique<RicercaInDisparte>(std::move(ricerca), this);
        RicercaInDisparte* lavoro = posto.get();
        connect(lavoro, &RicercaInDisparte::Conclusa, this,
                [this, lavoro] { RicercaConclusa(lavoro); });
    }
    if (inCorso && !RicercheInCorso()) {
        emit ricercheConcluse();
    }
}

// The answer is the trade's own (a search it no longer awaits was stopped
// when the inputs changed), and the recalculation runs again for the inputs
// on screen, now finding it: the fields end as one run of those inputs.
void frmMain::RicercaConclusa(RicercaInDisparte* lavoro) {
    std::unique_ptr<RicercaInDisparte>& posto =
        ricercaParita_.get() == lavoro ? ricercaParita_ : ricercaObiettivo_;
    if (posto.get() != lavoro) {
        return;
    }
    const bool attesa = operazione_->Ricorda(lavoro->Ricerca());
    // It sent this from inside its own event: it goes once that is over.
    posto.release()->deleteLater();
    if (attesa) {
        Calcola();
    }
    if (!RicercheInCorso()) {
        emit ricercheConcluse();
    }
}

// The inputs are read once, before the run.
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

void frmMain::optLordo_Click() {
    ScriviPrezzoObiettivo();
    emit operazioneCambiata();
}

void frmMain::optNetto_Click() {
    ScriviPrezzoObiettivo();
    emit operazioneCambiata();
}

// Only the target price follows the option; without a purchase to start
// from it keeps its text. A search that goes on off the window's thread
// writes it when it ends, with the recalculation that follows.
void frmMain::ScriviPrezzoObiettivo() {
    if (const auto prezzo = operazione_->PrezzoObiettivo(Ingressi(), CediNellaFinestra())) {
        ScriviTesto(ui->txtPrezzoObiettivo, *prezzo);
    }
    AffidaRicerche();
}

void frmMain::spnPassoPrezzo_UpClick() {
    PassoPrezzoVendita(+1);
}

void frmMain::spnPassoPrezzo_DownClick() {
    PassoPrezzoVendita(-1);
}

// The write into the sale price runs the recalculation through its change
// event. A sale price that is no number steps from the purchase price, in
// one write and one recalculation; with no number there either, the sale
// price takes the purchase price's text and does not step.
void frmMain::PassoPrezzoVendita(int verso) {
    std::string da = Testo(ui->txtPrezzoVendita);
    if (!operazione_->Numerico(da)) {
        da = Testo(ui->txtPrezzoAcquisto);
    }
    ScriviTesto(ui->txtPrezzoVendita, operazione_->PrezzoAlPasso(da, verso).value_or(da));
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
    // The focus first, then the emptied fields: a screen reader reads the
    // field at its focus as it then is.
    ui->txtNAVAcquisto->setFocus(Qt::OtherFocusReason);
    SvuotaPannello();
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
        // An empty field is left alone: clearing it would still tell its
        // caret to assistive technology.
        if (!campo->text().isEmpty()) {
            campo->clear();
        }
    }
    ui->txtTassazioneRedditiCapitali->setAccessibleDescription({});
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
    const auto tassazione =
        operazione_->TassazioneETF(Testo(ui->txtNAVAcquisto), Testo(ui->txtNAVVendita));
    if (!tassazione) {
        return;
    }
    // The first figure takes the focus, so that it is read, before the split
    // is written: a screen reader reads it at its focus with what it then
    // holds, and takes what the writing tells as no news. The second figure
    // is read there too, as its description: the whole split is heard at
    // once, though only the first figure is a stop.
    ui->txtTassazioneRedditiCapitali->setFocus(Qt::OtherFocusReason);
    ScriviTesto(ui->txtTassazioneRedditiCapitali, tassazione->RedditiCapitali);
    ScriviTesto(ui->txtTassazioneRedditiDiversi, tassazione->RedditiDiversi);
    ui->txtTassazioneRedditiCapitali->setAccessibleDescription(
        tr("Tassazione redditi diversi: %1")
            .arg(QString::fromStdString(tassazione->RedditiDiversi)));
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
    if (!operazione_->AcquistoNumerico()) {
        return;
    }
    if (grafico_ == nullptr) {
        FabbricaGrafico* fabbrica = moduloGrafico_->Fabbrica();
        if (fabbrica == nullptr) {
            // The chart comes in a package of its own, which the
            // calculator only recommends: the message says which.
            Avvisi::Mostra(this, Avvisi::Tipo::Errore,
                           tr("Il grafico non è installato: il modulo %1 manca o non si può "
                              "caricare. Installate il pacchetto quotalix-grafico (sudo apt "
                              "install quotalix-grafico); in una cartella portabile il modulo "
                              "sta accanto al programma.")
                               .arg(QString::fromLatin1(ModuloGrafico::NomeFile)),
                           dintorni_.MostraAvviso);
            return;
        }
        // The chart keeps the keyboard: the user may go on walking the curve.
        // A price picked while a lookup waits would be overwritten by its
        // answer: it is dropped, as a key in the sale price would be.
        grafico_ = fabbrica->Crea(this, [this](double prezzo) {
            if (!ricerca_.isNull()) {
                return;
            }
            ScriviTesto(ui->txtPrezzoVendita, NumeroInTesto(prezzo, dintorni_.Formato));
        });
        CollocaGrafico(grafico_->Finestra());
    }
    QWidget* finestra = grafico_->Finestra();
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    // Opened while a lookup waits, it waits with the trade's inputs, once
    // its showing has given the chart the keyboard.
    if (!ricerca_.isNull()) {
        AttesaGrafico(true);
    }
    AggiornaGrafico();
}

// The chart opens beside the window where the screen has room, and never
// over the sale price, which it changes and whose figures it follows. Its
// frame is taken to be as wide as this window's, which the window system
// has drawn already. Where the user moves it from there, it stays.
void frmMain::CollocaGrafico(QWidget* finestra) const {
    const QRect cornice = frameGeometry();
    const QRect cliente = geometry();
    const QSize bordi(cornice.width() - cliente.width(), cornice.height() - cliente.height());
    const QRect prezzo =
        QRect(ui->txtPrezzoVendita->mapToGlobal(QPoint(0, 0)), ui->txtPrezzoVendita->size()) |
        QRect(ui->spnPassoPrezzo->mapToGlobal(QPoint(0, 0)), ui->spnPassoPrezzo->size());
    // Smaller than this the curve and its marks would not read.
    const QSize minima = finestra->minimumSizeHint().expandedTo(QSize(480, 320));
    const QRect posto = PostoAccanto(cornice, prezzo, finestra->size() + bordi, minima + bordi,
                                     screen()->availableGeometry());
    finestra->resize(posto.size() - bordi);
    finestra->move(posto.topLeft());
}

// After every change of the trade: the chart's button follows the purchase at
// once, and an open chart is redrawn once the keys of this turn of the event
// loop are done, however many there were.
void frmMain::SeguiOperazione() {
    const bool valida = operazione_->AcquistoNumerico();
    if (ui->btnGrafico->isEnabled() != valida) {
        ui->btnGrafico->setEnabled(valida);
    }
    if (grafico_ != nullptr && grafico_->Finestra()->isVisible() && !graficoInAttesa_) {
        graficoInAttesa_ = true;
        QMetaObject::invokeMethod(this, &frmMain::AggiornaGrafico, Qt::QueuedConnection);
    }
}

// The model's snapshot of the trade, its curve worked out from what the
// fields show; nothing is read back from them.
void frmMain::AggiornaGrafico() {
    graficoInAttesa_ = false;
    if (grafico_ == nullptr || !grafico_->Finestra()->isVisible()) {
        return;
    }
    grafico_->Aggiorna({operazione_->Istantanea(), Globale::TitoloApp});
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
// and none may start inside the wait for a lookup's answer: a click
// meanwhile is dropped.
bool frmMain::Occupata() const {
    return !ricerca_.isNull();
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
    case EsitoRicerca::Tipo::Riuscita: {
        // A price a thousand times off the purchase is a wrong unit or
        // another security far more often than a market's move: it goes in
        // only when the user says so, and the sale price typed stays.
        if (const auto domanda = DomandaPrezzoImprobabile(
                esito.UltimoPrezzo, operazione_->Numero(Testo(ui->txtPrezzoAcquisto)),
                dintorni_.Formato);
            domanda && !Avvisi::Chiedi(this, *domanda, dintorni_.ChiediConferma)) {
            break;
        }
        prezzoQuotato_ =
            QString::fromStdString(NumeroInTesto(esito.UltimoPrezzo, dintorni_.Formato));
        ui->txtPrezzoVendita->setText(prezzoQuotato_);
        MostraProvenienza(&esito);
        break;
    }
    case EsitoRicerca::Tipo::Fallita:
        Avvisi::Mostra(this, Avvisi::Tipo::Errore,
                       MessaggioErroreQuotazione(origine, esito.Motivo, esito.Causa),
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
        // From the chart too: the lookup is the program's, not this window's.
        annullaRicerca_->setContext(Qt::ApplicationShortcut);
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
    AttesaGrafico(attesa);
    if (!attesa) {
        QWidget* ritorno = fuocoPrimaDellaRicerca_;
        fuocoPrimaDellaRicerca_ = nullptr;
        if (ritorno != nullptr && ritorno->window() == this && ritorno->isVisible() &&
            ritorno->isEnabled()) {
            ritorno->setFocus(Qt::OtherFocusReason);
        }
    }
}

// The chart writes the sale price on a click or Enter: it waits too, and its
// own Escape (which would close it) with it, so that Escape there cancels
// the lookup; its focus comes back afterwards.
void frmMain::AttesaGrafico(bool attesa) {
    if (grafico_ == nullptr) {
        return;
    }
    QWidget* finestra = grafico_->Finestra();
    if (attesa && finestra->isEnabled()) {
        fuocoGraficoPrimaDellaRicerca_ = finestra->focusWidget();
    }
    finestra->setEnabled(!attesa);
    if (!attesa && fuocoGraficoPrimaDellaRicerca_ != nullptr) {
        fuocoGraficoPrimaDellaRicerca_->setFocus(Qt::OtherFocusReason);
        fuocoGraficoPrimaDellaRicerca_ = nullptr;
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
        // Asked at every change of the sale price: only a description there
        // is cleared, since each clearing is an event for assistive
        // technology.
        if (!ui->txtPrezzoVendita->accessibleDescription().isEmpty()) {
            ui->txtPrezzoVendita->setToolTip({});
            ui->txtPrezzoVendita->setAccessibleDescription({});
        }
        return;
    }
    const TestiProvenienza testi =
        TestiDellaProvenienza(*esito, QLocale(), QDateTime::currentDateTimeUtc());
    // The service beside "Grafico", the currency and the time below both.
    const QString righeTesto[] = {testi.Servizio, testi.Quando};
    for (int i = 0; i < 2; ++i) {
        QLabel* riga = righe[i];
        const QFontMetrics metrica(riga->font());
        riga->setText(metrica.elidedText(righeTesto[i], i == 0 ? Qt::ElideMiddle : Qt::ElideRight,
                                         riga->width()));
        QPalette tavolozza = riga->palette();
        // A dark red that reads on the window's grey: the age, or a time
        // ahead of the clock, is a warning.
        tavolozza.setColor(QPalette::WindowText, testi.Avviso
                                                     ? QColor(170, 0, 0)
                                                     : palette().color(QPalette::WindowText));
        riga->setPalette(tavolozza);
        riga->show();
    }

    const QString& descrizione = testi.Descrizione;
    ui->txtPrezzoVendita->setToolTip(descrizione);
    ui->txtPrezzoVendita->setAccessibleDescription(descrizione);
    for (QLabel* riga : righe) {
        riga->setAccessibleDescription(descrizione);
    }
}
