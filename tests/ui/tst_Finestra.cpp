// The main window as the user first sees it: its controls where the layout
// puts them, their captions and looks, and the start-up.

#include "AmbienteProva.h"
#include "Avvio.h"
#include "Caratteri.h"
#include "CaricaImpostazioni.h"
#include "FileINI.h"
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
        {"Frame1", "Contenuto", 8, 0, 217, 209},
        {"Frame2", "Contenuto", 232, 0, 209, 169},
        {"Frame4", "Contenuto", 448, 0, 169, 185},
        {"btnAbout", "Contenuto", 448, 192, 169, 17},
        {"Frame3", "Contenuto", 8, 224, 169, 57},
        {"Frame5", "Contenuto", 8, 288, 169, 57},
        {"Frame6", "Contenuto", 184, 224, 313, 121},
        {"Command2", "Contenuto", 512, 304, 105, 17},
        {"Command3", "Contenuto", 512, 328, 105, 17},
        {"Label1", "Frame1", 16, 16, 89, 17},
        {"txtQuantitaAcquisto", "Frame1", 104, 16, 73, 19},
        {"Label2", "Frame1", 16, 40, 89, 17},
        {"txtPrezzoAcquisto", "Frame1", 104, 40, 73, 19},
        {"Label3", "Frame1", 16, 64, 89, 17},
        {"txtCommissioniAcquisto", "Frame1", 104, 64, 73, 19},
        {"Label4", "Frame1", 16, 88, 89, 17},
        {"txtControvaloreAcquisto", "Frame1", 104, 88, 73, 19},
        {"Label12", "Frame1", 16, 112, 97, 17},
        {"txtValoreParita", "Frame1", 104, 112, 73, 19},
        {"Frame7", "Frame1", 8, 136, 201, 65},
        {"Label19", "Frame7", 8, 16, 49, 17},
        {"txtImportoObiettivo", "Frame7", 64, 16, 73, 19},
        {"Label20", "Frame7", 8, 40, 89, 17},
        {"txtPrezzoObiettivo", "Frame7", 64, 40, 73, 19},
        {"chklordo", "Frame7", 144, 24, 49, 17},
        {"chknetto", "Frame7", 144, 40, 49, 17},
        {"Label5", "Frame2", 8, 24, 73, 17},
        {"txtQuantitaVendita", "Frame2", 96, 16, 73, 19},
        {"Label6", "Frame2", 8, 48, 73, 17},
        {"txtPrezzoVendita", "Frame2", 96, 40, 73, 19},
        // At 6000, 600 on the window; read with the sale price it steps.
        {"UpDown1", "Frame2", 168, 40, 16, 25},
        {"Label7", "Frame2", 8, 72, 73, 17},
        {"txtCommissioniVendita", "Frame2", 96, 64, 73, 19},
        {"Label8", "Frame2", 8, 96, 73, 17},
        {"txtControvaloreVendita", "Frame2", 96, 88, 73, 19},
        {"Label14", "Frame2", 8, 120, 57, 17},
        {"cbxTitoli", "Frame2", 40, 120, 137, 21},
        {"Picture1", "Frame2", 176, 120, 27, 25},
        {"btnTitoli", "Frame2", 64, 144, 97, 17},
        {"Label9", "Frame4", 8, 16, 89, 33},
        {"txtRisultatoLordo", "Frame4", 88, 16, 73, 19},
        {"txtRisultatolordoPerc", "Frame4", 104, 40, 57, 19},
        {"Label10", "Frame4", 8, 64, 145, 17},
        {"txtTassazione", "Frame4", 88, 64, 73, 19},
        {"Label11", "Frame4", 8, 88, 81, 33},
        {"txtRisultatoNetto", "Frame4", 88, 88, 73, 19},
        {"txtRisultatoNettoPerc", "Frame4", 104, 112, 57, 19},
        {"Label13", "Frame4", 8, 144, 73, 25},
        {"txtRisultatoAssolutoPerc", "Frame4", 104, 144, 57, 19},
        {"Label15", "Frame3", 8, 24, 97, 17},
        {"txtNAVAcquisto", "Frame3", 80, 24, 73, 19},
        {"Label16", "Frame5", 16, 24, 113, 17},
        {"txtNAVVendita", "Frame5", 80, 24, 73, 19},
        {"Label17", "Frame6", 8, 24, 217, 41},
        {"Text15", "Frame6", 216, 40, 81, 19},
        {"Label18", "Frame6", 8, 72, 209, 41},
        {"Text16", "Frame6", 216, 80, 81, 19},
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
        QTest::mouseClick(Controllo(*finestra, QStringLiteral("Label10")), Qt::LeftButton);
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
        {"Frame1", "QGroupBox", "Dati operazione di acquisto"},
        {"Frame2", "QGroupBox", "Dati operazione di vendita"},
        {"Frame4", "QGroupBox", "Profitti e perdite"},
        {"Frame3", "QGroupBox", "Dati operazione di acquisto"},
        {"Frame5", "QGroupBox", "Dati operazioni di vendita"},
        {"Frame6", "QGroupBox", "Suddivisione tassazione ETF"},
        {"Frame7", "QGroupBox", "Obiettivo"},
        {"btnAbout", "QPushButton", "&Informazioni su ..."},
        {"Command2", "QPushButton", "&Calcola"},
        {"Command3", "QPushButton", "C&hiudi"},
        {"btnTitoli", "QPushButton", "&Modifica lista titoli"},
        {"chklordo", "QRadioButton", "Lordo"},
        {"chknetto", "QRadioButton", "Netto"},
        {"Label1", "QLabel", "Quantità"},
        {"Label2", "QLabel", "Prezzo"},
        {"Label3", "QLabel", "Commissioni"},
        {"Label4", "QLabel", "Controvalore"},
        {"Label12", "QLabel", "Valore di parità"},
        {"Label19", "QLabel", "Guadagno "},
        {"Label20", "QLabel", "Prezzo "},
        {"Label5", "QLabel", "Quantità"},
        {"Label6", "QLabel", "Prezzo"},
        {"Label7", "QLabel", "Commissioni"},
        {"Label8", "QLabel", "Controvalore"},
        {"Label14", "QLabel", "Titolo"},
        {"Label9", "QLabel", "Risultato operazione"},
        {"Label10", "QLabel", "Tassazione"},
        {"Label11", "QLabel", "Risultato netto operazione"},
        {"Label13", "QLabel", "Variazione assoluta"},
        {"Label15", "QLabel", "Valore NAV"},
        {"Label16", "QLabel", "Valore NAV"},
        {"Label17", "QLabel",
         "Tassazione redditi da capitali(importo NON compensabile con eventuali minusvalenze "
         "residue"},
        {"Label18", "QLabel",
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
    const QSet<QString> risultati{"txtRisultatoLordo", "txtRisultatolordoPerc", "txtRisultatoNetto",
                                  "txtRisultatoNettoPerc", "txtRisultatoAssolutoPerc"};
    for (const char* nome : TuttiICampi) {
        const QString campo = QString::fromLatin1(nome);
        const bool risultato = risultati.contains(campo);
        QTest::newRow(nome) << (!solaLettura.contains(campo) && !risultato)
                            << !solaLettura.contains(campo);
    }
}

// Every text field right-aligns its text. The fields that only the program
// writes are greyed, read-only and take no focus, from a click or the
// keyboard; they are not disabled, so assistive technology reads them. The
// results are read-only too, but take the focus like the inputs.
void tst_Finestra::campi() {
    QFETCH(bool, digitabile);
    QFETCH(bool, fuoco);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("11"));
    QTest::mouseClick(Controllo(*finestra, QStringLiteral("Label10")), Qt::LeftButton);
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
    QTest::newRow("Label1") << 8.25 << false << false;
    QTest::newRow("txtQuantitaAcquisto") << 8.25 << false << false;
    QTest::newRow("Frame6") << 8.25 << false << false;
    QTest::newRow("Command2") << 8.25 << false << false;
    QTest::newRow("cbxTitoli") << 8.25 << false << false;
    QTest::newRow("txtRisultatoLordo") << 8.25 << true << false;
    QTest::newRow("txtTassazione") << 8.25 << true << false;
    QTest::newRow("txtRisultatoNetto") << 8.25 << true << false;
    QTest::newRow("txtRisultatolordoPerc") << 6.75 << true << false;
    QTest::newRow("txtRisultatoNettoPerc") << 6.75 << true << false;
    QTest::newRow("txtRisultatoAssolutoPerc") << 6.75 << true << false;
    QTest::newRow("Label10") << 8.25 << false << true;
    // Tahoma fits the designed boxes: no caption is made smaller.
    QTest::newRow("Label19") << 8.25 << false << false;
    QTest::newRow("Label11") << 8.25 << false << false;
    QTest::newRow("btnTitoli") << 8.25 << false << false;
    QTest::newRow("Frame5") << 8.25 << false << false;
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
    const QWidget* link = Controllo(*finestra, QStringLiteral("Label10"));
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
}

// 23 × 21 pixels of our own drawing inside the border, with its tooltip.
void tst_Finestra::immagineScarica() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QWidget* immagine = Controllo(*finestra, QStringLiteral("Picture1"));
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

// Collapsed, the client area is 3210 twips high: it ends above Line1 at 3240.
void tst_Finestra::chiusaMostraSoloLaParteAlta() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(finestra->size(), QSize(624, 214));
    for (const char* nome : {"Frame1", "Frame2", "Frame4", "UpDown1", "btnAbout"}) {
        const QWidget* controllo = Controllo(*finestra, QString::fromLatin1(nome));
        const QRect sullaFinestra(controllo->mapTo(finestra.get(), QPoint(0, 0)),
                                  controllo->size());
        QVERIFY2(finestra->rect().contains(sullaFinestra), nome);
    }
    for (const char* nome : {"Line1", "Frame3", "Frame5", "Frame6", "Command2", "Command3"}) {
        const QWidget* controllo = Controllo(*finestra, QString::fromLatin1(nome));
        QVERIFY2(controllo->mapTo(finestra.get(), QPoint(0, 0)).y() >= finestra->height(), nome);
    }
    QCOMPARE(Controllo(*finestra, QStringLiteral("Line1"))->geometry(), QRect(-8, 216, 632, 1));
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
    QVERIFY(finestra->findChild<QRadioButton*>(QStringLiteral("chklordo"))->isChecked());
    QVERIFY(!finestra->findChild<QRadioButton*>(QStringLiteral("chknetto"))->isChecked());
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
        CaricaImpostazioni(ambiente.Cartella().toStdString()).Quotazioni;
    QCOMPARE(chiavi.Formato + chiavi.Indirizzo + chiavi.Prezzo + chiavi.Intestazione +
                 chiavi.Problema,
             std::string());
}

QTEST_MAIN(tst_Finestra)
#include "tst_Finestra.moc"
