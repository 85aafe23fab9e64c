// SPDX-License-Identifier: GPL-3.0-or-later
// The searches at their longest, typed into the real window: answers that
// plain stepping reaches only after more than half a billion candidates,
// and fees of 99 % and 100 %, where the result hardly moves with the price
// and a target out of reach once kept a keystroke busy for most of a second.
// How long each keystroke takes is measured by bench_aritmetica.

#include "AmbienteProva.h"
#include "frmMain.h"

#include <QLineEdit>
#include <QTest>

class tst_RicercheLunghe : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void prezzi_data();
    void prezzi();
};

void tst_RicercheLunghe::prezzi_data() {
    QTest::addColumn<QByteArray>("impostazioni");
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("acquisto"); // written with "." for the decimal mark
    QTest::addColumn<QString>("obiettivo");
    QTest::addColumn<QString>("parita"); // "" for an empty field
    QTest::addColumn<QString>("prezzo");

    // From 10,000 on the sale fee is its maximum of 19: the gross result is
    // the price less 19 and the cost of 3.15. Plain stepping: 536,879,504
    // candidates. The break-even, the minimum fee and the cost recovered,
    // comes after 5,900.
    QTest::newRow("obiettivo a 536.879.504 candidati")
        << AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") << "1"
        << "0.2"
        << "53666"
        << "6.099"
        << "53688.15";
    // A flat fee of 268,436: plain stepping climbs 536,872,004 candidates to
    // 536872.99953178293. No target: the field keeps its empty text.
    QTest::newRow("parità a 536.872.004 candidati")
        << AmbienteProva::Impostazioni("0,19", "268436", "268436", "26") << "1"
        << "1"
        << ""
        << "536872.99953"
        << "";
    // With 99 % the result grows by 1 % of the counter-value, and adding the
    // step of 0.005 stops moving the price near 7 × 10^13, long before the
    // maximum of 10^17 is charged: a result of 10^15 is never reached, so
    // plain stepping never ends. The break-even (cost 1990) is where the
    // fee's cents first give the proceeds back: plain stepping, 1,979,996
    // candidates.
    QTest::newRow("commissione del 99 %, obiettivo irraggiungibile")
        << AmbienteProva::Impostazioni("99", "0", "1e17", "26") << "100"
        << "10"
        << "1e15"
        << "1989.995"
        << "";
    // With a maximum of 10^15 the fee stops growing at 2 × 10^13, and from
    // there the result gains 100 a unit of price: 100 x − 10^15 − 1990
    // reaches 10^15 at 20000000000019.9.
    QTest::newRow("commissione del 99 %, massimo 10^15")
        << AmbienteProva::Impostazioni("99", "0", "1e15", "26") << "100"
        << "10"
        << "1e15"
        << "1989.995"
        << "20000000000019.9";
    // With 100 % the proceeds stay within a cent of 0 until the maximum of
    // 10^15 is charged, at a price the candidates never reach: neither the
    // cost of 20 nor the target is ever recovered.
    QTest::newRow("commissione del 100 %, obiettivo irraggiungibile")
        << AmbienteProva::Impostazioni("100", "0", "1e15", "26") << "1"
        << "10"
        << "50"
        << ""
        << "";
}

void tst_RicercheLunghe::prezzi() {
    QFETCH(QByteArray, impostazioni);
    QFETCH(QString, quantita);
    QFETCH(QString, acquisto);
    QFETCH(QString, obiettivo);
    QFETCH(QString, parita);
    QFETCH(QString, prezzo);
    AmbienteProva ambiente(impostazioni);
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), quantita);
    Digita(Campo(*finestra, "txtImportoObiettivo"), obiettivo);
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), Nel(qPrintable(acquisto)));
    QCOMPARE(Campo(*finestra, "txtValoreParita")->text(), Nel(qPrintable(parita)));
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel(qPrintable(prezzo)));
}

QTEST_MAIN(tst_RicercheLunghe)
#include "tst_RicercheLunghe.moc"
