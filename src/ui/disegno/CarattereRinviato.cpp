// SPDX-License-Identifier: GPL-3.0-or-later
#include "CarattereRinviato.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

class Rinvio : public QObject {
  public:
    explicit Rinvio(QLineEdit* campo) : QObject(campo), campo_(campo) {
        campo->installEventFilter(this);
        connect(campo, &QLineEdit::textChanged, this, [this](const QString& testo) {
            if (!testo.isEmpty()) {
                Sciogli();
            }
        });
    }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto != campo_) {
            return false;
        }
        switch (evento->type()) {
        case QEvent::FontChange:
            // The field would lay its empty text out in the font now.
            rinviato_ = true;
            return true;
        case QEvent::FocusIn:
            Sciogli();
            return false;
        case QEvent::Paint:
            if (!rinviato_) {
                return false;
            }
            Disegna();
            return true;
        default:
            return false;
        }
    }

  private:
    // What a field draws of itself while empty and without the focus: its
    // panel, which no font enters.
    struct Opzioni : QLineEdit {
        static QStyleOptionFrame Di(const QLineEdit* campo) {
            QStyleOptionFrame opzioni;
            (campo->*(&Opzioni::initStyleOption))(&opzioni);
            return opzioni;
        }
    };

    void Disegna() {
        const QStyleOptionFrame opzioni = Opzioni::Di(campo_);
        QPainter pittore(campo_);
        campo_->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opzioni, &pittore, campo_);
    }

    void Sciogli() {
        campo_->removeEventFilter(this);
        disconnect(campo_, nullptr, this, nullptr);
        if (rinviato_) {
            rinviato_ = false;
            QEvent cambio(QEvent::FontChange);
            QCoreApplication::sendEvent(campo_, &cambio);
        }
        deleteLater();
    }

    QLineEdit* campo_;
    bool rinviato_ = false;
};

} // namespace

void CarattereRinviato(QLineEdit* campo, const QFont& carattere) {
    if (campo->text().isEmpty() && campo->placeholderText().isEmpty() && !campo->hasFocus()) {
        new Rinvio(campo);
    }
    campo->setFont(carattere);
}
