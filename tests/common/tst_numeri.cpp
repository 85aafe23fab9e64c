// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatoProva.h"
#include "Numeri.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Seventeen significant digits tell every two binary64 values apart; QCOMPARE
// on doubles would let values agreeing to about 12 digits pass.
QString Cifre(double x) {
    return QString::number(x, 'g', 17);
}

} // namespace

class TestNumeri : public QObject {
    Q_OBJECT

  private slots:
    void testoInNumero_data();
    void testoInNumero();
    void numeroInTesto_data();
    void numeroInTesto();
    void numeroInTestoRiletto_data();
    void numeroInTestoRiletto();
    void arrotonda_data();
    void arrotonda();
    void formatoDaSegni_data();
    void formatoDaSegni();
};

void TestNumeri::testoInNumero_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<double>("valore");

    // Comma as decimal separator, point as grouping mark.
    QTest::newRow("virgola: intero") << "virgola"
                                     << "100" << true << 100.0;
    QTest::newRow("virgola: decimali") << "virgola"
                                       << "12,5" << true << 12.5;
    QTest::newRow("virgola: punto raggruppa") << "virgola"
                                              << "12.34" << true << 1234.0;
    QTest::newRow("virgola: migliaia e decimali") << "virgola"
                                                  << "1.234,5" << true << 1234.5;
    QTest::newRow("virgola: punto ovunque nella parte intera") << "virgola"
                                                               << "1.2.3" << true << 123.0;
    QTest::newRow("virgola: punto dopo i decimali") << "virgola"
                                                    << "1,2.3" << false << 0.0;
    QTest::newRow("virgola: due virgole") << "virgola"
                                          << "1,2,3" << false << 0.0;
    QTest::newRow("virgola: 1.000 è mille") << "virgola"
                                            << "1.000" << true << 1000.0;
    QTest::newRow("virgola: 1,000 è uno") << "virgola"
                                          << "1,000" << true << 1.0;
    QTest::newRow("virgola: solo decimali") << "virgola"
                                            << ",5" << true << 0.5;
    QTest::newRow("virgola: separatore finale") << "virgola"
                                                << "5," << true << 5.0;
    QTest::newRow("virgola: segno meno") << "virgola"
                                         << "-3,25" << true << -3.25;
    QTest::newRow("virgola: segno più") << "virgola"
                                        << "+3,25" << true << 3.25;
    QTest::newRow("virgola: spazi intorno") << "virgola"
                                            << " \t 7,5 \r\n"
                                            << true << 7.5;
    QTest::newRow("virgola: esponente") << "virgola"
                                        << "1,5E+20" << true << 1.5e20;
    QTest::newRow("virgola: esponente minuscolo negativo") << "virgola"
                                                           << "2e-3" << true << 0.002;

    // Point as decimal separator, comma as grouping mark.
    QTest::newRow("punto: decimali") << "punto"
                                     << "12.5" << true << 12.5;
    QTest::newRow("punto: virgola raggruppa") << "punto"
                                              << "1,234.5" << true << 1234.5;
    QTest::newRow("punto: 1.234.5 non è un numero") << "punto"
                                                    << "1.234.5" << false << 0.0;
    QTest::newRow("punto: spazi") << "punto"
                                  << "  0.19  " << true << 0.19;

    // Failures common to both formats.
    for (const char* formato : {"virgola", "punto"}) {
        const QString f = QString::fromLatin1(formato);
        QTest::addRow("%s: vuoto", formato) << f << "" << false << 0.0;
        QTest::addRow("%s: solo spazi", formato) << f << "   " << false << 0.0;
        QTest::addRow("%s: lettere", formato) << f << "abc" << false << 0.0;
        QTest::addRow("%s: cifra e lettera", formato) << f << "12a" << false << 0.0;
        QTest::addRow("%s: solo segno", formato) << f << "-" << false << 0.0;
        QTest::addRow("%s: doppio segno", formato) << f << "--5" << false << 0.0;
        QTest::addRow("%s: spazio dopo il segno", formato) << f << "- 5" << false << 0.0;
        QTest::addRow("%s: spazio interno", formato) << f << "1 000" << false << 0.0;
        QTest::addRow("%s: oltre il massimo", formato) << f << "1e309" << false << 0.0;
        QTest::addRow("%s: cifre oltre il massimo", formato)
            << f << QString(400, QLatin1Char('9')) << false << 0.0;
        QTest::addRow("%s: esponente senza cifre", formato) << f << "1e" << false << 0.0;
        QTest::addRow("%s: inf", formato) << f << "inf" << false << 0.0;
        QTest::addRow("%s: nan", formato) << f << "nan" << false << 0.0;
        QTest::addRow("%s: esadecimale", formato) << f << "0x10" << false << 0.0;
        QTest::addRow("%s: troppo piccolo vale zero", formato) << f << "1e-400" << true << 0.0;
        QTest::addRow("%s: massimo finito", formato)
            << f << "1.7976931348623157e308" << (f == QLatin1String("punto"))
            << std::numeric_limits<double>::max();
    }
}

void TestNumeri::testoInNumero() {
    QFETCH(QString, formato);
    QFETCH(QString, testo);
    QFETCH(bool, valido);
    QFETCH(double, valore);

    const FormatoNumeri scelto = FormatoDiProva(formato);
    const auto letto = TestoInNumero(testo.toStdString(), scelto);
    QCOMPARE(letto.has_value(), valido);
    QCOMPARE(TestoNumerico(testo.toStdString(), scelto), valido);
    if (valido) {
        QCOMPARE(Cifre(*letto), Cifre(valore));
    }
}

void TestNumeri::numeroInTesto_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");

    QTest::newRow("virgola: decimali") << "virgola" << 12.5 << "12,5";
    QTest::newRow("virgola: intero senza separatore") << "virgola" << 3.0 << "3";
    QTest::newRow("virgola: 0.1 + 0.2") << "virgola" << 0.1 + 0.2 << "0,3";
    QTest::newRow("virgola: negativo") << "virgola" << -13.56 << "-13,56";
    QTest::newRow("virgola: nessun raggruppamento") << "virgola" << 1234567.25 << "1234567,25";
    QTest::newRow("virgola: quindici cifre, l'ultima arrotondata")
        << "virgola" << 2.0 / 3.0 << "0,666666666666667";
    QTest::newRow("virgola: somma del passo") << "virgola" << 1 + 0.0005 << "1,0005";
    QTest::newRow("virgola: piccolo in chiaro") << "virgola" << 0.00001 << "0,00001";
    QTest::newRow("virgola: piccolo con esponente") << "virgola" << 0.000001 << "1E-06";
    QTest::newRow("virgola: grande in chiaro")
        << "virgola" << 123456789012345.0 << "123456789012345";
    QTest::newRow("virgola: grande con esponente") << "virgola" << 1.5e15 << "1,5E+15";
    // Rounded up, the fifteenth digit would give a text beyond the range.
    QTest::newRow("virgola: massimo finito")
        << "virgola" << std::numeric_limits<double>::max() << "1,79769313486231E+308";
    QTest::newRow("virgola: vicino al massimo")
        << "virgola" << 1.7976931348623155e308 << "1,79769313486231E+308";
    QTest::newRow("virgola: massimo negativo")
        << "virgola" << -std::numeric_limits<double>::max() << "-1,79769313486231E+308";
    QTest::newRow("virgola: zero") << "virgola" << 0.0 << "0";
    QTest::newRow("virgola: zero negativo") << "virgola" << -0.0 << "0";
    QTest::newRow("virgola: infinito")
        << "virgola" << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("virgola: nan") << "virgola" << std::numeric_limits<double>::quiet_NaN() << "";

    QTest::newRow("punto: decimali") << "punto" << 12.5 << "12.5";
    QTest::newRow("punto: 0.1 + 0.2") << "punto" << 0.1 + 0.2 << "0.3";
    QTest::newRow("punto: tassazione non arrotondata")
        << "punto" << 123.45 * (12.5 / 100) << "15.43125";
    QTest::newRow("punto: nessun raggruppamento") << "punto" << 1000000.0 << "1000000";
}

void TestNumeri::numeroInTesto() {
    QFETCH(QString, formato);
    QFETCH(double, valore);
    QFETCH(QString, testo);

    QCOMPARE(QString::fromStdString(NumeroInTesto(valore, FormatoDiProva(formato))), testo);
}

void TestNumeri::numeroInTestoRiletto_data() {
    QTest::addColumn<QString>("formato");
    QTest::newRow("virgola") << "virgola";
    QTest::newRow("punto") << "punto";
}

// Every text NumeroInTesto writes reads back as the value rounded to 15
// significant digits, across the whole range of magnitudes.
void TestNumeri::numeroInTestoRiletto() {
    QFETCH(QString, formato);
    const FormatoNumeri scelto = FormatoDiProva(formato);

    double valore = 1.2345678901234567e-300;
    int casi = 0;
    while (std::isfinite(valore)) {
        for (const double x : {valore, -valore, valore * 3.3333333333333335}) {
            if (!std::isfinite(x)) {
                continue;
            }
            const std::string testo = NumeroInTesto(x, scelto);
            const auto riletto = TestoInNumero(testo, scelto);
            QVERIFY2(riletto.has_value(), (testo + " da " + std::to_string(x)).c_str());
            char atteso[40];
            std::snprintf(atteso, sizeof atteso, "%.14e", x);
            QCOMPARE(Cifre(*riletto), Cifre(std::strtod(atteso, nullptr)));
            ++casi;
        }
        valore *= 7.77;
    }
    QVERIFY(casi > 300);

    // Where fifteen digits rounded up would pass the largest value, the text
    // rounds down and still reads back.
    for (const double x : {std::numeric_limits<double>::max(), 1.7976931348623155e308}) {
        for (const double segno : {1.0, -1.0}) {
            const auto riletto = TestoInNumero(NumeroInTesto(segno * x, scelto), scelto);
            QVERIFY(riletto.has_value());
            QCOMPARE(Cifre(*riletto), Cifre(segno * 1.79769313486231e308));
        }
    }
}

void TestNumeri::arrotonda_data() {
    QTest::addColumn<double>("valore");
    QTest::addColumn<int>("decimali");
    QTest::addColumn<double>("atteso");

    QTest::newRow("2.125 pari in giù") << 2.125 << 2 << 2.12;
    QTest::newRow("0.015 metà esatta in su") << 0.015 << 2 << 0.02;
    QTest::newRow("2.135 non è una metà esatta") << 2.135 << 2 << 2.13;
    QTest::newRow("negativo metà pari") << -2.5 << 0 << -2.0;
    QTest::newRow("negativo metà dispari") << -3.5 << 0 << -4.0;
    QTest::newRow("cinque decimali") << 10.059000000000001 << 5 << 10.059;
    QTest::newRow("quattro decimali toglie la deriva") << 5.119999999999997 << 4 << 5.12;
    QTest::newRow("tre decimali") << 9.375 << 3 << 9.375;
    QTest::newRow("troppo grande per scalare") << 1e307 << 5 << 1e307;
}

void TestNumeri::arrotonda() {
    QFETCH(double, valore);
    QFETCH(int, decimali);
    QFETCH(double, atteso);
    QCOMPARE(Cifre(Arrotonda(valore, decimali)), Cifre(atteso));
}

void TestNumeri::formatoDaSegni_data() {
    QTest::addColumn<QString>("decimale");
    QTest::addColumn<QString>("migliaia");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("valore");
    QTest::newRow("virgola e punto") << ","
                                     << "."
                                     << "1.234,5" << 1234.5;
    QTest::newRow("nessun separatore: il punto") << ""
                                                 << ","
                                                 << "1,234.5" << 1234.5;
    QTest::newRow("due volte il punto: non raggruppa") << "."
                                                       << "."
                                                       << "1.234" << 1.234;
    QTest::newRow("due volte la virgola: non raggruppa") << ","
                                                         << ","
                                                         << "1,234" << 1.234;
}

// A locale may give no decimal mark, or the same mark twice: the figure
// still reads as the user wrote it, never as a grouped whole number.
void TestNumeri::formatoDaSegni() {
    QFETCH(QString, decimale);
    QFETCH(QString, migliaia);
    QFETCH(QString, testo);
    QFETCH(double, valore);
    const FormatoNumeri formato = FormatoDaSegni(decimale.toStdString(), migliaia.toStdString());
    const auto letto = TestoInNumero(testo.toStdString(), formato);
    QVERIFY(letto.has_value());
    QCOMPARE(Cifre(*letto), Cifre(valore));
}

QTEST_GUILESS_MAIN(TestNumeri)
#include "tst_numeri.moc"
