// SPDX-License-Identifier: GPL-3.0-or-later
#include "FinestraGrafico.h"

#include "Accessibile.h"

#include "GrigliaPrezzi.h"
#include "LegendaGrafico.h"
#include "ScritturaFile.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

using curva::Segno;

// The main window's colours for a result: green from 0 up, red below, here
// as fills light enough for the lines over them to stay readable.
const QColor verdeGuadagno(0, 255, 0, 70);
const QColor rossoPerdita(255, 0, 0, 70);

// Each line and mark in a colour of its own, told apart at a glance and in
// the legend, which draws each entry as a piece of its line: the gross
// result dashed, the net result solid.
const QColor coloreLordo(0, 0, 160);
const QColor coloreNetto(0, 0, 0);
const QColor colorePieghe(0, 140, 140);
const QColor coloreCursore(200, 0, 110);

struct AspettoSegno {
    Segno::Tipo Tipo;
    QColor Colore;
    Qt::PenStyle Tratto;
};
const AspettoSegno aspetti[] = {
    {Segno::Tipo::Acquisto, QColor(90, 90, 90), Qt::DashLine},
    {Segno::Tipo::Parita, QColor(210, 90, 0), Qt::SolidLine},
    {Segno::Tipo::Obiettivo, QColor(130, 0, 160), Qt::DashDotLine},
    {Segno::Tipo::Vendita, QColor(0, 100, 220), Qt::DotLine},
};

// Where a vertical mark carries its price: near the top of the plot, each
// kind a little lower than the one before, so that two marks close together
// do not write one price over the other. A fraction of the height from the
// top.
double AltezzaPrezzo(std::size_t ordine) {
    return 0.04 + 0.065 * static_cast<double>(ordine);
}

// New points for a series, only where they differ from those it has: Qt
// Charts lays a series out and draws it again at every replace, the same
// points or not.
void Sostituisci(QXYSeries* serie, const QList<QPointF>& punti) {
    if (serie->points() != punti) {
        serie->replace(punti);
    }
}

// A vertical line from the bottom to the top of the plot at x, through the
// point that carries its price, which is the only label it shows.
void LineaConPrezzo(QXYSeries* serie, double x, double basso, double alto, std::size_t ordine,
                    const QString& prezzo) {
    const double dove = alto - AltezzaPrezzo(ordine) * (alto - basso);
    const QList<QPointF> punti{{x, basso}, {x, dove}, {x, alto}};
    if (serie->points() == punti && serie->pointLabelsFormat() == prezzo) {
        return;
    }
    serie->replace(punti);
    serie->setPointLabelsFormat(prezzo);
    serie->setPointConfiguration(1, QXYSeries::PointConfiguration::LabelVisibility, true);
}

// The price of a mark that is a point, written beside it: a point drawn in
// no colour that shows only its label.
QScatterSeries* SoloEtichetta(const QColor& colore) {
    auto* serie = new QScatterSeries;
    serie->setColor(Qt::transparent);
    serie->setBorderColor(Qt::transparent);
    serie->setMarkerSize(1);
    serie->setPointLabelsVisible(true);
    serie->setPointLabelsColor(colore);
    serie->setPointLabelsClipping(false);
    return serie;
}

QString NomeSegno(Segno::Tipo tipo, bool lordo) {
    switch (tipo) {
    case Segno::Tipo::Acquisto:
        return QCoreApplication::translate("FinestraGrafico", "Acquisto");
    case Segno::Tipo::Parita:
        return QCoreApplication::translate("FinestraGrafico", "Parità");
    case Segno::Tipo::Obiettivo:
        return lordo ? QCoreApplication::translate("FinestraGrafico", "Obiettivo lordo")
                     : QCoreApplication::translate("FinestraGrafico", "Obiettivo netto");
    case Segno::Tipo::Vendita:
        return QCoreApplication::translate("FinestraGrafico", "Vendita");
    case Segno::Tipo::CommissioneMinima:
        return QCoreApplication::translate("FinestraGrafico", "Commissione minima");
    case Segno::Tipo::CommissioneMassima:
        return QCoreApplication::translate("FinestraGrafico", "Commissione massima");
    }
    return {};
}

// The axis over a new range, with ticks at round values (1, 2 or 5 times a
// power of ten) about five to it, labelled with as many decimals as the
// interval needs. Qt Charts lays an axis out at once when its range changes,
// a tick at every interval across the range: a range a hundred-million-fold
// wider at the old interval took the memory it could find, tick by tick. So
// the interval changes first when it grows and last when it shrinks, and
// each layout in between has no more ticks than the old or the new one.
void ImpostaAsse(QValueAxis* asse, double da, double a) {
    const double ampiezza = a - da;
    if (!(ampiezza > 0) || !std::isfinite(ampiezza)) {
        return;
    }
    const double grezzo = ampiezza / 5;
    const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
    double intervallo = potenza;
    for (const double fattore : {2.0, 5.0, 10.0}) {
        if (intervallo < grezzo) {
            intervallo = potenza * fattore;
        }
    }
    const int decimali = std::max(0, static_cast<int>(-std::floor(std::log10(intervallo) + 1e-9)));
    const QString formato = QStringLiteral("%.") + QString::number(decimali) + QLatin1Char('f');
    // A new label format lays the whole chart out again, even the same one.
    const auto tacche = [asse, intervallo, &formato] {
        asse->setTickAnchor(0);
        asse->setTickInterval(intervallo);
        asse->setTickType(QValueAxis::TicksDynamic);
        if (asse->labelFormat() != formato) {
            asse->setLabelFormat(formato);
        }
    };
    // Until the first range the axis has a fixed number of ticks.
    if (asse->tickType() == QValueAxis::TicksDynamic && intervallo >= asse->tickInterval()) {
        tacche();
        asse->setRange(da, a);
    } else {
        asse->setRange(da, a);
        tacche();
    }
}

// Axis labels in the user's decimal mark: Qt Charts formats them through a
// locale, so one is picked whose decimal mark is the user's.
QLocale LocaleDelFormato(const FormatoNumeri& formato) {
    QLocale locale =
        formato.Decimale == "," ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale(QLocale::C);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The cursor is a spin control to assistive technology: its text, which a
// reader speaks at the focus and at each step, is the cursor's price with
// its gross and net result, in the user's format; its value is the price,
// on the range of the curve, in steps of the price's own step. (Orca 43
// speaks a slider's value alone, as a number with a dot and as many
// decimals as the step has.)
class AccessibileGrafico : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public TestoSoloLettura {
  public:
    explicit AccessibileGrafico(QWidget* vista) : QAccessibleWidget(vista, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType tipo) override {
        if (tipo == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (tipo == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(tipo);
    }

    QString text(QAccessible::Text tipo) const override {
        switch (tipo) {
        case QAccessible::Name:
            return widget()->accessibleName();
        case QAccessible::Description:
            return widget()->accessibleDescription();
        case QAccessible::Value: {
            const auto punto = Finestra()->Cursore();
            return punto ? Finestra()->Numero(punto->Prezzo) : QString();
        }
        default:
            return QAccessibleWidget::text(tipo);
        }
    }

    QVariant currentValue() const override {
        const auto punto = Finestra()->Cursore();
        return punto ? QVariant(punto->Prezzo) : QVariant();
    }
    void setCurrentValue(const QVariant& valore) override {
        FinestraGrafico* finestra = Finestra();
        const auto punto = finestra->Cursore();
        if (!punto || !valore.canConvert<double>()) {
            return;
        }
        const griglia::Tacca da = griglia::TaccaVicina(punto->Prezzo);
        const griglia::Tacca a = griglia::TaccaVicina(valore.toDouble());
        // The grid steps between the two, each band's own.
        int passi = 0;
        for (griglia::Tacca t = da; t < a && passi < 1'000'000; t = griglia::Sposta(t, 1)) {
            ++passi;
        }
        for (griglia::Tacca t = da; t > a && passi > -1'000'000; t = griglia::Sposta(t, -1)) {
            --passi;
        }
        finestra->MuoviCursore(passi);
    }
    QVariant maximumValue() const override { return griglia::Prezzo(Finestra()->Curva().A); }
    QVariant minimumValue() const override { return griglia::Prezzo(Finestra()->Curva().Da); }
    QVariant minimumStepSize() const override {
        const auto punto = Finestra()->Cursore();
        return punto ? PassoPrezzo(punto->Prezzo) : 0.0001;
    }

    QString TestoIntero() const override { return Finestra()->TestoCursore(); }

  private:
    FinestraGrafico* Finestra() const { return static_cast<FinestraGrafico*>(widget()->window()); }
};

// A top-level window of a plain QWidget class would be a client area (a
// "filler" over AT-SPI), which a screen reader does not announce as a window.
class AccessibileFinestra : public QAccessibleWidget {
  public:
    explicit AccessibileFinestra(QWidget* finestra)
        : QAccessibleWidget(finestra, QAccessible::Window) {}
};

QAccessibleInterface* FabbricaAccessibile(const QString& classe, QObject* oggetto) {
    if (oggetto == nullptr || !oggetto->isWidgetType()) {
        return nullptr;
    }
    if (classe == QLatin1String("VistaGrafico")) {
        return new AccessibileGrafico(static_cast<QWidget*>(oggetto));
    }
    if (classe == QLatin1String("FinestraGrafico")) {
        return new AccessibileFinestra(static_cast<QWidget*>(oggetto));
    }
    return nullptr;
}

} // namespace

void InstallaAccessibilitaGrafico() {
    static const bool installata = [] {
        QAccessible::installFactory(FabbricaAccessibile);
        return true;
    }();
    (void)installata;
}

VistaGrafico::VistaGrafico(QChart* grafico, FinestraGrafico* finestra)
    : QChartView(grafico, finestra), finestra_(finestra) {
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing);
}

void VistaGrafico::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        finestra_->MuoviCursore(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Down:
        finestra_->MuoviCursore(-1);
        return;
    case Qt::Key_PageUp:
        finestra_->MuoviCursore(10);
        return;
    case Qt::Key_PageDown:
        finestra_->MuoviCursore(-10);
        return;
    case Qt::Key_Home:
        finestra_->CursoreAllEstremo(false);
        return;
    case Qt::Key_End:
        finestra_->CursoreAllEstremo(true);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finestra_->ScegliCursore();
        return;
    default:
        QChartView::keyPressEvent(evento);
    }
}

// A click picks a price and nothing else: the chart's items take no clicks
// (and Qt Charts 6.4 can fail on a press where no item lies).
void VistaGrafico::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        evento->accept();
        return;
    }
    QChartView::mousePressEvent(evento);
}

void VistaGrafico::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        finestra_->ScegliPrezzoInPunto(evento->position());
        return;
    }
    QChartView::mouseReleaseEvent(evento);
}

FinestraGrafico::FinestraGrafico(QWidget* genitore, std::function<void(double)> scegliPrezzo)
    : QWidget(genitore, Qt::Window), scegliPrezzo_(std::move(scegliPrezzo)) {
    InstallaAccessibilitaGrafico();
    CreaInterfaccia();
}

FinestraGrafico::~FinestraGrafico() = default;

// Each opening hands the keyboard to the chart, where the cursor is.
void FinestraGrafico::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    vista_->setFocus(Qt::ActiveWindowFocusReason);
}

// Closed, it gives the keyboard back to the main window, whatever the
// window system would choose.
void FinestraGrafico::closeEvent(QCloseEvent* evento) {
    QWidget::closeEvent(evento);
    if (QWidget* principale = parentWidget()) {
        principale->activateWindow();
    }
}

void FinestraGrafico::CreaInterfaccia() {
    setObjectName(QStringLiteral("frmGrafico"));
    setWindowTitle(QCoreApplication::translate("FinestraGrafico", "Grafico"));
    resize(900, 540);

    grafico_ = new QChart;
    grafico_->setLocalizeNumbers(true);
    // Every redraw is one picture of the trade, not an animation.
    grafico_->setAnimationOptions(QChart::NoAnimation);

    asseX_ = new QValueAxis;
    asseX_->setTitleText(QCoreApplication::translate("FinestraGrafico", "Prezzo di vendita"));
    asseY_ = new QValueAxis;
    asseY_->setTitleText(QCoreApplication::translate("FinestraGrafico", "Risultato"));
    grafico_->addAxis(asseX_, Qt::AlignBottom);
    grafico_->addAxis(asseY_, Qt::AlignLeft);

    const auto aggiungi = [this](QAbstractSeries* serie) {
        grafico_->addSeries(serie);
        serie->attachAxis(asseX_);
        serie->attachAxis(asseY_);
    };
    // The fills first, under the lines: the band of gains above the zero
    // line and the band of losses below it, each a rectangle across the
    // range, so that a redraw costs nothing more for them.
    // An area series does not own its bounds: each is made its child, so
    // that the bounds go with it and never before it.
    sopraGuadagno_ = new QLineSeries;
    zeroGuadagno_ = new QLineSeries;
    guadagno_ = new QAreaSeries(sopraGuadagno_, zeroGuadagno_);
    sopraGuadagno_->setParent(guadagno_);
    zeroGuadagno_->setParent(guadagno_);
    guadagno_->setName(QCoreApplication::translate("FinestraGrafico", "Guadagno"));
    guadagno_->setColor(verdeGuadagno);
    guadagno_->setBorderColor(Qt::transparent);
    zeroPerdita_ = new QLineSeries;
    sottoPerdita_ = new QLineSeries;
    perdita_ = new QAreaSeries(zeroPerdita_, sottoPerdita_);
    zeroPerdita_->setParent(perdita_);
    sottoPerdita_->setParent(perdita_);
    perdita_->setName(QCoreApplication::translate("FinestraGrafico", "Perdita"));
    perdita_->setColor(rossoPerdita);
    perdita_->setBorderColor(Qt::transparent);
    aggiungi(guadagno_);
    aggiungi(perdita_);

    zero_ = new QLineSeries;
    zero_->setPen(QPen(QColor(0, 0, 0), 1));
    aggiungi(zero_);

    for (const AspettoSegno& aspetto : aspetti) {
        auto* riga = new QLineSeries;
        riga->setPen(QPen(aspetto.Colore, 1.5, aspetto.Tratto));
        riga->setPointLabelsColor(aspetto.Colore);
        // A price at the plot's edge is written whole, past the edge.
        riga->setPointLabelsClipping(false);
        aggiungi(riga);
        righeSegni_.push_back(riga);
    }

    lordo_ = new QLineSeries;
    lordo_->setName(QCoreApplication::translate("FinestraGrafico", "Risultato lordo"));
    // Thin pens: a line of one pixel is drawn without stroking its outline,
    // which for 2,000 points takes most of a redraw.
    lordo_->setPen(QPen(coloreLordo, 1, Qt::DashLine));
    netto_ = new QLineSeries;
    netto_->setName(QCoreApplication::translate("FinestraGrafico", "Risultato netto"));
    netto_->setPen(QPen(coloreNetto, 1));
    aggiungi(lordo_);
    aggiungi(netto_);

    pieghe_ = new QScatterSeries;
    pieghe_->setName(
        QCoreApplication::translate("FinestraGrafico", "Commissione minima o massima"));
    pieghe_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    pieghe_->setMarkerSize(8);
    pieghe_->setColor(colorePieghe);
    pieghe_->setBorderColor(colorePieghe);
    aggiungi(pieghe_);
    for (QScatterSeries*& etichetta : prezziPieghe_) {
        etichetta = SoloEtichetta(colorePieghe);
        aggiungi(etichetta);
    }

    rigaCursore_ = new QLineSeries;
    rigaCursore_->setPen(QPen(coloreCursore, 1, Qt::DotLine));
    rigaCursore_->setPointLabelsColor(coloreCursore);
    rigaCursore_->setPointLabelsClipping(false);
    aggiungi(rigaCursore_);
    puntoCursore_ = new QScatterSeries;
    puntoCursore_->setName(QCoreApplication::translate("FinestraGrafico", "Cursore"));
    puntoCursore_->setMarkerSize(10);
    puntoCursore_->setColor(coloreCursore);
    puntoCursore_->setBorderColor(coloreCursore);
    aggiungi(puntoCursore_);
    // Each entry of the legend a piece of its own line, or its own point,
    // in its colour and style.
    legenda_ = new LegendaGrafico(grafico_);

    vista_ = new VistaGrafico(grafico_, this);
    vista_->setObjectName(QStringLiteral("vistaGrafico"));
    vista_->setAccessibleName(
        QCoreApplication::translate("FinestraGrafico", "Grafico del risultato"));
    vista_->setAccessibleDescription(QCoreApplication::translate(
        "FinestraGrafico", "Frecce: un passo di prezzo; Pagina su e Pagina giù: dieci passi; "
                           "Inizio e Fine: gli estremi; Invio: il prezzo va nel prezzo di "
                           "vendita"));

    testoCursore_ = new QLabel(this);
    testoCursore_->setObjectName(QStringLiteral("lblCursore"));
    testoCursore_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* csv =
        new QPushButton(QCoreApplication::translate("FinestraGrafico", "Esporta &CSV..."), this);
    auto* png =
        new QPushButton(QCoreApplication::translate("FinestraGrafico", "Esporta &PNG..."), this);
    auto* svg =
        new QPushButton(QCoreApplication::translate("FinestraGrafico", "Esporta &SVG..."), this);
    auto* chiudi = new QPushButton(QCoreApplication::translate("FinestraGrafico", "C&hiudi"), this);
    csv->setObjectName(QStringLiteral("cmdEsportaCSV"));
    png->setObjectName(QStringLiteral("cmdEsportaPNG"));
    svg->setObjectName(QStringLiteral("cmdEsportaSVG"));
    chiudi->setObjectName(QStringLiteral("cmdChiudi"));
    connect(csv, &QPushButton::clicked, this, [this] { Esporta(QStringLiteral("csv")); });
    connect(png, &QPushButton::clicked, this, [this] { Esporta(QStringLiteral("png")); });
    connect(svg, &QPushButton::clicked, this, [this] { Esporta(QStringLiteral("svg")); });
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(csv);
    pulsanti->addWidget(png);
    pulsanti->addWidget(svg);
    pulsanti->addStretch();
    pulsanti->addWidget(chiudi);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(vista_, 1);
    colonna->addWidget(testoCursore_);
    colonna->addLayout(pulsanti);
    vista_->setFocus(Qt::OtherFocusReason);
}

QString FinestraGrafico::Numero(double x) const {
    return QString::fromStdString(NumeroInTesto(x, istantanea_.Formato));
}

void FinestraGrafico::Aggiorna(const OperazioneGrafico& operazione) {
    const bool nuoviPunti = operazione.Istantanea.Curva.Punti != istantanea_.Curva.Punti;
    istantanea_ = operazione.Istantanea;
    titoloApp_ = operazione.TitoloApp;
    const curva::Curva& curva = istantanea_.Curva;
    if (curva.Punti.empty()) {
        cursore_.reset();
    } else {
        // The cursor follows the sale price when that changes, and otherwise
        // stays where the user left it, inside the range.
        if (!cursore_ || istantanea_.PrezzoVendita != ultimaVendita_) {
            cursore_ = istantanea_.PrezzoVendita.value_or(istantanea_.PrezzoAcquisto);
        }
        cursore_ = std::clamp(*cursore_, griglia::Prezzo(curva.Da), griglia::Prezzo(curva.A));
    }
    ultimaVendita_ = istantanea_.PrezzoVendita;
    if (const QLocale locale = LocaleDelFormato(istantanea_.Formato);
        grafico_->locale() != locale) {
        grafico_->setLocale(locale);
    }
    Ridisegna(nuoviPunti);
}

// Only what the snapshot changed is handed to Qt Charts: the two long curves
// keep their points when the trade and the range are the same, as after most
// keys in the sale price.
void FinestraGrafico::Ridisegna(bool nuoviPunti) {
    const curva::Curva& curva = istantanea_.Curva;
    QList<QPointF> lordo;
    QList<QPointF> netto;
    if (nuoviPunti) {
        const auto n = static_cast<qsizetype>(curva.Punti.size());
        lordo.reserve(n);
        netto.reserve(n);
    }
    double basso = 0;
    double alto = 0;
    for (const curva::Punto& punto : curva.Punti) {
        if (nuoviPunti) {
            lordo.append({punto.Prezzo, punto.Lordo});
            netto.append({punto.Prezzo, punto.Netto});
        }
        basso = std::min({basso, punto.Lordo, punto.Netto});
        alto = std::max({alto, punto.Lordo, punto.Netto});
    }
    const double margine = std::max((alto - basso) / 10, 0.01);
    basso -= margine;
    alto += margine;
    // Qt Charts lays a series out again at every change of its points and
    // of the axes' ranges: when both change, the long curves are emptied
    // first and filled last, so that each is laid out once.
    const bool nuoviAssi = curva.Punti.empty() || asseX_->min() != curva.Punti.front().Prezzo ||
                           asseX_->max() != curva.Punti.back().Prezzo || asseY_->min() != basso ||
                           asseY_->max() != alto;
    if (nuoviPunti && nuoviAssi) {
        lordo_->clear();
        netto_->clear();
    }
    if (!curva.Punti.empty()) {
        const double da = curva.Punti.front().Prezzo;
        const double a = curva.Punti.back().Prezzo;
        Sostituisci(zero_, {{da, 0.0}, {a, 0.0}});
        Sostituisci(zeroGuadagno_, {{da, 0.0}, {a, 0.0}});
        Sostituisci(zeroPerdita_, {{da, 0.0}, {a, 0.0}});
        Sostituisci(sopraGuadagno_, {{da, alto}, {a, alto}});
        Sostituisci(sottoPerdita_, {{da, basso}, {a, basso}});
        ImpostaAsse(asseX_, da, a);
        ImpostaAsse(asseY_, basso, alto);
        if (nuoviPunti) {
            lordo_->replace(lordo);
            netto_->replace(netto);
        }
    } else {
        for (QLineSeries* serie :
             {zero_, zeroGuadagno_, zeroPerdita_, sopraGuadagno_, sottoPerdita_}) {
            serie->clear();
        }
    }

    // The legend: the bands, the marks drawn, the curves, the kinks when
    // there are any, the cursor.
    QList<QAbstractSeries*> legenda{guadagno_, perdita_};
    for (std::size_t i = 0; i < std::size(aspetti); ++i) {
        QLineSeries* riga = righeSegni_[i];
        const auto segno = std::find_if(curva.Segni.begin(), curva.Segni.end(),
                                        [&](const Segno& s) { return s.Cosa == aspetti[i].Tipo; });
        if (segno == curva.Segni.end()) {
            Sostituisci(riga, {});
            riga->setName(NomeSegno(aspetti[i].Tipo, istantanea_.Lordo));
            continue;
        }
        const double x = segno->Dove.Prezzo;
        LineaConPrezzo(riga, x, basso, alto, i, Numero(x));
        riga->setName(NomeSegno(segno->Cosa, istantanea_.Lordo) + QLatin1Char(' ') + Numero(x));
        legenda << riga;
    }
    legenda << lordo_ << netto_;
    QList<QPointF> pieghe;
    std::size_t prezzi = 0;
    for (const Segno& segno : curva.Segni) {
        if (segno.Cosa == Segno::Tipo::CommissioneMinima ||
            segno.Cosa == Segno::Tipo::CommissioneMassima) {
            pieghe.append({segno.Dove.Prezzo, segno.Dove.Lordo});
            pieghe.append({segno.Dove.Prezzo, segno.Dove.Netto});
            // Its price by the higher of its two points.
            if (prezzi < std::size(prezziPieghe_)) {
                Sostituisci(prezziPieghe_[prezzi],
                            {{segno.Dove.Prezzo, std::max(segno.Dove.Lordo, segno.Dove.Netto)}});
                // Where the fee changes, to the ten-thousandth prices are
                // written in.
                prezziPieghe_[prezzi]->setPointLabelsFormat(
                    Numero(Arrotonda(segno.Dove.Prezzo, 4)));
                ++prezzi;
            }
        }
    }
    for (; prezzi < std::size(prezziPieghe_); ++prezzi) {
        Sostituisci(prezziPieghe_[prezzi], {});
    }
    Sostituisci(pieghe_, pieghe);
    if (!pieghe.isEmpty()) {
        legenda << pieghe_;
    }
    legenda << puntoCursore_;
    legenda_->Aggiorna(legenda);
    MostraCursore();
}

std::optional<curva::Punto> FinestraGrafico::Cursore() const {
    if (!cursore_) {
        return std::nullopt;
    }
    return istantanea_.Valuta(*cursore_);
}

QString FinestraGrafico::TestoCursore() const {
    const auto punto = Cursore();
    if (!punto) {
        return QCoreApplication::translate("FinestraGrafico",
                                           "Servono la quantità e il prezzo di acquisto");
    }
    return QCoreApplication::translate(
               "FinestraGrafico", "Prezzo di vendita %1: risultato lordo %2, risultato netto %3")
        .arg(Numero(punto->Prezzo), Numero(punto->Lordo), Numero(punto->Netto));
}

void FinestraGrafico::MostraCursore() {
    const auto punto = Cursore();
    if (punto) {
        Sostituisci(puntoCursore_, {{punto->Prezzo, punto->Lordo}, {punto->Prezzo, punto->Netto}});
        LineaConPrezzo(rigaCursore_, punto->Prezzo, asseY_->min(), asseY_->max(),
                       std::size(aspetti), Numero(punto->Prezzo));
    } else {
        Sostituisci(puntoCursore_, {});
        Sostituisci(rigaCursore_, {});
    }
    testoCursore_->setText(TestoCursore());
    // A reader speaks the new text of the focused cursor when its value
    // changes; a price that stays, at an end of the range, says nothing again.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent valore(vista_, punto ? QVariant(punto->Prezzo) : QVariant());
        QAccessible::updateAccessibility(&valore);
    }
}

void FinestraGrafico::MuoviCursore(int passi) {
    if (!cursore_) {
        return;
    }
    // From a price off the grid the first step lands on the grid price next
    // to it in that direction.
    griglia::Tacca tacca = passi > 0   ? griglia::Sposta(griglia::TaccaSopra(*cursore_), passi - 1)
                           : passi < 0 ? griglia::Sposta(griglia::TaccaSotto(*cursore_), passi + 1)
                                       : griglia::TaccaVicina(*cursore_);
    tacca = std::clamp(tacca, Curva().Da, Curva().A);
    cursore_ = griglia::Prezzo(tacca);
    MostraCursore();
}

void FinestraGrafico::CursoreAllEstremo(bool fine) {
    if (!cursore_) {
        return;
    }
    cursore_ = griglia::Prezzo(fine ? Curva().A : Curva().Da);
    MostraCursore();
}

void FinestraGrafico::ScegliCursore() {
    if (const auto punto = Cursore(); punto && scegliPrezzo_) {
        scegliPrezzo_(punto->Prezzo);
    }
}

void FinestraGrafico::ScegliPrezzoInPunto(const QPointF& posizione) {
    if (!cursore_) {
        return;
    }
    const QPointF valore =
        grafico_->mapToValue(grafico_->mapFromScene(vista_->mapToScene(posizione.toPoint())));
    if (!grafico_->plotArea().contains(
            grafico_->mapFromScene(vista_->mapToScene(posizione.toPoint())))) {
        return;
    }
    cursore_ = griglia::Prezzo(std::clamp(griglia::TaccaVicina(valore.x()), Curva().Da, Curva().A));
    MostraCursore();
    ScegliCursore();
}

QByteArray FinestraGrafico::ContenutoCSV() const {
    // A spreadsheet reads the decimal comma only with another separator.
    const QString separatore =
        istantanea_.Formato.Decimale == "," ? QStringLiteral(";") : QStringLiteral(",");
    QString testo = QStringList{QCoreApplication::translate("FinestraGrafico", "Prezzo di vendita"),
                                QCoreApplication::translate("FinestraGrafico", "Risultato lordo"),
                                QCoreApplication::translate("FinestraGrafico", "Risultato netto")}
                        .join(separatore) +
                    QLatin1Char('\n');
    for (const curva::Punto& punto : Curva().Punti) {
        testo += QStringList{Numero(punto.Prezzo), Numero(punto.Lordo), Numero(punto.Netto)}.join(
                     separatore) +
                 QLatin1Char('\n');
    }
    return testo.toUtf8();
}

QByteArray FinestraGrafico::ContenutoPNG() const {
    QByteArray dati;
    QBuffer uscita(&dati);
    if (!uscita.open(QIODevice::WriteOnly) || !vista_->grab().save(&uscita, "PNG")) {
        return {};
    }
    return dati;
}

// Drawn at the screen's resolution: at the generator's own 72 dpi the text,
// sized in points, came out a quarter smaller than on the screen beside the
// lines, sized in pixels.
QByteArray FinestraGrafico::ContenutoSVG() const {
    QByteArray dati;
    QBuffer uscita(&dati);
    if (!uscita.open(QIODevice::WriteOnly)) {
        return {};
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&uscita);
    svg.setSize(vista_->size());
    svg.setViewBox(QRect(QPoint(0, 0), vista_->size()));
    svg.setResolution(vista_->logicalDpiX());
    svg.setTitle(windowTitle());
    svg.setDescription(TestoCursore());
    QPainter pittore;
    if (!pittore.begin(&svg)) {
        return {};
    }
    vista_->render(&pittore);
    if (!pittore.end()) {
        return {};
    }
    return dati;
}

// The file is made in memory, then written whole or not at all: a failure
// leaves the file that was there as it was, and says why.
void FinestraGrafico::Esporta(const QString& tipo) {
    const QString titolo =
        QCoreApplication::translate("FinestraGrafico", "Esporta il grafico in %1")
            .arg(tipo.toUpper());
    const QString percorso = QFileDialog::getSaveFileName(
        this, titolo, QStringLiteral("grafico.") + tipo,
        tipo.toUpper() + QStringLiteral(" (*.") + tipo + QLatin1Char(')'));
    if (percorso.isEmpty()) {
        return;
    }
    const QByteArray contenuto = tipo == QLatin1String("csv")   ? ContenutoCSV()
                                 : tipo == QLatin1String("png") ? ContenutoPNG()
                                                                : ContenutoSVG();
    const bool cera = QFileInfo::exists(percorso);
    const QString motivo =
        contenuto.isEmpty()
            ? QCoreApplication::translate("FinestraGrafico", "non è stato possibile disegnarlo")
            : ScriviInteramente(percorso, contenuto);
    if (motivo.isEmpty()) {
        return;
    }
    const QString file = QDir::toNativeSeparators(percorso);
    QMessageBox::warning(
        this, QString::fromStdString(titoloApp_),
        cera ? QCoreApplication::translate(
                   "FinestraGrafico",
                   "Non è stato possibile scrivere il file %1: %2. Il file che c'era è intatto.")
                   .arg(file, motivo)
             : QCoreApplication::translate("FinestraGrafico",
                                           "Non è stato possibile scrivere il file %1: %2.")
                   .arg(file, motivo));
}
