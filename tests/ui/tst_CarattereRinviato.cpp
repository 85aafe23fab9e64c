// SPDX-License-Identifier: GPL-3.0-or-later
// A field given its font through CarattereRinviato draws, at every step,
// what a field given the font at once draws: empty, with its first text,
// with the focus, and after the text is taken away again.

#include "CarattereRinviato.h"
#include "Caratteri.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

struct Coppia {
    std::unique_ptr<QWidget> Finestra = std::make_unique<QWidget>();
    QLineEdit* Subito = nullptr;   // given the font at once
    QLineEdit* Rinviato = nullptr; // given it through CarattereRinviato
};

Coppia Prepara(bool solaLettura) {
    Coppia coppia;
    coppia.Finestra->setFont(Tahoma(8.25));
    coppia.Finestra->resize(200, 60);
    const QFont grassetto = Tahoma(8.25, true);
    // Takes the focus when the window is shown.
    auto* fuoco = new QLineEdit(coppia.Finestra.get());
    fuoco->setGeometry(100, 4, 90, 19);
    coppia.Subito = new QLineEdit(coppia.Finestra.get());
    coppia.Rinviato = new QLineEdit(coppia.Finestra.get());
    int alto = 4;
    for (QLineEdit* campo : {coppia.Subito, coppia.Rinviato}) {
        campo->setGeometry(4, alto, 90, 19);
        campo->setAlignment(Qt::AlignRight);
        campo->setReadOnly(solaLettura);
        alto += 24;
    }
    coppia.Subito->setFont(grassetto);
    CarattereRinviato(coppia.Rinviato, grassetto);
    coppia.Finestra->show();
    return coppia;
}

// Where the field draws its cursor, laid out in the font it lays out in.
QRect Cursore(const QLineEdit* campo) {
    return campo->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

QImage Disegno(QLineEdit* campo) {
    return campo->grab().toImage();
}

} // namespace

class tst_CarattereRinviato : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { CaricaTahoma(); }
    void comeSubito_data();
    void comeSubito();
    void conIlFuoco();
};

void tst_CarattereRinviato::comeSubito_data() {
    QTest::addColumn<bool>("solaLettura");
    QTest::newRow("scritto dal programma") << true;
    QTest::newRow("digitabile") << false;
}

void tst_CarattereRinviato::comeSubito() {
    QFETCH(bool, solaLettura);
    Coppia coppia = Prepara(solaLettura);
    QVERIFY(QTest::qWaitForWindowExposed(coppia.Finestra.get()));
    QCOMPARE(coppia.Rinviato->font(), coppia.Subito->font());
    QCOMPARE(Disegno(coppia.Rinviato), Disegno(coppia.Subito));

    // The first text is laid out in the bold font: drawn alike, and as wide.
    for (QLineEdit* campo : {coppia.Subito, coppia.Rinviato}) {
        campo->setText(QStringLiteral("-1.234,56"));
        campo->setCursorPosition(0);
    }
    QCOMPARE(Disegno(coppia.Rinviato), Disegno(coppia.Subito));
    QCOMPARE(Cursore(coppia.Rinviato), Cursore(coppia.Subito));

    // Emptied again it stays in the font it was given.
    for (QLineEdit* campo : {coppia.Subito, coppia.Rinviato}) {
        campo->clear();
        campo->setText(QStringLiteral("7"));
    }
    QCOMPARE(Disegno(coppia.Rinviato), Disegno(coppia.Subito));
    QCOMPARE(Cursore(coppia.Rinviato), Cursore(coppia.Subito));
}

// An empty field that takes the focus draws its cursor, as high as a line
// of its own font.
void tst_CarattereRinviato::conIlFuoco() {
    Coppia coppia = Prepara(false);
    QVERIFY(QTest::qWaitForWindowExposed(coppia.Finestra.get()));
    coppia.Finestra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(coppia.Finestra.get()));
    coppia.Rinviato->setFocus();
    QVERIFY(coppia.Rinviato->hasFocus());
    const QImage conFuoco = Disegno(coppia.Rinviato);
    const QRect rinviato = Cursore(coppia.Rinviato);
    coppia.Subito->setFocus();
    QCOMPARE(conFuoco, Disegno(coppia.Subito));
    QCOMPARE(rinviato, Cursore(coppia.Subito));
    QVERIFY(!coppia.Rinviato->hasFocus());
    coppia.Subito->clearFocus();
    QCOMPARE(Disegno(coppia.Rinviato), Disegno(coppia.Subito));
}

QTEST_MAIN(tst_CarattereRinviato)
#include "tst_CarattereRinviato.moc"
