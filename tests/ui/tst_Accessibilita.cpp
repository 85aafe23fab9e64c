// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads and does in the windows: each control's
// name, role and description, the label that names each field, and the
// actions of the controls that are drawn here rather than by Qt.

#include "AmbienteProva.h"
#include "EtichettaLink.h"
#include "Globale.h"
#include "ImmagineScarica.h"
#include "UpDown.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Percentuale 0.19, Minimo 2.95, Massimo 19, Aliquota 12.5.
QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "12.5");
}

constexpr int altezzaAperta = 351; // 5640 − 375 twips of frame, 15 a pixel

QWidget* Controllo(const QWidget& finestra, const QString& nome) {
    auto* controllo = finestra.findChild<QWidget*>(nome);
    if (controllo == nullptr) {
        qFatal("no control %s", qPrintable(nome));
    }
    return controllo;
}

QAccessibleInterface* Interfaccia(QObject* oggetto) {
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(oggetto);
    if (interfaccia == nullptr) {
        qFatal("no accessible interface for %s", qPrintable(oggetto->objectName()));
    }
    return interfaccia;
}

// The names of the labels that assistive technology reads as naming it.
QStringList Etichette(QObject* controllo) {
    QStringList nomi;
    for (const auto& [altra, relazione] : Interfaccia(controllo)->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel*>(altra->object()) != nullptr) {
            nomi << altra->object()->objectName();
        }
    }
    return nomi;
}

// The controls a user reaches or reads: fields, selector, buttons and the
// controls drawn here.
QList<QWidget*> Controlli(const QWidget& finestra) {
    QList<QWidget*> controlli;
    for (QWidget* figlio : finestra.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(figlio) != nullptr &&
            qobject_cast<QComboBox*>(figlio->parentWidget()) != nullptr) {
            continue; // the selector's own text, which the selector stands for
        }
        if (qobject_cast<QLineEdit*>(figlio) != nullptr ||
            qobject_cast<QComboBox*>(figlio) != nullptr ||
            qobject_cast<EtichettaLink*>(figlio) != nullptr ||
            qobject_cast<ImmagineScarica*>(figlio) != nullptr ||
            qobject_cast<UpDown*>(figlio) != nullptr ||
            (qobject_cast<QAbstractButton*>(figlio) != nullptr &&
             qobject_cast<UpDown*>(figlio->parentWidget()) == nullptr)) {
            controlli << figlio;
        }
    }
    return controlli;
}

// The line a screen reader builds from the runs of text attributes: from
// the start, run after run, each at least one character on.
QString LineaDalleCorse(QAccessibleTextInterface* testo) {
    QString linea;
    int posizione = 0;
    while (posizione < testo->characterCount()) {
        int inizio = -1;
        int fine = -1;
        testo->attributes(posizione, &inizio, &fine);
        linea += testo->text(std::max(inizio, posizione), fine);
        posizione = std::max(fine, posizione + 1);
    }
    return linea;
}

} // namespace

class tst_Accessibilita : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nomiERuoli_data();
    void nomiERuoli();
    void nessunNomeVuotoORipetuto();
    void titoloTieneIlNome();
    void descrizioni_data();
    void descrizioni();
    void tassazioneAnnunciaLaScorciatoia();

    void premereTassazioneApreIlPannello();
    void premereLImmagineLaClicca();
    void frecceDelPasso();
    void valoreDelPasso();

    void figureInUnaSolaCorsa_data();
    void figureInUnaSolaCorsa();
    void tabSelezionaDopoIlFuoco_data();
    void tabSelezionaDopoIlFuoco();
    void suddivisioneLettaConIlFuoco();

    void collegamentiDiInformazioni();
    void finestreComeCornici();

  private:
    std::unique_ptr<AmbienteProva> ambiente_;
    std::unique_ptr<frmMain> finestra_;
};

void tst_Accessibilita::initTestCase() {
    qRegisterMetaType<QAccessible::Role>();
}

void tst_Accessibilita::init() {
    FissaFormato(QStringLiteral(","));
    ambiente_ = std::make_unique<AmbienteProva>(TariffaComune());
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
}

void tst_Accessibilita::cleanup() {
    finestra_.reset();
    ambiente_.reset();
}

void tst_Accessibilita::nomiERuoli_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QAccessible::Role>("ruolo");
    QTest::addColumn<QString>("etichetta"); // the label whose buddy it is, if any

    const auto testo = QAccessible::EditableText;
    const struct {
        const char* controllo;
        const char* nome;
        QAccessible::Role ruolo;
        const char* etichetta;
    } tabella[] = {
        {"txtQuantitaAcquisto", "Quantità, acquisto", testo, "lblQuantitaAcquisto"},
        {"txtPrezzoAcquisto", "Prezzo, acquisto", testo, "lblPrezzoAcquisto"},
        {"txtCommissioniAcquisto", "Commissioni, acquisto", testo, "lblCommissioniAcquisto"},
        {"txtControvaloreAcquisto", "Controvalore, acquisto", testo, "lblControvaloreAcquisto"},
        {"txtValoreParita", "Valore di parità", testo, "lblValoreParita"},
        {"txtImportoObiettivo", "Guadagno, obiettivo", testo, "lblImportoObiettivo"},
        {"txtPrezzoObiettivo", "Prezzo, obiettivo", testo, "lblPrezzoObiettivo"},
        {"optLordo", "Lordo, obiettivo", QAccessible::RadioButton, ""},
        {"optNetto", "Netto, obiettivo", QAccessible::RadioButton, ""},
        {"txtQuantitaVendita", "Quantità, vendita", testo, "lblQuantitaVendita"},
        // Stepped by Up and Down: a spin control.
        {"txtPrezzoVendita", "Prezzo, vendita", QAccessible::SpinBox, "lblPrezzoVendita"},
        {"spnPassoPrezzo", "Passo del prezzo, vendita", QAccessible::SpinBox, ""},
        {"txtCommissioniVendita", "Commissioni, vendita", testo, "lblCommissioniVendita"},
        {"txtControvaloreVendita", "Controvalore, vendita", testo, "lblControvaloreVendita"},
        {"cbxTitoli", "Titolo", QAccessible::ComboBox, "lblTitoli"},
        {"imgScaricaQuotazione", "Scarica l'ultimo prezzo", QAccessible::Button, ""},
        {"btnTitoli", "Modifica lista titoli", QAccessible::Button, ""},
        {"txtRisultatoLordo", "Risultato operazione", testo, "lblRisultatoLordo"},
        {"txtRisultatoLordoPerc", "Risultato operazione, percentuale", testo, ""},
        {"lnkTassazione", "Tassazione", QAccessible::Link, ""},
        {"txtTassazione", "Tassazione", testo, "lnkTassazione"},
        {"txtRisultatoNetto", "Risultato netto operazione", testo, "lblRisultatoNetto"},
        {"txtRisultatoNettoPerc", "Risultato netto operazione, percentuale", testo, ""},
        {"txtRisultatoAssolutoPerc", "Variazione assoluta", testo, "lblRisultatoAssolutoPerc"},
        {"btnAbout", "Informazioni su ...", QAccessible::Button, ""},
        {"btnGrafico", "Grafico", QAccessible::Button, ""},
        {"txtNAVAcquisto", "Valore NAV, acquisto", testo, "lblNAVAcquisto"},
        {"txtNAVVendita", "Valore NAV, vendita", testo, "lblNAVVendita"},
        {"txtTassazioneRedditiCapitali", "Tassazione redditi da capitali", testo,
         "lblTassazioneRedditiCapitali"},
        {"txtTassazioneRedditiDiversi", "Tassazione redditi diversi", testo,
         "lblTassazioneRedditiDiversi"},
        {"btnCalcolaETF", "Calcola", QAccessible::Button, ""},
        {"btnChiudiETF", "Chiudi", QAccessible::Button, ""},
        // Each frame by its own title, the inner "Obiettivo" too.
        {"fraAcquisto", "Dati operazione di acquisto", QAccessible::Grouping, ""},
        {"fraObiettivo", "Obiettivo", QAccessible::Grouping, ""},
        {"fraVendita", "Dati operazione di vendita", QAccessible::Grouping, ""},
        {"fraRisultati", "Profitti e perdite", QAccessible::Grouping, ""},
        {"fraAcquistoETF", "Dati operazione di acquisto", QAccessible::Grouping, ""},
        {"fraVenditaETF", "Dati operazioni di vendita", QAccessible::Grouping, ""},
        {"fraTassazioneETF", "Suddivisione tassazione ETF", QAccessible::Grouping, ""},
        {"linSeparatoreETF", "Separatore del pannello ETF", QAccessible::Separator, ""},
        {"Contenuto", "Operazione di compravendita", QAccessible::Client, ""},
    };
    for (const auto& riga : tabella) {
        QTest::newRow(riga.controllo)
            << QString::fromUtf8(riga.nome) << riga.ruolo << QString::fromLatin1(riga.etichetta);
    }
}

// A field's name is its label, and the side it belongs to where the same
// label stands on both sides; the label is also announced as naming it.
void tst_Accessibilita::nomiERuoli() {
    QFETCH(QString, nome);
    QFETCH(QAccessible::Role, ruolo);
    QFETCH(QString, etichetta);
    QWidget* controllo = Controllo(*finestra_, QString::fromLatin1(QTest::currentDataTag()));
    QAccessibleInterface* interfaccia = Interfaccia(controllo);
    QCOMPARE(interfaccia->text(QAccessible::Name), nome);
    QCOMPARE(interfaccia->role(), ruolo);
    if (etichetta.isEmpty()) {
        return;
    }
    QCOMPARE(Etichette(controllo), QStringList{etichetta});
    QCOMPARE(qobject_cast<QLabel*>(Controllo(*finestra_, etichetta))->buddy(), controllo);
}

// Two controls of one kind read alike could not be told apart by ear; the
// link "Tassazione" and the tax field it labels differ in their role.
void tst_Accessibilita::nessunNomeVuotoORipetuto() {
    QMap<QPair<QString, int>, QStringList> perNome;
    for (QWidget* controllo : Controlli(*finestra_)) {
        QAccessibleInterface* interfaccia = Interfaccia(controllo);
        const QString nome = interfaccia->text(QAccessible::Name);
        QVERIFY2(!nome.isEmpty(), qPrintable(controllo->objectName()));
        perNome[{nome, int(interfaccia->role())}] << controllo->objectName();
    }
    QStringList ripetuti;
    for (auto voce = perNome.cbegin(); voce != perNome.cend(); ++voce) {
        if (voce.value().size() > 1) {
            ripetuti << voce.key().first + ": " + voce.value().join(", ");
        }
    }
    QCOMPARE(ripetuti, QStringList());
    // The 21 fields, the selector, the link, the picture, the spin control,
    // five buttons and two option buttons.
    QCOMPARE(perNome.size(), 32);
}

// The selector is named by its label whatever it holds; the entry chosen or
// the code typed is its value. Its text and its list are named too.
void tst_Accessibilita::titoloTieneIlNome() {
    finestra_.reset();
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\nUCG.MI;UniCredit\r\n");
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    auto* selettore = finestra_->findChild<QComboBox*>(QStringLiteral("cbxTitoli"));
    QAccessibleInterface* interfaccia = Interfaccia(selettore);
    QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Titolo"));
    QCOMPARE(interfaccia->text(QAccessible::Value), QString());

    selettore->setCurrentIndex(1);
    QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Titolo"));
    QCOMPARE(interfaccia->text(QAccessible::Value), QStringLiteral("UCG.MI;UniCredit"));
    selettore->lineEdit()->setText(QStringLiteral("ISP.MI"));
    QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Titolo"));
    QCOMPARE(interfaccia->text(QAccessible::Value), QStringLiteral("ISP.MI"));
    QCOMPARE(interfaccia->role(), QAccessible::ComboBox);
    QVERIFY(interfaccia->state().editable);
    QCOMPARE(Etichette(selettore), QStringList{"lblTitoli"});

    // The list with its entries, then the text, each knowing the selector
    // as its parent.
    QCOMPARE(interfaccia->childCount(), 2);
    QAccessibleInterface* elenco = interfaccia->child(0);
    QCOMPARE(elenco->text(QAccessible::Name), QStringLiteral("Elenco dei titoli"));
    QCOMPARE(elenco->parent()->object(), selettore);
    QCOMPARE(interfaccia->indexOfChild(elenco), 0);
    QCOMPARE(elenco->childCount(), 2);
    QAccessibleInterface* testo = interfaccia->child(1);
    QCOMPARE(testo->object(), selettore->lineEdit());
    QCOMPARE(testo->text(QAccessible::Name), QStringLiteral("Titolo"));
    QCOMPARE(testo->parent()->object(), selettore);

    // Showing the list is its action, as for any combo box.
    QAccessibleActionInterface* azioni = interfaccia->actionInterface();
    QVERIFY(azioni->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    azioni->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(selettore->view()->isVisible());
    QVERIFY(interfaccia->state().expanded);
    azioni->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!selettore->view()->isVisible());
}

void tst_Accessibilita::descrizioni_data() {
    QTest::addColumn<QString>("descrizione");
    QTest::newRow("imgScaricaQuotazione") << QStringLiteral(
        "Scarica l'ultimo prezzo disponibile per il titolo selezionato da Yahoo!Finanza");
    QTest::newRow("btnTitoli") << QStringLiteral("Modifica la lista dei titoli salvati; in caso "
                                                 "di cambiamento è necessario riavviare "
                                                 "l'applicazione");
    QTest::newRow("lnkTassazione") << QStringLiteral("Mostra la suddivisione della tassazione ETF "
                                                     "(Alt+T)");
    QTest::newRow("spnPassoPrezzo")
        << QStringLiteral("Le frecce su e giù alzano o abbassano il prezzo di vendita di un passo");
    QTest::newRow("txtTassazioneRedditiCapitali")
        << QStringLiteral("Importo non compensabile con eventuali minusvalenze residue");
    QTest::newRow("txtTassazioneRedditiDiversi")
        << QStringLiteral("Importo compensabile con eventuali minusvalenze residue");
    QTest::newRow("btnCalcolaETF")
        << QStringLiteral("Calcola la suddivisione della tassazione ETF");
    QTest::newRow("btnChiudiETF") << QStringLiteral("Chiude il pannello della tassazione ETF");
}

void tst_Accessibilita::descrizioni() {
    QFETCH(QString, descrizione);
    QWidget* controllo = Controllo(*finestra_, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(Interfaccia(controllo)->text(QAccessible::Description), descrizione);
}

// The one way in from the keyboard is told to sight and to the ear alike,
// and the caption stays as the layout has it.
void tst_Accessibilita::tassazioneAnnunciaLaScorciatoia() {
    auto* tassazione = finestra_->findChild<EtichettaLink*>(QStringLiteral("lnkTassazione"));
    QCOMPARE(tassazione->text(), QStringLiteral("Tassazione"));
    QCOMPARE(tassazione->toolTip(),
             QStringLiteral("Mostra la suddivisione della tassazione ETF (Alt+T)"));
    QAccessibleInterface* interfaccia = Interfaccia(tassazione);
    QCOMPARE(interfaccia->text(QAccessible::Accelerator), QStringLiteral("Alt+T"));
    QAccessibleActionInterface* azioni = interfaccia->actionInterface();
    QVERIFY(azioni != nullptr);
    QCOMPARE(azioni->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{"Alt+T"});
    QVERIFY(interfaccia->state().linked);
    QCOMPARE(tassazione->focusPolicy(), Qt::NoFocus);
}

// Pressed by assistive technology, "Tassazione" does what its click does:
// nothing without a gross result, the panel once there is one.
void tst_Accessibilita::premereTassazioneApreIlPannello() {
    const int chiusa = finestra_->height();
    QAccessibleActionInterface* azioni =
        Interfaccia(Controllo(*finestra_, QStringLiteral("lnkTassazione")))->actionInterface();
    QVERIFY(azioni != nullptr);
    QVERIFY(azioni->actionNames().contains(QAccessibleActionInterface::pressAction()));
    azioni->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(finestra_->height(), chiusa);

    Digita(Campo(*finestra_, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra_, "txtPrezzoAcquisto"), QStringLiteral("10"));
    Digita(Campo(*finestra_, "txtPrezzoVendita"), QStringLiteral("12"));
    azioni->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(finestra_->height(), altezzaAperta);
}

void tst_Accessibilita::premereLImmagineLaClicca() {
    auto* immagine = finestra_->findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione"));
    QSignalSpy clic(immagine, &ImmagineScarica::clicked);
    QAccessibleActionInterface* azioni = Interfaccia(immagine)->actionInterface();
    QVERIFY(azioni != nullptr);
    azioni->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clic.size(), 1);
    QCOMPARE(azioni->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{"Space"});
    // It takes the focus from the keyboard like any button.
    azioni->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(QApplication::focusWidget(), immagine);
    QCOMPARE(clic.size(), 1);
}

// Increase and decrease are the two arrows: they step the sale price.
void tst_Accessibilita::frecceDelPasso() {
    QLineEdit* vendita = Campo(*finestra_, "txtPrezzoVendita");
    Digita(vendita, QStringLiteral("10"));
    auto* updown = finestra_->findChild<UpDown*>(QStringLiteral("spnPassoPrezzo"));
    QAccessibleActionInterface* azioni = Interfaccia(updown)->actionInterface();
    QVERIFY(azioni != nullptr);
    azioni->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(vendita->text(), QStringLiteral("10,005"));
    azioni->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(vendita->text(), QStringLiteral("10,015"));
    azioni->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(vendita->text(), QStringLiteral("10,005"));
    QCOMPARE(azioni->keyBindingsForAction(QAccessibleActionInterface::increaseAction()),
             QStringList{"Up"});
    QCOMPARE(azioni->keyBindingsForAction(QAccessibleActionInterface::decreaseAction()),
             QStringList{"Down"});
    QCOMPARE(Interfaccia(updown->FrecciaSu())->text(QAccessible::Name), QStringLiteral("Su"));
    QCOMPARE(Interfaccia(updown->FrecciaGiu())->text(QAccessible::Name), QStringLiteral("Giù"));
}

// The spin control stands for the sale price: its text is the figure as the
// field shows it (and says so when there is none), its value the figure, in
// a range from 0 to the highest price a step still moves, with the step of
// the figure's own band; a value set by assistive technology is written into
// the sale price in the user's format. The sale price itself is the same
// spin control to assistive technology. (That each change is announced, and
// what a reader then says, is heard over AT-SPI and with Orca.)
void tst_Accessibilita::valoreDelPasso() {
    QLineEdit* vendita = Campo(*finestra_, "txtPrezzoVendita");
    auto* updown = finestra_->findChild<UpDown*>(QStringLiteral("spnPassoPrezzo"));
    for (QObject* oggetto : {static_cast<QObject*>(updown), static_cast<QObject*>(vendita)}) {
        QAccessibleInterface* interfaccia = Interfaccia(oggetto);
        QAccessibleValueInterface* valore = interfaccia->valueInterface();
        QVERIFY(valore != nullptr);
        QCOMPARE(valore->currentValue(), QVariant());
        QCOMPARE(valore->minimumValue().toDouble(), 0.0);
        QCOMPARE(valore->maximumValue().toDouble(), 9999999999999.99);
        QCOMPARE(valore->minimumStepSize(), QVariant());
        QVERIFY(interfaccia->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::increaseAction()));
    }
    QAccessibleInterface* interfaccia = Interfaccia(updown);
    QAccessibleValueInterface* valore = interfaccia->valueInterface();
    QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Passo del prezzo, vendita"));
    QAccessibleTextInterface* testo = interfaccia->textInterface();
    QVERIFY(testo != nullptr);
    QCOMPARE(testo->text(0, -1), QStringLiteral("nessun prezzo"));

    const struct {
        const char* prezzo;
        double passo;
    } casi[] = {{"10", 0.005}, {"10,005", 0.01}, {"0,25", 0.0001}, {"1,5", 0.001}};
    for (const auto& caso : casi) {
        Digita(vendita, QString::fromUtf8(caso.prezzo));
        QCOMPARE(testo->text(0, -1), QString::fromUtf8(caso.prezzo));
        QCOMPARE(testo->characterCount(), int(qstrlen(caso.prezzo)));
        QCOMPARE(interfaccia->text(QAccessible::Value), QString::fromUtf8(caso.prezzo));
        QCOMPARE(valore->minimumStepSize().toDouble(), caso.passo);
        QCOMPARE(Interfaccia(vendita)->valueInterface()->minimumStepSize().toDouble(), caso.passo);
        QCOMPARE(Interfaccia(vendita)->valueInterface()->currentValue(), valore->currentValue());
    }
    Digita(vendita, QStringLiteral("10"));
    QCOMPARE(valore->currentValue().toDouble(), 10.0);
    interfaccia->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(vendita->text(), QStringLiteral("10,005"));
    QCOMPARE(valore->currentValue().toDouble(), 10.005);
    QCOMPARE(interfaccia->text(QAccessible::Value), QStringLiteral("10,005"));
    // The name stays a name: the figure is the text.
    QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Passo del prezzo, vendita"));
    // The sale price's own increase steps it as the arrows do.
    Interfaccia(vendita)->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(vendita->text(), QStringLiteral("9,995"));

    valore->setCurrentValue(12.25);
    QCOMPARE(vendita->text(), QStringLiteral("12,25"));
    QCOMPARE(Campo(*finestra_, "txtQuantitaVendita")->text(), QString());
    Interfaccia(vendita)->valueInterface()->setCurrentValue(13.5);
    QCOMPARE(vendita->text(), QStringLiteral("13,5"));
    Digita(vendita, QStringLiteral("abc"));
    QCOMPARE(valore->currentValue(), QVariant());
    QCOMPARE(valore->minimumStepSize(), QVariant());
    QCOMPARE(testo->text(0, -1), QStringLiteral("abc"));
}

void tst_Accessibilita::figureInUnaSolaCorsa_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("figura");
    QTest::newRow("risultato") << "txtRisultatoLordo"
                               << "462";
    QTest::newRow("risultato netto") << "txtRisultatoNetto"
                                     << "341,88";
    QTest::newRow("controvalore grande") << "txtControvaloreVendita"
                                         << "10063971,88";
    QTest::newRow("percentuale") << "txtRisultatoLordoPerc"
                                 << "4,61%";
    QTest::newRow("tassazione") << "txtTassazione"
                                << "120,12";
    QTest::newRow("quantità") << "txtQuantitaAcquisto"
                              << "1000";
    QTest::newRow("prezzo di vendita") << "txtPrezzoVendita"
                                       << "10,51";
    QTest::newRow("una cifra") << "txtPrezzoAcquisto"
                               << "7";
}

// Every field gives its whole text as one run of attributes, asked at any
// offset, so the line a reader builds from the runs is the whole figure; Qt's
// own interface gives empty runs, from which the last character is lost.
void tst_Accessibilita::figureInUnaSolaCorsa() {
    QFETCH(QString, campo);
    QFETCH(QString, figura);
    QLineEdit* controllo = Campo(*finestra_, campo.toLatin1().constData());
    controllo->setText(figura);
    QAccessibleTextInterface* testo = Interfaccia(controllo)->textInterface();
    QVERIFY(testo != nullptr);
    QCOMPARE(testo->characterCount(), int(figura.size()));
    for (int posizione = 0; posizione <= figura.size(); ++posizione) {
        int inizio = -1;
        int fine = -1;
        testo->attributes(posizione, &inizio, &fine);
        QCOMPARE(inizio, 0);
        QCOMPARE(fine, int(figura.size()));
    }
    QCOMPARE(LineaDalleCorse(testo), figura);
    int inizio = -1;
    int fine = -1;
    QCOMPARE(testo->textAtOffset(int(figura.size()) - 1, QAccessible::LineBoundary, &inizio, &fine),
             figura);
    controllo->selectAll();
    QCOMPARE(testo->selectionCount(), 1);
    testo->selection(0, &inizio, &fine);
    QCOMPARE(testo->text(inizio, fine), figura);
}

void tst_Accessibilita::tabSelezionaDopoIlFuoco_data() {
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<bool>("indietro");
    QTest::addColumn<QString>("tasto"); // typed at once, before the event loop turns
    QTest::addColumn<QString>("dopo");  // the field's text afterwards
    QTest::newRow("Tab su un ingresso") << "txtQuantitaAcquisto"
                                        << "txtPrezzoAcquisto" << false << ""
                                        << "10";
    QTest::newRow("Tab su un risultato") << "txtPrezzoVendita"
                                         << "txtRisultatoLordo" << false << ""
                                         << "94,1";
    QTest::newRow("Maiusc+Tab") << "txtPrezzoVendita"
                                << "txtPrezzoAcquisto" << true << ""
                                << "10";
    QTest::newRow("Tab e subito una cifra") << "txtQuantitaAcquisto"
                                            << "txtPrezzoAcquisto" << false << "7"
                                            << "7";
}

// Tab selects the text of the field it enters, as ever, but only once Qt has
// announced the focus there: told before, the selection and the caret would
// make Orca take the field as reached and read nothing at its focus. A key
// pressed before the event loop turns still finds the text selected, and
// replaces it.
void tst_Accessibilita::tabSelezionaDopoIlFuoco() {
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(bool, indietro);
    QFETCH(QString, tasto);
    QFETCH(QString, dopo);
    Digita(Campo(*finestra_, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra_, "txtPrezzoAcquisto"), QStringLiteral("10"));
    Digita(Campo(*finestra_, "txtPrezzoVendita"), QStringLiteral("11"));
    QLineEdit* arrivo = Campo(*finestra_, a.toLatin1().constData());
    Campo(*finestra_, da.toLatin1().constData())->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), da);

    // To the field, as the window delivers it, without a turn of the event
    // loop after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    indietro ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), arrivo);
    // Qt announces the focus as the key's handling ends; the selection is
    // made after it. (The order of the events themselves is heard over
    // AT-SPI, by the screen-reader test.)
    QVERIFY(!arrivo->hasSelectedText());
    if (!tasto.isEmpty()) {
        QTest::keyClicks(QApplication::focusWidget(), tasto);
    } else {
        QTRY_VERIFY(arrivo->hasSelectedText());
        QCOMPARE(arrivo->selectedText(), arrivo->text());
    }
    QCOMPARE(arrivo->text(), dopo);
}

// "Calcola" takes the focus to the first figure of the split, which a reader
// reads there with the second one, in its description; an emptied panel
// leaves no stale figure in it.
void tst_Accessibilita::suddivisioneLettaConIlFuoco() {
    DigitaOperazione(*finestra_, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("12"));
    Interfaccia(Controllo(*finestra_, QStringLiteral("lnkTassazione")))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    Digita(Campo(*finestra_, "txtNAVAcquisto"), QStringLiteral("10"));
    Digita(Campo(*finestra_, "txtNAVVendita"), QStringLiteral("11"));
    QTest::mouseClick(Controllo(*finestra_, QStringLiteral("btnCalcolaETF")), Qt::LeftButton);
    QLineEdit* capitali = Campo(*finestra_, "txtTassazioneRedditiCapitali");
    QLineEdit* diversi = Campo(*finestra_, "txtTassazioneRedditiDiversi");
    QTRY_COMPARE(QApplication::focusWidget(), capitali);
    QVERIFY(!diversi->text().isEmpty());
    QCOMPARE(Interfaccia(capitali)->text(QAccessible::Description),
             QStringLiteral("Tassazione redditi diversi: ") + diversi->text());
    QTest::mouseClick(Controllo(*finestra_, QStringLiteral("btnChiudiETF")), Qt::LeftButton);
    QCOMPARE(Interfaccia(capitali)->text(QAccessible::Description), QString());
}

// The main window is a frame named by its caption, the About window a
// dialog.
void tst_Accessibilita::finestreComeCornici() {
    QAccessibleInterface* principale = Interfaccia(finestra_.get());
    QCOMPARE(principale->role(), QAccessible::Window);
    QCOMPARE(principale->text(QAccessible::Name),
             QStringLiteral("Quotalix %1").arg(QLatin1String(Globale::VersioneTesto)));
    QCOMPARE(principale->parent()->role(), QAccessible::Application);
    frmAbout informazioni(finestra_.get());
    QCOMPARE(Interfaccia(&informazioni)->role(), QAccessible::Dialog);
    // Read with the title, in three words: Orca reads a dialog's own labels
    // of three words or more.
    QAccessibleInterface* versione =
        Interfaccia(Controllo(informazioni, QStringLiteral("lblVersion")));
    QCOMPARE(versione->text(QAccessible::Name),
             QStringLiteral("Quotalix, Versione %1").arg(QLatin1String(Globale::VersioneTesto)));
    QVERIFY(versione->text(QAccessible::Name)
                .endsWith(qobject_cast<QLabel*>(versione->object())->text()));
}

// The links say what they are and what pressing them opens, and a press opens
// exactly what a click opens.
void tst_Accessibilita::collegamentiDiInformazioni() {
    frmAbout informazioni(finestra_.get(), ambiente_->Registratori().ApriSulDesktop);
    informazioni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&informazioni));
    const struct {
        const char* nome;
        const char* nomeAccessibile;
        const char* descrizione;
    } attesi[] = {
        {"lnkSito", "https://quotalix.example.org, sito del programma",
         "Apre https://quotalix.example.org nel browser"},
        {"lnkPosta", "info@quotalix.example.org, indirizzo e-mail dell'autore",
         "Scrive a info@quotalix.example.org con il programma di posta"},
    };
    for (const auto& atteso : attesi) {
        QAccessibleInterface* link = Interfaccia(Controllo(informazioni, atteso.nome));
        QCOMPARE(link->text(QAccessible::Name), QString::fromUtf8(atteso.nomeAccessibile));
        QCOMPARE(link->text(QAccessible::Description), QString::fromUtf8(atteso.descrizione));
        QCOMPARE(link->role(), QAccessible::Link);
        // Named by what it shows, so that speaking the caption finds it.
        QVERIFY(link->text(QAccessible::Name)
                    .startsWith(qobject_cast<QLabel*>(link->object())->text()));
        QVERIFY(link->state().focusable);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(Interfaccia(Controllo(informazioni, QStringLiteral("cmdOK")))->text(QAccessible::Name),
             QStringLiteral("OK"));
    QCOMPARE(ambiente_->Aperti,
             (QList<QUrl>{QUrl(QStringLiteral("https://quotalix.example.org")),
                          QUrl(QStringLiteral("mailto:info@quotalix.example.org"))}));
}

QTEST_MAIN(tst_Accessibilita)
#include "tst_Accessibilita.moc"
