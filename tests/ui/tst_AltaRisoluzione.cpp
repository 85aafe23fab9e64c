// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a screen of twice the usual density (a scale factor of 2):
// twice as large, the collapsed window still ending above the ETF panel, and
// the pictures drawn here drawn for the screen's pixels rather than enlarged
// from small ones.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "EtichettaLink.h"
#include "IconaProgramma.h"
#include "ImmagineScarica.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

constexpr qreal rapporto = 2;

QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

QWidget* Controllo(const QWidget& finestra, const char* nome) {
    auto* controllo = finestra.findChild<QWidget*>(QString::fromLatin1(nome));
    if (controllo == nullptr) {
        qFatal("no control %s", nome);
    }
    return controllo;
}

// The 2 × 2 blocks of device pixels, on the grid of the layout's pixels,
// whose four pixels are not all alike. A picture drawn at the layout's size
// and enlarged to twice it has none.
int BlocchiConDettaglio(const QImage& immagine) {
    int blocchi = 0;
    for (int y = 0; y + 1 < immagine.height(); y += 2) {
        for (int x = 0; x + 1 < immagine.width(); x += 2) {
            const QRgb angolo = immagine.pixel(x, y);
            if (immagine.pixel(x + 1, y) != angolo || immagine.pixel(x, y + 1) != angolo ||
                immagine.pixel(x + 1, y + 1) != angolo) {
                ++blocchi;
            }
        }
    }
    return blocchi;
}

} // namespace

class tst_AltaRisoluzione : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void finestraDoppia();
    void immagineScaricaDisegnataPerLoSchermo();
    void lineaIncisaDoppia();
    void iconaNitida_data();
    void iconaNitida();
};

void tst_AltaRisoluzione::initTestCase() {
    QCOMPARE(qApp->devicePixelRatio(), rapporto);
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
}

// Layout pixels stay layout pixels; each is two device pixels a side. The
// collapsed window ends above linSeparatoreETF at 216, 432 device pixels down.
void tst_AltaRisoluzione::finestraDoppia() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(finestra->devicePixelRatioF(), rapporto);
    QCOMPARE(finestra->size(), QSize(624, 214));
    const QPixmap chiusa = finestra->grab();
    QCOMPARE(chiusa.size(), QSize(1248, 428));
    QCOMPARE(chiusa.devicePixelRatio(), rapporto);
    const QWidget* linea = Controllo(*finestra, "linSeparatoreETF");
    QCOMPARE(linea->mapTo(finestra.get(), QPoint(0, 0)).y() * rapporto, 432.0);

    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("11"));
    finestra->findChild<EtichettaLink*>(QStringLiteral("lnkTassazione"))->Clic();
    QCOMPARE(finestra->grab().size(), QSize(1248, 702));
    // btnChiudiETF, the lowest control, ends inside the expanded window.
    const QWidget* chiudi = Controllo(*finestra, "btnChiudiETF");
    const QRect sullaFinestra(chiudi->mapTo(finestra.get(), QPoint(0, 0)), chiudi->size());
    QVERIFY(finestra->rect().contains(sullaFinestra));
}

// The picture on the window is the one drawn for a ratio of 2, 46 × 42 device
// pixels inside the border, with detail finer than a layout pixel.
void tst_AltaRisoluzione::immagineScaricaDisegnataPerLoSchermo() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QWidget* immagine = Controllo(*finestra, "imgScaricaQuotazione");
    QVERIFY(!immagine->hasFocus());
    const QImage mostrata = immagine->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(mostrata.size(), QSize(54, 50));

    const QImage disegnata =
        ImmagineScarica::Immagine(rapporto).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(disegnata.size(), QSize(46, 42));
    QCOMPARE(mostrata.copy(4, 4, 46, 42), disegnata);
    QVERIFY(BlocchiConDettaglio(disegnata) > 0);

    const QImage allargata = ImmagineScarica::Immagine(1)
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .scaled(46, 42, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(BlocchiConDettaglio(allargata), 0);
    QVERIFY(disegnata != allargata);
}

// Grey on the top layout pixel, white on the one below from one layout pixel
// in: two device rows each, with sharp edges.
void tst_AltaRisoluzione::lineaIncisaDoppia() {
    AmbienteProva ambiente(TariffaComune());
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    frmAbout informazioni(principale.get());
    informazioni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&informazioni));
    QWidget* linea = Controllo(informazioni, "linSeparatore");
    const QImage disegno = linea->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(disegno.size(), QSize(742, 4));
    const QColor grigio(128, 128, 128);
    const QColor bianco(255, 255, 255);
    for (const int x : {0, 1, 2, 3, 370, 741}) {
        QCOMPARE(disegno.pixelColor(x, 0), grigio);
        QCOMPARE(disegno.pixelColor(x, 1), grigio);
    }
    for (const int x : {2, 3, 370, 741}) {
        QCOMPARE(disegno.pixelColor(x, 2), bianco);
        QCOMPARE(disegno.pixelColor(x, 3), bianco);
    }
    for (const int x : {0, 1}) {
        QVERIFY(disegno.pixelColor(x, 2) != bianco);
        QVERIFY(disegno.pixelColor(x, 3) != bianco);
    }
}

void tst_AltaRisoluzione::iconaNitida_data() {
    QTest::addColumn<int>("lato"); // in layout pixels
    QTest::addColumn<qreal>("densita");
    QTest::newRow("16 a 2x") << 16 << 2.0;
    QTest::newRow("32 a 2x") << 32 << 2.0;
    QTest::newRow("48 a 2x") << 48 << 2.0;
    QTest::newRow("24 a 4x") << 24 << 4.0;
    QTest::newRow("64 a 1x") << 64 << 1.0;
}

// The tile's left edge lies one 32nd of the side in. Drawn at the size of the
// device, it falls between two pixels: clear on one side, solid on the
// other. An icon enlarged from a smaller one blurs it over several pixels.
void tst_AltaRisoluzione::iconaNitida() {
    QFETCH(int, lato);
    QFETCH(qreal, densita);
    const QPixmap icona = IconaProgramma().pixmap(QSize(lato, lato), densita);
    const int dispositivo = int(lato * densita);
    QCOMPARE(icona.size(), QSize(dispositivo, dispositivo));
    QCOMPARE(icona.devicePixelRatio(), densita);
    const QImage immagine = icona.toImage();
    const int bordo = dispositivo / 32;
    const int meta = dispositivo / 2;
    QCOMPARE(qAlpha(immagine.pixel(bordo - 1, meta)), 0);
    QCOMPARE(qAlpha(immagine.pixel(bordo, meta)), 255);
    QCOMPARE(qAlpha(immagine.pixel(dispositivo - bordo - 1, meta)), 255);
    QCOMPARE(qAlpha(immagine.pixel(dispositivo - bordo, meta)), 0);
}

// The scale factor must be in place before the application starts.
int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication programma(argc, argv);
    tst_AltaRisoluzione prova;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_AltaRisoluzione.moc"
