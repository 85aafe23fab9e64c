// SPDX-License-Identifier: GPL-3.0-or-later
#include "EtichettaLink.h"

#include "Accessibile.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Read as a link: its name is its caption unless the form gives one, its
// press is a click, and its shortcut is announced as its key.
class LinkAccessibile : public QAccessibleWidget {
  public:
    explicit LinkAccessibile(EtichettaLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

    // Not the name Qt lends a control without one, the title of its frame.
    QString text(QAccessible::Text tipo) const override {
        switch (tipo) {
        case QAccessible::Name:
            return Link()->accessibleName().isEmpty() ? Link()->text() : Link()->accessibleName();
        case QAccessible::Accelerator:
            return Link()->Scorciatoia().toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(tipo);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State stato = QAccessibleWidget::state();
        stato.linked = true;
        return stato;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& azione) override {
        if (azione == pressAction()) {
            Link()->Clic();
        }
    }

    QStringList keyBindingsForAction(const QString& azione) const override {
        if (azione != pressAction() || Link()->Scorciatoia().isEmpty()) {
            return {};
        }
        return {Link()->Scorciatoia().toString(QKeySequence::NativeText)};
    }

  private:
    EtichettaLink* Link() const { return static_cast<EtichettaLink*>(widget()); }
};

} // namespace

EtichettaLink::EtichettaLink(QWidget* parent) : QLabel(parent) {
    InstallaAccessibile<EtichettaLink, LinkAccessibile>();
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(tavolozza);
    setCursor(Qt::PointingHandCursor);
}

void EtichettaLink::ImpostaScorciatoia(const QKeySequence& tasto) {
    if (scorciatoia_ == nullptr) {
        scorciatoia_ = new QShortcut(this);
        connect(scorciatoia_, &QShortcut::activated, this, &EtichettaLink::Clic);
    }
    scorciatoia_->setKey(tasto);
}

QKeySequence EtichettaLink::Scorciatoia() const {
    return scorciatoia_ != nullptr ? scorciatoia_->key() : QKeySequence();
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

// A key held down opens the address once, not once per repeat.
void EtichettaLink::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (evento->modifiers() & ~Qt::KeypadModifier) {
            break;
        }
        evento->accept();
        if (!evento->isAutoRepeat()) {
            emit clicked();
        }
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(evento);
}

void EtichettaLink::paintEvent(QPaintEvent* evento) {
    QLabel::paintEvent(evento);
    if (!hasFocus()) {
        return;
    }
    QPainter pittore(this);
    QStyleOptionFocusRect opzioni;
    opzioni.initFrom(this);
    // Around the caption as drawn, not the whole box.
    const QRect testo = QStyle::alignedRect(layoutDirection(), alignment(),
                                            fontMetrics().size(0, text()), contentsRect());
    opzioni.rect = testo.adjusted(-1, 0, 1, 0) & rect();
    opzioni.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opzioni, &pittore, this);
}
