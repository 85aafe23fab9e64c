// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListaTitoli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes of a literal, NUL bytes included.
template <std::size_t N> QByteArray Byte(const char (&testo)[N]) {
    return QByteArray(testo, N - 1);
}

bool ScriviFile(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(byte) == byte.size();
}

QByteArray LeggiByte(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList InTesti(const std::vector<std::string>& voci) {
    QStringList testi;
    for (const std::string& voce : voci) {
        testi << QString::fromStdString(voce);
    }
    return testi;
}

QStringList Contenuto(const QString& cartella) {
    return QDir(cartella).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(ListaTitoli::Stato)

class ListaTitoliTest : public QObject {
    Q_OBJECT

  private slots:
    void voci_data();
    void voci();
    void sceltaDelFile_data();
    void sceltaDelFile();
    void cartellaAssente();
    void nonUnFile();
    void permessoNegato();
    void creaUnaVolta();
    void nonSvuotaEsistente_data();
    void nonSvuotaEsistente();
    void creazioneImpossibile_data();
    void creazioneImpossibile();
    void cartellaDiSolaLettura();
};

void ListaTitoliTest::voci_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("voci");

    QTest::newRow("CR LF") << QByteArray("XYZ.MI;Azioni XYZ\r\nETF1.MI;ETF di esempio\r\nABC\r\n")
                           << QStringList{"XYZ.MI;Azioni XYZ", "ETF1.MI;ETF di esempio", "ABC"};
    QTest::newRow("LF") << QByteArray("A\nB\n") << QStringList{"A", "B"};
    QTest::newRow("lone CR") << QByteArray("A\rB\r") << QStringList{"A", "B"};
    QTest::newRow("mixed line ends")
        << QByteArray("A\r\nB\nC\rD") << QStringList{"A", "B", "C", "D"};
    QTest::newRow("LF then CR are two line ends")
        << QByteArray("A\n\rB") << QStringList{"A", "", "B"};
    QTest::newRow("last line without line end") << QByteArray("A\r\nB") << QStringList{"A", "B"};
    QTest::newRow("trailing line end adds no entry") << QByteArray("A\r\n") << QStringList{"A"};
    QTest::newRow("trailing lone CR adds no entry") << QByteArray("A\r") << QStringList{"A"};
    QTest::newRow("two trailing line ends leave one empty entry")
        << QByteArray("A\r\n\r\n") << QStringList{"A", ""};
    QTest::newRow("empty line between two others")
        << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
    QTest::newRow("empty lines of every kind")
        << QByteArray("\n\r\n\rA") << QStringList{"", "", "", "A"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("only a BOM") << QByteArray("\xEF\xBB\xBF") << QStringList{};

    QTest::newRow("A;B;C kept whole") << QByteArray("A;B;C\r\n") << QStringList{"A;B;C"};
    QTest::newRow(";x kept whole") << QByteArray(";x\r\n") << QStringList{";x"};
    QTest::newRow("ABC ;x keeps its blank") << QByteArray("ABC ;x\r\n") << QStringList{"ABC ;x"};
    QTest::newRow("blanks and tabs kept")
        << QByteArray("  XYZ.MI\t; Azioni  \r\n") << QStringList{"  XYZ.MI\t; Azioni  "};

    const QString societa = QString::fromUtf8("SOC.MI;Societ\xC3\xA0 per azioni");
    QTest::newRow("Windows-1252 Società")
        << QByteArray("SOC.MI;Societ\xE0 per azioni\r\nABC\r\n") << QStringList{societa, "ABC"};
    QTest::newRow("UTF-8 Società")
        << QByteArray("SOC.MI;Societ\xC3\xA0 per azioni\r\nABC\r\n") << QStringList{societa, "ABC"};
    QTest::newRow("UTF-8 BOM dropped") << QByteArray("\xEF\xBB\xBF"
                                                     "ABC\r\nDEF")
                                       << QStringList{"ABC", "DEF"};
    QTest::newRow("Windows-1252 0x80 to 0x9F")
        << QByteArray("\x80\x8A\x9F\x85\x93x\x94")
        << QStringList{QString::fromUtf8("\xE2\x82\xAC\xC5\xA0\xC5\xB8\xE2\x80\xA6\xE2\x80\x9C"
                                         "x\xE2\x80\x9D")};
    QTest::newRow("Windows-1252 undefined bytes")
        << QByteArray("A\x81\x8D\x8F\x90\x9D") << QStringList{"A" + QString(5, QChar(0xFFFD))};
    QTest::newRow("one invalid byte: whole file Windows-1252")
        << QByteArray("\xC3\xA0\n\xE0")
        << QStringList{QString::fromUtf8("\xC3\x83\xC2\xA0"), QString::fromUtf8("\xC3\xA0")};
    QTest::newRow("BOM of a Windows-1252 file is text")
        << QByteArray("\xEF\xBB\xBF\xE0")
        << QStringList{QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA0")};
    QTest::newRow("overlong UTF-8 is not UTF-8")
        << QByteArray("\xC0\xAF") << QStringList{QString::fromUtf8("\xC3\x80\xC2\xAF")};
    QTest::newRow("three-byte overlong UTF-8 is not UTF-8")
        << QByteArray("\xE0\x80\xAF")
        << QStringList{QString::fromUtf8("\xC3\xA0\xE2\x82\xAC\xC2\xAF")};
    QTest::newRow("UTF-8 surrogate is not UTF-8")
        << QByteArray("\xED\xA0\x80")
        << QStringList{QString::fromUtf8("\xC3\xAD\xC2\xA0\xE2\x82\xAC")};
    QTest::newRow("UTF-8 beyond U+10FFFF is not UTF-8")
        << QByteArray("\xF4\x90\x80\x80")
        << QStringList{QString::fromUtf8("\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC")};
    QTest::newRow("UTF-8 cut short at the end")
        << QByteArray("ABC\xC3") << QStringList{QString::fromUtf8("ABC\xC3\x83")};
    QTest::newRow("four-byte UTF-8 kept") << QByteArray("\xF0\x9F\x93\x88 ETF")
                                          << QStringList{QString::fromUtf8("\xF0\x9F\x93\x88 ETF")};
    QTest::newRow("NUL inside an entry kept")
        << Byte("A\0B\r\nC") << QStringList{QString(QLatin1String("A\0B", 3)), "C"};
}

void ListaTitoliTest::voci() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, voci);

    QCOMPARE(InTesti(VociListaTitoli(std::string_view(contenuto.constData(),
                                                      static_cast<std::size_t>(contenuto.size())))),
             voci);
}

void ListaTitoliTest::sceltaDelFile_data() {
    QTest::addColumn<QStringList>("file");     // each holds its own name, then "ABC"
    QTest::addColumn<QStringList>("cartelle"); // directories created beside them
    QTest::addColumn<ListaTitoli::Stato>("esito");
    QTest::addColumn<QString>("scelto"); // "" when none

    using S = ListaTitoli::Stato;
    QTest::newRow("listatitoli.txt")
        << QStringList{"listatitoli.txt"} << QStringList{} << S::Letta << "listatitoli.txt";
    QTest::newRow("LISTATITOLI.TXT")
        << QStringList{"LISTATITOLI.TXT"} << QStringList{} << S::Letta << "LISTATITOLI.TXT";
    QTest::newRow("listaTitoli.txt")
        << QStringList{"listaTitoli.txt"} << QStringList{} << S::Letta << "listaTitoli.txt";
    QTest::newRow("exact name before the others")
        << QStringList{"LISTATITOLI.TXT", "listaTitoli.txt", "listatitoli.txt"} << QStringList{}
        << S::Letta << "listatitoli.txt";
    QTest::newRow("listaTitoli.txt before other cases")
        << QStringList{"LISTATITOLI.TXT", "listaTitoli.txt", "ListaTitoli.txt"} << QStringList{}
        << S::Letta << "listaTitoli.txt";
    QTest::newRow("otherwise byte order")
        << QStringList{"lISTATITOLI.txt", "ListaTitoli.TXT", "LISTATITOLI.TXT"} << QStringList{}
        << S::Letta << "LISTATITOLI.TXT";
    QTest::newRow("a directory does not hide a file")
        << QStringList{"LISTATITOLI.TXT"} << QStringList{"listatitoli.txt"} << S::Letta
        << "LISTATITOLI.TXT";
    QTest::newRow("only a directory of that name")
        << QStringList{} << QStringList{"listatitoli.txt"} << S::Illeggibile << "listatitoli.txt";
    QTest::newRow("no list among other files")
        << QStringList{"listatitoli.txt.bak", "listatitoli.tx", "lista titoli.txt", "altro.txt"}
        << QStringList{} << S::Assente << "";
    QTest::newRow("empty folder") << QStringList{} << QStringList{} << S::Assente << "";
}

void ListaTitoliTest::sceltaDelFile() {
    QFETCH(QStringList, file);
    QFETCH(QStringList, cartelle);
    QFETCH(ListaTitoli::Stato, esito);
    QFETCH(QString, scelto);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    for (const QString& nome : file) {
        QVERIFY(ScriviFile(cartella.filePath(nome), nome.toUtf8() + "\r\nABC"));
    }
    for (const QString& nome : cartelle) {
        QVERIFY(QDir(cartella.path()).mkdir(nome));
    }

    const ListaTitoli lista = LeggiListaTitoli(cartella.path().toStdString());
    QCOMPARE(lista.Esito, esito);
    QCOMPARE(QString::fromStdString(lista.Percorso),
             scelto.isEmpty() ? QString() : cartella.filePath(scelto));
    QStringList voci;
    if (esito == ListaTitoli::Stato::Letta) {
        voci << scelto << "ABC";
    }
    QCOMPARE(InTesti(lista.Voci), voci);
}

void ListaTitoliTest::cartellaAssente() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const ListaTitoli lista = LeggiListaTitoli(cartella.filePath("manca").toStdString());
    QCOMPARE(lista.Esito, ListaTitoli::Stato::Assente);
    QCOMPARE(lista.Percorso, std::string());
    QVERIFY(lista.Voci.empty());
}

// A pipe of the list's name must neither block the start-up nor be taken for
// the list, nor be offered to the editor.
void ListaTitoliTest::nonUnFile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath("listatitoli.txt");
    QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0644), 0);

    const ListaTitoli lista = LeggiListaTitoli(cartella.path().toStdString());
    QCOMPARE(lista.Esito, ListaTitoli::Stato::Illeggibile);
    QCOMPARE(QString::fromStdString(lista.Percorso), percorso);
    QVERIFY(lista.Voci.empty());

    const CreazioneListaTitoli creazione = CreaListaTitoliSeAssente(cartella.path().toStdString());
    QVERIFY(!creazione.Creato);
    QCOMPARE(QString::fromStdString(creazione.Errore), "Impossibile usare la lista dei titoli:\n" +
                                                           percorso +
                                                           "\nMotivo: non è un file regolare.");
    QCOMPARE(Contenuto(cartella.path()), QStringList{"listatitoli.txt"});
}

void ListaTitoliTest::permessoNegato() {
    if (::geteuid() == 0) {
        QSKIP("permission bits do not stop root from reading");
    }
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath("listatitoli.txt");
    QVERIFY(ScriviFile(percorso, "ABC\r\n"));
    QVERIFY(QFile::setPermissions(percorso, QFileDevice::Permissions()));

    const ListaTitoli lista = LeggiListaTitoli(cartella.path().toStdString());
    QCOMPARE(lista.Esito, ListaTitoli::Stato::Illeggibile);
    QCOMPARE(QString::fromStdString(lista.Percorso), percorso);
    QVERIFY(lista.Voci.empty());
}

void ListaTitoliTest::creaUnaVolta() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString atteso = cartella.filePath("listaTitoli.txt");

    const CreazioneListaTitoli prima = CreaListaTitoliSeAssente(cartella.path().toStdString());
    QCOMPARE(QString::fromStdString(prima.Errore), QString());
    QVERIFY(prima.Creato);
    QCOMPARE(QString::fromStdString(prima.Percorso), atteso);
    QCOMPARE(Contenuto(cartella.path()), QStringList{"listaTitoli.txt"});
    QCOMPARE(QFileInfo(atteso).size(), 0);
    QVERIFY(QFileInfo(atteso).isFile());

    // The user writes into it; a second press must find it and keep it.
    QVERIFY(ScriviFile(atteso, "XYZ.MI;Azioni XYZ\r\n"));
    const CreazioneListaTitoli seconda = CreaListaTitoliSeAssente(cartella.path().toStdString());
    QCOMPARE(QString::fromStdString(seconda.Errore), QString());
    QVERIFY(!seconda.Creato);
    QCOMPARE(QString::fromStdString(seconda.Percorso), atteso);
    QCOMPARE(LeggiByte(atteso), QByteArray("XYZ.MI;Azioni XYZ\r\n"));

    const ListaTitoli lista = LeggiListaTitoli(cartella.path().toStdString());
    QCOMPARE(lista.Esito, ListaTitoli::Stato::Letta);
    QCOMPARE(InTesti(lista.Voci), QStringList{"XYZ.MI;Azioni XYZ"});
}

void ListaTitoliTest::nonSvuotaEsistente_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("listatitoli.txt") << "listatitoli.txt";
    QTest::newRow("listaTitoli.txt") << "listaTitoli.txt";
    QTest::newRow("LISTATITOLI.TXT") << "LISTATITOLI.TXT";
}

void ListaTitoliTest::nonSvuotaEsistente() {
    QFETCH(QString, nome);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(nome);
    const QByteArray byte = "XYZ.MI;Azioni XYZ\r\nSOC.MI;Societ\xE0\r\nABC";
    QVERIFY(ScriviFile(percorso, byte));

    const CreazioneListaTitoli creazione = CreaListaTitoliSeAssente(cartella.path().toStdString());
    QCOMPARE(QString::fromStdString(creazione.Errore), QString());
    QVERIFY(!creazione.Creato);
    QCOMPARE(QString::fromStdString(creazione.Percorso), percorso);
    QCOMPARE(LeggiByte(percorso), byte);
    QCOMPARE(Contenuto(cartella.path()), QStringList{nome});
}

void ListaTitoliTest::creazioneImpossibile_data() {
    QTest::addColumn<QString>("cartella"); // relative to the temporary directory
    QTest::addColumn<QString>("percorso"); // the path named in the message
    QTest::addColumn<QString>("errore");   // the message after the path's line

    QTest::newRow("folder is a regular file")
        << "file.txt"
        << "file.txt/listaTitoli.txt"
        << "Motivo: una parte del percorso non è una cartella.";
    QTest::newRow("folder missing") << "manca"
                                    << "manca/listaTitoli.txt"
                                    << "Motivo: la cartella non esiste.";
    QTest::newRow("a directory named like the list") << "."
                                                     << "./listatitoli.txt"
                                                     << "Motivo: è una cartella, non un file.";
}

void ListaTitoliTest::creazioneImpossibile() {
    QFETCH(QString, cartella);
    QFETCH(QString, percorso);
    QFETCH(QString, errore);

    QTemporaryDir temporanea;
    QVERIFY(temporanea.isValid());
    QVERIFY(ScriviFile(temporanea.filePath("file.txt"), "x"));
    QVERIFY(QDir(temporanea.path()).mkdir("listatitoli.txt"));
    const QStringList prima = Contenuto(temporanea.path());

    const QString base = temporanea.path() + "/" + cartella;
    const CreazioneListaTitoli creazione = CreaListaTitoliSeAssente(base.toStdString());
    QVERIFY(!creazione.Creato);
    const QString verbo = cartella == "." ? "usare" : "creare";
    // The path stands on a line of its own.
    QCOMPARE(QString::fromStdString(creazione.Errore).split('\n'),
             (QStringList{"Impossibile " + verbo + " la lista dei titoli:",
                          temporanea.path() + "/" + percorso, errore}));
    QCOMPARE(Contenuto(temporanea.path()), prima);
    QCOMPARE(LeggiByte(temporanea.filePath("file.txt")), QByteArray("x"));
}

void ListaTitoliTest::cartellaDiSolaLettura() {
    if (::geteuid() == 0) {
        QSKIP("permission bits do not stop root from writing");
    }
    QTemporaryDir temporanea;
    QVERIFY(temporanea.isValid());
    const QString cartella = temporanea.filePath("sola lettura");
    QVERIFY(QDir(temporanea.path()).mkdir("sola lettura"));
    QVERIFY(QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther));

    const CreazioneListaTitoli creazione = CreaListaTitoliSeAssente(cartella.toStdString());
    QVERIFY(QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner));
    QVERIFY(!creazione.Creato);
    QCOMPARE(QString::fromStdString(creazione.Errore),
             "Impossibile creare la lista dei titoli:\n" + cartella +
                 "/listaTitoli.txt\nMotivo: permesso negato.");
    QCOMPARE(Contenuto(cartella), QStringList{});
}

QTEST_GUILESS_MAIN(ListaTitoliTest)
#include "tst_ListaTitoli.moc"
