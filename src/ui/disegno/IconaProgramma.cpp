// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconaProgramma.h"

#include "DisegnaIcona.h"
#include "PixelIcona.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// QIcon asks an engine for a pixmap of the size in device pixels (a 32-pixel
// icon on a screen of ratio 2 is asked for at 64), so drawing at the size
// asked is drawing for the device.
class MotoreIcona : public QIconEngine {
  public:
    void paint(QPainter* pittore, const QRect& spazio, QIcon::Mode, QIcon::State) override {
        DisegnaIcona(*pittore, spazio);
    }

    QPixmap pixmap(const QSize& misura, QIcon::Mode, QIcon::State) override {
        for (const PixelIcona::Immagine& disegnata : PixelIcona::Immagini) {
            if (misura == QSize(disegnata.Lato, disegnata.Lato)) {
                // Copied by the pixmap: the image only lends the build's pixels.
                return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(disegnata.Pixel),
                                                 disegnata.Lato, disegnata.Lato, disegnata.Lato * 4,
                                                 QImage::Format_ARGB32_Premultiplied));
            }
        }
        QPixmap icona(misura);
        icona.fill(Qt::transparent);
        QPainter pittore(&icona);
        DisegnaIcona(pittore, QRectF(QPointF(0, 0), misura));
        return icona;
    }

    QIconEngine* clone() const override { return new MotoreIcona; }

    QString key() const override { return QStringLiteral("IconaProgramma"); }

    bool isNull() override { return false; }

    // The sizes the window system is offered for the window's icon, painted
    // when the program was built. Menus and launchers take the scalable icon
    // of the desktop entry.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> misure;
        for (const int lato : PixelIcona::Lati) {
            misure << QSize(lato, lato);
        }
        return misure;
    }
};

} // namespace

QIcon IconaProgramma() {
    return QIcon(new MotoreIcona);
}
