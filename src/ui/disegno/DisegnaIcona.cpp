// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisegnaIcona.h"

#include "DisegnoIcona.h"

#include <QPainter>
#include <QPolygonF>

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

    pittore.setPen(
        QPen(ComeQColor(ColoreLinea), SpessoreLinea, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawPolyline(Poligono(Linea));

    pittore.setPen(Qt::NoPen);
    pittore.setBrush(ComeQColor(ColoreLinea));
    pittore.drawPolygon(Poligono(Punta));
    pittore.restore();
}

QImage IconaDisegnata(int lato) {
    QImage immagine(lato, lato, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    DisegnaIcona(pittore, QRectF(0, 0, lato, lato));
    return immagine;
}
