// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpDown.h"

#include "Accessibile.h"
#include "Numeri.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <limits>
#include <optional>

namespace {

// Plain Up or Down, from the main keys or the keypad.
bool FrecciaSenzaModificatori(const QKeyEvent* tasto) {
    return (tasto->key() == Qt::Key_Up || tasto->key() == Qt::Key_Down) &&
           (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class UpDownAccessibile : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit UpDownAccessibile(UpDown* updown) : QAccessibleWidget(updown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType tipo) override {
        if (tipo == QAccessible::ValueInterface && Campo() != nullptr) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(tipo);
    }

    // The figure stepped, as the field shows it, also after the name: a
    // reader that speaks only names still hears it.
    QString text(QAccessible::Text tipo) const override {
        const QString figura = Campo() != nullptr ? Campo()->text() : QString();
        switch (tipo) {
        case QAccessible::Value:
            return figura;
        case QAccessible::Name: {
            const QString nome = QAccessibleWidget::text(tipo);
            return figura.isEmpty() ? nome : nome + QStringLiteral(": ") + figura;
        }
        default:
            return QAccessibleWidget::text(tipo);
        }
    }

    QVariant currentValue() const override {
        if (Campo() == nullptr) {
            return {};
        }
        const std::optional<double> numero =
            TestoInNumero(Campo()->text().toStdString(), Formato());
        return numero ? QVariant(*numero) : QVariant();
    }

    // As the field takes it when typed into: its change steps nothing, it
    // only recalculates.
    void setCurrentValue(const QVariant& valore) override {
        bool numero = false;
        const double nuovo = valore.toDouble(&numero);
        if (Campo() != nullptr && numero) {
            Campo()->setText(QString::fromStdString(NumeroInTesto(nuovo, Formato())));
        }
    }

    // Nothing bounds a price; the step depends on the price, so none is given.
    QVariant maximumValue() const override { return std::numeric_limits<double>::max(); }
    QVariant minimumValue() const override { return std::numeric_limits<double>::lowest(); }
    QVariant minimumStepSize() const override { return {}; }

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

  private:
    QLineEdit* Campo() const { return static_cast<UpDown*>(widget())->Campo(); }
    const FormatoNumeri& Formato() const { return static_cast<UpDown*>(widget())->Formato(); }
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

void UpDown::Accompagna(QLineEdit* campo) {
    if (campo_ != nullptr) {
        campo_->removeEventFilter(this);
        disconnect(campo_, nullptr, this, nullptr);
    }
    campo_ = campo;
    campo->installEventFilter(this);
    // Each new figure is announced, stepped here or written anywhere else.
    connect(campo, &QLineEdit::textChanged, this, [this] {
        if (!QAccessible::isActive()) {
            return; // no one listens
        }
        QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(this);
        if (interfaccia == nullptr) {
            return;
        }
        QAccessibleEvent nome(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nome);
        if (QAccessibleValueInterface* valore = interfaccia->valueInterface()) {
            QAccessibleValueChangeEvent cambio(this, valore->currentValue());
            QAccessible::updateAccessibility(&cambio);
        }
    });
}

bool UpDown::eventFilter(QObject* oggetto, QEvent* evento) {
    // The event's type first: a field being destroyed still sends events
    // here, and it is no longer a line edit to compare with.
    if (evento->type() == QEvent::KeyPress && oggetto == static_cast<QObject*>(campo_.data())) {
        const auto* tasto = static_cast<const QKeyEvent*>(evento);
        if (FrecciaSenzaModificatori(tasto)) {
            if (tasto->key() == Qt::Key_Up) {
                emit UpClick();
            } else {
                emit DownClick();
            }
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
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
