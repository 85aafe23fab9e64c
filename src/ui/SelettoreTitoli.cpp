#include "SelettoreTitoli.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>

SelettoreTitoli::SelettoreTitoli(QWidget* parent) : QComboBox(parent) {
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
