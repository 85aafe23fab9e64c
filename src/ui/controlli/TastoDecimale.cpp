// SPDX-License-Identifier: GPL-3.0-or-later
#include "TastoDecimale.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

TastoDecimale::TastoDecimale(QString separatore, QObject* parent)
    : QObject(parent), separatore_(separatore.isEmpty() ? QStringLiteral(".") : separatore) {}

void TastoDecimale::Servi(QLineEdit* campo) {
    campo->installEventFilter(this);
}

bool TastoDecimale::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    auto* tasto = static_cast<QKeyEvent*>(evento);
    const QString testo = tasto->text();
    if (testo != QLatin1String(".") && testo != QLatin1String(",")) {
        return false;
    }
    if (testo == separatore_) {
        return false;
    }
    // The field receives the same key carrying the separator instead, so it
    // goes through the field's own typing (selection, undo, change event).
    // That key passes this filter, since it carries the separator already.
    QKeyEvent sostituto(QEvent::KeyPress, tasto->key(), tasto->modifiers(), separatore_,
                        tasto->isAutoRepeat(), static_cast<quint16>(tasto->count()));
    QCoreApplication::sendEvent(oggetto, &sostituto);
    return true;
}
