// SPDX-License-Identifier: GPL-3.0-or-later
#include "TastoDecimale.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// A lone "." or "," is the decimal separator, as the key makes it.
QString ComeDigitato(QString testo, const QString& separatore) {
    const qsizetype punti = testo.count(u'.');
    const qsizetype virgole = testo.count(u',');
    if (punti + virgole == 1) {
        testo.replace(punti == 1 ? u'.' : u',', separatore);
    }
    return testo;
}

// Whether a figure's grouping marks stand where a reader expects them:
// between groups of three digits of its integer part, the first of one to
// three. Where they do, or there are none, the number read is the number
// shown.
bool SiLeggeComeAppare(const QString& testo, const FormatoNumeri& formato) {
    const QString migliaia = QString::fromStdString(formato.Migliaia);
    if (migliaia.isEmpty()) {
        return true;
    }
    QString intero = testo.trimmed();
    if (intero.startsWith(u'+') || intero.startsWith(u'-')) {
        intero.remove(0, 1);
    }
    const qsizetype decimale = intero.indexOf(QString::fromStdString(formato.Decimale));
    if (decimale >= 0) {
        intero.truncate(decimale);
    }
    const qsizetype esponente = intero.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (esponente >= 0) {
        intero.truncate(esponente);
    }
    if (!intero.contains(migliaia)) {
        return true;
    }
    const QStringList gruppi = intero.split(migliaia);
    for (qsizetype i = 0; i < gruppi.size(); ++i) {
        const QString& gruppo = gruppi[i];
        const bool misura = i == 0 ? gruppo.size() >= 1 && gruppo.size() <= 3 : gruppo.size() == 3;
        if (!misura) {
            return false;
        }
        for (const QChar cifra : gruppo) {
            if (!cifra.isDigit()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TastoDecimale::TastoDecimale(FormatoNumeri formato, QObject* parent)
    : QObject(parent), formato_(std::move(formato)),
      separatore_(formato_.Decimale.empty() ? QStringLiteral(".")
                                            : QString::fromStdString(formato_.Decimale)) {}

void TastoDecimale::Servi(QLineEdit* campo) {
    campo->installEventFilter(this);
}

bool TastoDecimale::Incolla(QLineEdit* campo, const QString& testo) {
    if (campo->hasSelectedText()) {
        const int inizio = campo->selectionStart();
        return Inserisci(campo, testo, inizio, inizio + int(campo->selectedText().size()));
    }
    return Inserisci(campo, testo, campo->cursorPosition(), campo->cursorPosition());
}

// The text in place of the field's characters from inizio to fine, as the
// field's own insertion puts it there (one change, one step to undo).
bool TastoDecimale::Inserisci(QLineEdit* campo, const QString& testo, int inizio, int fine) {
    const QString inserito = ComeDigitato(testo, separatore_);
    QString risultato = campo->text();
    risultato.replace(inizio, fine - inizio, inserito);
    const std::optional<double> letto = TestoInNumero(risultato.toStdString(), formato_);
    if (letto && !SiLeggeComeAppare(risultato, formato_)) {
        emit rifiutato(campo, testo, QString::fromStdString(NumeroInTesto(*letto, formato_)));
        return false;
    }
    if (inizio == fine) {
        campo->setCursorPosition(inizio);
    } else {
        campo->setSelection(inizio, fine - inizio);
    }
    campo->insert(inserito);
    return true;
}

// The field's own menu, its "Paste" going through the rule. The entry is
// known by its text, in the language of Qt's own texts, as the field names
// it: Qt 6.4 gives it no name of its own.
void TastoDecimale::MenuContestuale(QLineEdit* campo, const QPoint& dove) {
    QMenu* menu = campo->createStandardContextMenu();
    // Qt's text, in Qt's translation: not one of this program's.
    const char* const contesto = "QLineEdit";
    const char* const voceIncolla = "&Paste";
    const QString incolla = QCoreApplication::translate(contesto, voceIncolla);
    for (QAction* voce : menu->actions()) {
        if (voce->text().section(u'\t', 0, 0) == incolla) {
            disconnect(voce, &QAction::triggered, campo, nullptr);
            connect(voce, &QAction::triggered, campo,
                    [this, campo] { Incolla(campo, QGuiApplication::clipboard()->text()); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(dove);
}

bool TastoDecimale::eventFilter(QObject* oggetto, QEvent* evento) {
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (campo == nullptr || campo->isReadOnly()) {
        return false;
    }
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->matches(QKeySequence::Paste)) {
            Incolla(campo, QGuiApplication::clipboard()->text());
            return true;
        }
        const QString testo = tasto->text();
        if (testo != QLatin1String(".") && testo != QLatin1String(",")) {
            return false;
        }
        if (testo == separatore_) {
            return false;
        }
        // The field receives the same key carrying the separator instead, so
        // it goes through the field's own typing (selection, undo, change
        // event). That key passes this filter, since it carries the
        // separator already.
        QKeyEvent sostituto(QEvent::KeyPress, tasto->key(), tasto->modifiers(), separatore_,
                            tasto->isAutoRepeat(), static_cast<quint16>(tasto->count()));
        QCoreApplication::sendEvent(oggetto, &sostituto);
        return true;
    }
    case QEvent::ContextMenu:
        MenuContestuale(campo, static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection, where the desktop has one.
        auto* clic = static_cast<QMouseEvent*>(evento);
        if (clic->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection()) {
            return false;
        }
        campo->deselect();
        Incolla(campo, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    case QEvent::Drop: {
        auto* rilascio = static_cast<QDropEvent*>(evento);
        // Text moved inside the field went through the rule when it came.
        if (rilascio->source() == campo || !rilascio->mimeData()->hasText()) {
            return false;
        }
        const int dove = campo->cursorPositionAt(rilascio->position().toPoint());
        rilascio->acceptProposedAction();
        campo->deselect();
        Inserisci(campo, rilascio->mimeData()->text(), dove, dove);
        return true;
    }
    default:
        return false;
    }
}
