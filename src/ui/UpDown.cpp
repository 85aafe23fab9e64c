#include "UpDown.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {

QToolButton* creaFreccia(QWidget* parent, Qt::ArrowType verso, const char* nome) {
    auto* freccia = new QToolButton(parent);
    freccia->setObjectName(QString::fromLatin1(nome));
    freccia->setArrowType(verso);
    freccia->setAutoRepeat(true);
    // The control as a whole takes the focus, never one arrow alone.
    freccia->setFocusPolicy(Qt::NoFocus);
    return freccia;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), su_(creaFreccia(this, Qt::UpArrow, "FrecciaSu")),
      giu_(creaFreccia(this, Qt::DownArrow, "FrecciaGiu")) {
    setFocusPolicy(Qt::TabFocus);
    connect(su_, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(giu_, &QToolButton::clicked, this, &UpDown::DownClick);
}

void UpDown::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Up:
        emit UpClick();
        break;
    case Qt::Key_Down:
        emit DownClick();
        break;
    default:
        QWidget::keyPressEvent(evento);
    }
}

void UpDown::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    const int meta = height() / 2;
    su_->setGeometry(0, 0, width(), meta);
    giu_->setGeometry(0, meta, width(), height() - meta);
}
