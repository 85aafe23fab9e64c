#include "IconaProgramma.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap disegna(int lato) {
    QPixmap icona(lato, lato);
    icona.fill(Qt::transparent);
    QPainter pittore(&icona);
    pittore.setRenderHint(QPainter::Antialiasing);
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
    return icona;
}

} // namespace

QIcon IconaProgramma() {
    QIcon icona;
    for (int lato : {16, 24, 32, 48, 64}) {
        icona.addPixmap(disegna(lato));
    }
    return icona;
}
