// The floor the calculator's start-up is measured against: a bare Qt window
// with 61 fixed widgets (frames, labels and text fields) and nothing
// else, with the same first-frame hook as the calculator (only that object of
// the window library is linked in).

#include "MisuraAvvio.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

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

    MisuraPrimoFotogramma(&finestra);
    finestra.show();
    return programma.exec();
}
