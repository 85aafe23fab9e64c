// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the calculator is measured against: a bare Qt window with 61
// fixed widgets (frames, labels and text fields) and nothing else, with the
// same first-frame hook as the calculator (only that object of the window
// library is linked in).
//
// Built as finestra_stesse_classi, the second yardstick: the same window made
// of the widget classes the calculator is made of, the frames group boxes
// with a caption, and beside them two option buttons, four push buttons and
// an editable combo box.
//
// For the keystroke benchmarks, QUOTALIX_TESTI_TASTI names a table: each line
// a text of the first field, then, separated by tabs, the 13 texts the
// calculator shows for it. Each change of the first field writes its 13 texts
// into the next 13 fields, as the calculator's recalculation does.

#include "MisuraAvvio.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication programma(argc, argv);
    QWidget finestra;
    finestra.setFixedSize(624, 214);
    finestra.setWindowTitle(QStringLiteral("Finestra minima"));

    // Three frames and 29 label and field pairs: 61 widgets.
    QWidget* cornici[3];
    for (int colonna = 0; colonna < 3; ++colonna) {
#ifdef QUOTALIX_STESSE_CLASSI
        cornici[colonna] = new QGroupBox(QStringLiteral("Riquadro %1").arg(colonna), &finestra);
#else
        auto* cornice = new QFrame(&finestra);
        cornice->setFrameShape(QFrame::Box);
        cornici[colonna] = cornice;
#endif
        cornici[colonna]->setGeometry(8 + colonna * 208, 0, 200, 200);
    }
#ifdef QUOTALIX_STESSE_CLASSI
    finestra.setFixedSize(624, 240);
    for (int i = 0; i < 2; ++i) {
        auto* opzione = new QRadioButton(QStringLiteral("Opzione %1").arg(i), &finestra);
        opzione->setGeometry(8 + i * 80, 208, 76, 20);
        opzione->setChecked(i == 0);
    }
    for (int i = 0; i < 4; ++i) {
        auto* pulsante = new QPushButton(QStringLiteral("Pulsante %1").arg(i), &finestra);
        pulsante->setGeometry(170 + i * 76, 206, 72, 24);
    }
    auto* elenco = new QComboBox(&finestra);
    elenco->setEditable(true);
    elenco->setGeometry(480, 206, 136, 24);
#endif
    QLineEdit* campi[29];
    for (int i = 0; i < 29; ++i) {
        QWidget* cornice = cornici[i / 10];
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
