// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of the command line written where nothing can be written: a
// full disk (/dev/full) and a closed pipe. The exit status says so.

#include "RigaComando.h"

#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

class tst_RigaComandoGuasta : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { std::signal(SIGPIPE, SIG_IGN); }
    void scritturaFallita_data();
    void scritturaFallita();
    void opzioniComeScritte_data();
    void opzioniComeScritte();
};

void tst_RigaComandoGuasta::opzioniComeScritte_data() {
    QTest::addColumn<QString>("argomento");
    QTest::addColumn<QString>("errore");
    const QString aiuto = QStringLiteral("; «quotalix --help» elenca le opzioni.\n");
    QTest::newRow("--version=1") << "--version=1"
                                 << "quotalix: l'opzione «--version» non accetta valori: "
                                    "«--version=1»" +
                                        aiuto;
    QTest::newRow("--help=1") << "--help=1"
                              << "quotalix: l'opzione «--help» non accetta valori: «--help=1»" +
                                     aiuto;
    QTest::newRow("--versione") << "--versione"
                                << "quotalix: opzione sconosciuta «--versione»" + aiuto;
    QTest::newRow("-vx") << "-vx"
                         << "quotalix: opzione sconosciuta «-vx»" + aiuto;
    QTest::newRow("---help") << "---help"
                             << "quotalix: opzione sconosciuta «---help»" + aiuto;
}

// Whatever the parser's own reason, the line is Italian and names the
// argument as it was typed; the status is that of a wrong usage.
void tst_RigaComandoGuasta::opzioniComeScritte() {
    QFETCH(QString, argomento);
    QFETCH(QString, errore);
    const EsitoRigaComando esito =
        LeggiRigaComando({QStringLiteral("quotalix"), argomento}, QStringLiteral("/tmp"));
    QVERIFY(!esito.Avvia);
    QCOMPARE(esito.Uscita, 2);
    QCOMPARE(esito.Testo, QString());
    QCOMPARE(esito.Errore, errore);
}

void tst_RigaComandoGuasta::scritturaFallita_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("dove"); // "disco pieno", "tubo chiuso", "canale chiuso" or "file"
    QTest::addColumn<int>("uscita");
    for (const QString& opzione : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        QTest::addRow("%s su /dev/full", qPrintable(opzione))
            << QStringList{"quotalix", opzione} << "disco pieno" << 1;
        QTest::addRow("%s su un tubo chiuso", qPrintable(opzione))
            << QStringList{"quotalix", opzione} << "tubo chiuso" << 1;
        QTest::addRow("%s su un canale già chiuso", qPrintable(opzione))
            << QStringList{"quotalix", opzione} << "canale chiuso" << 1;
        QTest::addRow("%s su un file", qPrintable(opzione))
            << QStringList{"quotalix", opzione} << "file" << 0;
    }
    // A wrong command line keeps its own status, written or not.
    QTest::newRow("opzione sconosciuta su /dev/full")
        << QStringList{"quotalix", "--nonesiste"} << "disco pieno" << 2;
}

void tst_RigaComandoGuasta::scritturaFallita() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, dove);
    QFETCH(int, uscita);
    const EsitoRigaComando esito = LeggiRigaComando(argomenti, QStringLiteral("/tmp"));
    QVERIFY(!esito.Avvia);

    std::FILE* errori = std::tmpfile();
    QVERIFY(errori != nullptr);
    std::FILE* destinazione = nullptr;
    int tubo[2] = {-1, -1};
    if (dove == "disco pieno") {
        destinazione = std::fopen("/dev/full", "w");
    } else if (dove == "tubo chiuso") {
        QCOMPARE(::pipe(tubo), 0);
        ::close(tubo[0]);
        destinazione = ::fdopen(tubo[1], "w");
    } else if (dove == "canale chiuso") {
        // The stream stays, its descriptor is gone: a standard output
        // closed by whoever started the program.
        QCOMPARE(::pipe(tubo), 0);
        ::close(tubo[0]);
        destinazione = ::fdopen(tubo[1], "w");
        ::close(tubo[1]);
    } else {
        destinazione = std::tmpfile();
    }
    QVERIFY(destinazione != nullptr);
    QCOMPARE(ScriviRigaComando(esito, destinazione, errori), uscita);
    std::fclose(destinazione);

    std::rewind(errori);
    QByteArray scritto(4096, '\0');
    scritto.resize(qsizetype(std::fread(scritto.data(), 1, std::size_t(scritto.size()), errori)));
    std::fclose(errori);
    QByteArray attese = esito.Errore.toLocal8Bit();
    if (uscita == 1) {
        attese.prepend(QByteArray("quotalix: impossibile scrivere sull'uscita standard: ") +
                       (dove == "disco pieno"     ? "spazio esaurito sul disco"
                        : dove == "canale chiuso" ? "il canale non è aperto"
                                                  : "chi leggeva ha chiuso il canale") +
                       "\n");
    }
    QCOMPARE(QString::fromLocal8Bit(scritto), QString::fromLocal8Bit(attese));
}

QTEST_MAIN(tst_RigaComandoGuasta)
#include "tst_RigaComandoGuasta.moc"
