// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaricaImpostazioni.h"
#include "Globale.h"
#include "Numeri.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

bool ScriviFile(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(byte) == byte.size();
}

// The bytes of a literal, NUL bytes included.
template <std::size_t N> QByteArray Byte(const char (&testo)[N]) {
    return QByteArray(testo, N - 1);
}

QString Testo(const std::string& testo) {
    return QString::fromStdString(testo);
}

QString Cifre(double x) {
    return QString::number(x, 'g', 17);
}

// Exact equality, with both values in full when it fails.
#define QCOMPARE_ESATTO(ottenuto, atteso)                                                          \
    QVERIFY2(                                                                                      \
        (ottenuto) == (atteso),                                                                    \
        qPrintable(                                                                                \
            QStringLiteral(#ottenuto " is %1, expected %2").arg(Cifre(ottenuto), Cifre(atteso))))

struct Formato {
    const char* Nome;
    const char* Decimale;
    const char* Migliaia;
};

const Formato Formati[] = {
    {"virgola", ",", "."},
    {"punto", ".", ","},
};

const QByteArray Completo = "[COMMISSIONI]\n"
                            "percentuale=0,19\n"
                            "minimo=2,95\n"
                            "massimo=19\n"
                            "[TASSAZIONE]\n"
                            "aliquota=26\n";

} // namespace

class CaricaImpostazioniTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void valoriLetti_data();
    void valoriLetti();
    void separatoreQualsiasi();
    void problemi_data();
    void problemi();
    void chiaviQuotazioni_data();
    void chiaviQuotazioni();
    void contrastoAlto_data();
    void contrastoAlto();
    void fileAssente();
    void fileIlleggibile();
    void nonUnFile();

  private:
    std::unique_ptr<QTemporaryDir> cartella_;
    // The user's number format the settings are read in.
    FormatoNumeri formato_;
    QString PercorsoIni() const { return cartella_->path() + "/Quotalix.ini"; }
};

void CaricaImpostazioniTest::init() {
    cartella_ = std::make_unique<QTemporaryDir>();
    QVERIFY(cartella_->isValid());
    formato_ = FormatoDaSegni(",", ".");
}

void CaricaImpostazioniTest::cleanup() {
    cartella_.reset();
}

void CaricaImpostazioniTest::valoriLetti_data() {
    QTest::addColumn<QString>("decimale");
    QTest::addColumn<QString>("migliaia");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<double>("percentuale");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("massimo");
    QTest::addColumn<double>("aliquota");

    for (const Formato& formato : Formati) {
        const auto riga = [&](const char* nome) -> QTestData& {
            return QTest::newRow(qPrintable(QString("%1: %2").arg(formato.Nome, nome)))
                   << QString(formato.Decimale) << QString(formato.Migliaia);
        };
        riga("sample mixing the separators") << QByteArray("[COMMISSIONI]\n"
                                                           "percentuale=0,19\n"
                                                           "minimo=2.95\n"
                                                           "massimo=19\n"
                                                           "[TASSAZIONE]\n"
                                                           "aliquota=12,5\n")
                                             << 0.19 << 2.95 << 19.0 << 12.5;
        riga("all points") << QByteArray("[COMMISSIONI]\npercentuale=0.19\nminimo=2.95\n"
                                         "massimo=19.5\n[TASSAZIONE]\naliquota=26\n")
                           << 0.19 << 2.95 << 19.5 << 26.0;
        riga("all commas") << QByteArray("[COMMISSIONI]\npercentuale=0,19\nminimo=2,95\n"
                                         "massimo=19,5\n[TASSAZIONE]\naliquota=26\n")
                           << 0.19 << 2.95 << 19.5 << 26.0;
        riga("blanks, other letter case, CR LF") << QByteArray("[ commissioni ]\r\n"
                                                               "\tPERCENTUALE = 0,19\r\n"
                                                               "Minimo   =   2,95   \r\n"
                                                               "massimo=19\r\n"
                                                               "\r\n"
                                                               "; the tax\r\n"
                                                               "[Tassazione]\r\n"
                                                               "aliquota =12.5")
                                                 << 0.19 << 2.95 << 19.0 << 12.5;
        riga("sections in the other order, other keys around")
            << QByteArray("[TASSAZIONE]\naliquota=26\n[QUOTAZIONI]\nindirizzo=http://x\n"
                          "[COMMISSIONI]\nnota=abc\nmassimo=19\nminimo=2,95\npercentuale=0,19\n")
            << 0.19 << 2.95 << 19.0 << 26.0;
        riga("repeated key with the same value")
            << QByteArray("[COMMISSIONI]\npercentuale=0,19\nminimo=2,95\nmassimo=19\n"
                          "percentuale=0.19\n[TASSAZIONE]\naliquota=26\n[TASSAZIONE]\n"
                          "aliquota=26\n")
            << 0.19 << 2.95 << 19.0 << 26.0;
        riga("zero and sign") << QByteArray("[COMMISSIONI]\npercentuale=0\nminimo=+0,5\n"
                                            "massimo=0,0\n[TASSAZIONE]\naliquota=-0\n")
                              << 0.0 << 0.5 << 0.0 << -0.0;
        // The edges of what makes sense, and a minimum above the maximum.
        riga("percentages at 100, minimum above maximum")
            << QByteArray("[COMMISSIONI]\npercentuale=100\nminimo=19\nmassimo=2,95\n"
                          "[TASSAZIONE]\naliquota=100,0\n")
            << 100.0 << 19.0 << 2.95 << 100.0;
    }
}

void CaricaImpostazioniTest::valoriLetti() {
    QFETCH(QString, decimale);
    QFETCH(QString, migliaia);
    QFETCH(QByteArray, contenuto);
    QFETCH(double, percentuale);
    QFETCH(double, minimo);
    QFETCH(double, massimo);
    QFETCH(double, aliquota);

    formato_ = FormatoDaSegni(decimale.toStdString(), migliaia.toStdString());
    QVERIFY(ScriviFile(PercorsoIni(), contenuto));

    const EsitoImpostazioni esito = CaricaImpostazioni(cartella_->path().toStdString(), formato_);
    QVERIFY2(esito.Valido(), esito.Messaggio().c_str());
    QCOMPARE(Testo(esito.Percorso), PercorsoIni());
    QCOMPARE(Testo(esito.Messaggio()), QString());
    QCOMPARE_ESATTO(esito.Valori.Percentuale, percentuale);
    QCOMPARE_ESATTO(esito.Valori.Minimo, minimo);
    QCOMPARE_ESATTO(esito.Valori.Massimo, massimo);
    QCOMPARE_ESATTO(esito.Valori.Aliquota, aliquota);
}

// Both marks of the file are decimal marks whatever the user's separator is,
// one of more than one byte included.
void CaricaImpostazioniTest::separatoreQualsiasi() {
    formato_ = FormatoDaSegni("\xD9\xAB", ","); // U+066B ARABIC DECIMAL SEPARATOR
    QVERIFY(ScriviFile(PercorsoIni(), "[COMMISSIONI]\npercentuale=0,19\nminimo=2.95\n"
                                      "massimo=19\n[TASSAZIONE]\naliquota=12,5\n"));

    const EsitoImpostazioni esito = CaricaImpostazioni(cartella_->path().toStdString(), formato_);
    QVERIFY2(esito.Valido(), esito.Messaggio().c_str());
    QCOMPARE_ESATTO(esito.Valori.Percentuale, 0.19);
    QCOMPARE_ESATTO(esito.Valori.Minimo, 2.95);
    QCOMPARE_ESATTO(esito.Valori.Massimo, 19.0);
    QCOMPARE_ESATTO(esito.Valori.Aliquota, 12.5);
}

void CaricaImpostazioniTest::problemi_data() {
    QTest::addColumn<QString>("decimale");
    QTest::addColumn<QString>("migliaia");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("chiavi");    // "SEZIONE/chiave" of each problem, in order
    QTest::addColumn<QStringList>("righe");     // the message's lines after the first
    QTest::addColumn<QByteArray>("testoPrimo"); // Testo of the first problem

    const QString mancaSezioneTassazione =
        "[TASSAZIONE] aliquota: chiave mancante (nel file non c'è la sezione [TASSAZIONE])";
    for (const Formato& formato : Formati) {
        const auto riga = [&](const char* nome) -> QTestData& {
            return QTest::newRow(qPrintable(QString("%1: %2").arg(formato.Nome, nome)))
                   << QString(formato.Decimale) << QString(formato.Migliaia);
        };
        riga("empty file")
            << QByteArray()
            << QStringList{"COMMISSIONI/percentuale", "COMMISSIONI/minimo", "COMMISSIONI/massimo",
                           "TASSAZIONE/aliquota"}
            << QStringList{"[COMMISSIONI] percentuale: chiave mancante (nel file non c'è la "
                           "sezione [COMMISSIONI])",
                           "[COMMISSIONI] minimo: chiave mancante (nel file non c'è la sezione "
                           "[COMMISSIONI])",
                           "[COMMISSIONI] massimo: chiave mancante (nel file non c'è la sezione "
                           "[COMMISSIONI])",
                           mancaSezioneTassazione}
            << QByteArray();
        // NUL bytes: no text, and that is what the message says.
        riga("binary garbage")
            << Byte("\x00\xFF\xFE\x01[\x80\x81\n=\xC3\x28\r\r\x7F==\n\x89PNG\r\n\x1A\n")
            << QStringList{"/"}
            << QStringList{"Il file contiene byte nulli: non è un file di testo"} << QByteArray();
        riga("value abc") << QByteArray(Completo).replace("percentuale=0,19", "percentuale=abc")
                          << QStringList{"COMMISSIONI/percentuale"}
                          << QStringList{"[COMMISSIONI] percentuale: valore «abc» non numerico"}
                          << QByteArray("abc");
        riga("missing key") << QByteArray(Completo).replace("minimo=2,95\n", "")
                            << QStringList{"COMMISSIONI/minimo"}
                            << QStringList{"[COMMISSIONI] minimo: chiave mancante"} << QByteArray();
        riga("missing section") << QByteArray(Completo).replace("[TASSAZIONE]\naliquota=26\n", "")
                                << QStringList{"TASSAZIONE/aliquota"}
                                << QStringList{mancaSezioneTassazione} << QByteArray();
        riga("empty value") << QByteArray(Completo).replace("aliquota=26", "aliquota=  ")
                            << QStringList{"TASSAZIONE/aliquota"}
                            << QStringList{"[TASSAZIONE] aliquota: valore vuoto"} << QByteArray();
        riga("repeated key with different values")
            << QByteArray(Completo).append("[COMMISSIONI]\npercentuale = 0.25\n")
            << QStringList{"COMMISSIONI/percentuale"}
            << QStringList{"[COMMISSIONI] percentuale: chiave ripetuta con valori diversi «0,19» "
                           "e «0.25»: non è chiaro quale valga"}
            << QByteArray("0,19");
        riga("repeated key, three different values")
            << QByteArray(Completo).replace("massimo=19\n", "massimo=19\nmassimo=\nMASSIMO=x\n")
            << QStringList{"COMMISSIONI/massimo"}
            << QStringList{"[COMMISSIONI] massimo: chiave ripetuta con valori diversi «19», «» e "
                           "«x»: non è chiaro quale valga"}
            << QByteArray("19");
        riga("digit grouping") << QByteArray(Completo).replace("massimo=19", "massimo=1.000,50")
                               << QStringList{"COMMISSIONI/massimo"}
                               << QStringList{"[COMMISSIONI] massimo: valore «1.000,50» non "
                                              "numerico"}
                               << QByteArray("1.000,50");
        riga("unit after the number")
            << QByteArray(Completo).replace("aliquota=26", "aliquota=26 %")
            << QStringList{"TASSAZIONE/aliquota"}
            << QStringList{"[TASSAZIONE] aliquota: valore «26 %» non numerico"}
            << QByteArray("26 %");
        // A byte that is no UTF-8 makes the file Windows-1252: 0xFF is ÿ.
        riga("control characters and Windows-1252 bytes shown safely")
            << QByteArray(Completo).replace("percentuale=0,19", "percentuale=0,1\x01\xFF\\9")
            << QStringList{"COMMISSIONI/percentuale"}
            << QStringList{"[COMMISSIONI] percentuale: valore «0,1\\x01ÿ\\\\9» non numerico"}
            << QByteArray("0,1\x01\xC3\xBF\\9");
        riga("fee percentage below 0")
            << QByteArray(Completo).replace("percentuale=0,19", "percentuale=-5")
            << QStringList{"COMMISSIONI/percentuale"}
            << QStringList{"[COMMISSIONI] percentuale: valore «-5» fuori dall'intervallo da 0 "
                           "a 100"}
            << QByteArray("-5");
        riga("fee percentage just above 100")
            << QByteArray(Completo).replace("percentuale=0,19", "percentuale=100.0001")
            << QStringList{"COMMISSIONI/percentuale"}
            << QStringList{"[COMMISSIONI] percentuale: valore «100.0001» fuori dall'intervallo "
                           "da 0 a 100"}
            << QByteArray("100.0001");
        riga("tax rate of 150")
            << QByteArray(Completo).replace("aliquota=26", "aliquota=150")
            << QStringList{"TASSAZIONE/aliquota"}
            << QStringList{"[TASSAZIONE] aliquota: valore «150» fuori dall'intervallo da 0 a 100"}
            << QByteArray("150");
        riga("negative minimum and maximum")
            << QByteArray(Completo)
                   .replace("minimo=2,95", "minimo=-0,01")
                   .replace("massimo=19", "massimo=-19")
            << QStringList{"COMMISSIONI/minimo", "COMMISSIONI/massimo"}
            << QStringList{"[COMMISSIONI] minimo: valore «-0,01» negativo",
                           "[COMMISSIONI] massimo: valore «-19» negativo"}
            << QByteArray("-0,01");
        riga("several problems, in the order of the keys")
            << QByteArray("[TASSAZIONE]\naliquota=\n[COMMISSIONI]\nmassimo=19\npercentuale=abc\n")
            << QStringList{"COMMISSIONI/percentuale", "COMMISSIONI/minimo", "TASSAZIONE/aliquota"}
            << QStringList{"[COMMISSIONI] percentuale: valore «abc» non numerico",
                           "[COMMISSIONI] minimo: chiave mancante",
                           "[TASSAZIONE] aliquota: valore vuoto"}
            << QByteArray("abc");
    }
}

void CaricaImpostazioniTest::problemi() {
    QFETCH(QString, decimale);
    QFETCH(QString, migliaia);
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, chiavi);
    QFETCH(QStringList, righe);
    QFETCH(QByteArray, testoPrimo);

    formato_ = FormatoDaSegni(decimale.toStdString(), migliaia.toStdString());
    QVERIFY(ScriviFile(PercorsoIni(), contenuto));

    const EsitoImpostazioni esito = CaricaImpostazioni(cartella_->path().toStdString(), formato_);
    QVERIFY(!esito.Valido());
    QVERIFY(esito.FileTrovato);
    QCOMPARE(Testo(esito.Percorso), PercorsoIni());

    QStringList chiaviOttenute;
    for (const ProblemaImpostazione& problema : esito.Problemi) {
        chiaviOttenute << Testo(problema.Sezione + "/" + problema.Chiave);
    }
    QCOMPARE(chiaviOttenute, chiavi);
    const std::string& primo = esito.Problemi.front().Testo;
    QCOMPARE(QByteArray(primo.data(), static_cast<qsizetype>(primo.size())), testoPrimo);

    const QStringList attese =
        QStringList{"Impossibile avviare il programma con il file delle impostazioni:",
                    PercorsoIni()}
        << righe;
    QCOMPARE(Testo(esito.Messaggio()).split('\n'), attese);

    QCOMPARE_ESATTO(esito.Valori.Percentuale, 0.0);
    QCOMPARE_ESATTO(esito.Valori.Minimo, 0.0);
    QCOMPARE_ESATTO(esito.Valori.Massimo, 0.0);
    QCOMPARE_ESATTO(esito.Valori.Aliquota, 0.0);
}

void CaricaImpostazioniTest::chiaviQuotazioni_data() {
    QTest::addColumn<QByteArray>("quotazioni"); // what follows the four settings
    QTest::addColumn<QStringList>("attese");    // formato, indirizzo, prezzo, intestazione
    QTest::addColumn<QString>("problema");

    QTest::newRow("nessuna sezione") << QByteArray() << QStringList{"", "", "", ""} << "";
    QTest::newRow("chiavi commentate")
        << QByteArray("[QUOTAZIONI]\n;indirizzo=http://127.0.0.1:8080\n")
        << QStringList{"", "", "", ""} << "";
    QTest::newRow("lettere e blank, valori interi")
        << QByteArray("[quotazioni]\r\n FORMATO = json \r\nIndirizzo = "
                      "https://h/v1/{codice}?a=1&b=2 \r\nprezzo=/Global Quote/05. price\r\n"
                      "intestazione = X-Chiave: ab=cd \r\n")
        << QStringList{"json", "https://h/v1/{codice}?a=1&b=2", "/Global Quote/05. price",
                       "X-Chiave: ab=cd"}
        << "";
    QTest::newRow("chiave ripetuta con lo stesso valore")
        << QByteArray("[QUOTAZIONI]\nprezzo=/c\n[QUOTAZIONI]\nprezzo=/c\n")
        << QStringList{"", "", "/c", ""} << "";
    // The values are not named: a header's value is often the service's key.
    QTest::newRow("chiave ripetuta con un altro valore")
        << QByteArray("[QUOTAZIONI]\nintestazione=K: segreto1\nintestazione=K: segreto2\n")
        << QStringList{"", "", "", "K: segreto1"}
        << "[QUOTAZIONI] intestazione: chiave ripetuta con valori diversi: non è chiaro "
           "quale valga";
    QTest::newRow("valore oltre quanto si legge")
        << "[QUOTAZIONI]\nindirizzo=http://h/" + QByteArray(300, 'a') + "\n"
        << QStringList{"", "http://h/" + QString(300, 'a'), "", ""}
        << "[QUOTAZIONI] indirizzo: valore troppo lungo: se ne leggono solo i primi 254 "
           "caratteri";
}

// The quote keys come with the settings, from the same read, as written;
// whatever they say, the start-up goes on.
void CaricaImpostazioniTest::chiaviQuotazioni() {
    QFETCH(QByteArray, quotazioni);
    QFETCH(QStringList, attese);
    QFETCH(QString, problema);

    QVERIFY(ScriviFile(PercorsoIni(), Completo + quotazioni));
    const EsitoImpostazioni esito = CaricaImpostazioni(cartella_->path().toStdString(), formato_);
    QVERIFY2(esito.Valido(), esito.Messaggio().c_str());
    const ChiaviQuotazioni& chiavi = esito.Quotazioni;
    QCOMPARE((QStringList{Testo(chiavi.Formato), Testo(chiavi.Indirizzo), Testo(chiavi.Prezzo),
                          Testo(chiavi.Intestazione)}),
             attese);
    QCOMPARE(Testo(chiavi.Problema), problema);
}

void CaricaImpostazioniTest::contrastoAlto_data() {
    QTest::addColumn<QByteArray>("aspetto"); // what follows the four settings
    QTest::addColumn<bool>("alto");
    QTest::newRow("nessuna sezione") << QByteArray() << false;
    QTest::newRow("1") << QByteArray("[ASPETTO]\ncontrasto_alto=1\n") << true;
    QTest::newRow("sì") << QByteArray("[aspetto]\r\nContrasto_Alto = sì \r\n") << true;
    QTest::newRow("SÌ") << QByteArray("[ASPETTO]\ncontrasto_alto=SÌ\n") << true;
    QTest::newRow("si") << QByteArray("[ASPETTO]\ncontrasto_alto=Si\n") << true;
    QTest::newRow("0") << QByteArray("[ASPETTO]\ncontrasto_alto=0\n") << false;
    QTest::newRow("no") << QByteArray("[ASPETTO]\ncontrasto_alto=no\n") << false;
    QTest::newRow("vuoto") << QByteArray("[ASPETTO]\ncontrasto_alto=\n") << false;
    QTest::newRow("commentata") << QByteArray("[ASPETTO]\n;contrasto_alto=1\n") << false;
    QTest::newRow("altra sezione") << QByteArray("[TASSAZIONE]\ncontrasto_alto=1\n") << false;
}

// The choice comes with the settings and never stops the start-up.
void CaricaImpostazioniTest::contrastoAlto() {
    QFETCH(QByteArray, aspetto);
    QFETCH(bool, alto);
    QVERIFY(ScriviFile(PercorsoIni(), Completo + aspetto));
    const EsitoImpostazioni esito = CaricaImpostazioni(cartella_->path().toStdString(), formato_);
    QVERIFY2(esito.Valido(), esito.Messaggio().c_str());
    QCOMPARE(esito.ContrastoAlto, alto);
}

void CaricaImpostazioniTest::fileAssente() {
    // A file of another letter case is not the settings file.
    QVERIFY(ScriviFile(cartella_->path() + "/quotalix.ini", Completo));

    const EsitoImpostazioni esito = CaricaImpostazioni(cartella_->path().toStdString(), formato_);
    QVERIFY(!esito.Valido());
    QVERIFY(!esito.FileTrovato);
    QCOMPARE(Testo(esito.Percorso), PercorsoIni());
    QCOMPARE(Testo(esito.Messaggio()).split('\n'),
             (QStringList{
                 "Impossibile avviare il programma con il file delle impostazioni:", PercorsoIni(),
                 "Il file non esiste: va scritto accanto al programma, con le chiavi "
                 "percentuale, minimo e massimo nella sezione [COMMISSIONI] e la chiave "
                 "aliquota nella sezione [TASSAZIONE]."}));
    QCOMPARE_ESATTO(esito.Valori.Percentuale, 0.0);
    QCOMPARE_ESATTO(esito.Valori.Aliquota, 0.0);
}

void CaricaImpostazioniTest::fileIlleggibile() {
    QVERIFY(QDir(cartella_->path()).mkdir("Quotalix.ini"));

    const EsitoImpostazioni esito = CaricaImpostazioni(cartella_->path().toStdString(), formato_);
    QVERIFY(!esito.Valido());
    QVERIFY(esito.FileTrovato);
    QCOMPARE(Testo(esito.Messaggio()).split('\n'),
             (QStringList{
                 "Impossibile avviare il programma con il file delle impostazioni:", PercorsoIni(),
                 "Il file non si può leggere: è una cartella, non un file"}));
    QCOMPARE_ESATTO(esito.Valori.Percentuale, 0.0);
    QCOMPARE_ESATTO(esito.Valori.Massimo, 0.0);
}

// A pipe in place of the file must not hold up the start-up.
void CaricaImpostazioniTest::nonUnFile() {
    QCOMPARE(::mkfifo(QFile::encodeName(PercorsoIni()).constData(), 0644), 0);

    const EsitoImpostazioni esito = CaricaImpostazioni(cartella_->path().toStdString(), formato_);
    QVERIFY(!esito.Valido());
    QVERIFY(esito.FileTrovato);
    QCOMPARE(Testo(esito.Messaggio()).split('\n'),
             (QStringList{"Impossibile avviare il programma con il file delle impostazioni:",
                          PercorsoIni(), "Il file non si può leggere: non è un file regolare"}));
    QCOMPARE_ESATTO(esito.Valori.Minimo, 0.0);
}

QTEST_GUILESS_MAIN(CaricaImpostazioniTest)
#include "tst_CaricaImpostazioni.moc"
