// The floor the calculator is measured against: a bare Qt window with 61
// fixed widgets (frames, labels and text fields) and nothing else, with the
// same first-frame hook as the calculator (only that object of the window
// library is linked in).
//
// For the keystroke benchmarks, QUOTALIX_TESTI_TASTI names a table: each line
// a text of the first field, then, separated by tabs, the 13 texts the
// calculator shows for it. Each change of the first field writes its 13 texts
// into the next 13 fields, as the calculator's recalculation does.

#include "MisuraAvvio.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QStringList>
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
    QLineEdit* campi[29];
    for (int i = 0; i < 29; ++i) {
        QFrame* cornice = cornici[i / 10];
        const int riga = i % 10;
        auto* etichetta = new QLabel(QStringLiteral("Etichetta %1").arg(i), cornice);
        etichetta->setGeometry(8, 8 + riga * 19, 80, 17);
        campi[i] = new QLineEdit(cornice);
        campi[i]->setGeometry(96, 8 + riga * 19, 96, 19);
    }

    QHash<QString, QStringList> testi;
    if (const QByteArray tabella = qgetenv("QUOTALIX_TESTI_TASTI"); !tabella.isEmpty()) {
        QFile file(QString::fromLocal8Bit(tabella));
        if (!file.open(QIODevice::ReadOnly)) {
            return 1;
        }
        for (const QByteArray& riga : file.readAll().split('\n')) {
            QStringList parti = QString::fromUtf8(riga).split(QLatin1Char('\t'));
            if (parti.size() == 14) {
                const QString battuto = parti.takeFirst();
                testi.insert(battuto, parti);
            }
        }
        QObject::connect(campi[0], &QLineEdit::textChanged, campi[0], [&](const QString& testo) {
            const auto trovati = testi.constFind(testo);
            if (trovati == testi.cend()) {
                return;
            }
            for (int i = 0; i < 13; ++i) {
                campi[i + 1]->setText(trovati->at(i));
            }
        });
    }

    MisuraPrimoFotogramma(&finestra);
    finestra.show();
    return programma.exec();
}
