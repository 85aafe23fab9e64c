#include "SelettoreTitoli.h"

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
