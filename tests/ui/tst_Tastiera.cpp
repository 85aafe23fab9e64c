// SPDX-License-Identifier: GPL-3.0-or-later
// The windows from the keyboard alone: the access keys, the tab order, and a
// whole trade typed, computed, split and left without touching the mouse.
// Every key goes to the window as the window system delivers it, so Qt
// routes it to the focus, to a shortcut or to an access key.

#include "AmbienteProva.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Percentuale 0.19, Minimo 2.95, Massimo 19, Aliquota 12.5.
QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "12.5");
}

constexpr int altezzaChiusa = 214; // 3585 − 375 twips of frame, 15 a pixel
constexpr int altezzaAperta = 351; // 5640 − 375

// The order of the layout, with the option group as one stop.
const QStringList ordineDelProgetto{"txtQuantitaAcquisto",
                                    "txtPrezzoAcquisto",
                                    "txtPrezzoVendita",
                                    "txtRisultatoLordo",
                                    "txtTassazione",
                                    "txtRisultatoNetto",
                                    "cbxTitoli",
                                    "txtNAVAcquisto",
                                    "txtNAVVendita",
                                    "btnCalcolaETF",
                                    "btnChiudiETF",
                                    "imgScaricaQuotazione",
                                    "btnTitoli",
                                    "btnGrafico",
                                    "btnAbout",
                                    "txtRisultatoLordoPerc",
                                    "txtRisultatoNettoPerc",
                                    "txtRisultatoAssolutoPerc",
                                    "txtImportoObiettivo",
                                    "gruppo delle opzioni",
                                    "spnPassoPrezzo"};

// The control that has the focus; the selector's text field stands for the
// selector.
QString Fuoco() {
    QWidget* fuoco = QApplication::focusWidget();
    if (fuoco == nullptr) {
        return QString();
    }
    if (qobject_cast<QComboBox*>(fuoco->parentWidget()) != nullptr) {
        fuoco = fuoco->parentWidget();
    }
    return fuoco->objectName();
}

void Tasto(QWidget& finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori = {}) {
    QTest::keyClick(finestra.windowHandle(), tasto, modificatori);
}

// Types the text key by key into whatever has the focus.
void Scrivi(QWidget& finestra, const char* testo) {
    for (const char* carattere = testo; *carattere != '\0'; ++carattere) {
        QTest::keyClick(finestra.windowHandle(), *carattere);
    }
}

// Presses Tab until the focus reaches the control; false when a whole round
// of the window goes by without reaching it.
bool TabFinoA(QWidget& finestra, const QString& nome) {
    for (int volte = 0; volte <= ordineDelProgetto.size() && Fuoco() != nome; ++volte) {
        Tasto(finestra, Qt::Key_Tab);
    }
    return Fuoco() == nome;
}

// When a window closes, the window manager makes the one below it active
// again; the offscreen platform has none, so the test does it. The focus
// comes back to where it was in that window.
void Riattiva(QWidget& finestra) {
    if (finestra.isActiveWindow()) {
        return;
    }
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
}

// Watches for the About window while a key opens it, and hands it to the
// action once it is up. Should it stay open, it is closed after a while so
// the test fails instead of hanging.
class Informazioni : public QObject {
  public:
    explicit Informazioni(std::function<void(frmAbout&)> azione) : azione_(std::move(azione)) {
        connect(&guardia_, &QTimer::timeout, this, [this] {
            auto* finestra = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
            if (finestra == nullptr || !finestra->isActiveWindow()) {
                return;
            }
            guardia_.stop();
            Aperta = true;
            Finestra = finestra;
            FuocoAllApertura = Fuoco();
            QTimer::singleShot(5000, finestra, [finestra] { finestra->done(QDialog::Rejected); });
            azione_(*finestra);
        });
        guardia_.start(5);
    }

    bool Aperta = false;
    QPointer<frmAbout> Finestra;
    QString FuocoAllApertura;

  private:
    std::function<void(frmAbout&)> azione_;
    QTimer guardia_;
};

// The access keys of a window: the marked letters of its captions and the
// shortcuts it holds, each as the key sequence that triggers it.
QStringList TastiDiAccesso(const QWidget& finestra) {
    QStringList tasti;
    auto aggiungi = [&](const QString& didascalia) {
        const QKeySequence tasto = QKeySequence::mnemonic(didascalia);
        if (!tasto.isEmpty()) {
            tasti << tasto.toString(QKeySequence::PortableText);
        }
    };
    for (const QAbstractButton* pulsante : finestra.findChildren<QAbstractButton*>()) {
        aggiungi(pulsante->text());
    }
    for (const QLabel* etichetta : finestra.findChildren<QLabel*>()) {
        aggiungi(etichetta->text());
    }
    for (const QGroupBox* riquadro : finestra.findChildren<QGroupBox*>()) {
        aggiungi(riquadro->title());
    }
    for (const QShortcut* scorciatoia : finestra.findChildren<QShortcut*>()) {
        tasti << scorciatoia->key().toString(QKeySequence::PortableText);
    }
    tasti.sort();
    return tasti;
}

} // namespace

class tst_Tastiera : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void tastiDiAccessoDistinti_data();
    void tastiDiAccessoDistinti();
    void tastiDiAccesso_data();
    void tastiDiAccesso();

    void ordineDiTabulazione_data();
    void ordineDiTabulazione();
    void primoFuocoSullaQuantita();
    void tastiDellImmagine_data();
    void tastiDellImmagine();
    void segnoDelFuoco_data();
    void segnoDelFuoco();
    void fuocoDelPannello_data();
    void fuocoDelPannello();

    void operazioneSoloDaTastiera();
    void collegamentiDaTastiera_data();
    void collegamentiDaTastiera();
};

void tst_Tastiera::tastiDiAccessoDistinti_data() {
    QTest::addColumn<bool>("informazioni");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("finestra principale")
        << false << QStringList{"Alt+C", "Alt+G", "Alt+H", "Alt+I", "Alt+M", "Alt+T"};
    // "OK" answers to Enter and Escape and carries no access key.
    QTest::newRow("informazioni") << true << QStringList{};
}

// Two controls with one access key would leave the key to whichever Qt
// finds first.
void tst_Tastiera::tastiDiAccessoDistinti() {
    QFETCH(bool, informazioni);
    QFETCH(QStringList, attesi);
    AmbienteProva ambiente(TariffaComune());
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    frmAbout finestraInformazioni(principale.get());
    const QStringList tasti =
        TastiDiAccesso(informazioni ? static_cast<QWidget&>(finestraInformazioni) : *principale);
    QCOMPARE(tasti, attesi);
}

void tst_Tastiera::tastiDiAccesso_data() {
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("pannelloAperto"); // before the key
    QTest::addColumn<int>("altezza");
    QTest::addColumn<QString>("capitali"); // txtTassazioneRedditiCapitali afterwards
    QTest::addColumn<bool>("listaAperta");
    QTest::addColumn<bool>("informazioni");
    QTest::addColumn<QString>("fuoco"); // afterwards

    // The trade is 100 at 10 sold at 12.001; the NAV goes from 10 to 11.
    const QString vendita = QStringLiteral("txtPrezzoVendita");
    QTest::newRow("Alt+T apre il pannello")
        << int(Qt::Key_T) << false << altezzaAperta << "" << false << false << "txtNAVAcquisto";
    QTest::newRow("Alt+C calcola la suddivisione")
        << int(Qt::Key_C) << true << altezzaAperta << "12.5" << false << false
        << "txtTassazioneRedditiCapitali";
    QTest::newRow("Alt+H chiude il pannello")
        << int(Qt::Key_H) << true << altezzaChiusa << "" << false << false << vendita;
    QTest::newRow("Alt+M modifica la lista")
        << int(Qt::Key_M) << false << altezzaChiusa << "" << true << false << vendita;
    QTest::newRow("Alt+I apre le informazioni")
        << int(Qt::Key_I) << false << altezzaChiusa << "" << false << true << vendita;
    // The panel's buttons are out of reach while it is closed: their keys
    // neither press them nor move the focus to them.
    QTest::newRow("Alt+C a pannello chiuso")
        << int(Qt::Key_C) << false << altezzaChiusa << "" << false << false << vendita;
    QTest::newRow("Alt+H a pannello chiuso")
        << int(Qt::Key_H) << false << altezzaChiusa << "" << false << false << vendita;
}

// Alt and the marked letter do what a click on the control does, and
// nothing else: the focus stays in the field being typed into, unless the
// key opens the ETF panel, which takes it to the first NAV, or computes the
// split, whose first figure takes it to be read.
void tst_Tastiera::tastiDiAccesso() {
    QFETCH(int, tasto);
    QFETCH(bool, pannelloAperto);
    QFETCH(int, altezza);
    QFETCH(QString, capitali);
    QFETCH(bool, listaAperta);
    QFETCH(bool, informazioni);
    QFETCH(QString, fuoco);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("12.001"));
    if (pannelloAperto) {
        Tasto(*finestra, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(finestra->height(), altezzaAperta);
        Digita(Campo(*finestra, "txtNAVAcquisto"), QStringLiteral("10"));
        Digita(Campo(*finestra, "txtNAVVendita"), QStringLiteral("11"));
    }
    QLineEdit* vendita = Campo(*finestra, "txtPrezzoVendita");
    vendita->setFocus();

    Informazioni apertura([](frmAbout& aperta) { Tasto(aperta, Qt::Key_Escape); });
    Tasto(*finestra, Qt::Key(tasto), Qt::AltModifier);
    // A button's access key presses it and lets it go a moment later.
    if (informazioni) {
        QTRY_VERIFY(apertura.Aperta);
        QTRY_VERIFY(apertura.Finestra.isNull());
    } else if (listaAperta) {
        QTRY_COMPARE(ambiente.Aperti.size(), 1);
    } else if (!capitali.isEmpty()) {
        QTRY_COMPARE(Campo(*finestra, "txtTassazioneRedditiCapitali")->text(),
                     Nel(capitali.toLatin1().constData()));
    } else {
        QTRY_COMPARE(finestra->height(), altezza);
    }
    QTest::qWait(QApplication::doubleClickInterval() / 2); // any late second effect
    QCOMPARE(finestra->height(), altezza);
    QCOMPARE(Campo(*finestra, "txtTassazioneRedditiCapitali")->text(),
             Nel(capitali.toLatin1().constData()));
    QCOMPARE(apertura.Aperta, informazioni);
    if (listaAperta) {
        QCOMPARE(ambiente.Aperti.size(), 1);
        const QFileInfo lista(ambiente.Aperti.first().toLocalFile());
        QCOMPARE(lista.absolutePath(), QDir(ambiente.Cartella()).absolutePath());
        QCOMPARE(lista.fileName().toLower(), QStringLiteral("listatitoli.txt"));
    } else {
        QVERIFY(ambiente.Aperti.isEmpty());
    }
    QCOMPARE(vendita->text(), Nel("12.001"));
    Riattiva(*finestra);
    QCOMPARE(Fuoco(), fuoco);
}

void tst_Tastiera::ordineDiTabulazione_data() {
    QTest::addColumn<bool>("aperto");
    QTest::addColumn<bool>("netto");
    QTest::addColumn<bool>("indietro");
    QTest::newRow("chiusa, Lordo, Tab") << false << false << false;
    QTest::newRow("aperta, Lordo, Tab") << true << false << false;
    QTest::newRow("chiusa, Netto, Tab") << false << true << false;
    QTest::newRow("chiusa, Lordo, Maiusc+Tab") << false << false << true;
    QTest::newRow("aperta, Netto, Maiusc+Tab") << true << true << true;
}

// Tab visits the controls in the layout's order, with the tax between the
// two results and "Grafico" before "Informazioni su ...", where they are
// read, and comes round to the first; disabled controls are skipped, and the
// option group is one stop, at its selected option. Shift+Tab goes the same
// way back. The closed panel's controls are not on screen and take no turn.
void tst_Tastiera::ordineDiTabulazione() {
    QFETCH(bool, aperto);
    QFETCH(bool, netto);
    QFETCH(bool, indietro);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    if (aperto) {
        DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"),
                         QStringLiteral("11"));
        Tasto(*finestra, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(finestra->height(), altezzaAperta);
    }
    if (netto) {
        finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"))->setChecked(true);
    }
    QStringList atteso = ordineDelProgetto;
    atteso.replace(atteso.indexOf("gruppo delle opzioni"),
                   netto ? QStringLiteral("optNetto") : QStringLiteral("optLordo"));
    if (!aperto) {
        for (const char* nascosto :
             {"txtNAVAcquisto", "txtNAVVendita", "btnCalcolaETF", "btnChiudiETF"}) {
            QVERIFY(atteso.removeOne(QString::fromLatin1(nascosto)));
        }
        // Without a purchase there is no chart to open: "Grafico" is disabled.
        QVERIFY(atteso.removeOne(QStringLiteral("btnGrafico")));
    }
    if (indietro) {
        std::reverse(atteso.begin() + 1, atteso.end());
    }
    atteso << atteso.first();

    Campo(*finestra, "txtQuantitaAcquisto")->setFocus();
    QStringList visti{Fuoco()};
    for (int i = 1; i < atteso.size(); ++i) {
        Tasto(*finestra, Qt::Key_Tab, indietro ? Qt::ShiftModifier : Qt::NoModifier);
        visti << Fuoco();
    }
    QCOMPARE(visti, atteso);
}

// The window opens ready for the first figure of the trade.
void tst_Tastiera::primoFuocoSullaQuantita() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(Fuoco(), QStringLiteral("txtQuantitaAcquisto"));
    Scrivi(*finestra, "7");
    QCOMPARE(Campo(*finestra, "txtQuantitaAcquisto")->text(), QStringLiteral("7"));
}

void tst_Tastiera::tastiDellImmagine_data() {
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("clic"); // clicks the key makes
    QTest::newRow("Spazio") << int(Qt::Key_Space) << 1;
    QTest::newRow("Invio") << int(Qt::Key_Return) << 1;
    QTest::newRow("Invio del tastierino") << int(Qt::Key_Enter) << 1;
    QTest::newRow("freccia su") << int(Qt::Key_Up) << 0;
    QTest::newRow("freccia giù") << int(Qt::Key_Down) << 0;
    QTest::newRow("freccia a sinistra") << int(Qt::Key_Left) << 0;
    QTest::newRow("freccia a destra") << int(Qt::Key_Right) << 0;
}

// The download picture clicks once for Space, Return and Enter, as a button
// does; the arrow keys neither click it nor take the focus away, as Qt's
// buttons would.
void tst_Tastiera::tastiDellImmagine() {
    QFETCH(int, tasto);
    QFETCH(int, clic);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QVERIFY(TabFinoA(*finestra, QStringLiteral("imgScaricaQuotazione")));
    auto* immagine = finestra->findChild<QAbstractButton*>(QStringLiteral("imgScaricaQuotazione"));
    QSignalSpy clicFatti(immagine, &QAbstractButton::clicked);
    Tasto(*finestra, Qt::Key(tasto));
    QCOMPARE(clicFatti.size(), clic);
    QCOMPARE(Fuoco(), QStringLiteral("imgScaricaQuotazione"));
}

void tst_Tastiera::segnoDelFuoco_data() {
    QTest::addColumn<QString>("controllo");
    for (const QString& fermata : ordineDelProgetto) {
        QTest::newRow(qPrintable(fermata))
            << (fermata == QLatin1String("gruppo delle opzioni") ? QStringLiteral("optLordo")
                                                                 : fermata);
    }
}

// Every control that the Tab key reaches shows that it has the focus: drawn
// with the focus it looks otherwise than without.
void tst_Tastiera::segnoDelFuoco() {
    QFETCH(QString, controllo);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("11"));
    Tasto(*finestra, Qt::Key_T, Qt::AltModifier);
    QWidget* esaminato = finestra->findChild<QWidget*>(controllo);
    QVERIFY(esaminato != nullptr);
    Campo(*finestra, controllo == QLatin1String("txtPrezzoAcquisto") ? "txtQuantitaAcquisto"
                                                                     : "txtPrezzoAcquisto")
        ->setFocus();
    const QImage senza = esaminato->grab().toImage();
    QVERIFY(TabFinoA(*finestra, controllo));
    const QImage con = esaminato->grab().toImage();
    QVERIFY(con != senza);
}

void tst_Tastiera::fuocoDelPannello_data() {
    QTest::addColumn<QString>("da");
    QTest::addColumn<bool>("conIlMouse"); // "Tassazione" clicked instead of Alt+T
    QTest::addColumn<bool>("dueVolte");   // opened again while open
    QTest::addColumn<bool>("conAltH");    // closed by Alt+H instead of Space on "Chiudi"
    QTest::newRow("Alt+T, Spazio su Chiudi") << "txtPrezzoVendita" << false << false << false;
    QTest::newRow("clic, Alt+H dal NAV") << "txtQuantitaAcquisto" << true << false << true;
    QTest::newRow("Alt+T due volte, Spazio su Chiudi")
        << "txtPrezzoAcquisto" << false << true << false;
    QTest::newRow("clic due volte, Alt+H dal NAV") << "btnAbout" << true << true << true;
}

// The panel opens with the focus in its first NAV, and closing it gives the
// focus back to where it was before: the next keys go there, never into a
// control that has just been hidden.
void tst_Tastiera::fuocoDelPannello() {
    QFETCH(QString, da);
    QFETCH(bool, conIlMouse);
    QFETCH(bool, dueVolte);
    QFETCH(bool, conAltH);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("11"));
    finestra->findChild<QWidget*>(da)->setFocus(Qt::TabFocusReason);
    QCOMPARE(Fuoco(), da);

    const auto apri = [&] {
        if (conIlMouse) {
            QTest::mouseClick(finestra->findChild<QWidget*>(QStringLiteral("lnkTassazione")),
                              Qt::LeftButton);
        } else {
            Tasto(*finestra, Qt::Key_T, Qt::AltModifier);
        }
        QCOMPARE(finestra->height(), altezzaAperta);
        QCOMPARE(Fuoco(), QStringLiteral("txtNAVAcquisto"));
    };
    apri();
    Scrivi(*finestra, "5");
    if (dueVolte) {
        apri();
        QCOMPARE(Campo(*finestra, "txtNAVAcquisto")->text(), QString());
    }
    if (conAltH) {
        Tasto(*finestra, Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(finestra->height(), altezzaChiusa);
    } else {
        QVERIFY(TabFinoA(*finestra, QStringLiteral("btnChiudiETF")));
        Tasto(*finestra, Qt::Key_Space);
        QCOMPARE(finestra->height(), altezzaChiusa);
    }
    QCOMPARE(Fuoco(), da);
    QVERIFY(QApplication::focusWidget()->isVisible());
}

// 1000 bought at 5, sold at 5.995 stepped up once to 6, a target gain of 100;
// fees 9.50 and 11.40. The decimal mark is always typed as ".", which the
// window turns into the user's separator.
void tst_Tastiera::operazioneSoloDaTastiera() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    struct ContaMouse : QObject {
        int Eventi = 0;
        bool eventFilter(QObject*, QEvent* evento) override {
            switch (evento->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                ++Eventi;
                break;
            default:
                break;
            }
            return false;
        }
    } mouse;
    qApp->installEventFilter(&mouse);
    auto testo = [&](const char* nome) { return Campo(*finestra, nome)->text(); };

    QCOMPARE(Fuoco(), QStringLiteral("txtQuantitaAcquisto"));
    Scrivi(*finestra, "1000");
    Tasto(*finestra, Qt::Key_Tab);
    Scrivi(*finestra, "5");
    Tasto(*finestra, Qt::Key_Tab);
    QCOMPARE(Fuoco(), QStringLiteral("txtPrezzoVendita"));
    Scrivi(*finestra, "5.995");
    QCOMPARE(testo("txtPrezzoVendita"), Nel("5.995"));

    // Back past the first field to the spin control, the last stop: one
    // step up from 5.995 is 0.005.
    Tasto(*finestra, Qt::Key_Tab, Qt::ShiftModifier);
    Tasto(*finestra, Qt::Key_Tab, Qt::ShiftModifier);
    Tasto(*finestra, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Fuoco(), QStringLiteral("spnPassoPrezzo"));
    Tasto(*finestra, Qt::Key_Up);
    QCOMPARE(testo("txtPrezzoVendita"), QStringLiteral("6"));

    // Further back, the target gain, then the "Netto" option by its arrow key.
    Tasto(*finestra, Qt::Key_Tab, Qt::ShiftModifier);
    Tasto(*finestra, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Fuoco(), QStringLiteral("txtImportoObiettivo"));
    Scrivi(*finestra, "100");
    QCOMPARE(testo("txtPrezzoObiettivo"), Nel("5.12"));
    Tasto(*finestra, Qt::Key_Tab);
    QCOMPARE(Fuoco(), QStringLiteral("optLordo"));
    Tasto(*finestra, Qt::Key_Down);
    QCOMPARE(Fuoco(), QStringLiteral("optNetto"));
    QVERIFY(finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"))->isChecked());
    QCOMPARE(testo("txtPrezzoObiettivo"), Nel("5.135"));

    QCOMPARE(testo("txtCommissioniAcquisto"), Nel("9.5"));
    QCOMPARE(testo("txtControvaloreAcquisto"), Nel("5009.5"));
    QCOMPARE(testo("txtValoreParita"), Nel("5.01904"));
    QCOMPARE(testo("txtQuantitaVendita"), QStringLiteral("1000"));
    QCOMPARE(testo("txtCommissioniVendita"), Nel("11.4"));
    QCOMPARE(testo("txtControvaloreVendita"), Nel("5988.6"));
    QCOMPARE(testo("txtRisultatoLordo"), Nel("979.1"));
    QCOMPARE(testo("txtRisultatoLordoPerc"), Nel("19.54%"));
    QCOMPARE(testo("txtTassazione"), Nel("122.3875"));
    QCOMPARE(testo("txtRisultatoNetto"), Nel("856.71"));
    QCOMPARE(testo("txtRisultatoNettoPerc"), Nel("17.1%"));
    QCOMPARE(testo("txtRisultatoAssolutoPerc"), QStringLiteral("20%"));

    // The ETF panel: NAV 5 at purchase and 5.50001 at sale, a NAV gain of
    // 500.01, so 62.50125 and (979.10 − 500.01) × 12.5 % = 59.88625.
    Tasto(*finestra, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(finestra->height(), altezzaAperta);
    QCOMPARE(Fuoco(), QStringLiteral("txtNAVAcquisto"));
    Scrivi(*finestra, "5");
    Tasto(*finestra, Qt::Key_Tab);
    Scrivi(*finestra, "5.50001");
    Tasto(*finestra, Qt::Key_Tab);
    QCOMPARE(Fuoco(), QStringLiteral("btnCalcolaETF"));
    Tasto(*finestra, Qt::Key_Space);
    QCOMPARE(testo("txtTassazioneRedditiCapitali"), Nel("62.501"));
    QCOMPARE(testo("txtTassazioneRedditiDiversi"), Nel("59.886"));
    // The first figure of the split has the focus, and typing leaves it be.
    QCOMPARE(Fuoco(), QStringLiteral("txtTassazioneRedditiCapitali"));
    Scrivi(*finestra, "7");
    QCOMPARE(testo("txtTassazioneRedditiCapitali"), Nel("62.501"));
    Tasto(*finestra, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Fuoco(), QStringLiteral("btnCalcolaETF"));
    Tasto(*finestra, Qt::Key_Tab);
    QCOMPARE(Fuoco(), QStringLiteral("btnChiudiETF"));
    Tasto(*finestra, Qt::Key_Space);
    QCOMPARE(finestra->height(), altezzaChiusa);
    // Back to the option where the panel was opened from.
    QCOMPARE(Fuoco(), QStringLiteral("optNetto"));
    QCOMPARE(testo("txtNAVAcquisto"), QString());
    QCOMPARE(testo("txtTassazioneRedditiCapitali"), QString());
    QCOMPARE(testo("txtRisultatoLordo"), Nel("979.1"));

    // The About window, closed once with Enter and once with Escape; "OK"
    // has the focus from the start.
    for (const Qt::Key chiusura : {Qt::Key_Return, Qt::Key_Escape}) {
        Informazioni apertura([chiusura](frmAbout& aperta) { Tasto(aperta, chiusura); });
        Tasto(*finestra, Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(apertura.Aperta);
        QTRY_VERIFY(apertura.Finestra.isNull());
        QCOMPARE(apertura.FuocoAllApertura, QStringLiteral("cmdOK"));
        Riattiva(*finestra);
        QCOMPARE(Fuoco(), QStringLiteral("optNetto"));
    }
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(testo("txtRisultatoNetto"), Nel("856.71"));

    qApp->removeEventFilter(&mouse);
    QCOMPARE(mouse.Eventi, 0);
}

void tst_Tastiera::collegamentiDaTastiera_data() {
    QTest::addColumn<int>("tabulazioni"); // Tab presses from "OK"
    QTest::addColumn<int>("tasto");
    QTest::addColumn<QString>("aperto");
    const struct {
        const char* nome;
        Qt::Key tasto;
    } tasti[] = {{"Invio", Qt::Key_Return},
                 {"Invio del tastierino", Qt::Key_Enter},
                 {"Spazio", Qt::Key_Space}};
    for (const auto& riga : tasti) {
        QTest::addRow("sito, %s", riga.nome)
            << 1 << int(riga.tasto) << QStringLiteral("https://quotalix.example.org");
        QTest::addRow("posta, %s", riga.nome)
            << 2 << int(riga.tasto) << QStringLiteral("mailto:info@quotalix.example.org");
    }
}

// The About window's two links are tab stops after "OK", in the order they
// stand, and come round to "OK"; Return, Enter and Space open the focused
// one and leave the window open, which then still closes with Escape.
void tst_Tastiera::collegamentiDaTastiera() {
    QFETCH(int, tabulazioni);
    QFETCH(int, tasto);
    QFETCH(QString, aperto);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QStringList visti;
    bool apertaDopo = false;
    Informazioni apertura([&](frmAbout& aperta) {
        visti << Fuoco();
        for (int i = 0; i < 3; ++i) {
            Tasto(aperta, Qt::Key_Tab);
            visti << Fuoco();
        }
        for (int i = 0; i < tabulazioni; ++i) {
            Tasto(aperta, Qt::Key_Tab);
        }
        Tasto(aperta, Qt::Key(tasto));
        apertaDopo = aperta.isVisible();
        Tasto(aperta, Qt::Key_Escape);
    });
    Tasto(*finestra, Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(apertura.Aperta);
    QTRY_VERIFY(apertura.Finestra.isNull());
    QCOMPARE(visti, (QStringList{"cmdOK", "lnkSito", "lnkPosta", "cmdOK"}));
    QVERIFY(apertaDopo);
    QCOMPARE(ambiente.Aperti, QList<QUrl>{QUrl(aperto)});
}

QTEST_MAIN(tst_Tastiera)
#include "tst_Tastiera.moc"
