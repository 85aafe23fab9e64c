#include "IconaProgramma.h"

#include "DisegnoIcona.h"

#include <QIconEngine>
#include <QPainter>
#include <QPolygonF>
#include <QPixmap>

#include <algorithm>

namespace {

QColor ComeQColor(const DisegnoIcona::Rgb& colore) {
    return QColor(colore.Rosso, colore.Verde, colore.Blu);
}

QPolygonF Poligono(const auto& punti) {
    QPolygonF poligono;
    for (const DisegnoIcona::Punto& punto : punti) {
        poligono << QPointF(punto.X, punto.Y);
    }
    return poligono;
}

} // namespace

void DisegnaIcona(QPainter& pittore, const QRectF& spazio) {
    using namespace DisegnoIcona;
    const qreal lato = std::min(spazio.width(), spazio.height());
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.translate(spazio.center() - QPointF(lato / 2, lato / 2));
    pittore.scale(lato / Lato, lato / Lato);

    pittore.setPen(Qt::NoPen);
    pittore.setBrush(ComeQColor(Fondo.Colore));
    pittore.drawRoundedRect(QRectF(Fondo.X, Fondo.Y, Fondo.Lato, Fondo.Lato), Fondo.Raggio,
                            Fondo.Raggio);
    pittore.setBrush(ComeQColor(Asse.Colore));
    pittore.drawRect(QRectF(Asse.X, Asse.Y, Asse.Larghezza, Asse.Altezza));

    pittore.setPen(QPen(ComeQColor(ColoreLinea), SpessoreLinea, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawPolyline(Poligono(Linea));

    pittore.setPen(Qt::NoPen);
    pittore.setBrush(ComeQColor(ColoreLinea));
    pittore.drawPolygon(Poligono(Punta));
    pittore.restore();
}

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
        QPixmap icona(misura);
        icona.fill(Qt::transparent);
        QPainter pittore(&icona);
        DisegnaIcona(pittore, QRectF(QPointF(0, 0), misura));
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
