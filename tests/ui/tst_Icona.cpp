// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisegnoIcona.h"
#include "IconaProgramma.h"
#include "frmMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cstdlib>

// The desktop's icons are files the build writes; the window's icon is
// painted at run time. Both must show one drawing.

namespace {

const QString Cartella = QStringLiteral(QUOTALIX_CARTELLA_ICONE);

QImage Finestra(const QIcon& icona, int lato) {
    return icona.pixmap(QSize(lato, lato), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Svg(int lato) {
    QSvgRenderer disegno(Cartella + QStringLiteral("/scalable/apps/quotalix.svg"));
    QImage immagine(lato, lato, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    disegno.render(&pittore);
    pittore.end();
    return immagine.convertToFormat(QImage::Format_ARGB32);
}

// The mean difference of the channels over all pixels, on a scale of 255.
double DifferenzaMedia(const QImage& a, const QImage& b) {
    double somma = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            somma += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return somma / (4.0 * a.width() * a.height());
}

} // namespace

class tst_Icona : public QObject {
    Q_OBJECT

  private slots:
    void pngComeFinestra_data();
    void pngComeFinestra();
    void svgComeFinestra_data();
    void svgComeFinestra();
    void leggibileA16();
};

void tst_Icona::pngComeFinestra_data() {
    QTest::addColumn<int>("lato");
    for (const int lato : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 pixel").arg(lato))) << lato;
    }
}

// Every size the menu and the launchers take is, pixel for pixel, what the
// main window shows in its title bar and task bar entry.
void tst_Icona::pngComeFinestra() {
    QFETCH(int, lato);
    const QImage file(Cartella + QStringLiteral("/%1x%1/apps/quotalix.png").arg(lato));
    QCOMPARE(file.size(), QSize(lato, lato));
    frmMain finestra;
    QCOMPARE(file.convertToFormat(QImage::Format_ARGB32), Finestra(finestra.windowIcon(), lato));
}

void tst_Icona::svgComeFinestra_data() {
    QTest::addColumn<int>("lato");
    QTest::newRow("48 pixel") << 48;
    QTest::newRow("256 pixel") << 256;
}

// The scalable icon, drawn by an SVG renderer, differs from the window's
// only where two renderers smooth an edge differently: less than one level
// of 255 on average, where a tile of a slightly other blue, or the price
// line one unit lower, already makes more.
void tst_Icona::svgComeFinestra() {
    QFETCH(int, lato);
    const double differenza = DifferenzaMedia(Svg(lato), Finestra(IconaProgramma(), lato));
    QVERIFY2(differenza < 1.0, qPrintable(QString::number(differenza)));
}

// At 16 pixels the price line is still a line of its own colour, not a blur
// of the tile: solid pixels of it, standing out from the tile.
void tst_Icona::leggibileA16() {
    using namespace DisegnoIcona;
    const QImage icona = Finestra(IconaProgramma(), 16);
    int pieni = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb p = icona.pixel(x, y);
            if (std::abs(qRed(p) - ColoreLinea.Rosso) + std::abs(qGreen(p) - ColoreLinea.Verde) +
                    std::abs(qBlue(p) - ColoreLinea.Blu) <
                30) {
                ++pieni;
            }
        }
    }
    QVERIFY2(pieni >= 12, qPrintable(QString::number(pieni)));
    // The luminance of the line against the tile's, as for any graphic that
    // must be told apart (at least 3 to 1).
    const auto luminanza = [](const Rgb& c) {
        const auto lineare = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lineare(c.Rosso) + 0.7152 * lineare(c.Verde) + 0.0722 * lineare(c.Blu);
    };
    const double contrasto = (luminanza(ColoreLinea) + 0.05) / (luminanza(Fondo.Colore) + 0.05);
    QVERIFY2(contrasto >= 3.0, qPrintable(QString::number(contrasto)));
}

QTEST_MAIN(tst_Icona)
#include "tst_Icona.moc"
