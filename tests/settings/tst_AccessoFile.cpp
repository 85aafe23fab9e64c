// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons of failed file operations as the user reads them: each error
// number of the C library in words of the program's own, which the window
// translates, or with its number; never the C library's English.

#include "AccessoFile.h"

#include <QTest>

#include <cerrno>
#include <string>
#include <system_error>

class tst_AccessoFile : public QObject {
    Q_OBJECT

  private slots:
    void motiviScritti_data();
    void motiviScritti();
    void maiLeParoleDellaLibreria();
};

void tst_AccessoFile::motiviScritti_data() {
    QTest::addColumn<int>("errore");
    QTest::addColumn<QString>("motivo");
    // What a symbolic link in a loop and a closed stream give.
    QTest::newRow("ELOOP") << ELOOP << QStringLiteral("troppi collegamenti simbolici nel percorso");
    QTest::newRow("EBADF") << EBADF << QStringLiteral("il canale non è aperto");
    QTest::newRow("EINVAL") << EINVAL
                            << QStringLiteral("il sistema rifiuta l'operazione come non valida");
    QTest::newRow("EIO") << EIO << QStringLiteral("errore di lettura o scrittura del dispositivo");
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG
                                  << QStringLiteral("il percorso o un suo nome è troppo lungo");
    QTest::newRow("EACCES, di prima") << EACCES << QStringLiteral("permesso negato");
    // An error number the program has no words for: its number.
    QTest::newRow("EHWPOISON") << EHWPOISON
                               << QStringLiteral("errore di sistema numero %1").arg(EHWPOISON);
    QTest::newRow("un numero che la libreria non conosce")
        << 4321 << QStringLiteral("errore di sistema numero 4321");
}

void tst_AccessoFile::motiviScritti() {
    QFETCH(int, errore);
    QFETCH(QString, motivo);
    QCOMPARE(QString::fromStdString(DescrizioneErrore(errore).Italiano()), motivo);
}

// Every error number the C library names: the text is the program's, in
// Italian (so the translations can reach it), never the library's own.
void tst_AccessoFile::maiLeParoleDellaLibreria() {
    for (int errore = 1; errore < 134; ++errore) {
        const std::string libreria = std::generic_category().message(errore);
        const Frase frase = DescrizioneErrore(errore);
        QVERIFY2(frase.Italiano() != libreria, qPrintable(QStringLiteral("%1: %2").arg(errore).arg(
                                                   QString::fromStdString(libreria))));
        QVERIFY2(!frase.empty(), qPrintable(QString::number(errore)));
    }
}

QTEST_GUILESS_MAIN(tst_AccessoFile)
#include "tst_AccessoFile.moc"
