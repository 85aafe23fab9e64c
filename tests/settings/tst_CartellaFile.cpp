// SPDX-License-Identifier: GPL-3.0-or-later
#include "CartellaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ScriviFile(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(byte) == byte.size();
}

QByteArray LeggiByte(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(illeggibile)");
}

int Modo(const QString& percorso) {
    struct stat info {};
    return ::lstat(percorso.toLocal8Bit().constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

const QByteArray Esempio = "[COMMISSIONI]\npercentuale=0,19\nminimo=2,95\nmassimo=19\n"
                           "[TASSAZIONE]\naliquota=26\n";

} // namespace

class tst_CartellaFile : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void luogo_data();
    void luogo();
    void primoAvvio();
    void fileEsistenteIntatto_data();
    void fileEsistenteIntatto();
    void esempioMancante();
    void cartellaImpossibile();
    void portabileSenzaCopia();

  private:
    std::unique_ptr<QTemporaryDir> cartella_;
    QString programma_; // the folder of the executable
    QString esempio_;   // the shipped example

    LuogoFile PerUtente(const QString& configurazione) const {
        return TrovaLuogoFile(programma_.toStdString(), esempio_.toStdString(),
                              {configurazione.toStdString(), "/home/nessuno"});
    }
};

void tst_CartellaFile::init() {
    cartella_ = std::make_unique<QTemporaryDir>();
    QVERIFY(cartella_->isValid());
    programma_ = cartella_->filePath(QStringLiteral("usr/bin"));
    esempio_ = cartella_->filePath(QStringLiteral("usr/share/quotalix/Quotalix.ini"));
    QVERIFY(QDir().mkpath(programma_));
    QVERIFY(QDir().mkpath(QFileInfo(esempio_).path()));
    QVERIFY(ScriviFile(esempio_, Esempio));
}

void tst_CartellaFile::luogo_data() {
    QTest::addColumn<bool>("accanto");   // a Quotalix.ini beside the program
    QTest::addColumn<QString>("xdg");    // XDG_CONFIG_HOME
    QTest::addColumn<QString>("home");   // HOME
    QTest::addColumn<QString>("atteso"); // "<programma>" for the program's folder
    QTest::newRow("accanto al programma: portabile, qualunque ambiente") << true << "/xdg"
                                                                         << "/casa"
                                                                         << "<programma>";
    QTest::newRow("XDG_CONFIG_HOME") << false << "/xdg"
                                     << "/casa"
                                     << "/xdg/quotalix";
    QTest::newRow("XDG_CONFIG_HOME vuota: ~/.config") << false << ""
                                                      << "/casa"
                                                      << "/casa/.config/quotalix";
    QTest::newRow("XDG_CONFIG_HOME relativa, da ignorare") << false << "config"
                                                           << "/casa"
                                                           << "/casa/.config/quotalix";
    QTest::newRow("né XDG_CONFIG_HOME né HOME") << false << ""
                                                << ""
                                                << "";
    QTest::newRow("HOME relativa") << false << ""
                                   << "casa"
                                   << "";
}

void tst_CartellaFile::luogo() {
    QFETCH(bool, accanto);
    QFETCH(QString, xdg);
    QFETCH(QString, home);
    QFETCH(QString, atteso);
    if (accanto) {
        QVERIFY(ScriviFile(programma_ + "/Quotalix.ini", "[COMMISSIONI]\n"));
    }
    const LuogoFile luogo = TrovaLuogoFile(programma_.toStdString(), esempio_.toStdString(),
                                           {xdg.toStdString(), home.toStdString()});
    QCOMPARE(QString::fromStdString(luogo.Cartella), atteso == "<programma>" ? programma_ : atteso);
    QCOMPARE(luogo.Portabile, accanto);
    QCOMPARE(luogo.Errore.empty(), !atteso.isEmpty());
    QCOMPARE(QString::fromStdString(luogo.Esempio), accanto ? QString() : esempio_);
}

// The first start copies the example byte for byte into folders it makes
// private; the ones that were there keep their mode. The next start finds
// the file, edited by the user meanwhile, and leaves it as it is.
void tst_CartellaFile::primoAvvio() {
    const QString configurazione = cartella_->filePath(QStringLiteral("casa/.config"));
    QVERIFY(QDir().mkpath(configurazione));
    QVERIFY(QFile::setPermissions(
        configurazione, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    const QString cartella = configurazione + "/profondo/quotalix";
    const LuogoFile luogo = PerUtente(configurazione + "/profondo");
    QCOMPARE(QString::fromStdString(luogo.Cartella), cartella);

    const PreparazioneFile prima = PreparaFileUtente(luogo);
    QCOMPARE(QString::fromStdString(prima.Errore), QString());
    QVERIFY(prima.Creato);
    QCOMPARE(QString::fromStdString(prima.Percorso), cartella + "/Quotalix.ini");
    QCOMPARE(LeggiByte(cartella + "/Quotalix.ini"), Esempio);
    QCOMPARE(Modo(cartella), 0700);
    QCOMPARE(Modo(configurazione + "/profondo"), 0700);
    QCOMPARE(Modo(configurazione), 0750);

    const QByteArray modificato = "[COMMISSIONI]\npercentuale=1\nminimo=1\nmassimo=9\n"
                                  "[TASSAZIONE]\naliquota=12,5\n";
    QVERIFY(ScriviFile(cartella + "/Quotalix.ini", modificato));
    const PreparazioneFile seconda = PreparaFileUtente(luogo);
    QVERIFY(!seconda.Creato);
    QCOMPARE(QString::fromStdString(seconda.Errore), QString());
    QCOMPARE(LeggiByte(cartella + "/Quotalix.ini"), modificato);
}

void tst_CartellaFile::fileEsistenteIntatto_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("collegamento"); // a link to a file that does not exist
    QTest::newRow("impostazioni sbagliate")
        << QByteArray("[COMMISSIONI]\npercentuale=x\n") << false;
    QTest::newRow("file vuoto") << QByteArray() << false;
    QTest::newRow("collegamento a nulla") << QByteArray() << true;
}

// Whatever the user's file holds, even nothing at all, it is the user's: the
// settings load reports what is wrong with it, the copy never replaces it.
void tst_CartellaFile::fileEsistenteIntatto() {
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, collegamento);
    const QString configurazione = cartella_->filePath(QStringLiteral("config"));
    const QString percorso = configurazione + "/quotalix/Quotalix.ini";
    QVERIFY(QDir().mkpath(configurazione + "/quotalix"));
    const QString altrove = cartella_->filePath(QStringLiteral("altrove.ini"));
    if (collegamento) {
        QVERIFY(QFile::link(altrove, percorso));
    } else {
        QVERIFY(ScriviFile(percorso, contenuto));
    }
    const PreparazioneFile preparazione = PreparaFileUtente(PerUtente(configurazione));
    QVERIFY(!preparazione.Creato);
    QCOMPARE(QString::fromStdString(preparazione.Errore), QString());
    if (collegamento) {
        QVERIFY(!QFileInfo::exists(altrove));
        QCOMPARE(QFileInfo(percorso).symLinkTarget(), altrove);
    } else {
        QCOMPARE(LeggiByte(percorso), contenuto);
    }
}

// A broken install: the message names both files, and nothing is made that
// the next start would take for the user's settings.
void tst_CartellaFile::esempioMancante() {
    QVERIFY(QFile::remove(esempio_));
    const QString configurazione = cartella_->filePath(QStringLiteral("config"));
    const PreparazioneFile preparazione = PreparaFileUtente(PerUtente(configurazione));
    QVERIFY(!preparazione.Creato);
    const QString errore = QString::fromStdString(preparazione.Errore);
    QVERIFY2(errore.split('\n').contains(configurazione + "/quotalix/Quotalix.ini"),
             qPrintable(errore));
    QVERIFY2(errore.split('\n').contains(esempio_), qPrintable(errore));
    QVERIFY(!QFileInfo::exists(configurazione));
}

// A folder that cannot be made (here a file stands where it would go, which
// stops root too): the reason, and no file.
void tst_CartellaFile::cartellaImpossibile() {
    const QString ostacolo = cartella_->filePath(QStringLiteral("config"));
    QVERIFY(ScriviFile(ostacolo, "non una cartella"));
    const PreparazioneFile preparazione = PreparaFileUtente(PerUtente(ostacolo));
    QVERIFY(!preparazione.Creato);
    const QString errore = QString::fromStdString(preparazione.Errore);
    QVERIFY2(errore.split('\n').contains(ostacolo + "/quotalix/Quotalix.ini"), qPrintable(errore));
    QVERIFY2(errore.contains(QStringLiteral("non è una cartella")), qPrintable(errore));
    QCOMPARE(LeggiByte(ostacolo), QByteArray("non una cartella"));
}

// Beside the program there is nothing to copy: the two files are there.
void tst_CartellaFile::portabileSenzaCopia() {
    QVERIFY(ScriviFile(programma_ + "/Quotalix.ini", "[COMMISSIONI]\n"));
    const LuogoFile luogo = TrovaLuogoFile(programma_.toStdString(), esempio_.toStdString(),
                                           {cartella_->filePath("config").toStdString(), "/casa"});
    const PreparazioneFile preparazione = PreparaFileUtente(luogo);
    QVERIFY(!preparazione.Creato);
    QCOMPARE(QString::fromStdString(preparazione.Errore), QString());
    QCOMPARE(LeggiByte(programma_ + "/Quotalix.ini"), QByteArray("[COMMISSIONI]\n"));
    QVERIFY(!QFileInfo::exists(cartella_->filePath("config")));
}

QTEST_GUILESS_MAIN(tst_CartellaFile)
#include "tst_CartellaFile.moc"
