// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormeCifra.h"

#include <QStringList>
#include <QTest>

namespace {

QStringList Testi(const std::vector<std::string>& forme) {
    QStringList testi;
    for (const std::string& forma : forme) {
        testi.append(QString::fromStdString(forma));
    }
    return testi;
}

} // namespace

class TestFormeCifra : public QObject {
    Q_OBJECT
  private slots:
    void forme_data();
    void forme();
};

void TestFormeCifra::forme_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("separatore");
    QTest::addColumn<bool>("figura");
    QTest::addColumn<QStringList>("troncate");
    // The first three and the last exponent forms.
    QTest::addColumn<QStringList>("esponenziali");

    QTest::newRow("decimals give way one by one, then the exponent")
        << "13611116,75"
        << "," << true << QStringList{"13611116,7…", "13611116…"}
        << QStringList{"1,361111675E+7", "1,361111675E+7", "1,361111675E+7", "1E+7"};
    QTest::newRow("a unit stays after each form")
        << "-1234,5%"
        << "," << true << QStringList{"-1234…%"}
        << QStringList{"-1,2345E+3%", "-1,2345E+3%", "-1,2345E+3%", "-1E+3%"};
    QTest::newRow("a whole figure takes the user's separator in its exponent")
        << "123456789012345"
        << "," << true << QStringList{}
        << QStringList{"1,23456789012345E+14", "1,2345678901234E+14", "1,234567890123E+14",
                       "1E+14"};
    QTest::newRow("a figure with an exponent is not cut, only rewritten")
        << "1.5E+20"
        << "." << true << QStringList{} << QStringList{"1.5E+20", "1.5E+20", "1.5E+20", "2E+20"};
    QTest::newRow("a separator of two bytes")
        << "12\u066b5"
        << "\u066b" << true << QStringList{"12…"}
        << QStringList{"1\u066b25E+1", "1\u066b25E+1", "1\u066b25E+1", "1E+1"};
    QTest::newRow("no figure: letters") << "abc"
                                        << "," << false << QStringList{} << QStringList{};
    QTest::newRow("no figure: a blank inside") << "12 3"
                                               << "," << false << QStringList{} << QStringList{};
    QTest::newRow("no figure: a separator without decimals")
        << "12,"
        << "," << false << QStringList{} << QStringList{};
    QTest::newRow("beyond binary64: cut, never rewritten")
        << "1,5E+999"
        << "," << true << QStringList{} << QStringList{};
}

void TestFormeCifra::forme() {
    QFETCH(QString, testo);
    QFETCH(QString, separatore);
    QFETCH(bool, figura);
    QFETCH(QStringList, troncate);
    QFETCH(QStringList, esponenziali);
    const FormeCifra forme = FormeRidotte(testo.toStdString(), separatore.toStdString());
    QCOMPARE(forme.Figura, figura);
    QCOMPARE(Testi(forme.Troncate), troncate);
    const QStringList tutte = Testi(forme.Esponenziali);
    if (esponenziali.isEmpty()) {
        QCOMPARE(tutte, QStringList{});
        return;
    }
    QCOMPARE(tutte.size(), 15);
    QCOMPARE(tutte.mid(0, 3) << tutte.last(), esponenziali);
}

QTEST_GUILESS_MAIN(TestFormeCifra)
#include "tst_formecifra.moc"
