// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chart's legend, drawn in the chart's own scene to the right of the
// plot, so that the exported pictures hold it too. Each entry shows what it
// names as the plot draws it: a piece of its line in the line's colour, width
// and style (the gross result dashed, the net result solid, each mark its
// own), a point in its shape and colour, a band in its fill. Qt Charts' own
// legend marks every entry with a square of half a line's height, too short
// for a dash and of one colour for a line and its points.

#include <QList>
#include <QObject>
#include <QPen>
#include <QString>

#include <vector>

class QAbstractSeries;
class QChart;
class QGraphicsItem;
class QGraphicsSimpleTextItem;

class LegendaGrafico : public QObject {
    Q_OBJECT
  public:
    /// Takes the place of the chart's own legend, which it hides.
    explicit LegendaGrafico(QChart* grafico);

    /// Shows these series, in this order, each under its name.
    void Aggiorna(const QList<QAbstractSeries*>& serie);

  private:
    void Disponi();

    struct Voce {
        QGraphicsItem* Campione = nullptr;
        QGraphicsSimpleTextItem* Nome = nullptr;
    };
    QChart* grafico_;
    QList<QAbstractSeries*> serie_;
    std::vector<Voce> voci_;
    int larghezza_ = 0;
};
