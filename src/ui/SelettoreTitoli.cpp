#include "SelettoreTitoli.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>

namespace {

// Read as a combo box whose name stays its label's while its value is the
// entry chosen or typed. Qt's own combo box on Linux gives its text as its
// name too, so "Titolo" would be lost as soon as a security is chosen.
class SelettoreAccessibile : public QAccessibleWidget {
  public:
    explicit SelettoreAccessibile(SelettoreTitoli* selettore)
        : QAccessibleWidget(selettore, QAccessible::ComboBox) {}

    QString text(QAccessible::Text tipo) const override {
        if (tipo == QAccessible::Value) {
            return Selettore()->currentText();
        }
        return QAccessibleWidget::text(tipo);
    }

    QAccessible::State state() const override {
        QAccessible::State stato = QAccessibleWidget::state();
        stato.expandable = true;
        stato.expanded = Selettore()->view()->isVisible();
        stato.editable = Selettore()->isEditable();
        return stato;
    }

    // The list of entries first, then the text, as for Qt's own combo box.
    int childCount() const override { return int(Figli().size()); }

    QAccessibleInterface* child(int indice) const override {
        const QList<QObject*> figli = Figli();
        if (indice < 0 || indice >= figli.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(figli.at(indice));
    }

    int indexOfChild(const QAccessibleInterface* figlio) const override {
        return figlio != nullptr ? int(Figli().indexOf(figlio->object())) : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& azione) override {
        if (azione != showMenuAction() && azione != pressAction()) {
            return;
        }
        if (Selettore()->view()->isVisible()) {
            Selettore()->hidePopup();
        } else {
            Selettore()->showPopup();
        }
    }

  private:
    SelettoreTitoli* Selettore() const { return static_cast<SelettoreTitoli*>(widget()); }

    QList<QObject*> Figli() const {
        QList<QObject*> figli{Selettore()->view()};
        if (Selettore()->lineEdit() != nullptr) {
            figli << Selettore()->lineEdit();
        }
        return figli;
    }
};

QAccessibleInterface* FabbricaSelettore(const QString&, QObject* oggetto) {
    if (auto* selettore = qobject_cast<SelettoreTitoli*>(oggetto)) {
        return new SelettoreAccessibile(selettore);
    }
    return nullptr;
}

} // namespace

SelettoreTitoli::SelettoreTitoli(QWidget* parent) : QComboBox(parent) {
    // Installed with the first selector, before anything can ask about one.
    static const bool fabbricaInstallata = [] {
        QAccessible::installFactory(FabbricaSelettore);
        return true;
    }();
    Q_UNUSED(fabbricaInstallata);

    setEditable(true);
    // Typed codes never become entries of the list.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int indice) {
        if (!elencoAperto_) {
            return;
        }
        elencoAperto_ = false;
        emit sceltoDallElenco(indice);
    });
    connect(lineEdit(), &QLineEdit::returnPressed, this, &SelettoreTitoli::invioNelTesto);
}

void SelettoreTitoli::showPopup() {
    elencoAperto_ = true;
    QComboBox::showPopup();
}

void SelettoreTitoli::hidePopup() {
    QComboBox::hidePopup();
    // The choice, if any, is announced right after this returns, in the same
    // event; a list closed without a choice must not leave the mark behind.
    QMetaObject::invokeMethod(
        this, [this] { elencoAperto_ = false; }, Qt::QueuedConnection);
}

// Return comes here after the text has announced it, unless the text kept
// it to accept an inline completion. Passed on, QComboBox would hand it to
// the text once more, and it would be announced twice.
void SelettoreTitoli::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QComboBox::keyPressEvent(evento);
}
