// SPDX-License-Identifier: GPL-3.0-or-later
#include "LegendaGrafico.h"

#include <QAreaSeries>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>

#include <algorithm>

namespace {

// The piece of line long enough for two dashes and their gaps at any pen of
// the chart; the room between the plot and the legend, and around it.
constexpr int lunghezzaCampione = 28;
constexpr int spazio = 6;
constexpr int margine = 12;

QGraphicsItem* Campione(QAbstractSeries* serie, QGraphicsItem* genitore, qreal altezza) {
    if (auto* punti = qobject_cast<QScatterSeries*>(serie)) {
        const qreal lato = std::min(punti->markerSize(), altezza);
        const QRectF dove((lunghezzaCampione - lato) / 2, (altezza - lato) / 2, lato, lato);
        QAbstractGraphicsShapeItem* forma = nullptr;
        if (punti->markerShape() == QScatterSeries::MarkerShapeRectangle) {
            forma = new QGraphicsRectItem(dove, genitore);
        } else {
            forma = new QGraphicsEllipseItem(dove, genitore);
        }
        forma->setBrush(punti->color());
        forma->setPen(QPen(punti->borderColor()));
        return forma;
    }
    if (auto* area = qobject_cast<QAreaSeries*>(serie)) {
        auto* banda =
            new QGraphicsRectItem(0, altezza / 4, lunghezzaCampione, altezza / 2, genitore);
        banda->setBrush(area->brush());
        banda->setPen(Qt::NoPen);
        return banda;
    }
    auto* linea = new QGraphicsLineItem(0, altezza / 2, lunghezzaCampione, altezza / 2, genitore);
    if (auto* xy = qobject_cast<QXYSeries*>(serie)) {
        QPen penna = xy->pen();
        // A pen of one pixel draws a dash of four: wide enough to tell.
        penna.setWidthF(std::max(penna.widthF(), 1.5));
        penna.setCapStyle(Qt::FlatCap);
        linea->setPen(penna);
    }
    return linea;
}

} // namespace

LegendaGrafico::LegendaGrafico(QChart* grafico) : QObject(grafico), grafico_(grafico) {
    setObjectName(QStringLiteral("legendaGrafico"));
    grafico_->legend()->hide();
    grafico_->legend()->detachFromChart();
    connect(grafico_, &QChart::plotAreaChanged, this, &LegendaGrafico::Disponi);
}

// The same series as before keep their entries, and only a name that
// changed is written again: after a key in the sale price, the sale mark's.
// Each entry made again would be drawn again whole.
void LegendaGrafico::Aggiorna(const QList<QAbstractSeries*>& serie) {
    const QFont carattere = grafico_->legend()->font();
    const QFontMetrics metrica(carattere);
    if (serie != serie_) {
        for (const Voce& voce : voci_) {
            delete voce.Campione;
            delete voce.Nome;
        }
        voci_.clear();
        for (QAbstractSeries* una : serie) {
            Voce voce;
            voce.Campione = Campione(una, grafico_, metrica.height());
            voce.Nome = new QGraphicsSimpleTextItem(grafico_);
            voce.Nome->setFont(carattere);
            voce.Nome->setBrush(grafico_->legend()->labelColor());
            voci_.push_back(voce);
        }
        serie_ = serie;
    }
    int larghezza = 0;
    for (qsizetype i = 0; i < serie.size(); ++i) {
        const QString nome = serie[i]->name();
        if (voci_[static_cast<std::size_t>(i)].Nome->text() != nome) {
            voci_[static_cast<std::size_t>(i)].Nome->setText(nome);
        }
        larghezza = std::max(larghezza, metrica.horizontalAdvance(nome));
    }
    // The room on the right follows the longest name, and changes only with
    // it: each change lays the whole chart out again.
    larghezza += lunghezzaCampione + spazio + 2 * margine;
    if (larghezza != larghezza_) {
        larghezza_ = larghezza;
        QMargins margini = grafico_->margins();
        margini.setRight(larghezza);
        grafico_->setMargins(margini);
    }
    Disponi();
}

// Beside the plot, in a column as high as the entries, centred on the plot.
void LegendaGrafico::Disponi() {
    const QRectF area = grafico_->plotArea();
    const qreal riga = QFontMetrics(grafico_->legend()->font()).height() + 4;
    const qreal sinistra = grafico_->rect().right() - larghezza_ + margine;
    qreal alto = area.center().y() - riga * static_cast<qreal>(voci_.size()) / 2;
    for (const Voce& voce : voci_) {
        voce.Campione->setPos(sinistra, alto);
        voce.Nome->setPos(sinistra + lunghezzaCampione + spazio, alto);
        alto += riga;
    }
}
