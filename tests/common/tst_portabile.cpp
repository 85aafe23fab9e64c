// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions the browser's build takes from C against the standard
// library's own, on the desktop: the same texts and the same bits, ranges
// and failures included. The browser's build itself is compared with the
// desktop's in the web room's test.
#include "Portabile.h"

#include <QTest>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

class TestPortabile : public QObject {
    Q_OBJECT
  private slots:
    void scientifico();
    void lettura_data();
    void lettura();
    void letturaCasuale();
};

void TestPortabile::scientifico() {
    std::mt19937_64 caso(32);
    const double fissi[] = {
        0.0, -0.0,   1.0, 0.1, 0.3, 1e-320, 5e-324, 1.7976931348623157e308, 123456789012345678.0,
        2.5, -0.015, 1e15};
    for (int i = 0; i < 200000; ++i) {
        double x = 0;
        if (i < int(std::size(fissi))) {
            x = fissi[i];
        } else {
            const std::uint64_t bit = caso();
            std::memcpy(&x, &bit, sizeof x);
            if (!std::isfinite(x)) {
                continue;
            }
        }
        for (const int cifre : {14, 0, 3}) {
            char nostro[64];
            char standard[64];
            const auto a = portabile::daC::ScientificoInCaratteri(nostro, nostro + 64, x, cifre);
            const auto b =
                std::to_chars(standard, standard + 64, x, std::chars_format::scientific, cifre);
            QCOMPARE(std::string(nostro, a.ptr), std::string(standard, b.ptr));
        }
    }
}

void TestPortabile::lettura_data() {
    QTest::addColumn<QString>("testo");
    for (const char* testo : {"0e0",
                              "-0e5",
                              "1.5e0",
                              "0.1e0",
                              "123.456e2",
                              "1e-310",
                              "4e-324",
                              "2.4703282292062328e-324",
                              "2.4703282292062327e-324",
                              "2e-324",
                              "1e-400",
                              "0.0000000000000000000001e-300",
                              "1.7976931348623157e308",
                              "1.7976931348623158e308",
                              "1.8e308",
                              "1e1000000",
                              "1e-1000000",
                              "00000000000000000000000000000000000001e0",
                              "9007199254740993e0",
                              "1.00000000000000011102230246251565404236316680908203125e0",
                              "1.00000000000000011102230246251565404236316680908203124e0"}) {
        QTest::newRow(testo) << QString::fromLatin1(testo);
    }
}

void TestPortabile::lettura() {
    QFETCH(QString, testo);
    const std::string t = testo.toStdString();
    double nostro = -7;
    double standard = -7;
    const auto a = portabile::daC::NumeroDaCaratteri(t.data(), t.data() + t.size(), nostro);
    const auto b = std::from_chars(t.data(), t.data() + t.size(), standard);
    QCOMPARE(a.ec, b.ec);
    QCOMPARE(a.ptr, b.ptr);
    QCOMPARE(portabile::bit_cast<std::uint64_t>(nostro),
             portabile::bit_cast<std::uint64_t>(standard));
}

// The canonical texts the number reader writes, from random digits.
void TestPortabile::letturaCasuale() {
    std::mt19937_64 caso(1225);
    for (int i = 0; i < 200000; ++i) {
        std::string t = caso() % 2 ? "-" : "";
        const int interi = 1 + int(caso() % 20);
        for (int c = 0; c < interi; ++c) {
            t += char('0' + caso() % 10);
        }
        if (caso() % 2) {
            t += '.';
            const int decimali = 1 + int(caso() % 25);
            for (int c = 0; c < decimali; ++c) {
                t += char('0' + caso() % 10);
            }
        }
        t += 'e' + std::to_string(int(caso() % 700) - 350);
        double nostro = -7;
        double standard = -7;
        const auto a = portabile::daC::NumeroDaCaratteri(t.data(), t.data() + t.size(), nostro);
        const auto b = std::from_chars(t.data(), t.data() + t.size(), standard);
        QVERIFY2(a.ec == b.ec && a.ptr == b.ptr &&
                     portabile::bit_cast<std::uint64_t>(nostro) ==
                         portabile::bit_cast<std::uint64_t>(standard),
                 t.c_str());
    }
}

QTEST_GUILESS_MAIN(TestPortabile)
#include "tst_portabile.moc"
