// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpDown.h"

#include "Accessibile.h"
#include "Numeri.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The field's link to the control that steps it.
const char* const proprietaUpDown = "quotalixUpDown";

// Plain Up or Down, from the main keys or the keypad.
bool FrecciaSenzaModificatori(const QKeyEvent* tasto) {
    return (tasto->key() == Qt::Key_Up || tasto->key() == Qt::Key_Down) &&
           (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The field's figure is the control's text, read-only, and its value.
class UpDownAccessibile : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public TestoSoloLettura {
  public:
    explicit UpDownAccessibile(UpDown* updown) : QAccessibleWidget(updown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType tipo) override {
        if (Campo() != nullptr) {
            if (tipo == QAccessible::ValueInterface) {
                return static_cast<QAccessibleValueInterface*>(this);
            }
            if (tipo == QAccessible::TextInterface) {
                return static_cast<QAccessibleTextInterface*>(this);
            }
        }
        return QAccessibleWidget::interface_cast(tipo);
    }

    // A spin control's text is what a reader speaks of it, at the focus and
    // at each step: the figure as the field shows it, in the user's format.
    QString text(QAccessible::Text tipo) const override {
        if (tipo == QAccessible::Value) {
            return Figura();
        }
        return QAccessibleWidget::text(tipo);
    }

    QVariant currentValue() const override {
        if (Campo() == nullptr) {
            return {};
        }
        const std::optional<double> numero =
            TestoInNumero(Campo()->text().toStdString(), Controllo()->Formato());
        return numero ? QVariant(*numero) : QVariant();
    }

    // As the field takes it when typed into: its change steps nothing, it
    // only recalculates.
    void setCurrentValue(const QVariant& valore) override {
        bool numero = false;
        const double nuovo = valore.toDouble(&numero);
        if (Campo() != nullptr && numero) {
            Campo()->setText(QString::fromStdString(NumeroInTesto(nuovo, Controllo()->Formato())));
        }
    }

    QVariant maximumValue() const override { return Controllo()->Massimo(); }
    QVariant minimumValue() const override { return Controllo()->Minimo(); }
    QVariant minimumStepSize() const override { return Controllo()->PassoAttuale(); }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

    void doAction(const QString& azione) override {
        if (azione == increaseAction()) {
            Controllo()->Scatta(+1);
        } else if (azione == decreaseAction()) {
            Controllo()->Scatta(-1);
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

    QString TestoIntero() const override { return Figura(); }

  private:
    UpDown* Controllo() const { return static_cast<UpDown*>(widget()); }
    QLineEdit* Campo() const { return Controllo()->Campo(); }
    // Without a figure it says so: a reader would otherwise speak the value
    // of nothing as 0.
    QString Figura() const {
        if (Campo() == nullptr) {
            return {};
        }
        return Campo()->text().isEmpty() ? UpDown::tr("nessun prezzo") : Campo()->text();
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
    connect(su_, &QToolButton::clicked, this, [this] { Scatta(+1); });
    connect(giu_, &QToolButton::clicked, this, [this] { Scatta(-1); });
}

UpDown::~UpDown() {
    if (campo_ != nullptr) {
        campo_->setProperty(proprietaUpDown, QVariant());
    }
}

void UpDown::Accompagna(QLineEdit* campo) {
    if (campo_ != nullptr) {
        campo_->removeEventFilter(this);
        campo_->setProperty(proprietaUpDown, QVariant());
        disconnect(campo_, nullptr, this, nullptr);
    }
    campo_ = campo;
    campo->installEventFilter(this);
    campo->setProperty(proprietaUpDown, QVariant::fromValue(static_cast<QObject*>(this)));
    // Each new figure is announced, stepped here or written anywhere else; a
    // reader speaks it only while this control has the focus.
    connect(campo, &QLineEdit::textChanged, this, [this] {
        if (!QAccessible::isActive()) {
            return; // no one listens
        }
        QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(this);
        if (interfaccia == nullptr) {
            return;
        }
        if (QAccessibleValueInterface* valore = interfaccia->valueInterface()) {
            QAccessibleValueChangeEvent cambio(this, valore->currentValue());
            QAccessible::updateAccessibility(&cambio);
        }
    });
}

UpDown* UpDown::DelCampo(const QLineEdit* campo) {
    return qobject_cast<UpDown*>(campo->property(proprietaUpDown).value<QObject*>());
}

void UpDown::ImpostaScala(double minimo, double massimo, std::function<double(double)> passo) {
    minimo_ = minimo;
    massimo_ = massimo;
    passo_ = std::move(passo);
}

QVariant UpDown::PassoAttuale() const {
    if (!passo_ || campo_ == nullptr) {
        return {};
    }
    const std::optional<double> numero = TestoInNumero(campo_->text().toStdString(), formato_);
    return numero ? QVariant(passo_(*numero)) : QVariant();
}

// The field's change of value is announced before the step writes it: a
// screen reader reads the value when it handles the event, after the step,
// and having spoken it, takes the caret that the new text moves as already
// told. Announced after, the caret's move comes first, and Orca reads the
// line for it and then the value again.
void UpDown::Scatta(int verso) {
    if (campo_ != nullptr && QAccessible::isActive()) {
        QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(campo_);
        if (interfaccia != nullptr && interfaccia->valueInterface() != nullptr) {
            QAccessibleValueChangeEvent cambio(campo_,
                                               interfaccia->valueInterface()->currentValue());
            QAccessible::updateAccessibility(&cambio);
        }
    }
    if (verso > 0) {
        emit UpClick();
    } else {
        emit DownClick();
    }
}

bool UpDown::eventFilter(QObject* oggetto, QEvent* evento) {
    // The event's type first: a field being destroyed still sends events
    // here, and it is no longer a line edit to compare with.
    if (evento->type() == QEvent::KeyPress && oggetto == static_cast<QObject*>(campo_.data())) {
        const auto* tasto = static_cast<const QKeyEvent*>(evento);
        if (FrecciaSenzaModificatori(tasto)) {
            Scatta(tasto->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void UpDown::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Up:
        Scatta(+1);
        break;
    case Qt::Key_Down:
        Scatta(-1);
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
