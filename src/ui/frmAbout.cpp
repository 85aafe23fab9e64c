#include "frmAbout.h"
#include "ui_frmAbout.h"

#include "AdattaDidascalie.h"
#include "Apritore.h"
#include "Caratteri.h"
#include "Globale.h"
#include "Ingrandimento.h"

#include <QIcon>
#include <QPixmap>

frmAbout::frmAbout(QWidget* proprietario, Apritore::Funzione apri, Avvisi::Funzione mostra)
    : QDialog(proprietario), ui(std::make_unique<Ui::frmAbout>()), apri_(std::move(apri)),
      mostra_(std::move(mostra)) {
    ui->setupUi(this);
    // As large as the desktop asks text to be, like the main window.
    const Ingrandimento ingrandimento = Ingrandimento::DelDesktop();
    IngrandisciGeometria(this, ingrandimento);
    const auto carattere = [&ingrandimento](double punti, bool sottolineato = false) {
        return Tahoma(punti * ingrandimento.Caratteri, false, sottolineato);
    };
    // A fixed dialog frame that keeps only its close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ingrandimento.Pixel(width()), ingrandimento.Pixel(height()));
    // No icon of its own: a transparent one keeps the window system from
    // lending it the main window's.
    QPixmap senzaIcona(16, 16);
    senzaIcona.fill(Qt::transparent);
    setWindowIcon(QIcon(senzaIcona));
    setFont(carattere(8.25));
    ui->lblTitle->setFont(carattere(15.75));
    ui->Label5->setFont(carattere(8.25, true));
    ui->Label3->setFont(carattere(8.25, true));
    for (QLabel* etichetta : {ui->lblTitle, ui->lblDescription, ui->lblDisclaimer}) {
        QPalette tavolozza = etichetta->palette();
        tavolozza.setColor(QPalette::WindowText, Qt::black);
        etichetta->setPalette(tavolozza);
    }
    // OK is the default and the cancel button, and has the focus at the
    // opening; QDialog turns Escape into reject(). The two links are tab
    // stops before it, in the order they stand.
    ui->cmdOK->setAutoDefault(true);
    for (EtichettaLink* link : {ui->Label5, ui->Label3}) {
        link->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(ui->Label5, ui->Label3);
    setTabOrder(ui->Label3, ui->cmdOK);
    ui->cmdOK->setFocus();
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Label5, &EtichettaLink::clicked, this, &frmAbout::Label5_Click);
    connect(ui->Label3, &EtichettaLink::clicked, this, &frmAbout::Label3_Click);
    Form_Load();
    DescriviCollegamenti();
    AdattaDidascalie(this);
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Load() {
    const QString titolo = QString::fromStdString(Globale::TitoloApp);
    setWindowTitle(tr("Informazioni su %1").arg(titolo));
    ui->lblVersion->setText(tr("Versione %1").arg(QString::fromStdString(Globale::Versione())));
    ui->lblTitle->setText(titolo);
    ui->lblDescription->setText(
        tr("Il presente programma calcola il profitto o la perdita derivanti da un operazione di "
           "compravendita titoli; se il titolo in questione è un ETF permette di calcolare la "
           "scomposizione dell'imposta da pagare"));
}

// Assistive technology reads each link by the caption it shows and what it
// is, and what pressing it opens, from the caption that the click opens; a
// user who speaks the caption to a voice control finds it by that name.
void frmAbout::DescriviCollegamenti() {
    ui->Label5->setAccessibleName(tr("%1, sito del programma").arg(ui->Label5->text()));
    ui->Label3->setAccessibleName(tr("%1, indirizzo e-mail dell'autore").arg(ui->Label3->text()));
    ui->Label5->setAccessibleDescription(tr("Apre %1 nel browser").arg(ui->Label5->text()));
    ui->Label3->setAccessibleDescription(
        tr("Scrive a %1 con il programma di posta").arg(ui->Label3->text()));
}

void frmAbout::Label5_Click() {
    ApriCollegamento(QUrl(ui->Label5->text()),
                     tr("Il desktop non ha un'applicazione per aprire l'indirizzo:\n%1\n"
                        "Copiatelo nel browser."));
}

void frmAbout::Label3_Click() {
    ApriCollegamento(QUrl(QStringLiteral("mailto:") + ui->Label3->text()),
                     tr("Il desktop non ha un'applicazione per aprire l'indirizzo:\n%1\n"
                        "Copiatelo nel programma di posta."));
}

// When the desktop cannot open it, the address is shown for the user to copy.
void frmAbout::ApriCollegamento(const QUrl& indirizzo, const QString& nonAperto) {
    // The bare address for mail: that is what a mail program asks for.
    const QString mostrato =
        indirizzo.scheme() == QStringLiteral("mailto") ? indirizzo.path() : indirizzo.toString();
    const QString testo = nonAperto.arg(mostrato);
    Apritore::Apri(
        indirizzo, this,
        [this, testo] { Avvisi::Mostra(this, Avvisi::Tipo::Avvertimento, testo, mostra_); }, apri_);
}
