#include "IconaProgramma.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace {

// The drawing is designed on a square of 32 units; it fills the largest
// square that the rectangle holds, centred.
void Disegna(QPainter& pittore, const QRectF& spazio) {
    const qreal lato = std::min(spazio.width(), spazio.height());
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.translate(spazio.center() - QPointF(lato / 2, lato / 2));
    pittore.scale(lato / 32.0, lato / 32.0);

    pittore.setPen(Qt::NoPen);
    pittore.setBrush(QColor(20, 70, 150));
    pittore.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);

    pittore.setPen(QPen(QColor(255, 255, 255, 90), 1));
    for (int y = 9; y <= 25; y += 8) {
        pittore.drawLine(QPointF(5, y), QPointF(27, y));
    }

    QPainterPath linea;
    linea.moveTo(5, 24);
    linea.lineTo(11, 17);
    linea.lineTo(16, 20);
    linea.lineTo(24, 9);
    pittore.setPen(QPen(QColor(90, 230, 90), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawPath(linea);

    QPainterPath punta;
    punta.moveTo(27, 5);
    punta.lineTo(27, 13);
    punta.lineTo(20, 7);
    punta.closeSubpath();
    pittore.setPen(Qt::NoPen);
    pittore.setBrush(QColor(90, 230, 90));
    pittore.drawPath(punta);
    pittore.restore();
}

// QIcon asks an engine for a pixmap of the size in device pixels (a 32-pixel
// icon on a screen of ratio 2 is asked for at 64), so drawing at the size
// asked is drawing for the device.
class MotoreIcona : public QIconEngine {
  public:
    void paint(QPainter* pittore, const QRect& spazio, QIcon::Mode, QIcon::State) override {
        Disegna(*pittore, spazio);
    }

    QPixmap pixmap(const QSize& misura, QIcon::Mode, QIcon::State) override {
        QPixmap icona(misura);
        icona.fill(Qt::transparent);
        QPainter pittore(&icona);
        Disegna(pittore, QRectF(QPointF(0, 0), misura));
        return icona;
    }

    QIconEngine* clone() const override { return new MotoreIcona; }

    QString key() const override { return QStringLiteral("IconaProgramma"); }

    bool isNull() override { return false; }

    // The sizes the window system is offered for the window's icon: each is
    // drawn at start-up, and 128 and 256 would cost more than all the others
    // together. Menus and launchers take the scalable icon of the desktop
    // entry; any other size is still drawn when asked for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> misure;
        for (int lato : {16, 24, 32, 48, 64}) {
            misure << QSize(lato, lato);
        }
        return misure;
    }
};

} // namespace

QIcon IconaProgramma() {
    return QIcon(new MotoreIcona);
}
