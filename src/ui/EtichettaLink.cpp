#include "EtichettaLink.h"

#include <QMouseEvent>

EtichettaLink::EtichettaLink(QWidget* parent) : QLabel(parent) {
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(tavolozza);
    setCursor(Qt::PointingHandCursor);
}

void EtichettaLink::mousePressEvent(QMouseEvent* evento) {
    premuto_ = evento->button() == Qt::LeftButton;
    evento->accept();
}

// A click is a press and a release on the label, as for a button: dragging
// off before releasing cancels it.
void EtichettaLink::mouseReleaseEvent(QMouseEvent* evento) {
    const bool click = premuto_ && evento->button() == Qt::LeftButton &&
                       rect().contains(evento->position().toPoint());
    premuto_ = false;
    evento->accept();
    if (click) {
        emit clicked();
    }
}
