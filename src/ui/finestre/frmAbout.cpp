// SPDX-License-Identifier: GPL-3.0-or-later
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
    ui->lnkSito->setFont(carattere(8.25, true));
    ui->lnkPosta->setFont(carattere(8.25, true));
    for (QLabel* etichetta : {ui->lblTitle, ui->lblDescription, ui->lblDisclaimer}) {
        QPalette tavolozza = etichetta->palette();
        tavolozza.setColor(QPalette::WindowText, Qt::black);
        etichetta->setPalette(tavolozza);
    }
    // OK is the default and the cancel button, and has the focus at the
    // opening; QDialog turns Escape into reject(). The two links are tab
    // stops before it, in the order they stand.
    ui->cmdOK->setAutoDefault(true);
    for (EtichettaLink* link : {ui->lnkSito, ui->lnkPosta}) {
        link->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(ui->lnkSito, ui->lnkPosta);
    setTabOrder(ui->lnkPosta, ui->cmdOK);
    ui->cmdOK->setFocus();
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->lnkSito, &EtichettaLink::clicked, this, &frmAbout::lnkSito_Click);
    connect(ui->lnkPosta, &EtichettaLink::clicked, this, &frmAbout::lnkPosta_Click);
    CaricaFinestra();
    DescriviCollegamenti();
    AdattaDidascalie(this);
}

frmAbout::~frmAbout() = default;

void frmAbout::CaricaFinestra() {
    const QString titolo = QString::fromStdString(Globale::TitoloApp);
    setWindowTitle(tr("Informazioni su %1").arg(titolo));
    ui->lblVersion->setText(tr("Versione %1").arg(QString::fromStdString(Globale::Versione())));
    ui->lblTitle->setText(titolo);
    // Orca reads a dialog's own labels of three words or more that the
    // dialog's name does not hold already: "Versione 1.1.3" alone would go
    // unheard, and so would the title, which the caption holds. Read with
    // the title, the version is heard.
    ui->lblVersion->setAccessibleName(
        tr("%1, %2", "the program's title, then its version").arg(titolo, ui->lblVersion->text()));
    ui->lblDescription->setText(
        tr("Il presente programma calcola il profitto o la perdita derivanti da un operazione di "
           "compravendita titoli; se il titolo in questione è un ETF permette di calcolare la "
           "scomposizione dell'imposta da pagare"));
}

// Assistive technology reads each link by the caption it shows and what it
// is, and what pressing it opens, from the caption that the click opens; a
// user who speaks the caption to a voice control finds it by that name.
void frmAbout::DescriviCollegamenti() {
    ui->lnkSito->setAccessibleName(tr("%1, sito del programma").arg(ui->lnkSito->text()));
    ui->lnkPosta->setAccessibleName(
        tr("%1, indirizzo e-mail dell'autore").arg(ui->lnkPosta->text()));
    ui->lnkSito->setAccessibleDescription(tr("Apre %1 nel browser").arg(ui->lnkSito->text()));
    ui->lnkPosta->setAccessibleDescription(
        tr("Scrive a %1 con il programma di posta").arg(ui->lnkPosta->text()));
}

void frmAbout::lnkSito_Click() {
    ApriCollegamento(QUrl(ui->lnkSito->text()),
                     tr("Il desktop non ha un'applicazione per aprire l'indirizzo:\n%1\n"
                        "Copiatelo nel browser."));
}

void frmAbout::lnkPosta_Click() {
    ApriCollegamento(QUrl(QStringLiteral("mailto:") + ui->lnkPosta->text()),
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
