// The floor the calculator's start-up is measured against: a bare Qt window
// with 61 fixed widgets (labels, text fields, buttons, frames) and nothing
// else. With QUOTALIX_MISURA_AVVIO set it prints "primo-fotogramma" once its
// first frame is painted and ends, as the calculator does.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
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

int main(int argc, char* argv[]) {
    QApplication programma(argc, argv);
    QWidget finestra;
    finestra.setFixedSize(624, 214);
    finestra.setWindowTitle(QStringLiteral("Finestra minima"));

    // Three frames and 29 label and field pairs: 61 widgets.
    QFrame* cornici[3];
    for (int colonna = 0; colonna < 3; ++colonna) {
        cornici[colonna] = new QFrame(&finestra);
        cornici[colonna]->setFrameShape(QFrame::Box);
        cornici[colonna]->setGeometry(8 + colonna * 208, 0, 200, 200);
    }
    for (int i = 0; i < 29; ++i) {
        QFrame* cornice = cornici[i / 10];
        const int riga = i % 10;
        auto* etichetta = new QLabel(QStringLiteral("Etichetta %1").arg(i), cornice);
        etichetta->setGeometry(8, 8 + riga * 19, 80, 17);
        auto* campo = new QLineEdit(cornice);
        campo->setGeometry(96, 8 + riga * 19, 96, 19);
    }

    if (std::getenv("QUOTALIX_MISURA_AVVIO") != nullptr) {
        finestra.installEventFilter(new AttesaPrimoFotogramma(&finestra));
    }
    finestra.show();
    return programma.exec();
}
