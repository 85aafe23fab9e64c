// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chart window: the gross and the net result across sale prices, drawn
// with Qt Charts, with the prices that matter marked on it and a keyboard
// cursor that walks the exchange's price grid. Every figure comes in the
// model's snapshot of the trade; this window only draws it.

#include "ConfineGrafico.h"
#include "CurvaRisultato.h"

#include <QChartView>
#include <QWidget>

#include <functional>

class QAreaSeries;
class QChart;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QValueAxis;

class LegendaGrafico;
class VistaGrafico;

class FinestraGrafico : public QWidget, public GraficoOperazione {
    Q_OBJECT
  public:
    FinestraGrafico(QWidget* genitore, std::function<void(double)> scegliPrezzo);
    ~FinestraGrafico() override;

    QWidget* Finestra() override { return this; }

    /// A figure in the main window's number format.
    QString Numero(double x) const;
    void Aggiorna(const OperazioneGrafico& operazione) override;

    const curva::Curva& Curva() const { return istantanea_.Curva; }
    /// The price under the keyboard cursor, and its figures as text.
    std::optional<curva::Punto> Cursore() const;
    QString TestoCursore() const;
    /// Moves the cursor by grid steps (positive up).
    void MuoviCursore(int passi);
    /// Moves the cursor to the top (fine) or the bottom of the range.
    void CursoreAllEstremo(bool fine);
    /// Writes the cursor's price into the main window.
    void ScegliCursore();

    /// What each export writes, made in memory: the curve's figures, the
    /// picture as PNG and as SVG. Empty when the picture could not be made.
    QByteArray ContenutoCSV() const;
    QByteArray ContenutoPNG() const;
    QByteArray ContenutoSVG() const;

  protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    friend class VistaGrafico;
    void CreaInterfaccia();
    void Ridisegna(bool nuoviPunti);
    void MostraCursore();
    void ScegliPrezzoInPunto(const QPointF& posizione);
    void Esporta(const QString& tipo);

    std::function<void(double)> scegliPrezzo_;
    IstantaneaOperazione istantanea_;
    std::string titoloApp_;
    // The sale price under the cursor: the main window's, or a grid price.
    std::optional<double> cursore_;
    std::optional<double> ultimaVendita_;

    QChart* grafico_ = nullptr;
    VistaGrafico* vista_ = nullptr;
    QValueAxis* asseX_ = nullptr;
    QValueAxis* asseY_ = nullptr;
    QLineSeries* lordo_ = nullptr;
    QLineSeries* netto_ = nullptr;
    QLineSeries* zero_ = nullptr;
    QLineSeries* sopraGuadagno_ = nullptr;
    QLineSeries* sottoPerdita_ = nullptr;
    QLineSeries* zeroGuadagno_ = nullptr;
    QLineSeries* zeroPerdita_ = nullptr;
    QAreaSeries* guadagno_ = nullptr;
    QAreaSeries* perdita_ = nullptr;
    std::vector<QLineSeries*> righeSegni_; // one for each kind of mark
    QScatterSeries* pieghe_ = nullptr;
    // The prices of the two kinks, the minimum fee's and the maximum's.
    QScatterSeries* prezziPieghe_[2] = {};
    QScatterSeries* puntoCursore_ = nullptr;
    QLineSeries* rigaCursore_ = nullptr;
    QLabel* testoCursore_ = nullptr;
    LegendaGrafico* legenda_ = nullptr;
};

/// The chart itself, which takes the keyboard cursor and the clicks.
class VistaGrafico : public QChartView {
    Q_OBJECT
  public:
    VistaGrafico(QChart* grafico, FinestraGrafico* finestra);

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

  private:
    FinestraGrafico* finestra_;
};

/// The chart window as assistive technology reads it, a frame, and the chart
/// view in it: a spin control whose value is the price under the cursor and
/// whose text is that price with its two results.
void InstallaAccessibilitaGrafico();
