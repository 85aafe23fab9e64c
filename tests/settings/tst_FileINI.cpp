// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileINI.h"
#include "Globale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray DaStringa(const std::string& testo) {
    return QByteArray(testo.data(), static_cast<qsizetype>(testo.size()));
}

std::string_view Vista(const QByteArray& byte) {
    return std::string_view(byte.constData(), static_cast<std::size_t>(byte.size()));
}

// The bytes of a literal, NUL bytes included.
template <std::size_t N> QByteArray Byte(const char (&testo)[N]) {
    return QByteArray(testo, N - 1);
}

bool ScriviFile(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(byte) == byte.size();
}

const QByteArray FileDiEsempio = "[COMMISSIONI]\n"
                                 "percentuale=0,19\n"
                                 "minimo=2.95\n"
                                 "massimo=19\n"
                                 "[TASSAZIONE]\n"
                                 "aliquota=12,5\n";

} // namespace

class FileINITest : public QObject {
    Q_OBJECT

  private slots:
    void leggiDaTesto_data();
    void leggiDaTesto();
    void tutteLeOccorrenze();
    void leggiDalFile();
    void fileAssenteOIlleggibile();
    void conValore_data();
    void conValore();
};

void FileINITest::leggiDaTesto_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QByteArray>("sezione");
    QTest::addColumn<QByteArray>("chiave");
    QTest::addColumn<QByteArray>("atteso");

    QTest::newRow("sample, comma value") << FileDiEsempio << QByteArray("COMMISSIONI")
                                         << QByteArray("percentuale") << QByteArray("0,19");
    QTest::newRow("sample, point value")
        << FileDiEsempio << QByteArray("COMMISSIONI") << QByteArray("minimo") << QByteArray("2.95");
    QTest::newRow("sample, no separator")
        << FileDiEsempio << QByteArray("COMMISSIONI") << QByteArray("massimo") << QByteArray("19");
    QTest::newRow("sample, second section") << FileDiEsempio << QByteArray("TASSAZIONE")
                                            << QByteArray("aliquota") << QByteArray("12,5");

    QTest::newRow("blanks around = and after the value")
        << QByteArray("[COMMISSIONI]\n  minimo \t=  2,95 \t\n") << QByteArray("COMMISSIONI")
        << QByteArray("minimo") << QByteArray("2,95");
    QTest::newRow("blanks inside the brackets")
        << QByteArray(" [ COMMISSIONI\t] \nminimo=2\n") << QByteArray("COMMISSIONI")
        << QByteArray("minimo") << QByteArray("2");
    QTest::newRow("blank inside a value kept")
        << QByteArray("[QUOTAZIONI]\nnota = a  b \n") << QByteArray("QUOTAZIONI")
        << QByteArray("nota") << QByteArray("a  b");
    QTest::newRow("lower-case section, upper-case key")
        << QByteArray("[commissioni]\nPERCENTUALE=0,19\n") << QByteArray("COMMISSIONI")
        << QByteArray("percentuale") << QByteArray("0,19");
    QTest::newRow("names asked in mixed case")
        << QByteArray("[COMMISSIONI]\npercentuale=1\n") << QByteArray("Commissioni")
        << QByteArray("PercentualE") << QByteArray("1");

    const QByteArray lungo = QByteArray("0123456789").repeated(30);
    QTest::newRow("300-byte value cut to 254")
        << QByteArray("[T]\nk=" + lungo + "\n") << QByteArray("T") << QByteArray("k")
        << lungo.left(254);
    QTest::newRow("254-byte value whole") << QByteArray("[T]\nk=" + lungo.left(254) + "\n")
                                          << QByteArray("T") << QByteArray("k") << lungo.left(254);
    QTest::newRow("value cut after its blanks are dropped")
        << QByteArray("[T]\nk=      " + lungo + "\n") << QByteArray("T") << QByteArray("k")
        << lungo.left(254);

    QTest::newRow("missing key") << FileDiEsempio << QByteArray("COMMISSIONI")
                                 << QByteArray("aliquota") << QByteArray();
    QTest::newRow("nothing after =")
        << QByteArray("[TASSAZIONE]\naliquota=\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray();
    QTest::newRow("only blanks after =")
        << QByteArray("[TASSAZIONE]\naliquota= \t \n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray();
    QTest::newRow("missing section")
        << QByteArray("[ALTRO]\naliquota=26\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray();
    QTest::newRow("key of another section")
        << QByteArray("[COMMISSIONI]\naliquota=1\n[TASSAZIONE]\nx=2\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray();
    QTest::newRow("key before any section")
        << QByteArray("aliquota=26\n[TASSAZIONE]\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray();
    QTest::newRow("section name that only starts alike")
        << QByteArray("[TASSAZIONE2]\naliquota=26\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray();

    QTest::newRow("comment line skipped")
        << QByteArray("[TASSAZIONE]\n;aliquota=20\naliquota=26\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray("26");
    QTest::newRow("indented comment line skipped")
        << QByteArray("[TASSAZIONE]\n  \t; aliquota=20\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray();
    QTest::newRow("commented section header opens nothing")
        << QByteArray("[COMMISSIONI]\n;[TASSAZIONE]\naliquota=26\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray();
    QTest::newRow("text after the header ignored")
        << QByteArray("[TASSAZIONE] ; fisco\naliquota=26\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray("26");
    QTest::newRow("header without ] opens nothing")
        << QByteArray("[COMMISSIONI]\n[TASSAZIONE\naliquota=26\n") << QByteArray("COMMISSIONI")
        << QByteArray("aliquota") << QByteArray("26");
    QTest::newRow("line without = ignored")
        << QByteArray("[T]\nk\nk=1\n") << QByteArray("T") << QByteArray("k") << QByteArray("1");
    QTest::newRow("empty key name ignored")
        << QByteArray("[T]\n = 5\n") << QByteArray("T") << QByteArray("") << QByteArray();
    QTest::newRow("value holding =")
        << QByteArray("[QUOTAZIONI]\nindirizzo=http://h/?a=b\n") << QByteArray("QUOTAZIONI")
        << QByteArray("indirizzo") << QByteArray("http://h/?a=b");

    QTest::newRow("CR LF file") << QByteArray("[COMMISSIONI]\r\nminimo=2,95\r\nmassimo=19\r\n")
                                << QByteArray("COMMISSIONI") << QByteArray("minimo")
                                << QByteArray("2,95");
    QTest::newRow("CR LF file, last line without line end")
        << QByteArray("[COMMISSIONI]\r\nminimo=2,95\r") << QByteArray("COMMISSIONI")
        << QByteArray("minimo") << QByteArray("2,95");
    QTest::newRow("last line without line end")
        << QByteArray("[COMMISSIONI]\nminimo=2,95") << QByteArray("COMMISSIONI")
        << QByteArray("minimo") << QByteArray("2,95");
    // Old Mac editors end lines with a CR alone.
    QTest::newRow("lone CR ends a line")
        << QByteArray("[T]\rk=1\n") << QByteArray("T") << QByteArray("k") << QByteArray("1");
    QTest::newRow("lone CR file") << QByteArray("[COMMISSIONI]\rminimo=2,95\rmassimo=19\r")
                                  << QByteArray("COMMISSIONI") << QByteArray("massimo")
                                  << QByteArray("19");
    QTest::newRow("LF CR is two line ends")
        << QByteArray("[T]\n\rk=1") << QByteArray("T") << QByteArray("k") << QByteArray("1");
    QTest::newRow("UTF-8 BOM before the first header")
        << QByteArray("\xEF\xBB\xBF[TASSAZIONE]\naliquota=26\n") << QByteArray("TASSAZIONE")
        << QByteArray("aliquota") << QByteArray("26");

    QTest::newRow("repeated key: first occurrence")
        << QByteArray("[COMMISSIONI]\nminimo=1\nMINIMO=2\n") << QByteArray("COMMISSIONI")
        << QByteArray("minimo") << QByteArray("1");
    const QByteArray sezioneRipetuta = "[COMMISSIONI]\nminimo=1\n"
                                       "[TASSAZIONE]\naliquota=26\n"
                                       "[commissioni]\nminimo=2\nmassimo=19\n";
    QTest::newRow("repeated section: first occurrence of the key")
        << sezioneRipetuta << QByteArray("COMMISSIONI") << QByteArray("minimo") << QByteArray("1");
    QTest::newRow("repeated section: key only in the second copy")
        << sezioneRipetuta << QByteArray("COMMISSIONI") << QByteArray("massimo")
        << QByteArray("19");

    QTest::newRow("NUL kept inside a value")
        << Byte("[T]\nk=1\0 2\n") << QByteArray("T") << QByteArray("k") << Byte("1\0 2");
    QTest::newRow("NUL ends neither line nor file")
        << Byte("[T]\0\nk=1\n") << QByteArray("T") << QByteArray("k") << QByteArray("1");
    QTest::newRow("name holding NUL matches no name asked")
        << Byte("[T]\nk\0=1\n") << QByteArray("T") << QByteArray("k") << QByteArray();
    QTest::newRow("empty file") << QByteArray() << QByteArray("T") << QByteArray("k")
                                << QByteArray();
}

void FileINITest::leggiDaTesto() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QByteArray, sezione);
    QFETCH(QByteArray, chiave);
    QFETCH(QByteArray, atteso);

    QCOMPARE(DaStringa(FileINI::LeggiIniDaTesto(Vista(contenuto), Vista(sezione), Vista(chiave))),
             atteso);
}

void FileINITest::tutteLeOccorrenze() {
    const QByteArray contenuto = "[COMMISSIONI]\nminimo=1\n"
                                 "[TASSAZIONE]\nminimo=9\naliquota=26\n"
                                 "[Commissioni]\nminimo = 2,5 \nMinimo=\n";
    const auto valori = FileINI::ValoriIniDaTesto(Vista(contenuto), "COMMISSIONI", "minimo");
    QCOMPARE(valori, (std::vector<std::string>{"1", "2,5", ""}));
    QVERIFY(FileINI::ValoriIniDaTesto(Vista(contenuto), "COMMISSIONI", "massimo").empty());

    QVERIFY(FileINI::SezioneIniPresente(Vista(contenuto), "tassazione"));
    QVERIFY(!FileINI::SezioneIniPresente(Vista(contenuto), "QUOTAZIONI"));
    QVERIFY(!FileINI::SezioneIniPresente("; [QUOTAZIONI]\n[QUOTAZIONI\n", "QUOTAZIONI"));
}

void FileINITest::leggiDalFile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const std::string dove = cartella.path().toStdString();
    const QString percorso = cartella.path() + "/Quotalix.ini";
    QCOMPARE(QString::fromStdString(FileINI::PercorsoImpostazioni(dove)), percorso);

    QVERIFY(ScriviFile(percorso, "[COMMISSIONI]\r\npercentuale = 0,19\r\n[TASSAZIONE]\r\n"
                                 "aliquota=\r\n"));
    QCOMPARE(FileINI::LeggiIni(dove, "commissioni", "PERCENTUALE"), std::string("0,19"));
    QCOMPARE(FileINI::LeggiIni(dove, "TASSAZIONE", "aliquota"), std::string());
    QCOMPARE(FileINI::LeggiIni(dove, "COMMISSIONI", "minimo"), std::string());

    // The file is read afresh at each call.
    QVERIFY(ScriviFile(percorso, "[COMMISSIONI]\npercentuale=0.25\n"));
    QCOMPARE(FileINI::LeggiIni(dove, "COMMISSIONI", "percentuale"), std::string("0.25"));

    // Another name in the folder is not the settings file.
    QVERIFY(QFile::rename(percorso, cartella.path() + "/quotalix.ini"));
    QCOMPARE(FileINI::LeggiIni(dove, "COMMISSIONI", "percentuale"), std::string());
}

void FileINITest::fileAssenteOIlleggibile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const std::string dove = cartella.path().toStdString();
    QCOMPARE(FileINI::LeggiIni(dove, "COMMISSIONI", "percentuale"), std::string());

    QVERIFY(QDir(cartella.path()).mkdir("Quotalix.ini"));
    QCOMPARE(FileINI::LeggiIni(dove, "COMMISSIONI", "percentuale"), std::string());

    QCOMPARE(
        FileINI::LeggiIni((cartella.path() + "/manca").toStdString(), "COMMISSIONI", "percentuale"),
        std::string());
}

void FileINITest::conValore_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QByteArray>("sezione");
    QTest::addColumn<QByteArray>("chiave");
    QTest::addColumn<QByteArray>("valore");
    QTest::addColumn<QByteArray>("atteso");

    QTest::newRow("value replaced, the rest kept")
        << QByteArray("; fees\r\n[COMMISSIONI]\r\n percentuale = 0,19 ; x\r\nminimo=2\r\n")
        << QByteArray("commissioni") << QByteArray("PERCENTUALE") << QByteArray("0,25")
        << QByteArray("; fees\r\n[COMMISSIONI]\r\n percentuale = 0,25\r\nminimo=2\r\n");
    QTest::newRow("blanks around the value stay")
        << QByteArray("[A]\nk =  1 \t\n") << QByteArray("A") << QByteArray("k") << QByteArray("22")
        << QByteArray("[A]\nk =  22 \t\n");
    QTest::newRow("every copy of the key, in every copy of the section")
        << QByteArray("[A]\nk=1\n[B]\nk=9\n[a]\nK=2\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("3") << QByteArray("[A]\nk=3\n[B]\nk=9\n[a]\nK=3\n");
    QTest::newRow("a key of another section is left")
        << QByteArray("[B]\nk=9\n") << QByteArray("A") << QByteArray("k") << QByteArray("3")
        << QByteArray("[B]\nk=9\n[A]\nk=3\n");
    QTest::newRow("missing key after the section's last line, comments and blank lines after")
        << QByteArray("[A]\nx=1\n; note\n\n[B]\ny=2\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("3") << QByteArray("[A]\nx=1\nk=3\n; note\n\n[B]\ny=2\n");
    QTest::newRow("missing key in a section that ends the file without a line end")
        << QByteArray("[A]\r\nx=1") << QByteArray("A") << QByteArray("k") << QByteArray("3")
        << QByteArray("[A]\r\nx=1\r\nk=3");
    QTest::newRow("missing section after a last line without its end, in the file's line end")
        << QByteArray("[B]\r\ny=2") << QByteArray("A") << QByteArray("k") << QByteArray("3")
        << QByteArray("[B]\r\ny=2\r\n[A]\r\nk=3\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("A") << QByteArray("k")
                                << QByteArray("3") << QByteArray("[A]\nk=3\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\nk=1\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("2") << QByteArray("\xEF\xBB\xBF[A]\nk=2\n");
    QTest::newRow("a commented key and a key line before any section are not set")
        << QByteArray("k=0\n[A]\n;k=1\n") << QByteArray("A") << QByteArray("k") << QByteArray("2")
        << QByteArray("k=0\n[A]\nk=2\n;k=1\n");
    QTest::newRow("lone CR line ends")
        << QByteArray("[A]\rk=1\rz=0\r") << QByteArray("A") << QByteArray("k") << QByteArray("2")
        << QByteArray("[A]\rk=2\rz=0\r");
}

// What is written reads back as written: the same reader the desktop uses.
void FileINITest::conValore() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QByteArray, sezione);
    QFETCH(QByteArray, chiave);
    QFETCH(QByteArray, valore);
    QFETCH(QByteArray, atteso);
    const std::string scritto =
        FileINI::ConValore(Vista(contenuto), Vista(sezione), Vista(chiave), Vista(valore));
    QCOMPARE(DaStringa(scritto), atteso);
    QCOMPARE(DaStringa(FileINI::LeggiIniDaTesto(scritto, Vista(sezione), Vista(chiave))), valore);
}

QTEST_GUILESS_MAIN(FileINITest)
#include "tst_FileINI.moc"
