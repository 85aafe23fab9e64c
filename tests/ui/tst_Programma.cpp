// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmbienteProva.h"
#include "Avvio.h"
#include "RigaComando.h"
#include "VersioneProgramma.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The program as it is started: its command line, a machine without a
// display, and the first start of a user, run as the real executable; and
// the first start's message in the real window.

namespace {

const QString Programma = QStringLiteral(QUOTALIX_PROGRAMMA);
const QString Esempio = QStringLiteral(QUOTALIX_ESEMPIO_IMPOSTAZIONI);

struct Esecuzione {
    int Uscita = -1;
    QProcess::ExitStatus Stato = QProcess::CrashExit;
    QByteArray Uscita1; // standard output
    QByteArray Errori;  // standard error
};

// Runs the program with nothing of the test's display: only the variables
// given, a home and a path.
Esecuzione Esegui(const QString& programma, const QStringList& argomenti,
                  const QStringList& variabili, const QString& casa) {
    QProcess processo;
    QProcessEnvironment ambiente;
    ambiente.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    ambiente.insert(QStringLiteral("HOME"), casa);
    ambiente.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const QString& variabile : variabili) {
        const qsizetype uguale = variabile.indexOf('=');
        ambiente.insert(variabile.left(uguale), variabile.mid(uguale + 1));
    }
    processo.setProcessEnvironment(ambiente);
    processo.start(programma, argomenti);
    Esecuzione esecuzione;
    if (!processo.waitForFinished(60000)) {
        processo.kill();
        processo.waitForFinished();
        return esecuzione;
    }
    esecuzione.Uscita = processo.exitCode();
    esecuzione.Stato = processo.exitStatus();
    esecuzione.Uscita1 = processo.readAllStandardOutput();
    esecuzione.Errori = processo.readAllStandardError();
    return esecuzione;
}

QByteArray LeggiByte(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(illeggibile)");
}

} // namespace

class tst_Programma : public QObject {
    Q_OBJECT

  private slots:
    void rigaComando_data();
    void rigaComando();
    void senzaSchermo_data();
    void senzaSchermo();
    void primoAvvioDellUtente();
    void portabileNonTocca();
    void avvisoPrimoAvvio();
    void primoAvvioFallito();

  private:
    QTemporaryDir casa_;
};

void tst_Programma::rigaComando_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("uscita");
    QTest::addColumn<QString>("testo");  // what stdout begins with
    QTest::addColumn<QString>("errore"); // the one line on stderr
    const QString versione =
        QStringLiteral("Quotalix versione %1\n").arg(QLatin1String(Globale::VersioneTesto));
    QTest::newRow("--version") << QStringList{"--version"} << 0 << versione << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << versione << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Uso: quotalix [opzione]\n"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Uso: quotalix [opzione]\n"
                        << "";
    QTest::newRow("opzione sconosciuta")
        << QStringList{"--nonesiste"} << 2 << ""
        << "quotalix: opzione sconosciuta «--nonesiste»; «quotalix --help» elenca le opzioni.\n";
    QTest::newRow("sconosciuta accanto a --help")
        << QStringList{"--help", "-x"} << 2 << ""
        << "quotalix: opzione sconosciuta «-x»; «quotalix --help» elenca le opzioni.\n";
    // Named as typed, in Italian, never the parser's English.
    QTest::newRow("--version=1")
        << QStringList{"--version=1"} << 2 << ""
        << "quotalix: l'opzione «--version» non accetta valori: «--version=1»; «quotalix --help» "
           "elenca le opzioni.\n";
    QTest::newRow("--help=1") << QStringList{"--help=1"} << 2 << ""
                              << "quotalix: l'opzione «--help» non accetta valori: «--help=1»; "
                                 "«quotalix --help» elenca le opzioni.\n";
    QTest::newRow("--help=") << QStringList{"--help="} << 2 << ""
                             << "quotalix: l'opzione «--help» non accetta valori: «--help=»; "
                                "«quotalix --help» elenca le opzioni.\n";
    QTest::newRow("-hx, lettere insieme")
        << QStringList{"-hx"} << 2 << ""
        << "quotalix: opzione sconosciuta «-hx»; «quotalix --help» elenca le opzioni.\n";
    QTest::newRow("--nonesiste=3")
        << QStringList{"--nonesiste=3"} << 2 << ""
        << "quotalix: opzione sconosciuta «--nonesiste=3»; «quotalix --help» elenca le "
           "opzioni.\n";
    QTest::newRow("-hv, lettere insieme") << QStringList{"-hv"} << 0 << "Uso: quotalix [opzione]\n"
                                          << "";
    QTest::newRow("un file") << QStringList{"lista.txt"} << 2 << ""
                             << "quotalix: argomento inatteso «lista.txt»: il programma non apre "
                                "file; «quotalix --help» elenca le opzioni.\n";
}

// Each answer, run as the real program on a machine with no display at all:
// --help and --version need none, and a wrong command line ends before one
// would be looked for.
void tst_Programma::rigaComando() {
    QFETCH(QStringList, argomenti);
    QFETCH(int, uscita);
    QFETCH(QString, testo);
    QFETCH(QString, errore);
    const Esecuzione esecuzione = Esegui(Programma, argomenti, {}, casa_.path());
    QCOMPARE(esecuzione.Stato, QProcess::NormalExit);
    QCOMPARE(esecuzione.Uscita, uscita);
    QCOMPARE(QString::fromUtf8(esecuzione.Uscita1).left(testo.size()), testo);
    QCOMPARE(QString::fromUtf8(esecuzione.Errori), errore);
    if (testo.startsWith("Uso")) {
        // The help names the folder of the files of this run: the program's
        // own, since the build puts the example beside it.
        QVERIFY2(esecuzione.Uscita1.contains(
                     ("In questo avvio: " + QFileInfo(Programma).absolutePath()).toUtf8()),
                 esecuzione.Uscita1.constData());
    }
}

void tst_Programma::senzaSchermo_data() {
    QTest::addColumn<QStringList>("variabili");
    QTest::addColumn<QString>("nominato");
    QTest::newRow("nessuno schermo") << QStringList{} << "DISPLAY";
    QTest::newRow("uno schermo che non risponde")
        << QStringList{"DISPLAY=:59999", "QT_QPA_PLATFORM=xcb"} << "«:59999»";
    QTest::newRow("una piattaforma che non c'è")
        << QStringList{"QT_QPA_PLATFORM=nessuna"} << "«nessuna»";
}

// Where a window cannot be opened: one Italian line and status 1, never
// Qt's abort with its lines in English.
void tst_Programma::senzaSchermo() {
    QFETCH(QStringList, variabili);
    QFETCH(QString, nominato);
    const Esecuzione esecuzione = Esegui(Programma, {}, variabili, casa_.path());
    QCOMPARE(esecuzione.Stato, QProcess::NormalExit);
    QCOMPARE(esecuzione.Uscita, 1);
    const QString errori = QString::fromUtf8(esecuzione.Errori);
    QCOMPARE(errori.count('\n'), 1);
    QVERIFY2(errori.endsWith('\n') && errori.startsWith("quotalix: ") && errori.contains(nominato),
             qPrintable(errori));
}

// Installed as a package lays it out: the program with no settings beside
// it and the example under share/quotalix. The first start copies the
// example into the user's folder and opens the window; the user edits the
// file; the second start opens with it as it is.
void tst_Programma::primoAvvioDellUtente() {
    QTemporaryDir radice;
    QVERIFY(QDir().mkpath(radice.filePath("usr/bin")));
    QVERIFY(QDir().mkpath(radice.filePath("usr/share/quotalix")));
    const QString programma = radice.filePath("usr/bin/quotalix");
    QVERIFY(QFile::copy(Programma, programma));
    QVERIFY(QFile::copy(Esempio, radice.filePath("usr/share/quotalix/Quotalix.ini")));
    const QStringList variabili{"QT_QPA_PLATFORM=offscreen", "QUOTALIX_MISURA_AVVIO=1"};
    const QString impostazioni = casa_.filePath(".config/quotalix/Quotalix.ini");

    Esecuzione esecuzione = Esegui(programma, {}, variabili, casa_.path());
    QCOMPARE(esecuzione.Uscita1, QByteArray("primo-fotogramma\n"));
    QCOMPARE(esecuzione.Uscita, 0);
    QCOMPARE(LeggiByte(impostazioni), LeggiByte(Esempio));
    QVERIFY(!QFileInfo::exists(radice.filePath("usr/bin/Quotalix.ini")));

    const QByteArray modificato = AmbienteProva::Impostazioni("0,1", "1", "5", "12,5");
    {
        QFile file(impostazioni);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(modificato), modificato.size());
    }
    esecuzione = Esegui(programma, {}, variabili, casa_.path());
    QCOMPARE(esecuzione.Uscita1, QByteArray("primo-fotogramma\n"));
    QCOMPARE(LeggiByte(impostazioni), modificato);

    // XDG_CONFIG_HOME, when set, is the user's configuration folder.
    QTemporaryDir configurazione;
    esecuzione =
        Esegui(programma, {}, variabili + QStringList{"XDG_CONFIG_HOME=" + configurazione.path()},
               casa_.path());
    QCOMPARE(esecuzione.Uscita1, QByteArray("primo-fotogramma\n"));
    QCOMPARE(LeggiByte(configurazione.filePath("quotalix/Quotalix.ini")), LeggiByte(Esempio));
}

// Settings beside the program: it runs on them and makes nothing elsewhere.
void tst_Programma::portabileNonTocca() {
    QTemporaryDir cartella;
    QTemporaryDir casa;
    QVERIFY(QFile::copy(Programma, cartella.filePath("quotalix")));
    QVERIFY(QFile::copy(Esempio, cartella.filePath("Quotalix.ini")));
    const Esecuzione esecuzione =
        Esegui(cartella.filePath("quotalix"), {},
               {"QT_QPA_PLATFORM=offscreen", "QUOTALIX_MISURA_AVVIO=1"}, casa.path());
    QCOMPARE(esecuzione.Uscita1, QByteArray("primo-fotogramma\n"));
    QCOMPARE(QDir(casa.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// The first start tells, once, over the shown window, which file it made
// (on a line of its own) and that its figures are examples; a later start
// says nothing.
void tst_Programma::avvisoPrimoAvvio() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const QString percorso = ambiente.Percorso("Quotalix.ini");
    // The window lives only as long as the run: what the box is shown over
    // is looked at while it is shown.
    struct Visto {
        Avvisi::Tipo Tipo;
        QString Titolo, Testo, Proprietario;
        bool ProprietarioVisibile;
    };
    QList<Visto> visti;
    Dintorni dintorni = ambiente.Registratori();
    dintorni.MostraAvviso = [&visti](QWidget* proprietario, Avvisi::Tipo tipo,
                                     const QString& titolo, const QString& testo) {
        visti.append({tipo, titolo, testo, proprietario ? proprietario->objectName() : QString(),
                      proprietario && proprietario->isVisible()});
    };
    for (const bool creato : {true, false}) {
        visti.clear();
        PreparazioneFile preparazione;
        preparazione.Creato = creato;
        preparazione.Percorso = percorso.toStdString();
        QTimer::singleShot(0, [] { QApplication::exit(0); });
        QCOMPARE(EseguiQuotalix(preparazione, dintorni), 0);
        if (!creato) {
            QCOMPARE(visti.size(), 0);
            continue;
        }
        QCOMPARE(visti.size(), 1);
        const Visto& avviso = visti.first();
        QCOMPARE(avviso.Tipo, Avvisi::Tipo::Informazione);
        QCOMPARE(avviso.Titolo, QStringLiteral("Quotalix"));
        QCOMPARE(avviso.Proprietario, QStringLiteral("frmMain"));
        QVERIFY(avviso.ProprietarioVisibile);
        QVERIFY2(avviso.Testo.split('\n').contains(percorso), qPrintable(avviso.Testo));
        QVERIFY2(avviso.Testo.contains("commissioni") && avviso.Testo.contains("aliquota") &&
                     avviso.Testo.contains("esempio"),
                 qPrintable(avviso.Testo));
    }
}

// When the file could not be made, its reason is the one message, and no
// window opens.
void tst_Programma::primoAvvioFallito() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    PreparazioneFile preparazione;
    preparazione.Errore = "Impossibile avviare il programma: prova";
    QTimer guardia;
    connect(&guardia, &QTimer::timeout, &guardia, [] { QApplication::exit(7); });
    guardia.start(0);
    QCOMPARE(EseguiQuotalix(preparazione, ambiente.Registratori()), 1);
    QCOMPARE(ambiente.Avvisi.size(), 1);
    QCOMPARE(ambiente.Avvisi.first().Tipo, Avvisi::Tipo::Errore);
    QCOMPARE(ambiente.Avvisi.first().Testo,
             QStringLiteral("Impossibile avviare il programma: prova"));
    for (const QWidget* finestra : QApplication::topLevelWidgets()) {
        QVERIFY(!finestra->isVisible());
    }
}

QTEST_MAIN(tst_Programma)
#include "tst_Programma.moc"
