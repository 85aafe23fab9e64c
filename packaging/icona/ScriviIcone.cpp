// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the desktop's icons from the drawing the window's icon is painted
// from: a scalable SVG and a PNG for each size the hicolor theme is asked
// for, each under <folder>/<size>/apps/quotalix.<ext>.
//   quotalix_icone <folder>

#include "DisegnoIcona.h"
#include "IconaProgramma.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

using namespace DisegnoIcona;

// Sizes small enough for a menu up to the largest a launcher shows.
constexpr int Misure[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString Numero(double valore) {
    return QString::number(valore, 'g', 10);
}

QString Esadecimale(const Rgb& colore) {
    return QStringLiteral("#%1%2%3")
        .arg(colore.Rosso, 2, 16, QLatin1Char('0'))
        .arg(colore.Verde, 2, 16, QLatin1Char('0'))
        .arg(colore.Blu, 2, 16, QLatin1Char('0'));
}

QString Punti(const auto& punti) {
    QStringList testi;
    for (const Punto& punto : punti) {
        testi << Numero(punto.X) + QLatin1Char(',') + Numero(punto.Y);
    }
    return testi.join(QLatin1Char(' '));
}

// The same shapes, in the same order, as DisegnaIcona paints.
QByteArray Svg() {
    const QString lato = Numero(Lato);
    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n")
               .arg(lato);
    svg += QStringLiteral("  <title>Quotalix</title>\n");
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" rx=\"%4\" "
                          "fill=\"%5\"/>\n")
               .arg(Numero(Fondo.X), Numero(Fondo.Y), Numero(Fondo.Lato), Numero(Fondo.Raggio),
                    Esadecimale(Fondo.Colore));
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
               .arg(Numero(Asse.X), Numero(Asse.Y), Numero(Asse.Larghezza), Numero(Asse.Altezza),
                    Esadecimale(Asse.Colore));
    svg += QStringLiteral("  <polyline points=\"%1\" fill=\"none\" stroke=\"%2\" "
                          "stroke-width=\"%3\" stroke-linecap=\"round\" "
                          "stroke-linejoin=\"round\"/>\n")
               .arg(Punti(Linea), Esadecimale(ColoreLinea), Numero(SpessoreLinea));
    svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n")
               .arg(Punti(Punta), Esadecimale(ColoreLinea));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QImage Png(int misura) {
    QImage immagine(misura, misura, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    DisegnaIcona(pittore, QRectF(0, 0, misura, misura));
    return immagine;
}

bool Scrivi(const QString& percorso, const QByteArray& contenuto) {
    QSaveFile file(percorso);
    return QDir().mkpath(QFileInfo(percorso).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(contenuto) == contenuto.size() && file.commit();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("uso: quotalix_icone <cartella>\n", stderr);
        return 2;
    }
    const QDir cartella(QString::fromLocal8Bit(argv[1]));
    bool riuscito = Scrivi(cartella.filePath(QStringLiteral("scalable/apps/quotalix.svg")), Svg());
    for (const int misura : Misure) {
        const QString percorso =
            cartella.filePath(QStringLiteral("%1x%1/apps/quotalix.png").arg(misura));
        riuscito = QDir().mkpath(QFileInfo(percorso).path()) && Png(misura).save(percorso, "PNG") &&
                   riuscito;
    }
    if (!riuscito) {
        std::fprintf(stderr, "quotalix_icone: impossibile scrivere le icone in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
