// SPDX-License-Identifier: GPL-3.0-or-later
// The largest figures binary64 holds, shown and read back. Fifteen digits
// rounded to nearest would make 1.79769313486232E+308 of them, beyond the
// range, which would read back as no number at all: the window would show a
// figure its own next step cannot use.

#include "AmbienteProva.h"
#include "FormatoProva.h"
#include "Numeri.h"
#include "frmMain.h"

#include <QLineEdit>
#include <QTest>

#include <limits>

class tst_NumeroMassimo : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void testoRiletto_data();
    void testoRiletto();
    void prezzoMassimoNellaFinestra();
};

void tst_NumeroMassimo::testoRiletto_data() {
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo"); // written with "." for the decimal mark

    const double massimo = std::numeric_limits<double>::max();
    QTest::newRow("il massimo") << massimo << "1.79769313486231E+308";
    QTest::newRow("il minimo negativo") << -massimo << "-1.79769313486231E+308";
    QTest::newRow("1.7976931348623155E+308") << 1.7976931348623155e308 << "1.79769313486231E+308";
    QTest::newRow("1.797693134862315E+308, già leggibile")
        << 1.797693134862315e308 << "1.79769313486231E+308";
}

// Near the top of the range the last digit goes toward zero, so that the
// text stays a number.
void tst_NumeroMassimo::testoRiletto() {
    QFETCH(double, valore);
    QFETCH(QString, testo);
    const std::string scritto = NumeroInTesto(valore, FormatoFissato());
    QCOMPARE(QString::fromStdString(scritto), Nel(qPrintable(testo)));
    QVERIFY(TestoInNumero(scritto, FormatoFissato()).has_value());
}

// One bought at the largest price: the fee is the maximum, the counter-value
// the same largest figure, and each field the program writes reads back.
void tst_NumeroMassimo::prezzoMassimoNellaFinestra() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("1"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), Nel("1.7976931348623157e308"));
    QCOMPARE(Campo(*finestra, "txtCommissioniAcquisto")->text(), QStringLiteral("19"));
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(), Nel("1.79769313486231E+308"));
}

QTEST_MAIN(tst_NumeroMassimo)
#include "tst_NumeroMassimo.moc"
