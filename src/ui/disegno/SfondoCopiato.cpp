// SPDX-License-Identifier: GPL-3.0-or-later
#include "SfondoCopiato.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace {

// The widgets from the window down to the widget's parent, outermost first.
QList<QWidget*> Antenati(QWidget* widget) {
    QList<QWidget*> antenati;
    for (QWidget* livello = widget->parentWidget(); livello != nullptr;
         livello = livello->parentWidget()) {
        antenati.prepend(livello);
        if (livello->isWindow()) {
            break;
        }
    }
    return antenati;
}

// How a widget looks, as far as what is drawn of it goes: its size, its
// palette in its present state, its style and font, whether it has the
// focus, and a label's text.
size_t Aspetto(const QWidget* widget) {
    const QPalette& tavolozza = widget->palette();
    size_t impronta = qHashMulti(0, widget->width(), widget->height(), tavolozza.cacheKey(),
                                 int(tavolozza.currentColorGroup()), quintptr(widget->style()),
                                 widget->font(), widget->hasFocus());
    if (const auto* etichetta = qobject_cast<const QLabel*>(widget)) {
        impronta = qHashMulti(impronta, etichetta->text());
    }
    return impronta;
}

// Calls the function for each widget Qt draws under the widget, in the order
// it draws them: at each level from the window down, the level itself, then
// those of its children that lie under the widget, below the one that leads
// to it. The rectangle is the widget's, in the coordinates of the one drawn.
template <typename Funzione> void PerOgniStrato(QWidget* widget, Funzione funzione) {
    const QList<QWidget*> antenati = Antenati(widget);
    for (qsizetype i = 0; i < antenati.size(); ++i) {
        QWidget* livello = antenati[i];
        const QRect nelLivello(widget->mapTo(livello, QPoint(0, 0)), widget->size());
        funzione(livello, nelLivello, false);
        const QObject* verso = i + 1 < antenati.size() ? antenati[i + 1] : widget;
        for (QObject* figlio : livello->children()) {
            if (figlio == verso) {
                break;
            }
            auto* fratello = qobject_cast<QWidget*>(figlio);
            if (fratello != nullptr && !fratello->isWindow() && !fratello->isHidden() &&
                fratello->geometry().intersects(nelLivello)) {
                funzione(fratello, nelLivello.translated(-fratello->pos()), true);
            }
        }
    }
}

// The visible siblings stacked over the widget that reach into it.
QList<QWidget*> FratelliSopra(QWidget* widget) {
    QList<QWidget*> sopra;
    const QWidget* genitore = widget->parentWidget();
    if (genitore == nullptr || widget->isWindow()) {
        return sopra;
    }
    const QObjectList& figli = genitore->children();
    for (qsizetype i = figli.indexOf(widget) + 1; i < figli.size(); ++i) {
        auto* fratello = qobject_cast<QWidget*>(figli[i]);
        if (fratello != nullptr && !fratello->isWindow() && !fratello->isHidden() &&
            fratello->geometry().intersects(widget->geometry())) {
            sopra.append(fratello);
        }
    }
    return sopra;
}

// A copy is painted 1:1 only where a layout pixel is a whole number of the
// screen's: at 1.25, a widget's edges fall between the screen's pixels and
// Qt rounds them where it draws, which a copy of the widget's own size does
// not follow. There the widgets are left to Qt.
bool DensitaIntera(const QWidget* widget) {
    const qreal densita = widget->devicePixelRatio();
    return densita == std::round(densita);
}

bool CampoASe(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr &&
           qobject_cast<QComboBox*>(widget->parentWidget()) == nullptr &&
           qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) == nullptr;
}

} // namespace

SfondoCopiato::SfondoCopiato(QWidget* finestra) : QObject(finestra) {
    for (QLineEdit* campo : finestra->findChildren<QLineEdit*>()) {
        if (CampoASe(campo)) {
            Servi(campo);
        }
    }
    for (QWidget* campo : finestra->findChildren<QLineEdit*>()) {
        if (!serviti_.contains(campo)) {
            continue;
        }
        for (QWidget* sopra : FratelliSopra(campo)) {
            Servi(sopra);
        }
    }
    // The application sees a paint event before any filter of the widget's
    // own, each of which may draw the widget in its place: the copy goes
    // under whatever draws it.
    qApp->installEventFilter(this);
}

SfondoCopiato::~SfondoCopiato() {
    Disattiva();
}

// Every widget back to Qt's drawing, drawn again by it; served again from
// the next frame drawn at a whole density.
void SfondoCopiato::Disattiva() {
    for (auto voce = serviti_.begin(); voce != serviti_.end(); ++voce) {
        auto* widget = static_cast<QWidget*>(const_cast<QObject*>(voce.key()));
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (!voce->Sopra.isEmpty()) {
            widget->clearMask();
        }
        *voce = {};
        widget->update();
    }
    attivo_ = false;
    attivazionePrevista_ = false;
}

void SfondoCopiato::Servi(QWidget* widget) {
    if (serviti_.contains(widget)) {
        return;
    }
    serviti_.insert(widget, {});
    connect(widget, &QObject::destroyed, this, [this](QObject* servito) {
        serviti_.remove(servito);
        for (Servito& altro : serviti_) {
            altro.Sopra.removeAll(servito);
        }
    });
}

// Once the first frame is on the screen, as Qt drew it: the widgets become
// opaque to Qt, and each makes its copy at its next repaint.
void SfondoCopiato::Attiva() {
    if (serviti_.isEmpty() ||
        !DensitaIntera(static_cast<const QWidget*>(serviti_.cbegin().key()))) {
        attivazionePrevista_ = false;
        return;
    }
    attivo_ = true;
    const QList<const QObject*> serviti = serviti_.keys();
    for (const QObject* servito : serviti) {
        static_cast<QWidget*>(const_cast<QObject*>(servito))->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    for (const QObject* servito : serviti) {
        AggiornaMaschera(static_cast<QWidget*>(const_cast<QObject*>(servito)));
    }
}

// A field leaves to each served control over it the part they share: Qt then
// draws neither with the other.
void SfondoCopiato::AggiornaMaschera(QWidget* widget) {
    Servito& servito = serviti_[widget];
    QList<QWidget*> sopra;
    QRegion propria(widget->rect());
    for (QWidget* fratello : FratelliSopra(widget)) {
        if (serviti_.contains(fratello)) {
            sopra.append(fratello);
            propria -= (fratello->geometry() & widget->geometry()).translated(-widget->pos());
        }
    }
    if (sopra == servito.Sopra && (sopra.isEmpty() || widget->mask() == propria)) {
        return;
    }
    servito.Sopra = sopra;
    servito.Aspetto = 0;
    if (sopra.isEmpty()) {
        widget->clearMask();
    } else {
        widget->setMask(propria);
    }
}

// A served widget moved, shown or hidden: its own share and that of the
// fields under it.
void SfondoCopiato::Spostato(QWidget* widget) {
    AggiornaMaschera(widget);
    QList<QWidget*> sotto;
    for (auto voce = serviti_.cbegin(); voce != serviti_.cend(); ++voce) {
        if (voce->Sopra.contains(widget)) {
            sotto.append(static_cast<QWidget*>(const_cast<QObject*>(voce.key())));
        }
    }
    for (QWidget* campo : std::as_const(sotto)) {
        AggiornaMaschera(campo);
    }
}

// The controls over a field's edge draw it, from their copies: when the
// field's look changes, they draw it again, in the same frame.
void SfondoCopiato::RidisegnaSopra(QWidget* widget) {
    Servito& servito = serviti_[widget];
    servito.Aspetto = Aspetto(widget);
    for (QWidget* sopra : std::as_const(servito.Sopra)) {
        sopra->update((sopra->geometry() & widget->geometry()).translated(-sopra->pos()));
    }
}

bool SfondoCopiato::eventFilter(QObject* oggetto, QEvent* evento) {
    if (!attivo_) {
        // Queued at the first frame's paint: runs once it has been flushed.
        if (evento->type() == QEvent::Paint && !attivazionePrevista_ &&
            serviti_.contains(oggetto) && DensitaIntera(static_cast<QWidget*>(oggetto))) {
            attivazionePrevista_ = true;
            QTimer::singleShot(0, this, &SfondoCopiato::Attiva);
        }
        return false;
    }
    switch (evento->type()) {
    case QEvent::Paint:
        if (serviti_.contains(oggetto)) {
            Disegna(static_cast<QWidget*>(oggetto), *static_cast<QPaintEvent*>(evento));
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (serviti_.contains(oggetto)) {
            Spostato(static_cast<QWidget*>(oggetto));
        }
        break;
    // What changes a field's edge.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ReadOnlyChange:
        if (const auto servito = serviti_.constFind(oggetto);
            servito != serviti_.cend() && !servito->Sopra.isEmpty()) {
            RidisegnaSopra(static_cast<QWidget*>(oggetto));
        }
        break;
    default:
        break;
    }
    return false;
}

void SfondoCopiato::Disegna(QWidget* widget, const QPaintEvent& evento) {
    if (copiando_) {
        return;
    }
    if (!DensitaIntera(widget)) {
        // The window moved to a screen of another density.
        Disattiva();
        return;
    }
    Servito& servito = serviti_[widget];
    // Any other change of the field's look reaches its edge a frame later;
    // its text never reaches the edge.
    if (!servito.Sopra.isEmpty() && Aspetto(widget) != servito.Aspetto) {
        RidisegnaSopra(widget);
    }

    QPainter pittore(widget);
    const QPaintDevice* destinazione = pittore.paintEngine()->paintDevice();
    QBackingStore* deposito = widget->window()->backingStore();
    if (deposito == nullptr || destinazione != deposito->paintDevice()) {
        // Drawn elsewhere than on the screen (grab(), render()). Alone, the
        // widget was drawn over its window's colour, as Qt draws a widget
        // rendered by itself; inside a drawing of what lies under it, over
        // that drawing, which the copy is.
        const qreal densita = destinazione->devicePixelRatio();
        if (destinazione->width() <= widget->width() * densita &&
            destinazione->height() <= widget->height() * densita) {
            pittore.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& parte : evento.region()) {
                pittore.fillRect(parte, widget->palette().brush(QPalette::Window));
            }
            return;
        }
    }
    // The copy in the screen's own format: painted 1:1, it is a plain copy
    // of its bytes.
    QImage::Format formato = QImage::Format_RGB32;
    if (destinazione->devType() == QInternal::Image) {
        formato = static_cast<const QImage*>(destinazione)->format();
    }
    const size_t impronta = Impronta(widget);
    if (servito.Copia.isNull() || servito.Impronta != impronta ||
        servito.Copia.format() != formato) {
        pittore.end();
        servito.Copia = Sotto(widget, formato);
        servito.Impronta = impronta;
        pittore.begin(widget);
    }
    pittore.drawImage(QPoint(0, 0), servito.Copia);
}

size_t SfondoCopiato::Impronta(QWidget* widget) {
    size_t impronta = qHashMulti(0, widget->devicePixelRatio(), widget->width(), widget->height(),
                                 widget->mapTo(widget->window(), QPoint(0, 0)));
    PerOgniStrato(widget, [&](QWidget* strato, const QRect&, bool) {
        impronta = qHashMulti(impronta, quintptr(strato), strato->pos(), Aspetto(strato));
    });
    return impronta;
}

// Each layer drawn as Qt draws it under the widget, in the widget's
// rectangle: the window with its background, the levels above the widget
// with theirs only where they fill it themselves, what lies under it with its
// children and the whole of it, a field's edge left to the widget included.
// They are drawn into an image wider than the widget on every side: the
// raster engine draws the edge of a shape at the edge of its image otherwise
// than inside it, a level lighter or darker.
QImage SfondoCopiato::Sotto(QWidget* widget, QImage::Format formato) {
    constexpr int margine = 2;
    const qreal densita = widget->devicePixelRatio();
    const QRect dentro(QPoint(margine, margine), widget->size());
    QImage immagine(
        (QSizeF(dentro.marginsAdded(QMargins(margine, margine, margine, margine)).size()) * densita)
            .toSize(),
        formato);
    immagine.setDevicePixelRatio(densita);
    immagine.fill(Qt::transparent);
    {
        QPainter pittore(&immagine);
        copiando_ = true;
        PerOgniStrato(widget, [&](QWidget* strato, const QRect& nelloStrato, bool sotto) {
            const QRect visibile = nelloStrato & strato->rect();
            if (visibile.isEmpty()) {
                return;
            }
            QWidget::RenderFlags come;
            if (sotto) {
                come = QWidget::DrawChildren | QWidget::IgnoreMask;
            } else if (strato->isWindow()) {
                come = QWidget::DrawWindowBackground;
            }
            strato->render(&pittore, dentro.topLeft() + visibile.topLeft() - nelloStrato.topLeft(),
                           QRegion(visibile), come);
        });
        copiando_ = false;
    }
    QImage copia = immagine.copy(
        QRectF(QPointF(dentro.topLeft()) * densita, QSizeF(dentro.size()) * densita).toRect());
    copia.setDevicePixelRatio(densita);
    return copia;
}
