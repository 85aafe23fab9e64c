// SPDX-License-Identifier: GPL-3.0-or-later
#include "CampoAccessibile.h"

#include "Accessibile.h"
#include "Numeri.h"
#include "UpDown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <optional>

namespace {

// What a field's focus does in it is told after the focus. Qt announces the
// focus only after the field's own handling of it, where the line edit
// selects its text for Tab and moves its caret; and a field written just
// before it takes the focus (emptied, or given new figures) has told its
// caret's move a moment earlier still. Orca takes such a caret's event, when
// it handles it with the field focused, for the move to the field, and moves
// there silently; the focus's event then says nothing new. So the selection
// that Tab makes waits for the next turn of the event loop, after the
// announcement and before anything Orca asks (Qt answers it in that loop),
// and the caret is told again then: Orca drops an earlier caret event of a
// field that has a later one, and takes the later one, after the focus, as
// where the focus left the caret. A key, or a shortcut, meanwhile finds the
// text selected as it would have been: typing replaces it.
class DopoIlFuoco : public QObject {
  public:
    explicit DopoIlFuoco(QLineEdit* campo) : QObject(campo), campo_(campo) {}

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::FocusIn:
            return Fuoco(oggetto, static_cast<QFocusEvent*>(evento)->reason());
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            Seleziona();
            return false;
        case QEvent::MouseButtonPress:
            seleziona_ = false;
            return false;
        case QEvent::FocusOut:
            seleziona_ = false;
            inAttesa_ = false;
            return false;
        default:
            return false;
        }
    }

  private:
    bool Fuoco(QObject* oggetto, Qt::FocusReason motivo) {
        // A window made active again and a closed popup give the focus back
        // with neither a selection nor a caret of their own.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) {
            return false;
        }
        bool sostituito = false;
        if ((motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason) &&
            campo_->inputMask().isEmpty() && !campo_->hasSelectedText()) {
            // The field takes the focus as when it is given it otherwise,
            // without selecting.
            QFocusEvent senzaSelezione(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(oggetto, &senzaSelezione);
            seleziona_ = true;
            sostituito = true;
        }
        if (!inAttesa_) {
            inAttesa_ = true;
            QMetaObject::invokeMethod(this, &DopoIlFuoco::Dopo, Qt::QueuedConnection);
        }
        return sostituito;
    }

    void Seleziona() {
        if (!seleziona_) {
            return;
        }
        seleziona_ = false;
        if (campo_->hasFocus() && !campo_->text().isEmpty() && !campo_->hasSelectedText()) {
            campo_->selectAll();
        }
    }

    void Dopo() {
        if (!inAttesa_) {
            return;
        }
        inAttesa_ = false;
        Seleziona();
        if (campo_->hasFocus() && QAccessible::isActive()) {
            QAccessibleTextCursorEvent cursore(campo_, campo_->cursorPosition());
            QAccessible::updateAccessibility(&cursore);
        }
    }

    QLineEdit* campo_;
    bool seleziona_ = false;
    bool inAttesa_ = false;
};

} // namespace

CampoAccessibile::CampoAccessibile(QLineEdit* campo)
    : QAccessibleWidget(campo, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* CampoAccessibile::Campo() const {
    return static_cast<QLineEdit*>(widget());
}

UpDown* CampoAccessibile::Passo() const {
    return UpDown::DelCampo(Campo());
}

void* CampoAccessibile::interface_cast(QAccessible::InterfaceType tipo) {
    switch (tipo) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    case QAccessible::ValueInterface:
        return Passo() != nullptr ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    default:
        return QAccessibleWidget::interface_cast(tipo);
    }
}

QAccessible::Role CampoAccessibile::role() const {
    return Passo() != nullptr ? QAccessible::SpinBox : QAccessible::EditableText;
}

QAccessible::State CampoAccessibile::state() const {
    QAccessible::State stato = QAccessibleWidget::state();
    if (Campo()->isReadOnly()) {
        stato.readOnly = true;
    } else {
        stato.editable = true;
    }
    if (Campo()->echoMode() != QLineEdit::Normal) {
        stato.passwordEdit = true;
    }
    stato.selectableText = true;
    return stato;
}

QString CampoAccessibile::text(QAccessible::Text tipo) const {
    QString testo;
    if (tipo == QAccessible::Value && Campo()->echoMode() == QLineEdit::Normal) {
        testo = Campo()->text();
    }
    if (testo.isEmpty()) {
        testo = QAccessibleWidget::text(tipo);
    }
    if (testo.isEmpty() && tipo == QAccessible::Description) {
        testo = Campo()->placeholderText();
    }
    return testo;
}

// A stepped field's increase and decrease are its UpDown's arrows.
QStringList CampoAccessibile::actionNames() const {
    QStringList azioni = QAccessibleWidget::actionNames();
    if (Passo() != nullptr) {
        azioni << increaseAction() << decreaseAction();
    }
    return azioni;
}

void CampoAccessibile::doAction(const QString& azione) {
    if (UpDown* passo = Passo();
        passo != nullptr && (azione == increaseAction() || azione == decreaseAction())) {
        passo->Scatta(azione == increaseAction() ? +1 : -1);
        return;
    }
    QAccessibleWidget::doAction(azione);
}

QStringList CampoAccessibile::keyBindingsForAction(const QString& azione) const {
    if (Passo() != nullptr) {
        if (azione == increaseAction()) {
            return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
        }
        if (azione == decreaseAction()) {
            return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
        }
    }
    return QAccessibleWidget::keyBindingsForAction(azione);
}

void CampoAccessibile::selection(int indice, int* inizio, int* fine) const {
    *inizio = *fine = 0;
    if (indice != 0 || !Campo()->hasSelectedText()) {
        return;
    }
    *inizio = Campo()->selectionStart();
    *fine = Campo()->selectionEnd();
}

int CampoAccessibile::selectionCount() const {
    return Campo()->hasSelectedText() ? 1 : 0;
}

void CampoAccessibile::addSelection(int inizio, int fine) {
    setSelection(0, inizio, fine);
}

void CampoAccessibile::removeSelection(int indice) {
    if (indice == 0) {
        Campo()->deselect();
    }
}

void CampoAccessibile::setSelection(int indice, int inizio, int fine) {
    if (indice == 0) {
        Campo()->setSelection(inizio, fine - inizio);
    }
}

int CampoAccessibile::cursorPosition() const {
    return Campo()->cursorPosition();
}

void CampoAccessibile::setCursorPosition(int posizione) {
    Campo()->setCursorPosition(posizione);
}

QString CampoAccessibile::text(int inizio, int fine) const {
    if (Campo()->echoMode() != QLineEdit::Normal) {
        return {};
    }
    const QString tutto = Campo()->text();
    if (fine < 0 || fine > tutto.size()) {
        fine = int(tutto.size());
    }
    inizio = std::clamp(inizio, 0, fine);
    return tutto.mid(inizio, fine - inizio);
}

QString CampoAccessibile::textAtOffset(int posizione, QAccessible::TextBoundaryType confine,
                                       int* inizio, int* fine) const {
    if (Campo()->echoMode() != QLineEdit::Normal) {
        *inizio = *fine = -1;
        return {};
    }
    if (posizione == -2) {
        posizione = cursorPosition();
    }
    return QAccessibleTextInterface::textAtOffset(posizione, confine, inizio, fine);
}

int CampoAccessibile::characterCount() const {
    return int(Campo()->text().size());
}

// Where the character stands, as the field lays out a text that fits it:
// from the left or ending at the right, inside its frame and margins.
QRect CampoAccessibile::characterRect(int posizione) const {
    QLineEdit* campo = Campo();
    const QString testo = campo->text();
    if (posizione < 0 || posizione >= testo.size()) {
        return {};
    }
    QStyleOptionFrame opzione;
    opzione.initFrom(campo);
    opzione.rect = campo->rect();
    opzione.lineWidth =
        campo->hasFrame()
            ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzione, campo)
            : 0;
    const QRect contenuto = campo->style()
                                ->subElementRect(QStyle::SE_LineEditContents, &opzione, campo)
                                .marginsRemoved(campo->textMargins());
    const QFontMetrics metrica(campo->font());
    const int larghezza = metrica.horizontalAdvance(testo);
    int x = contenuto.left();
    if (campo->alignment() & Qt::AlignRight) {
        x = std::max(contenuto.left(), contenuto.right() + 1 - larghezza);
    } else if (campo->alignment() & Qt::AlignHCenter) {
        x = std::max(contenuto.left(), contenuto.left() + (contenuto.width() - larghezza) / 2);
    }
    x += metrica.horizontalAdvance(testo.left(posizione));
    const QRect carattere(x, contenuto.top() + (contenuto.height() - metrica.height()) / 2,
                          metrica.horizontalAdvance(testo.mid(posizione, 1)), metrica.height());
    return QRect(campo->mapToGlobal(carattere.topLeft()), carattere.size());
}

int CampoAccessibile::offsetAtPoint(const QPoint& punto) const {
    const QPoint nelCampo = Campo()->mapFromGlobal(punto);
    if (!Campo()->rect().contains(nelCampo)) {
        return -1;
    }
    return Campo()->cursorPositionAt(nelCampo);
}

void CampoAccessibile::scrollToSubstring(int inizio, int fine) {
    Campo()->setCursorPosition(fine);
    Campo()->setCursorPosition(inizio);
}

// A field has one font and one colour throughout: its whole text is one run.
QString CampoAccessibile::attributes(int posizione, int* inizio, int* fine) const {
    const int lunghezza = characterCount();
    if (posizione < 0 || posizione > lunghezza) {
        *inizio = *fine = -1;
        return {};
    }
    *inizio = 0;
    *fine = lunghezza;
    return {};
}

void CampoAccessibile::Scrivi(const QString& testo) {
    if (!Campo()->isReadOnly()) {
        Campo()->setText(testo);
    }
}

void CampoAccessibile::deleteText(int inizio, int fine) {
    Scrivi(Campo()->text().remove(inizio, fine - inizio));
}

void CampoAccessibile::insertText(int posizione, const QString& testo) {
    Scrivi(Campo()->text().insert(posizione, testo));
}

void CampoAccessibile::replaceText(int inizio, int fine, const QString& testo) {
    Scrivi(Campo()->text().replace(inizio, fine - inizio, testo));
}

QVariant CampoAccessibile::currentValue() const {
    const UpDown* passo = Passo();
    if (passo == nullptr) {
        return {};
    }
    const std::optional<double> numero =
        TestoInNumero(Campo()->text().toStdString(), passo->Formato());
    return numero ? QVariant(*numero) : QVariant();
}

void CampoAccessibile::setCurrentValue(const QVariant& valore) {
    const UpDown* passo = Passo();
    bool numero = false;
    const double nuovo = valore.toDouble(&numero);
    if (passo != nullptr && numero) {
        Scrivi(QString::fromStdString(NumeroInTesto(nuovo, passo->Formato())));
    }
}

QVariant CampoAccessibile::maximumValue() const {
    const UpDown* passo = Passo();
    return passo != nullptr ? QVariant(passo->Massimo()) : QVariant();
}

QVariant CampoAccessibile::minimumValue() const {
    const UpDown* passo = Passo();
    return passo != nullptr ? QVariant(passo->Minimo()) : QVariant();
}

QVariant CampoAccessibile::minimumStepSize() const {
    const UpDown* passo = Passo();
    return passo != nullptr ? passo->PassoAttuale() : QVariant();
}

void InstallaCampoAccessibile() {
    InstallaAccessibile<QLineEdit, CampoAccessibile>();
}

void ServiLettoreSchermo(QLineEdit* campo) {
    InstallaCampoAccessibile();
    campo->installEventFilter(new DopoIlFuoco(campo));
}
