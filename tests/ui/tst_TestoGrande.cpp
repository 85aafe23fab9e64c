// SPDX-License-Identifier: GPL-3.0-or-later
// The windows when the desktop asks for larger text: QT_FONT_DPI above 96,
// a logical density above 96 that Qt leaves to the text alone, a desktop
// font larger than an ordinary one. Each run of this test has one of them
// (CTest gives each its environment); the window must grow as a whole, so
// that every caption and every figure fits its box, the comma's tail too.
// At 96 dpi with the default font the same checks hold on the layout's
// own sizes.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "EtichettaLink.h"
#include "Lingua.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

// Text is laid out in fractions of a pixel; running over by less than one
// cuts nothing.
constexpr qreal tolleranza = 1;

QString Visibile(QString testo) {
    testo.replace(QLatin1String("&&"), QLatin1String("\x01"));
    testo.remove(QLatin1Char('&'));
    testo.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return testo;
}

// Each text of the window that runs out of the room its control gives it,
// as "name: text".
QStringList Tagliati(const QWidget& finestra) {
    QStringList tagliati;
    const auto controlla = [&](const QWidget* controllo, const QString& testo, bool entra) {
        if (!entra) {
            tagliati << controllo->objectName() + ": " + testo;
        }
    };
    for (const QWidget* controllo : finestra.findChildren<QWidget*>()) {
        if (!controllo->isVisible()) {
            continue;
        }
        const QFontMetricsF metrica(controllo->font(), controllo);
        const QStyle* stile = controllo->style();
        if (const auto* etichetta = qobject_cast<const QLabel*>(controllo)) {
            const QRectF spazio = etichetta->contentsRect();
            const QRectF serve = metrica.boundingRect(
                spazio, int(etichetta->alignment()) | Qt::TextWordWrap, etichetta->text());
            controlla(etichetta, etichetta->text(),
                      serve.width() <= spazio.width() + tolleranza &&
                          serve.height() <= spazio.height() + tolleranza);
        } else if (const auto* riquadro = qobject_cast<const QGroupBox*>(controllo)) {
            QStyleOptionGroupBox opzioni;
            opzioni.initFrom(riquadro);
            opzioni.text = riquadro->title();
            opzioni.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect cornice = stile->subControlRect(QStyle::CC_GroupBox, &opzioni,
                                                        QStyle::SC_GroupBoxFrame, riquadro);
            controlla(riquadro, riquadro->title(),
                      metrica.horizontalAdvance(riquadro->title()) <=
                              cornice.width() + tolleranza &&
                          metrica.height() <= riquadro->contentsRect().top() +
                                                  stile->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                                                  metrica.height() + tolleranza);
        } else if (const auto* opzione = qobject_cast<const QRadioButton*>(controllo)) {
            const qreal indicatore =
                stile->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, opzione) +
                stile->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, opzione);
            controlla(opzione, opzione->text(),
                      indicatore + metrica.horizontalAdvance(opzione->text()) <=
                              opzione->width() + tolleranza &&
                          metrica.height() <= opzione->height() + tolleranza);
        } else if (const auto* pulsante = qobject_cast<const QPushButton*>(controllo)) {
            QStyleOptionButton opzioni;
            opzioni.initFrom(pulsante);
            const QRect spazio =
                stile->subElementRect(QStyle::SE_PushButtonContents, &opzioni, pulsante);
            const QString testo = Visibile(pulsante->text());
            controlla(pulsante, testo,
                      metrica.horizontalAdvance(testo) <= spazio.width() + tolleranza &&
                          metrica.height() <= pulsante->height() + tolleranza);
        } else if (const auto* campo = qobject_cast<const QLineEdit*>(controllo)) {
            // The room QLineEdit draws its text in: the style's contents
            // rectangle less its own margins of 2 pixels a side and 1 above
            // and below. A font taller than that loses the comma's tail.
            QStyleOptionFrame opzioni;
            opzioni.initFrom(campo);
            opzioni.lineWidth = stile->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, campo);
            const QRect contenuto =
                stile->subElementRect(QStyle::SE_LineEditContents, &opzioni, campo)
                    .marginsRemoved(campo->textMargins())
                    .adjusted(2, 1, -2, -1);
            controlla(campo, campo->text(),
                      metrica.horizontalAdvance(campo->text()) <= contenuto.width() + tolleranza &&
                          metrica.ascent() + metrica.descent() <= contenuto.height() + tolleranza);
        }
    }
    return tagliati;
}

// How much larger than designed the window draws its text: the height in
// device pixels of a caption's font, against Tahoma 8.25 at 96 dpi.
double CrescitaDelTesto(const QWidget& finestra) {
    const QWidget* etichetta = finestra.findChild<QWidget*>(QStringLiteral("lblQuantitaAcquisto"));
    QImage a96(1, 1, QImage::Format_RGB32);
    a96.setDotsPerMeterX(qRound(96 / 0.0254));
    a96.setDotsPerMeterY(qRound(96 / 0.0254));
    return QFontMetricsF(etichetta->font(), etichetta).height() * finestra.devicePixelRatioF() /
           QFontMetricsF(Tahoma(8.25), &a96).height();
}

} // namespace

class tst_TestoGrande : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void finestraPrincipale_data();
    void finestraPrincipale();
    void informazioni();
};

void tst_TestoGrande::initTestCase() {
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
    qInfo("logical %.0f dpi, device pixel ratio %.2f, desktop font %s %.1f pt",
          QGuiApplication::primaryScreen()->logicalDotsPerInchY(),
          QGuiApplication::primaryScreen()->devicePixelRatio(),
          qPrintable(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()),
          QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF());
    const QByteArray caratteri = qgetenv("QUOTALIX_PROVA_CARATTERE_DESKTOP");
    if (!caratteri.isEmpty()) {
        QCOMPARE(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF(),
                 caratteri.toDouble());
    }
}

void tst_TestoGrande::finestraPrincipale_data() {
    QTest::addColumn<bool>("aperta");
    QTest::newRow("chiusa") << false;
    QTest::newRow("aperta, con un'operazione") << true;
}

// Every text fits, the figures of a trade included, and the window is as
// much larger than the layout as the text is larger than designed: its
// width in device pixels, 624 at 96 dpi, grows with the text's height.
void tst_TestoGrande::finestraPrincipale() {
    QFETCH(bool, aperta);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    if (aperta) {
        Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100000"));
        Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("5,2"));
        Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("1500,25"));
        Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("5,435"));
        finestra->findChild<EtichettaLink*>(QStringLiteral("lnkTassazione"))->Clic();
        Digita(Campo(*finestra, "txtNAVAcquisto"), QStringLiteral("5,1"));
        Digita(Campo(*finestra, "txtNAVVendita"), QStringLiteral("5,3"));
        QTest::mouseClick(finestra->findChild<QWidget*>(QStringLiteral("btnCalcolaETF")),
                          Qt::LeftButton);
        QVERIFY(!Campo(*finestra, "txtTassazioneRedditiCapitali")->text().isEmpty());
    }
    // The English texts are the ones measured when English is asked for.
    QCOMPARE(finestra->findChild<QPushButton*>(QStringLiteral("btnTitoli"))->text(),
             LinguaUtente() == Lingua::Inglese ? QStringLiteral("&Edit securities list")
                                               : QStringLiteral("&Modifica lista titoli"));
    QCOMPARE(Tagliati(*finestra), QStringList());

    const double testo = CrescitaDelTesto(*finestra);
    const double finestraCresciuta = finestra->width() * finestra->devicePixelRatioF() / 624;
    qInfo("text %.3f times its designed size, window %.3f times (%d x %d at ratio %.2f)", testo,
          finestraCresciuta, finestra->width(), finestra->height(), finestra->devicePixelRatioF());
    // As much as the desktop asks: QT_FONT_DPI over 96, the logical density
    // over 96, a desktop font over the ordinary 12 pt.
    const double attesa =
        qEnvironmentVariable("QUOTALIX_PROVA_CRESCITA", QStringLiteral("1")).toDouble();
    QVERIFY2(std::abs(testo - attesa) <= 0.05 * attesa, qPrintable(QString::number(testo)));
    QVERIFY2(std::abs(finestraCresciuta - testo) <= 0.1 * testo,
             qPrintable(QStringLiteral("text %1, window %2").arg(testo).arg(finestraCresciuta)));
    // Collapsed, the window still ends above the ETF panel's line.
    if (!aperta) {
        const QWidget* linea = finestra->findChild<QWidget*>(QStringLiteral("linSeparatoreETF"));
        QVERIFY(linea->mapTo(finestra.get(), QPoint(0, 0)).y() >= finestra->height());
    }
}

void tst_TestoGrande::informazioni() {
    AmbienteProva ambiente(TariffaComune());
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    frmAbout finestra(principale.get());
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    QCOMPARE(finestra.windowTitle(), LinguaUtente() == Lingua::Inglese
                                         ? QStringLiteral("About Quotalix")
                                         : QStringLiteral("Informazioni su Quotalix"));
    QCOMPARE(Tagliati(finestra), QStringList());
}

// A desktop font is the platform theme's: qt6ct's, from a configuration of
// its own written for this run, before the application starts.
int main(int argc, char* argv[]) {
    QTemporaryDir configurazione;
    const QByteArray punti = qgetenv("QUOTALIX_PROVA_CARATTERE_DESKTOP");
    if (!punti.isEmpty()) {
        QDir(configurazione.path()).mkpath(QStringLiteral("qt6ct"));
        QFile file(configurazione.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
        if (!file.open(QIODevice::WriteOnly)) {
            return 2;
        }
        file.write("[Appearance]\nstyle=Fusion\n[Fonts]\ngeneral=\"DejaVu Sans," + punti +
                   ",-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\nfixed=\"DejaVu Sans Mono," + punti +
                   ",-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n");
        file.close();
        qputenv("XDG_CONFIG_HOME", configurazione.path().toLocal8Bit());
        qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    }
    QApplication programma(argc, argv);
    // In the language the environment asks for, as the program starts.
    InstallaTraduzioni(programma, LinguaUtente());
    tst_TestoGrande prova;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_TestoGrande.moc"
