// SPDX-License-Identifier: GPL-3.0-or-later
// The characters as the quote rules see them, against Qt's own tables for
// every code point: the desktop judged a service's words with QChar before
// the rules were plain, and the page must judge them alike.

#include "CaratteriUnicode.h"

#include <QTest>
#include <QUrl>

namespace {

std::string Utf8(const QString& testo) {
    return testo.toStdString();
}

} // namespace

class TestCaratteriUnicode : public QObject {
    Q_OBJECT

  private slots:
    void ComeQChar();
    void Decodifica_data();
    void Decodifica();
    void OgniCarattereAvantiEIndietro();
    void CodificaPercento_data();
    void CodificaPercento();
    void DecodificaPercento_data();
    void DecodificaPercento();
    void Ripulito_data();
    void Ripulito();
};

// Every code point, each category the rules look at and its case folding.
void TestCaratteriUnicode::ComeQChar() {
    int differenze = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const bool formato = QChar::category(c) == QChar::Other_Format;
        const bool controllo = QChar::category(c) == QChar::Other_Control;
        const bool punteggiatura = c <= 0xFFFF && QChar::isPunct(c);
        const bool uguali = quotazione::Formato(c) == formato &&
                            quotazione::Controllo(c) == controllo &&
                            quotazione::Spazio(c) == QChar::isSpace(c) &&
                            quotazione::Punteggiatura(c) == punteggiatura &&
                            quotazione::Piegato(c) == QChar::toCaseFolded(c);
        if (!uguali && ++differenze <= 10) {
            qWarning("U+%04X: format %d/%d control %d/%d space %d/%d punct %d/%d fold %04X/%04X",
                     unsigned(c), quotazione::Formato(c), formato, quotazione::Controllo(c),
                     controllo, quotazione::Spazio(c), QChar::isSpace(c),
                     quotazione::Punteggiatura(c), punteggiatura, unsigned(quotazione::Piegato(c)),
                     unsigned(QChar::toCaseFolded(c)));
        }
    }
    QCOMPARE(differenze, 0);
}

void TestCaratteriUnicode::Decodifica_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QList<uint>>("caratteri");
    QTest::newRow("ASCII") << QByteArray("aZ~") << QList<uint>{'a', 'Z', '~'};
    QTest::newRow("due, tre e quattro byte")
        << QByteArray("\xc3\xa8\xe2\x80\xae\xf0\x9f\x98\x80") << QList<uint>{0xE8, 0x202E, 0x1F600};
    QTest::newRow("byte di seguito da solo")
        << QByteArray("a\x80z") << QList<uint>{'a', 0xFFFD, 'z'};
    QTest::newRow("forma troppo lunga") << QByteArray("\xc0\xaf") << QList<uint>{0xFFFD, 0xFFFD};
    QTest::newRow("surrogato in UTF-8")
        << QByteArray("\xed\xa0\x80") << QList<uint>{0xFFFD, 0xFFFD, 0xFFFD};
    QTest::newRow("oltre U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80") << QList<uint>{0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD};
    QTest::newRow("sequenza tronca in fondo")
        << QByteArray("a\xe2\x80") << QList<uint>{'a', 0xFFFD, 0xFFFD};
}

// A byte that starts no valid sequence reads as U+FFFD and the next byte is
// read afresh: nothing invalid passes, nothing valid is swallowed.
void TestCaratteriUnicode::Decodifica() {
    QFETCH(QByteArray, utf8);
    QFETCH(QList<uint>, caratteri);
    const std::u32string letti = quotazione::Decodifica(utf8.toStdString());
    QCOMPARE(QList<uint>(letti.begin(), letti.end()), caratteri);
}

void TestCaratteriUnicode::OgniCarattereAvantiEIndietro() {
    std::u32string tutti;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) {
            tutti += c;
        }
    }
    const std::string utf8 = quotazione::Codifica(tutti);
    QCOMPARE(QString::fromStdString(utf8).toStdU32String(), tutti);
    QVERIFY(quotazione::Decodifica(utf8) == tutti);
    QCOMPARE(quotazione::InUtf16(utf8), QString::fromStdString(utf8).toStdU16String());
    QCOMPARE(quotazione::LunghezzaUtf16(utf8), std::size_t(QString::fromStdString(utf8).size()));
}

void TestCaratteriUnicode::CodificaPercento_data() {
    QTest::addColumn<QString>("testo");
    QTest::newRow("chiave con segni") << QStringLiteral("Ab/c+D eF9");
    QTest::newRow("i segni dell'indirizzo") << QStringLiteral("?#&=%;:@[]!$'()*,");
    QTest::newRow("lettere oltre ASCII") << QStringLiteral("è€😀");
    QTest::newRow("lasciati come sono") << QStringLiteral("azAZ09-._~");
    QString ogniByte;
    for (int c = 1; c < 128; ++c) {
        ogniByte += QChar(c);
    }
    QTest::newRow("ogni ASCII") << ogniByte;
}

// As QUrl writes a component: only letters, digits and "-._~" stay.
void TestCaratteriUnicode::CodificaPercento() {
    QFETCH(QString, testo);
    QCOMPARE(QString::fromStdString(quotazione::CodificaPercento(Utf8(testo))),
             QString::fromLatin1(QUrl::toPercentEncoding(testo)));
}

void TestCaratteriUnicode::DecodificaPercento_data() {
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<QByteArray>("decodificato");
    QTest::newRow("maiuscole e minuscole") << QByteArray("Ab%2Fc%2bD%20") << QByteArray("Ab/c+D ");
    QTest::newRow("+ resta +") << QByteArray("a+b") << QByteArray("a+b");
    QTest::newRow("% senza cifre resta") << QByteArray("100%") << QByteArray("100%");
    QTest::newRow("% con una cifra sola resta") << QByteArray("%2") << QByteArray("%2");
    QTest::newRow("% con cifre non esadecimali") << QByteArray("%zz%4") << QByteArray("%zz%4");
    QTest::newRow("byte UTF-8") << QByteArray("%C3%A8") << QByteArray("\xc3\xa8");
}

void TestCaratteriUnicode::DecodificaPercento() {
    QFETCH(QByteArray, testo);
    QFETCH(QByteArray, decodificato);
    QCOMPARE(QByteArray::fromStdString(quotazione::DecodificaPercento(testo.toStdString())),
             decodificato);
}

void TestCaratteriUnicode::Ripulito_data() {
    QTest::addColumn<QString>("testo");
    QTest::newRow("blank e a capo") << QStringLiteral(" \t\r\n ENI.MI \r\n");
    QTest::newRow("blank di Unicode") << QStringLiteral("\u00a0\u2028\u3000x\u202f\u0085");
    QTest::newRow("zero-width non è un blank") << QStringLiteral("\u200bx\u200b");
    QTest::newRow("solo blank") << QStringLiteral(" \t ");
    QTest::newRow("in mezzo resta") << QStringLiteral("a  b");
}

// As QString::trimmed: Unicode's blanks at either end.
void TestCaratteriUnicode::Ripulito() {
    QFETCH(QString, testo);
    QCOMPARE(QString::fromStdString(quotazione::Ripulito(Utf8(testo))), testo.trimmed());
}

QTEST_GUILESS_MAIN(TestCaratteriUnicode)
#include "tst_CaratteriUnicode.moc"
