// SPDX-License-Identifier: GPL-3.0-or-later
#include "Avvisi.h"

#include "Caratteri.h"
#include "Globale.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace Avvisi {

namespace {

// The box sizes itself at its showing: a text wider than a soft limit of
// about half the screen is wrapped at that limit, or at the widest its text
// must be, at blanks and hyphens, which a path has too; beyond a hard limit
// it is wrapped anywhere. The text is made at least as wide as its widest
// path, so that each path stays whole on its line, within the hard limit.
void PercorsiInteri(QMessageBox& scatola, const QString& testo) {
    QLabel* etichetta = nullptr;
    for (QLabel* figlia : scatola.findChildren<QLabel*>()) {
        if (figlia->text() == testo) {
            etichetta = figlia;
        }
    }
    const QScreen* schermo = QGuiApplication::screenAt(QCursor::pos());
    if (schermo == nullptr) {
        schermo = QGuiApplication::primaryScreen();
    }
    if (etichetta == nullptr || schermo == nullptr) {
        return;
    }
    const QFontMetrics metrica(etichetta->font());
    int percorso = 0;
    for (const QString& riga : testo.split(u'\n')) {
        if (riga.startsWith(u'/')) {
            percorso = qMax(percorso, metrica.horizontalAdvance(riga) + 1);
        }
    }
    if (percorso == 0) {
        return;
    }
    const int schermata = schermo->availableGeometry().width();
    const int morbido = qMin(schermata / 2, 500);
    const int rigido = schermata <= 1024 ? schermata : qMin(schermata - 480, 1000);
    // What the box puts beside and around its text: the icon, the margins.
    scatola.layout()->activate();
    const int intero = etichetta->sizeHint().width();
    const int attorno =
        scatola.layout()->totalMinimumSize().width() - etichetta->minimumSizeHint().width();
    if (intero + attorno <= morbido) {
        return; // no line is wrapped
    }
    // Wider than the soft limit, so that the box wraps at this width.
    etichetta->setMinimumWidth(qMin(qMax(percorso, morbido - attorno + 1), rigido - attorno));
}
// A window just shown is placed by the window manager a moment later; a box
// centred on it before then lands where the window was not yet, at the
// screen's corner. So a box for a window not yet on the screen waits for it,
// a second at most, in the event loop: the caller goes on meanwhile, and the
// box comes once the window is there and has painted.
class AttesaFinestra : public QObject {
  public:
    AttesaFinestra(QWindow* finestra, std::function<void()> mostra)
        : QObject(finestra), mostra_(std::move(mostra)) {
        finestra->installEventFilter(this);
        QTimer::singleShot(1000, this, &AttesaFinestra::Mostra);
    }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Expose && static_cast<QWindow*>(oggetto)->isExposed()) {
            QMetaObject::invokeMethod(this, &AttesaFinestra::Mostra, Qt::QueuedConnection);
        }
        return QObject::eventFilter(oggetto, evento);
    }

  private:
    void Mostra() {
        if (mostrata_) {
            return;
        }
        mostrata_ = true;
        parent()->removeEventFilter(this);
        deleteLater();
        mostra_();
    }

    std::function<void()> mostra_;
    bool mostrata_ = false;
};

} // namespace

std::unique_ptr<QMessageBox> Prepara(QWidget* proprietario, Tipo tipo, const QString& testo) {
    const QString titolo = QString::fromStdString(Globale::TitoloApp);
    const QMessageBox::Icon icona = tipo == Tipo::Errore         ? QMessageBox::Critical
                                    : tipo == Tipo::Avvertimento ? QMessageBox::Warning
                                                                 : QMessageBox::Information;
    // Qt centres a box on the window it is given as its parent.
    auto scatola =
        std::make_unique<QMessageBox>(icona, titolo, testo, QMessageBox::Ok, proprietario);
    // A path or a value from a file is shown as written, never as markup.
    scatola->setTextFormat(Qt::PlainText);
    for (QLabel* etichetta : scatola->findChildren<QLabel*>()) {
        if (etichetta->text() == testo) {
            etichetta->setFont(CarattereCheContiene(etichetta->font(), testo));
        }
    }
    PercorsiInteri(*scatola, testo);
    return scatola;
}

void Mostra(QWidget* proprietario, Tipo tipo, const QString& testo, const Funzione& sostituto) {
    if (sostituto) {
        sostituto(proprietario, tipo, QString::fromStdString(Globale::TitoloApp), testo);
        return;
    }
    QWidget* const finestra = proprietario == nullptr ? nullptr : proprietario->window();
    if (finestra != nullptr && finestra->isVisible() && finestra->windowHandle() != nullptr &&
        !finestra->windowHandle()->isExposed()) {
        new AttesaFinestra(finestra->windowHandle(),
                           [custode = QPointer<QWidget>(proprietario), tipo, testo] {
                               if (custode != nullptr) {
                                   Prepara(custode, tipo, testo)->exec();
                               }
                           });
        return;
    }
    Prepara(proprietario, tipo, testo)->exec();
}

bool Chiedi(QWidget* proprietario, const QString& testo, const Domanda& sostituto) {
    if (sostituto) {
        return sostituto(proprietario, QString::fromStdString(Globale::TitoloApp), testo);
    }
    // A question is asked only from a window the user is working in, which is
    // on the screen already: nothing to wait for.
    const auto scatola = Prepara(proprietario, Tipo::Avvertimento, testo);
    scatola->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    scatola->setDefaultButton(QMessageBox::No);
    scatola->setEscapeButton(QMessageBox::No);
    return scatola->exec() == QMessageBox::Yes;
}

} // namespace Avvisi
