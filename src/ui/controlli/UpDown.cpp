#include "UpDown.h"

#include "Accessibile.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace {

class UpDownAccessibile : public QAccessibleWidget {
  public:
    explicit UpDownAccessibile(UpDown* updown) : QAccessibleWidget(updown, QAccessible::SpinBox) {}

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

    void doAction(const QString& azione) override {
        auto* updown = static_cast<UpDown*>(widget());
        if (azione == increaseAction()) {
            emit updown->UpClick();
        } else if (azione == decreaseAction()) {
            emit updown->DownClick();
        } else {
            QAccessibleWidget::doAction(azione);
        }
    }

    QStringList keyBindingsForAction(const QString& azione) const override {
        if (azione == increaseAction()) {
            return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
        }
        if (azione == decreaseAction()) {
            return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
        }
        return QAccessibleWidget::keyBindingsForAction(azione);
    }
};

// An arrow that, while the control has the focus, draws its part of the
// control's focus mark: a ring in the highlight colour around both arrows.
class Freccia : public QToolButton {
  public:
    Freccia(QWidget* parent, Qt::ArrowType verso) : QToolButton(parent), verso_(verso) {}

  protected:
    void paintEvent(QPaintEvent* evento) override {
        QToolButton::paintEvent(evento);
        if (!parentWidget()->hasFocus()) {
            return;
        }
        QPainter pittore(this);
        const QColor colore = palette().color(QPalette::Highlight);
        const int w = width();
        const int h = height();
        pittore.fillRect(0, 0, spessore, h, colore);
        pittore.fillRect(w - spessore, 0, spessore, h, colore);
        if (verso_ == Qt::UpArrow) {
            pittore.fillRect(0, 0, w, spessore, colore);
        } else {
            pittore.fillRect(0, h - spessore, w, spessore, colore);
        }
    }

  private:
    static constexpr int spessore = 2;
    Qt::ArrowType verso_;
};

QToolButton* creaFreccia(QWidget* parent, Qt::ArrowType verso, const char* nome,
                         const QString& nomeAccessibile) {
    auto* freccia = new Freccia(parent, verso);
    freccia->setObjectName(QString::fromLatin1(nome));
    freccia->setAccessibleName(nomeAccessibile);
    freccia->setArrowType(verso);
    freccia->setAutoRepeat(true);
    // The control as a whole takes the focus, never one arrow alone.
    freccia->setFocusPolicy(Qt::NoFocus);
    return freccia;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), su_(creaFreccia(this, Qt::UpArrow, "FrecciaSu", tr("Su"))),
      giu_(creaFreccia(this, Qt::DownArrow, "FrecciaGiu", tr("Giù"))) {
    InstallaAccessibile<UpDown, UpDownAccessibile>();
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

void UpDown::focusInEvent(QFocusEvent* evento) {
    QWidget::focusInEvent(evento);
    su_->update();
    giu_->update();
}

void UpDown::focusOutEvent(QFocusEvent* evento) {
    QWidget::focusOutEvent(evento);
    su_->update();
    giu_->update();
}

void UpDown::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    const int meta = height() / 2;
    su_->setGeometry(0, 0, width(), meta);
    giu_->setGeometry(0, meta, width(), height() - meta);
}
