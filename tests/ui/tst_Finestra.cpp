// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the user first sees it: its controls where the layout
// puts them, their captions and looks, and the start-up.

#include "AmbienteProva.h"
#include "Avvio.h"
#include "Caratteri.h"
#include "CaricaImpostazioni.h"
#include "FileINI.h"
#include "FormatoProva.h"
#include "Globale.h"
#include "ImmagineScarica.h"
#include "frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

QWidget* Controllo(const QWidget& finestra, const QString& nome) {
    auto* controllo = finestra.findChild<QWidget*>(nome);
    if (controllo == nullptr) {
        qFatal("no control %s", qPrintable(nome));
    }
    return controllo;
}

} // namespace

class tst_Finestra : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void posizioni_data();
    void posizioni();
    void didascalie_data();
    void didascalie();
    void campi_data();
    void campi();
    void caratteri_data();
    void caratteri();
    void tahomaCaricata();
    void fattaInTahoma();
    void avvioInTahoma();
    void etichettaTassazioneComeUnLink();
    void immagineScarica();

    void didascaliaEBordoFisso();
    void chiusaMostraSoloLaParteAlta();
    void statoIniziale();

    void impostazioniInutilizzabili_data();
    void impostazioniInutilizzabili();
    void impostazioniDiEsempio();
};

void tst_Finestra::initTestCase() {
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
}

void tst_Finestra::posizioni_data() {
    QTest::addColumn<QString>("contenitore");
    QTest::addColumn<QRect>("geometria");

    // Left, top, width, height in twips, 15 a pixel.
    const struct {
        const char* nome;
        const char* contenitore;
        int x, y, l, a;
    } tabella[] = {
        {"fraAcquisto", "Contenuto", 8, 0, 217, 209},
        {"fraVendita", "Contenuto", 232, 0, 209, 169},
        {"fraRisultati", "Contenuto", 448, 0, 169, 185},
        {"btnAbout", "Contenuto", 448, 192, 169, 17},
        {"fraAcquistoETF", "Contenuto", 8, 224, 169, 57},
        {"fraVenditaETF", "Contenuto", 8, 288, 169, 57},
        {"fraTassazioneETF", "Contenuto", 184, 224, 313, 121},
        {"btnCalcolaETF", "Contenuto", 512, 304, 105, 17},
        {"btnChiudiETF", "Contenuto", 512, 328, 105, 17},
        {"lblQuantitaAcquisto", "fraAcquisto", 16, 16, 89, 17},
        {"txtQuantitaAcquisto", "fraAcquisto", 104, 16, 73, 19},
        {"lblPrezzoAcquisto", "fraAcquisto", 16, 40, 89, 17},
        {"txtPrezzoAcquisto", "fraAcquisto", 104, 40, 73, 19},
        {"lblCommissioniAcquisto", "fraAcquisto", 16, 64, 89, 17},
        {"txtCommissioniAcquisto", "fraAcquisto", 104, 64, 73, 19},
        {"lblControvaloreAcquisto", "fraAcquisto", 16, 88, 89, 17},
        {"txtControvaloreAcquisto", "fraAcquisto", 104, 88, 73, 19},
        {"lblValoreParita", "fraAcquisto", 16, 112, 97, 17},
        {"txtValoreParita", "fraAcquisto", 104, 112, 73, 19},
        {"fraObiettivo", "fraAcquisto", 8, 136, 201, 65},
        {"lblImportoObiettivo", "fraObiettivo", 8, 16, 49, 17},
        {"txtImportoObiettivo", "fraObiettivo", 64, 16, 73, 19},
        {"lblPrezzoObiettivo", "fraObiettivo", 8, 40, 89, 17},
        {"txtPrezzoObiettivo", "fraObiettivo", 64, 40, 73, 19},
        {"optLordo", "fraObiettivo", 144, 24, 49, 17},
        {"optNetto", "fraObiettivo", 144, 40, 49, 17},
        {"lblQuantitaVendita", "fraVendita", 8, 24, 73, 17},
        {"txtQuantitaVendita", "fraVendita", 96, 16, 73, 19},
        {"lblPrezzoVendita", "fraVendita", 8, 48, 73, 17},
        {"txtPrezzoVendita", "fraVendita", 96, 40, 73, 19},
        // At 6000, 600 on the window; read with the sale price it steps.
        {"spnPassoPrezzo", "fraVendita", 168, 40, 16, 25},
        {"lblCommissioniVendita", "fraVendita", 8, 72, 73, 17},
        {"txtCommissioniVendita", "fraVendita", 96, 64, 73, 19},
        {"lblControvaloreVendita", "fraVendita", 8, 96, 73, 17},
        {"txtControvaloreVendita", "fraVendita", 96, 88, 73, 19},
        {"lblTitoli", "fraVendita", 8, 120, 57, 17},
        {"cbxTitoli", "fraVendita", 40, 120, 137, 21},
        {"imgScaricaQuotazione", "fraVendita", 176, 120, 27, 25},
        {"btnTitoli", "fraVendita", 64, 144, 97, 17},
        {"lblRisultatoLordo", "fraRisultati", 8, 16, 89, 33},
        {"txtRisultatoLordo", "fraRisultati", 88, 16, 73, 19},
        {"txtRisultatoLordoPerc", "fraRisultati", 104, 40, 57, 19},
        {"lnkTassazione", "fraRisultati", 8, 64, 145, 17},
        {"txtTassazione", "fraRisultati", 88, 64, 73, 19},
        {"lblRisultatoNetto", "fraRisultati", 8, 88, 81, 33},
        {"txtRisultatoNetto", "fraRisultati", 88, 88, 73, 19},
        {"txtRisultatoNettoPerc", "fraRisultati", 104, 112, 57, 19},
        {"lblRisultatoAssolutoPerc", "fraRisultati", 8, 144, 73, 25},
        {"txtRisultatoAssolutoPerc", "fraRisultati", 104, 144, 57, 19},
        {"lblNAVAcquisto", "fraAcquistoETF", 8, 24, 97, 17},
        {"txtNAVAcquisto", "fraAcquistoETF", 80, 24, 73, 19},
        {"lblNAVVendita", "fraVenditaETF", 16, 24, 113, 17},
        {"txtNAVVendita", "fraVenditaETF", 80, 24, 73, 19},
        {"lblTassazioneRedditiCapitali", "fraTassazioneETF", 8, 24, 217, 41},
        {"txtTassazioneRedditiCapitali", "fraTassazioneETF", 216, 40, 81, 19},
        {"lblTassazioneRedditiDiversi", "fraTassazioneETF", 8, 72, 209, 41},
        {"txtTassazioneRedditiDiversi", "fraTassazioneETF", 216, 80, 81, 19},
    };
    for (const auto& riga : tabella) {
        QTest::newRow(riga.nome) << riga.contenitore << QRect(riga.x, riga.y, riga.l, riga.a);
    }
}

// The ETF panel's controls are shown once the panel opens; until then they
// are hidden, not merely cropped off.
void tst_Finestra::posizioni() {
    QFETCH(QString, contenitore);
    QFETCH(QRect, geometria);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QWidget* controllo = Controllo(*finestra, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(controllo->parentWidget()->objectName(), contenitore);
    QCOMPARE(controllo->geometry(), geometria);
    const QPoint sullaFinestra = controllo->mapTo(finestra.get(), QPoint(0, 0));
    const bool nelPannello = sullaFinestra.y() >= finestra->height();
    QCOMPARE(controllo->isVisible(), !nelPannello);
    if (nelPannello) {
        DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"),
                         QStringLiteral("11"));
        QTest::mouseClick(Controllo(*finestra, QStringLiteral("lnkTassazione")), Qt::LeftButton);
        QCOMPARE(controllo->geometry(), geometria);
        QVERIFY(controllo->isVisible());
    }
}

void tst_Finestra::didascalie_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("didascalia");
    const struct {
        const char* nome;
        const char* classe;
        const char* didascalia;
    } tabella[] = {
        {"fraAcquisto", "QGroupBox", "Dati operazione di acquisto"},
        {"fraVendita", "QGroupBox", "Dati operazione di vendita"},
        {"fraRisultati", "QGroupBox", "Profitti e perdite"},
        {"fraAcquistoETF", "QGroupBox", "Dati operazione di acquisto"},
        {"fraVenditaETF", "QGroupBox", "Dati operazioni di vendita"},
        {"fraTassazioneETF", "QGroupBox", "Suddivisione tassazione ETF"},
        {"fraObiettivo", "QGroupBox", "Obiettivo"},
        {"btnAbout", "QPushButton", "&Informazioni su ..."},
        {"btnCalcolaETF", "QPushButton", "&Calcola"},
        {"btnChiudiETF", "QPushButton", "C&hiudi"},
        {"btnTitoli", "QPushButton", "&Modifica lista titoli"},
        {"optLordo", "QRadioButton", "Lordo"},
        {"optNetto", "QRadioButton", "Netto"},
        {"lblQuantitaAcquisto", "QLabel", "Quantità"},
        {"lblPrezzoAcquisto", "QLabel", "Prezzo"},
        {"lblCommissioniAcquisto", "QLabel", "Commissioni"},
        {"lblControvaloreAcquisto", "QLabel", "Controvalore"},
        {"lblValoreParita", "QLabel", "Valore di parità"},
        {"lblImportoObiettivo", "QLabel", "Guadagno "},
        {"lblPrezzoObiettivo", "QLabel", "Prezzo "},
        {"lblQuantitaVendita", "QLabel", "Quantità"},
        {"lblPrezzoVendita", "QLabel", "Prezzo"},
        {"lblCommissioniVendita", "QLabel", "Commissioni"},
        {"lblControvaloreVendita", "QLabel", "Controvalore"},
        {"lblTitoli", "QLabel", "Titolo"},
        {"lblRisultatoLordo", "QLabel", "Risultato operazione"},
        {"lnkTassazione", "QLabel", "Tassazione"},
        {"lblRisultatoNetto", "QLabel", "Risultato netto operazione"},
        {"lblRisultatoAssolutoPerc", "QLabel", "Variazione assoluta"},
        {"lblNAVAcquisto", "QLabel", "Valore NAV"},
        {"lblNAVVendita", "QLabel", "Valore NAV"},
        {"lblTassazioneRedditiCapitali", "QLabel",
         "Tassazione redditi da capitali(importo NON compensabile con eventuali minusvalenze "
         "residue"},
        {"lblTassazioneRedditiDiversi", "QLabel",
         "Tassazione redditi diversi(importo compensabile con eventuali minusvalenze residue"},
    };
    for (const auto& riga : tabella) {
        QTest::newRow(riga.nome) << riga.classe << QString::fromUtf8(riga.didascalia);
    }
}

void tst_Finestra::didascalie() {
    QFETCH(QString, classe);
    QFETCH(QString, didascalia);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QWidget* controllo = Controllo(*finestra, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(controllo->inherits(classe.toLatin1().constData()));
    QString testo;
    if (const auto* riquadro = qobject_cast<const QGroupBox*>(controllo)) {
        testo = riquadro->title();
    } else if (const auto* pulsante = qobject_cast<const QAbstractButton*>(controllo)) {
        testo = pulsante->text();
    } else {
        const auto* etichetta = qobject_cast<const QLabel*>(controllo);
        testo = etichetta->text();
        // A caption that does not fit on one line wraps inside its box, and
        // every line it needs fits in the box's height.
        QVERIFY(etichetta->wordWrap());
        const QRect serve = etichetta->fontMetrics().boundingRect(
            etichetta->contentsRect(), Qt::TextWordWrap | int(etichetta->alignment()), testo);
        QVERIFY2(serve.height() <= etichetta->height(), qPrintable(testo));
    }
    QCOMPARE(testo, didascalia);
}

void tst_Finestra::campi_data() {
    QTest::addColumn<bool>("digitabile");
    QTest::addColumn<bool>("fuoco");
    QSet<QString> solaLettura;
    for (const char* nome : CampiSolaLettura) {
        solaLettura.insert(QString::fromLatin1(nome));
    }
    const QSet<QString> risultati{"txtRisultatoLordo", "txtRisultatoLordoPerc", "txtRisultatoNetto",
                                  "txtRisultatoNettoPerc", "txtRisultatoAssolutoPerc"};
    for (const char* nome : TuttiICampi) {
        const QString campo = QString::fromLatin1(nome);
        const bool risultato = risultati.contains(campo);
        QTest::newRow(nome) << (!solaLettura.contains(campo) && !risultato)
                            << (!solaLettura.contains(campo) ||
                                campo == QLatin1String("txtTassazione"));
    }
}

// Every text field right-aligns its text. The fields that only the program
// writes are greyed, read-only and take no focus, from a click or the
// keyboard; they are not disabled, so assistive technology reads them. The
// results are read-only too, but take the focus like the inputs, and so
// does the tax between them, greyed as it is.
void tst_Finestra::campi() {
    QFETCH(bool, digitabile);
    QFETCH(bool, fuoco);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("11"));
    QTest::mouseClick(Controllo(*finestra, QStringLiteral("lnkTassazione")), Qt::LeftButton);
    QLineEdit* campo = Campo(*finestra, QTest::currentDataTag());
    QVERIFY(campo->isVisible());
    QVERIFY(campo->isEnabled());
    QCOMPARE(campo->isReadOnly(), !digitabile);
    QCOMPARE(campo->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(campo->focusPolicy() == Qt::NoFocus, !fuoco);
    QTest::mouseClick(campo, Qt::LeftButton);
    QCOMPARE(campo->hasFocus(), fuoco);
}

void tst_Finestra::caratteri_data() {
    QTest::addColumn<double>("punti");
    QTest::addColumn<bool>("grassetto");
    QTest::addColumn<bool>("sottolineato");
    QTest::newRow("lblQuantitaAcquisto") << 8.25 << false << false;
    QTest::newRow("txtQuantitaAcquisto") << 8.25 << false << false;
    QTest::newRow("fraTassazioneETF") << 8.25 << false << false;
    QTest::newRow("btnCalcolaETF") << 8.25 << false << false;
    QTest::newRow("cbxTitoli") << 8.25 << false << false;
    QTest::newRow("txtRisultatoLordo") << 8.25 << true << false;
    QTest::newRow("txtTassazione") << 8.25 << true << false;
    QTest::newRow("txtRisultatoNetto") << 8.25 << true << false;
    QTest::newRow("txtRisultatoLordoPerc") << 6.75 << true << false;
    QTest::newRow("txtRisultatoNettoPerc") << 6.75 << true << false;
    QTest::newRow("txtRisultatoAssolutoPerc") << 6.75 << true << false;
    QTest::newRow("lnkTassazione") << 8.25 << false << true;
    // Tahoma fits the designed boxes: no caption is made smaller.
    QTest::newRow("lblImportoObiettivo") << 8.25 << false << false;
    QTest::newRow("lblRisultatoNetto") << 8.25 << false << false;
    QTest::newRow("btnTitoli") << 8.25 << false << false;
    QTest::newRow("fraVenditaETF") << 8.25 << false << false;
}

void tst_Finestra::caratteri() {
    QFETCH(double, punti);
    QFETCH(bool, grassetto);
    QFETCH(bool, sottolineato);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QFont carattere =
        Controllo(*finestra, QString::fromLatin1(QTest::currentDataTag()))->font();
    QCOMPARE(carattere.family(), QStringLiteral("Tahoma"));
    QCOMPARE(carattere.pointSizeF(), punti);
    QCOMPARE(carattere.bold(), grassetto);
    QCOMPARE(carattere.underline(), sottolineato);
}

// The free Tahoma of fonts-wine is not listed by fontconfig: once loaded,
// text asked for in Tahoma is drawn in it.
void tst_Finestra::tahomaCaricata() {
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        QSKIP("fonts-wine is not installed");
    }
    QCOMPARE(QFontInfo(Tahoma(8.25)).family(), QStringLiteral("Tahoma"));
    QVERIFY(QFontInfo(Tahoma(8.25, true)).bold());
}

// The window and every control are made in Tahoma from the start, not in the
// toolkit's default font first: each control laid out in a font that no one
// sees, and then again in Tahoma, doubled the cost of the start-up. The
// start-up sets the font before it makes the window, whatever the font was;
// only the controls given a font of their own see their font change.
void tst_Finestra::fattaInTahoma() {
    class CambiCarattere : public QObject {
      public:
        QSet<const QObject*> Cambiati;

      protected:
        bool eventFilter(QObject* oggetto, QEvent* evento) override {
            if (evento->type() == QEvent::FontChange) {
                Cambiati.insert(oggetto);
            }
            return false;
        }
    };
    AmbienteProva ambiente(TariffaComune());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QCoreApplication::processEvents();

    CambiCarattere cambi;
    qApp->installEventFilter(&cambi);
    ImpostaCarattereProgramma();
    frmMain finestra;
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&cambi);

    QCOMPARE(finestra.font().family(), QStringLiteral("Tahoma"));
    const QList<QWidget*> controlli = finestra.findChildren<QWidget*>();
    QVERIFY(controlli.size() > 60);
    for (const QWidget* controllo : controlli) {
        QVERIFY2(
            controllo->font().family() == QStringLiteral("Tahoma"),
            qPrintable(controllo->objectName() + QLatin1String(": ") + controllo->font().family()));
        QVERIFY2(!cambi.Cambiati.contains(controllo) || controllo->testAttribute(Qt::WA_SetFont),
                 qPrintable(controllo->objectName()));
    }
}

// The program's start-up sets the font before it makes its window, so the
// window it opens is in Tahoma whatever font the application had.
void tst_Finestra::avvioInTahoma() {
    AmbienteProva ambiente(TariffaComune());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QStringList caratteri;
    QTimer::singleShot(0, qApp, [&caratteri] {
        for (QWidget* finestra : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmMain*>(finestra) != nullptr && finestra->isVisible()) {
                caratteri << finestra->font().family()
                          << Campo(*finestra, "txtQuantitaAcquisto")->font().family();
            }
        }
        QApplication::exit(0);
    });
    QCOMPARE(EseguiQuotalix({}, ambiente.Registratori()), 0);
    QCOMPARE(caratteri, (QStringList{"Tahoma", "Tahoma"}));
}

void tst_Finestra::etichettaTassazioneComeUnLink() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QWidget* link = Controllo(*finestra, QStringLiteral("lnkTassazione"));
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
}

// 23 × 21 pixels of our own drawing inside the border, with its tooltip.
void tst_Finestra::immagineScarica() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QWidget* immagine = Controllo(*finestra, QStringLiteral("imgScaricaQuotazione"));
    QCOMPARE(immagine->toolTip(),
             QStringLiteral(
                 "Scarica l'ultimo prezzo disponibile per il titolo selezionato da Yahoo!Finanza"));
    QCOMPARE(Controllo(*finestra, QStringLiteral("btnTitoli"))->toolTip(),
             QStringLiteral("Modifica la lista dei titoli salvati; in caso di cambiamento è "
                            "necessario riavviare l'applicazione"));
    const QImage disegno = ImmagineScarica::Immagine().toImage();
    QCOMPARE(disegno.size(), QSize(23, 21));
    QVERIFY(disegno.pixelColor(11, 10).green() > disegno.pixelColor(11, 10).red());
    QVERIFY(!finestra->windowIcon().isNull());
}

void tst_Finestra::didascaliaEBordoFisso() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(finestra->windowTitle(),
             QStringLiteral("Quotalix %1").arg(QLatin1String(Globale::VersioneTesto)));
    QCOMPARE(Globale::TitoloApp, std::string("Quotalix"));
    const Qt::WindowFlags bandiere = finestra->windowFlags();
    QVERIFY(bandiere.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!bandiere.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!bandiere.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(finestra->minimumSize(), finestra->maximumSize());
}

// Collapsed, the client area is 3210 twips high: it ends above linSeparatoreETF at 3240.
void tst_Finestra::chiusaMostraSoloLaParteAlta() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(finestra->size(), QSize(624, 214));
    for (const char* nome :
         {"fraAcquisto", "fraVendita", "fraRisultati", "spnPassoPrezzo", "btnAbout"}) {
        const QWidget* controllo = Controllo(*finestra, QString::fromLatin1(nome));
        const QRect sullaFinestra(controllo->mapTo(finestra.get(), QPoint(0, 0)),
                                  controllo->size());
        QVERIFY2(finestra->rect().contains(sullaFinestra), nome);
    }
    for (const char* nome : {"linSeparatoreETF", "fraAcquistoETF", "fraVenditaETF",
                             "fraTassazioneETF", "btnCalcolaETF", "btnChiudiETF"}) {
        const QWidget* controllo = Controllo(*finestra, QString::fromLatin1(nome));
        QVERIFY2(controllo->mapTo(finestra.get(), QPoint(0, 0)).y() >= finestra->height(), nome);
    }
    QCOMPARE(Controllo(*finestra, QStringLiteral("linSeparatoreETF"))->geometry(),
             QRect(-8, 216, 632, 1));
}

// Every field empty, the selector too, "Lordo" selected, no colour set.
void tst_Finestra::statoIniziale() {
    AmbienteProva ambiente(TariffaComune());
    ambiente.ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\nABC\r\n");
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    for (const char* nome : TuttiICampi) {
        QCOMPARE(Campo(*finestra, nome)->text(), QString());
    }
    QCOMPARE(finestra->findChild<QComboBox*>(QStringLiteral("cbxTitoli"))->currentText(),
             QString());
    QVERIFY(finestra->findChild<QRadioButton*>(QStringLiteral("optLordo"))->isChecked());
    QVERIFY(!finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"))->isChecked());
    for (const char* nome : {"txtRisultatoLordo", "txtRisultatoNetto"}) {
        const QPalette tavolozza = Campo(*finestra, nome)->palette();
        QVERIFY(!tavolozza.isBrushSet(QPalette::Active, QPalette::Base));
        QVERIFY(!tavolozza.isBrushSet(QPalette::Active, QPalette::Text));
    }
    QVERIFY(ambiente.Avvisi.isEmpty());
}

void tst_Finestra::impostazioniInutilizzabili_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("scritto");
    QTest::addColumn<QString>("nominato");
    QTest::newRow("file assente") << QByteArray() << false << "Quotalix.ini";
    QTest::newRow("chiave mancante")
        << QByteArray("[COMMISSIONI]\npercentuale=0,19\nminimo=2,95\n[TASSAZIONE]\naliquota=26\n")
        << true << "massimo";
    QTest::newRow("chiave vuota") << AmbienteProva::Impostazioni("0,19", "", "19", "26") << true
                                  << "minimo";
    QTest::newRow("non un numero")
        << AmbienteProva::Impostazioni("zero", "2,95", "19", "26") << true << "percentuale";
}

// Never a calculator on made-up figures: one error message naming what is
// wrong, no window, and a failing exit status.
void tst_Finestra::impostazioniInutilizzabili() {
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, scritto);
    QFETCH(QString, nominato);
    AmbienteProva ambiente(TariffaComune());
    QVERIFY(QFile::remove(ambiente.Percorso(QStringLiteral("Quotalix.ini"))));
    if (scritto) {
        ambiente.ScriviFile(QStringLiteral("Quotalix.ini"), contenuto);
    }

    // Should the window open after all, its event loop ends at once with a
    // status of its own instead of waiting for a user.
    QTimer guardia;
    guardia.setSingleShot(true);
    connect(&guardia, &QTimer::timeout, &guardia, [] { QApplication::exit(7); });
    guardia.start(0);
    const int stato = EseguiQuotalix({}, ambiente.Registratori());
    guardia.stop();
    QCOMPARE(stato, 1);
    QCOMPARE(ambiente.Avvisi.size(), 1);
    const AvvisoRicevuto& avviso = ambiente.Avvisi.first();
    QCOMPARE(avviso.Tipo, Avvisi::Tipo::Errore);
    QCOMPARE(avviso.Titolo, QStringLiteral("Quotalix"));
    QVERIFY2(avviso.Testo.contains(nominato), qPrintable(avviso.Testo));
    for (const QWidget* finestra : QApplication::topLevelWidgets()) {
        QVERIFY2(!finestra->isVisible(), qPrintable(finestra->objectName()));
    }
}

// The example the build puts beside the program starts the calculator with
// its fee schedule; its quote service line is only a commented example.
void tst_Finestra::impostazioniDiEsempio() {
    AmbienteProva ambiente(TariffaComune());
    QFile esempio(QStringLiteral(QUOTALIX_ESEMPIO_IMPOSTAZIONI));
    QVERIFY(esempio.open(QIODevice::ReadOnly));
    ambiente.ScriviFile(QStringLiteral("Quotalix.ini"), esempio.readAll());

    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(finestra->Impostazioni().Percentuale, 0.19);
    QCOMPARE(finestra->Impostazioni().Minimo, 2.95);
    QCOMPARE(finestra->Impostazioni().Massimo, 19.0);
    QCOMPARE(finestra->Impostazioni().Aliquota, 26.0);
    // Every quote service block is a comment: the built-in feed, as ever.
    const ChiaviQuotazioni chiavi =
        CaricaImpostazioni(ambiente.Cartella().toStdString(), FormatoFissato()).Quotazioni;
    QCOMPARE(chiavi.Formato + chiavi.Indirizzo + chiavi.Prezzo + chiavi.Intestazione +
                 chiavi.Problema,
             std::string());
}

QTEST_MAIN(tst_Finestra)
#include "tst_Finestra.moc"
