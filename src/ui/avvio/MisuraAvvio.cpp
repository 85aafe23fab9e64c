// SPDX-License-Identifier: GPL-3.0-or-later
#include "MisuraAvvio.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class AttesaPrimoFotogramma : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !visto_) {
            visto_ = true;
            // Queued: runs once this paint has been flushed to the screen.
            QTimer::singleShot(0, [] {
                std::puts("primo-fotogramma");
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(oggetto, evento);
    }

  private:
    bool visto_ = false;
};

} // namespace

void MisuraPrimoFotogramma(QWidget* finestra) {
    if (std::getenv("QUOTALIX_MISURA_AVVIO") != nullptr) {
        finestra->installEventFilter(new AttesaPrimoFotogramma(finestra));
    }
}
