// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files that cannot be used, read by the loader and by the real
// start-up of the window: one Italian message naming the file and each bad
// key, the old figures left alone, and no window on made-up figures.

#include "AmbienteProva.h"
#include "Avvio.h"
#include "CaricaImpostazioni.h"
#include "CartellaFile.h"
#include "FormatoProva.h"
#include "Globale.h"
#include "Numeri.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

constexpr qsizetype DieciMega = 10 * 1024 * 1024;

const QByteArray Valido = "[COMMISSIONI]\r\npercentuale=0,19\r\nminimo=2,95\r\nmassimo=19\r\n"
                          "[TASSAZIONE]\r\naliquota=26\r\n";

QByteArray Casuali(qsizetype quanti, quint32 seme) {
    QRandomGenerator generatore(seme);
    QByteArray byte(quanti, Qt::Uninitialized);
    for (char& c : byte) {
        c = static_cast<char>(generatore.bounded(256));
    }
    return byte;
}

// Comment lines up to about ten megabytes, then the four keys.
QByteArray CommentiPoiChiavi() {
    QByteArray contenuto;
    contenuto.reserve(DieciMega + Valido.size());
    const QByteArray commento = "; commento che non dice nulla, ripetuto fino a dieci megabyte\r\n";
    while (contenuto.size() < DieciMega) {
        contenuto += commento;
    }
    return contenuto + Valido;
}

// The file as it should be, then "massimo" again with a new value on every
// line, about ten megabytes of them.
QByteArray MassimoRipetuto() {
    QByteArray contenuto = Valido + "[COMMISSIONI]\r\n";
    contenuto.reserve(DieciMega + 64);
    for (int valore = 20; contenuto.size() < DieciMega; ++valore) {
        contenuto += "massimo=" + QByteArray::number(valore) + "\r\n";
    }
    return contenuto;
}

QByteArray ConChiave(const QByteArray& riga, const QByteArray& nuova) {
    QByteArray contenuto = Valido;
    return contenuto.replace(riga, nuova);
}

const QString SezioniMancanti[] = {
    "[COMMISSIONI] percentuale: chiave mancante (nel file non c'è la sezione [COMMISSIONI])",
    "[COMMISSIONI] minimo: chiave mancante (nel file non c'è la sezione [COMMISSIONI])",
    "[COMMISSIONI] massimo: chiave mancante (nel file non c'è la sezione [COMMISSIONI])",
    "[TASSAZIONE] aliquota: chiave mancante (nel file non c'è la sezione [TASSAZIONE])",
};

QStringList TutteMancanti() {
    return QStringList(std::begin(SezioniMancanti), std::end(SezioniMancanti));
}

// The text in UTF-16, without a byte-order mark.
QByteArray Utf16(const QByteArray& testo, bool grandeFinale) {
    const QString unicode = QString::fromUtf8(testo);
    QByteArray byte;
    for (const QChar c : unicode) {
        const char alto = static_cast<char>(c.unicode() >> 8);
        const char basso = static_cast<char>(c.unicode() & 0xFF);
        byte.append(grandeFinale ? alto : basso).append(grandeFinale ? basso : alto);
    }
    return byte;
}

QString Cifre(double x) {
    return QString::number(x, 'g', 17);
}

} // namespace

class tst_ImpostazioniGuaste : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void fileRifiutato_data();
    void fileRifiutato();
    void fileGrandeMaValido();
    void codificheDegliEditor_data();
    void codificheDegliEditor();
    void fileSparsoDiUnTerabyte();
    void esempioSparsoDiUnTerabyte();
    void percorsoConMarcatureHtml();
};

void tst_ImpostazioniGuaste::fileRifiutato_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("righe"); // the message's lines after the first

    QTest::newRow("file vuoto") << QByteArray() << TutteMancanti();
    // Bytes with NULs are no text: saying that sections are missing would
    // send the user looking for the wrong thing.
    const QStringList nulli{"Il file contiene byte nulli: non è un file di testo"};
    QTest::newRow("4 KB di byte casuali") << Casuali(4096, 20240615) << nulli;
    QTest::newRow("10 MB di byte casuali") << Casuali(DieciMega, 7) << nulli;
    QTest::newRow("un byte nullo tra le chiavi") << Valido + QByteArray(1, '\0') << nulli;
    const QStringList senzaBom{"Il file è in UTF-16 senza BOM: salvatelo in UTF-8"};
    QTest::newRow("UTF-16 LE senza BOM") << Utf16(Valido, false) << senzaBom;
    QTest::newRow("UTF-16 BE senza BOM") << Utf16(Valido, true) << senzaBom;
    QTest::newRow("UTF-16 con BOM e un carattere nullo")
        << "\xFF\xFE" + Utf16(Valido + QByteArray(1, '\0'), false) << nulli;
    QTest::newRow("più di 16 MB") << CommentiPoiChiavi().repeated(2)
                                  << QStringList{"Il file supera il limite di 16 MB"};
    QTest::newRow("chiave ripetuta con un altro valore")
        << Valido + "[COMMISSIONI]\r\npercentuale=0,25\r\n"
        << QStringList{"[COMMISSIONI] percentuale: chiave ripetuta con valori diversi «0,19» e "
                       "«0,25»: non è chiaro quale valga"};
    QTest::newRow("chiave ripetuta, il secondo valore di 10 MB")
        << Valido + "[COMMISSIONI]\r\npercentuale=0,25" + QByteArray(DieciMega, '0') + "\r\n"
        << QStringList{"[COMMISSIONI] percentuale: chiave ripetuta con valori diversi «0,19» e "
                       "«0,25" +
                       QString(250, u'0') + "…»: non è chiaro quale valga"};
    // Hundreds of thousands of different values: the message names the
    // first few, and the start-up must not compare each with every other.
    QTest::newRow("10 MB: la stessa chiave con sempre un altro valore")
        << MassimoRipetuto()
        << QStringList{"[COMMISSIONI] massimo: chiave ripetuta con valori diversi «19», «20», "
                       "«21», «22», «23» e altri: non è chiaro quale valga"};

    // Only the first 254 characters of a value are read: the rest would be
    // lost in silence, and the figure with it.
    const QString troppoLungo =
        QStringLiteral("valore troppo lungo: se ne leggono solo i primi 254 caratteri");
    QTest::newRow("300 cifre, zeri davanti: i primi 254 leggerebbero 0")
        << ConChiave("minimo=2,95", "minimo=" + QByteArray(296, '0') + "2,95")
        << QStringList{"[COMMISSIONI] minimo: " + troppoLungo};
    QTest::newRow("300 cifre: i primi 254 leggerebbero 1E+253")
        << ConChiave("massimo=19", "massimo=1" + QByteArray(299, '0'))
        << QStringList{"[COMMISSIONI] massimo: " + troppoLungo};
    QTest::newRow("300 lettere") << ConChiave("aliquota=26", "aliquota=" + QByteArray(300, 'a'))
                                 << QStringList{"[TASSAZIONE] aliquota: " + troppoLungo};
    // Numbers without sense as a fee or a tax: they used to be taken, and a
    // fee of 150 % made the break-even search yield without end.
    const QString intervallo = QStringLiteral(" fuori dall'intervallo da 0 a 100");
    QTest::newRow("percentuale -5")
        << ConChiave("percentuale=0,19", "percentuale=-5")
        << QStringList{"[COMMISSIONI] percentuale: valore «-5»" + intervallo};
    QTest::newRow("percentuale 150")
        << ConChiave("percentuale=0,19", "percentuale=150")
        << QStringList{"[COMMISSIONI] percentuale: valore «150»" + intervallo};
    QTest::newRow("percentuale 1e308") << ConChiave("percentuale=0,19", "percentuale=1e308")
                                       << QStringList{"[COMMISSIONI] percentuale: valore "
                                                      "«1e308»" +
                                                      intervallo};
    QTest::newRow("aliquota 150") << ConChiave("aliquota=26", "aliquota=150")
                                  << QStringList{"[TASSAZIONE] aliquota: valore «150»" +
                                                 intervallo};
    QTest::newRow("minimo e massimo negativi")
        << ConChiave("minimo=2,95", "minimo=-2,95").replace("massimo=19", "massimo=-1e15")
        << QStringList{"[COMMISSIONI] minimo: valore «-2,95» negativo",
                       "[COMMISSIONI] massimo: valore «-1e15» negativo"};
    QTest::newRow("10 MB in un solo valore")
        << ConChiave("percentuale=0,19", "percentuale=0,19" + QByteArray(DieciMega, '0'))
        << QStringList{"[COMMISSIONI] percentuale: " + troppoLungo};
}

// The loader and the start-up give the same message; the start-up shows it
// once, as an error titled with the program's name, and opens no window.
void tst_ImpostazioniGuaste::fileRifiutato() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, righe);
    AmbienteProva ambiente(contenuto);
    const QString percorso = ambiente.Percorso(QStringLiteral("Quotalix.ini"));
    const QString messaggio =
        (QStringList{"Impossibile avviare il programma con il file delle impostazioni:", percorso}
         << righe)
            .join(u'\n');

    const EsitoImpostazioni esito =
        CaricaImpostazioni(ambiente.Cartella().toStdString(), FormatoFissato());
    QVERIFY(!esito.Valido());
    QCOMPARE(QString::fromStdString(esito.Messaggio()), messaggio);
    for (const ProblemaImpostazione& problema : esito.Problemi) {
        QVERIFY2(problema.Testo.size() <= 254, problema.Chiave.c_str());
    }

    // Should the window open after all, its event loop ends at once with a
    // status of its own instead of waiting for a user.
    QTimer guardia;
    guardia.setSingleShot(true);
    connect(&guardia, &QTimer::timeout, &guardia, [] { QApplication::exit(7); });
    guardia.start(0);
    const int stato = EseguiQuotalix({}, ambiente.Registratori());
    guardia.stop();
    QCOMPARE(stato, 1);
    QCOMPARE(ambiente.Avvisi.size(), 1);
    const AvvisoRicevuto& avviso = ambiente.Avvisi.first();
    QCOMPARE(avviso.Tipo, Avvisi::Tipo::Errore);
    QCOMPARE(avviso.Titolo, QStringLiteral("Quotalix"));
    QCOMPARE(avviso.Testo, messaggio);
    for (const QWidget* finestra : QApplication::topLevelWidgets()) {
        QVERIFY2(!finestra->isVisible(), qPrintable(finestra->objectName()));
    }
    QCOMPARE(Cifre(esito.Valori.Percentuale), Cifre(0.0));
    QCOMPARE(Cifre(esito.Valori.Minimo), Cifre(0.0));
    QCOMPARE(Cifre(esito.Valori.Massimo), Cifre(0.0));
    QCOMPARE(Cifre(esito.Valori.Aliquota), Cifre(0.0));
}

// Ten megabytes of comments before the keys: the file is read whole, the
// window opens with its figures and nothing is said.
void tst_ImpostazioniGuaste::fileGrandeMaValido() {
    AmbienteProva ambiente(CommentiPoiChiavi());
    QTimer guardia;
    guardia.setSingleShot(true);
    connect(&guardia, &QTimer::timeout, &guardia, [] {
        for (const QWidget* finestra : QApplication::topLevelWidgets()) {
            if (finestra->isVisible()) {
                QApplication::exit(7);
                return;
            }
        }
        QApplication::exit(8);
    });
    guardia.start(0);
    QCOMPARE(EseguiQuotalix({}, ambiente.Registratori()), 7);
    QVERIFY(ambiente.Avvisi.isEmpty());
    const EsitoImpostazioni esito =
        CaricaImpostazioni(ambiente.Cartella().toStdString(), FormatoFissato());
    QCOMPARE(Cifre(esito.Valori.Percentuale), Cifre(0.19));
    QCOMPARE(Cifre(esito.Valori.Minimo), Cifre(2.95));
    QCOMPARE(Cifre(esito.Valori.Massimo), Cifre(19));
    QCOMPARE(Cifre(esito.Valori.Aliquota), Cifre(26));
}

void tst_ImpostazioniGuaste::codificheDegliEditor_data() {
    QTest::addColumn<QByteArray>("contenuto");
    // A comment with accents, so that the encoding matters.
    const QByteArray testo = "; commissioni dell'intermediario, città di Milano\n" + Valido;
    const QByteArray lf = QByteArray(testo).replace("\r\n", "\n");
    const QByteArray cr = QByteArray(lf).replace('\n', '\r');
    QTest::newRow("UTF-8, CR LF") << testo;
    QTest::newRow("UTF-8 con BOM, CR LF") << "\xEF\xBB\xBF" + testo;
    QTest::newRow("UTF-8, LF") << lf;
    QTest::newRow("UTF-8, solo CR") << cr;
    QTest::newRow("UTF-16 LE con BOM, CR LF") << "\xFF\xFE" + Utf16(testo, false);
    QTest::newRow("UTF-16 BE con BOM, CR LF") << "\xFE\xFF" + Utf16(testo, true);
    QTest::newRow("UTF-16 LE con BOM, solo CR") << "\xFF\xFE" + Utf16(cr, false);
    QTest::newRow("UTF-16 BE con BOM, LF") << "\xFE\xFF" + Utf16(lf, true);
    QTest::newRow("Windows-1252, solo CR") << QString::fromUtf8(cr).toLatin1(); // à is E0 in both
    // A mark of UTF-8, then a byte that is no UTF-8: the mark is no text in
    // any code page, and the section right after it is still found.
    QTest::newRow("BOM di UTF-8, poi Windows-1252")
        << "\xEF\xBB\xBF" + Valido + QString::fromUtf8("; città\r\n").toLatin1();
}

// What users' editors write: every one gives the same four figures.
void tst_ImpostazioniGuaste::codificheDegliEditor() {
    QFETCH(QByteArray, contenuto);
    AmbienteProva ambiente(contenuto);
    const EsitoImpostazioni esito =
        CaricaImpostazioni(ambiente.Cartella().toStdString(), FormatoFissato());
    QVERIFY2(esito.Valido(), esito.Messaggio().c_str());
    QCOMPARE(Cifre(esito.Valori.Percentuale), Cifre(0.19));
    QCOMPARE(Cifre(esito.Valori.Minimo), Cifre(2.95));
    QCOMPARE(Cifre(esito.Valori.Massimo), Cifre(19));
    QCOMPARE(Cifre(esito.Valori.Aliquota), Cifre(26));
}

// A file that claims a terabyte holds no settings: one message naming the
// file and the bound, no window, and no attempt to hold it in memory.
void tst_ImpostazioniGuaste::fileSparsoDiUnTerabyte() {
    AmbienteProva ambiente(Valido);
    const QString percorso = ambiente.Percorso(QStringLiteral("Quotalix.ini"));
    if (::truncate(QFile::encodeName(percorso).constData(), qint64(1) << 40) != 0) {
        QSKIP("the file system holds no sparse file of a terabyte");
    }
    const QString messaggio = "Impossibile avviare il programma con il file delle impostazioni:\n" +
                              percorso + "\nIl file supera il limite di 16 MB";
    QCOMPARE(
        QString::fromStdString(
            CaricaImpostazioni(ambiente.Cartella().toStdString(), FormatoFissato()).Messaggio()),
        messaggio);
    QTimer guardia;
    guardia.setSingleShot(true);
    connect(&guardia, &QTimer::timeout, &guardia, [] { QApplication::exit(7); });
    guardia.start(0);
    QCOMPARE(EseguiQuotalix({}, ambiente.Registratori()), 1);
    guardia.stop();
    QCOMPARE(ambiente.Avvisi.size(), 1);
    QCOMPARE(ambiente.Avvisi.first().Testo, messaggio);
    QCOMPARE(ambiente.Avvisi.first().Proprietario, nullptr);
}

// The example that the first start copies is read to the same bound: a
// terabyte is refused by name, and nothing is left in the user's folder.
void tst_ImpostazioniGuaste::esempioSparsoDiUnTerabyte() {
    AmbienteProva ambiente(Valido);
    const QString esempio = ambiente.Percorso(QStringLiteral("esempio.ini"));
    ambiente.ScriviFile(QStringLiteral("esempio.ini"), Valido);
    if (::truncate(QFile::encodeName(esempio).constData(), qint64(1) << 40) != 0) {
        QSKIP("the file system holds no sparse file of a terabyte");
    }
    const QString configurazione = ambiente.Percorso(QStringLiteral("configurazione"));
    const LuogoFile luogo =
        TrovaLuogoFile(ambiente.Percorso(QStringLiteral("bin")).toStdString(),
                       esempio.toStdString(), {configurazione.toStdString(), "/nessuna"});
    const PreparazioneFile preparazione = PreparaFileUtente(luogo);
    QVERIFY(!preparazione.Creato);
    QCOMPARE(QString::fromStdString(preparazione.Errore),
             "Impossibile avviare il programma: non c'è il file delle impostazioni\n" +
                 configurazione + "/quotalix/Quotalix.ini\ne l'esempio da cui crearlo\n" + esempio +
                 "\nsupera il limite di 16 MB.");
    QVERIFY(!QFile::exists(configurazione + "/quotalix/Quotalix.ini"));
}

namespace {

// The text and the format of the real box that shows while `mostra` runs.
struct BoxMostrato {
    QString Testo;
    Qt::TextFormat Formato = Qt::AutoText;
};

template <class Mostra> BoxMostrato Leggi(Mostra mostra) {
    BoxMostrato letto;
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, &guardia, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        const auto* etichetta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (etichetta != nullptr) {
            letto.Testo = etichetta->text();
            letto.Formato = etichetta->textFormat();
        }
        box->accept();
    });
    guardia.start(10);
    mostra();
    return letto;
}

} // namespace

// The real message box, for a program kept in a folder named "<h1>GRANDE":
// read as rich text, a message would become a heading and lose its line
// breaks. The start-up's message, and one that begins with the path (Qt
// guesses such a text to be rich), are shown exactly as written.
void tst_ImpostazioniGuaste::percorsoConMarcatureHtml() {
    AmbienteProva ambiente(QByteArray{});
    const QString cartella = ambiente.Percorso(QStringLiteral("<h1>GRANDE"));
    QVERIFY(QDir().mkdir(cartella));
    ambiente.ScriviFile(QStringLiteral("<h1>GRANDE/Quotalix.ini"),
                        ConChiave("percentuale=0,19", "percentuale=150"));
    // The wording is checked above; here, that the box shows it as written.
    const QString messaggio = QString::fromStdString(
        CaricaImpostazioni(cartella.toStdString(), FormatoFissato()).Messaggio());
    QVERIFY(messaggio.contains(QStringLiteral("<h1>GRANDE/Quotalix.ini\n")));

    int stato = 0;
    Dintorni dintorni;
    dintorni.CartellaFile = cartella.toStdString();
    const BoxMostrato avvio = Leggi([&] { stato = EseguiQuotalix({}, dintorni); });
    QCOMPARE(stato, 1);
    QCOMPARE(avvio.Testo, messaggio);
    QCOMPARE(avvio.Formato, Qt::PlainText);

    const QString percorsoPrima = cartella + QStringLiteral("/Quotalix.ini\nnon si legge");
    QVERIFY(Qt::mightBeRichText(percorsoPrima));
    const BoxMostrato avviso =
        Leggi([&] { Avvisi::Mostra(nullptr, Avvisi::Tipo::Errore, percorsoPrima); });
    QCOMPARE(avviso.Testo, percorsoPrima);
    QCOMPARE(avviso.Formato, Qt::PlainText);
}

QTEST_MAIN(tst_ImpostazioniGuaste)
#include "tst_ImpostazioniGuaste.moc"
