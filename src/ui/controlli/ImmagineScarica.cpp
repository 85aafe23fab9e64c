// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImmagineScarica.h"

#include "Accessibile.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int bordo = 2; // sunken border around the picture, each side

// Read as a button whose press is a click and whose key is Space, the one
// key a caption-less button has.
class ImmagineAccessibile : public QAccessibleWidget {
  public:
    explicit ImmagineAccessibile(ImmagineScarica* immagine)
        : QAccessibleWidget(immagine, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& azione) override {
        if (azione == pressAction()) {
            static_cast<ImmagineScarica*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(azione);
    }

    QStringList keyBindingsForAction(const QString& azione) const override {
        if (azione == pressAction()) {
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        }
        return QAccessibleWidget::keyBindingsForAction(azione);
    }
};

} // namespace

ImmagineScarica::ImmagineScarica(QWidget* parent) : QAbstractButton(parent) {
    InstallaAccessibile<ImmagineScarica, ImmagineAccessibile>();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// A green arrow pointing down into a grey tray: "fetch". The shapes are given
// in pixels of the layout and the painter scales them to the device, so the
// edges stay sharp at any ratio; the arrow's outline runs along pixel centres
// so that its one-pixel line covers whole pixels.
QPixmap ImmagineScarica::Immagine(qreal rapporto) {
    QPixmap immagine(int(std::ceil(Larghezza * rapporto)), int(std::ceil(Altezza * rapporto)));
    immagine.setDevicePixelRatio(rapporto);
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);

    pittore.setPen(Qt::NoPen);
    pittore.setBrush(QColor(96, 96, 96));
    pittore.drawRect(QRectF(3, 17, 17, 2));
    pittore.drawRect(QRectF(3, 13, 2, 5));
    pittore.drawRect(QRectF(18, 13, 2, 5));

    QPainterPath freccia;
    freccia.moveTo(9.5, 2.5);
    freccia.lineTo(13.5, 2.5);
    freccia.lineTo(13.5, 8.5);
    freccia.lineTo(17.5, 8.5);
    freccia.lineTo(11.5, 14.5);
    freccia.lineTo(5.5, 8.5);
    freccia.lineTo(9.5, 8.5);
    freccia.closeSubpath();
    pittore.setPen(QPen(QColor(0, 100, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    pittore.setBrush(QColor(40, 170, 40));
    pittore.drawPath(freccia);
    return immagine;
}

void ImmagineScarica::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    qDrawShadePanel(&pittore, rect(), palette(), true, bordo);
    // A box grown with larger text gets the picture drawn to fill it.
    const qreal rapporto = devicePixelRatioF();
    const qreal scala = std::max(1.0, std::min(qreal(width() - 2 * bordo) / Larghezza,
                                               qreal(height() - 2 * bordo) / Altezza));
    QPixmap disegno = Immagine(rapporto * scala);
    disegno.setDevicePixelRatio(rapporto);
    pittore.drawPixmap(bordo, bordo, disegno);
    if (hasFocus()) {
        QStyleOptionFocusRect opzione;
        opzione.initFrom(this);
        opzione.rect = rect().adjusted(bordo, bordo, -bordo, -bordo);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opzione, &pittore, this);
    }
}

// The mouse and Space click it as any button, Space at its release; Return
// and Enter click it at once. The arrow keys move no focus from here.
void ImmagineScarica::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Space:
        QAbstractButton::keyPressEvent(evento);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!evento->isAutoRepeat()) {
            click();
        }
        break;
    default:
        QWidget::keyPressEvent(evento);
    }
}
