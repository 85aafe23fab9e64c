// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's icon, painted at the sizes the window system is
// offered, as C++ arrays of premultiplied ARGB32 pixels: the window shows
// them without painting anything at start-up.
//   quotalix_pixel_icona <file.cpp>

#include "DisegnaIcona.h"
#include "PixelIcona.h"

#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("uso: quotalix_pixel_icona <file.cpp>\n", stderr);
        return 2;
    }
    QByteArray testo = "// Written by quotalix_pixel_icona at build time.\n"
                       "#include \"PixelIcona.h\"\n\nnamespace {\n";
    QByteArray tabella =
        "} // namespace\n\nconst PixelIcona::Immagine PixelIcona::Immagini[] = {\n";
    for (const int lato : PixelIcona::Lati) {
        const QImage immagine = IconaDisegnata(lato);
        testo += "const unsigned int pixel" + QByteArray::number(lato) + "[] = {";
        for (int y = 0; y < lato; ++y) {
            const auto* riga = reinterpret_cast<const quint32*>(immagine.constScanLine(y));
            for (int x = 0; x < lato; ++x) {
                testo += ((x + y * lato) % 8 == 0 ? "\n    0x" : " 0x") +
                         QByteArray::number(riga[x], 16).rightJustified(8, '0') + ',';
            }
        }
        testo += "\n};\n";
        tabella +=
            "    {" + QByteArray::number(lato) + ", pixel" + QByteArray::number(lato) + "},\n";
    }
    testo += tabella + "};\n";
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size() || !file.commit()) {
        std::fprintf(stderr, "quotalix_pixel_icona: impossibile scrivere %s\n", argv[1]);
        return 1;
    }
    return 0;
}
