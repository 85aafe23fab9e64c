// SPDX-License-Identifier: GPL-3.0-or-later
// Securities lists that are huge, badly encoded or unreadable, read by the
// window's real start-up; and "&Modifica lista titoli" racing a list that the
// user saves at the worst moment.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "ListaTitoli.h"
#include "frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Impostazioni() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

QComboBox* Selettore(const frmMain& finestra) {
    return finestra.findChild<QComboBox*>(QStringLiteral("cbxTitoli"));
}

QStringList Voci(const QComboBox* selettore) {
    QStringList voci;
    voci.reserve(selettore->count());
    for (int i = 0; i < selettore->count(); ++i) {
        voci << selettore->itemText(i);
    }
    return voci;
}

QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return "(illeggibile)";
    }
    return file.readAll();
}

// Every entry of the directory, in byte order.
QStringList Elenco(const QString& cartella) {
    QStringList nomi = QDir(cartella).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    nomi.sort();
    return nomi;
}

// The file and the entries the selector must show for it.
struct Lista {
    QByteArray Byte;
    QStringList Voci;
};

Lista CentomilaRighe() {
    Lista lista;
    lista.Voci.reserve(100000);
    for (int i = 1; i <= 100000; ++i) {
        const QString voce =
            QStringLiteral("T%1.MI;Titolo numero %2").arg(i, 6, 10, QChar(u'0')).arg(i);
        lista.Byte += voce.toUtf8() + "\r\n";
        lista.Voci << voce;
    }
    return lista;
}

// The text in UTF-16, a byte-order mark only where the text begins with one.
QByteArray Utf16(const QString& testo, bool grandeFinale) {
    QByteArray byte;
    for (const QChar c : testo) {
        const char alto = static_cast<char>(c.unicode() >> 8);
        const char basso = static_cast<char>(c.unicode() & 0xFF);
        byte.append(grandeFinale ? alto : basso).append(grandeFinale ? basso : alto);
    }
    return byte;
}

} // namespace

class tst_ListaTitoliGuasta : public QObject {
    Q_OBJECT

  private slots:
    void init();

    void elencoAllAvvio_data();
    void elencoAllAvvio();
    void listaCheCompareDuranteLaCreazione_data();
    void listaCheCompareDuranteLaCreazione();
};

void tst_ListaTitoliGuasta::init() {
    FissaFormato(QStringLiteral(","));
}

void tst_ListaTitoliGuasta::elencoAllAvvio_data() {
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>(
        "tipo"); // "file", "senza permesso", "cartella", "fifo", "sparso", "giro"
    QTest::addColumn<QString>("motivo"); // the reason the message gives, "" for none
    QTest::addColumn<QStringList>("voci");

    const Lista centomila = CentomilaRighe();
    const QStringList duemila = centomila.Voci.mid(0, 2000);
    QTest::newRow("2.000 righe, sotto il limite")
        << (duemila.join("\r\n") + "\r\n").toUtf8() << "file"
        << "" << duemila;
    QTest::newRow("oltre il limite di 64 KB")
        << centomila.Byte << "file"
        << "il file supera il limite di 64 KB" << QStringList{};
    // One byte that is no UTF-8 makes the whole file Windows-1252, whose
    // undefined bytes show as U+FFFD.
    QTest::newRow("byte non validi")
        << QByteArray("SOC.MI;Societ\xE0 per azioni\r\n\x81\x8D;x\r\n\x80 ETF") << "file"
        << ""
        << QStringList{QString::fromUtf8("SOC.MI;Societ\xC3\xA0 per azioni"),
                       QString(2, QChar(0xFFFD)) + ";x", QString::fromUtf8("\xE2\x82\xAC ETF")};
    // As Windows editors save "Unicode" and old Mac ones end lines.
    const QString societa = QString::fromUtf8("SOC.MI;Societ\xC3\xA0");
    const QStringList dueVoci{"ENI.MI;Eni", societa};
    QTest::newRow("UTF-16 LE con BOM")
        << Utf16(QStringLiteral("\uFEFFENI.MI;Eni\r\n") + societa, false) << "file"
        << "" << dueVoci;
    QTest::newRow("UTF-16 BE con BOM, solo CR")
        << Utf16(QStringLiteral("\uFEFFENI.MI;Eni\r") + societa + "\r", true) << "file"
        << "" << dueVoci;
    QTest::newRow("UTF-8 con BOM, solo CR")
        << "\xEF\xBB\xBF" + ("ENI.MI;Eni\r" + societa).toUtf8() << "file"
        << "" << dueVoci;

    const QByteArray eni = "ENI.MI;Eni\r\n";
    QTest::newRow("senza permesso di lettura") << eni << "senza permesso"
                                               << "permesso negato" << QStringList{};
    QTest::newRow("una cartella") << QByteArray() << "cartella"
                                  << "è una cartella, non un file" << QStringList{};
    QTest::newRow("una FIFO") << QByteArray() << "fifo"
                              << "non è un file regolare" << QStringList{};
    // The C library's reason in the program's words, not in its English.
    QTest::newRow("un collegamento a se stesso")
        << QByteArray() << "giro"
        << "troppi collegamenti simbolici nel percorso" << QStringList{};
    QTest::newRow("un file sparso di 1 TB") << eni << "sparso"
                                            << "il file supera il limite di 64 KB" << QStringList{};
    QTest::newRow("UTF-16 senza BOM")
        << Utf16(QStringLiteral("ENI.MI;Eni\r\n"), false) << "file"
        << "il file è in UTF-16 senza BOM: salvatelo in UTF-8" << QStringList{};
    QTest::newRow("un byte nullo")
        << QByteArray("N\0UL;y\r\nABC", 11) << "file"
        << "il file contiene byte nulli: non è un file di testo" << QStringList{};
}

// Every entry in file order, an empty text, and no lookup; the window opens
// whatever the file holds, and a list it cannot read is told once, with its
// path and the reason. The time of the start-up is printed.
void tst_ListaTitoliGuasta::elencoAllAvvio() {
    QFETCH(QByteArray, byte);
    QFETCH(QString, tipo);
    QFETCH(QString, motivo);
    QFETCH(QStringList, voci);
    if (tipo == "senza permesso" && ::geteuid() == 0) {
        QSKIP("permission bits do not stop root from reading");
    }
    AmbienteProva ambiente(Impostazioni());
    const QString percorso = ambiente.Percorso(QStringLiteral("listatitoli.txt"));
    if (tipo == "cartella") {
        QVERIFY(QDir(ambiente.Cartella()).mkdir(QStringLiteral("listatitoli.txt")));
    } else if (tipo == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
    } else if (tipo == "giro") {
        QCOMPARE(::symlink("listatitoli.txt", QFile::encodeName(percorso).constData()), 0);
    } else {
        ambiente.ScriviFile(QStringLiteral("listatitoli.txt"), byte);
    }
    if (tipo == "senza permesso") {
        QVERIFY(QFile::setPermissions(percorso, QFileDevice::WriteOwner));
    }
    if (tipo == "sparso" && ::truncate(QFile::encodeName(percorso).constData(), qint64(1) << 40)) {
        QSKIP("the file system holds no sparse file of a terabyte");
    }

    QElapsedTimer orologio;
    orologio.start();
    ImpostaCarattereProgramma();
    frmMain finestra(nullptr, ambiente.Registratori());
    QVERIFY(finestra.CaricaFinestra());
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    qInfo("start-up with a list of %lld bytes: %lld ms", static_cast<long long>(byte.size()),
          static_cast<long long>(orologio.elapsed()));

    QCOMPARE(Voci(Selettore(finestra)), voci);
    QCOMPARE(Selettore(finestra)->currentText(), QString());
    QCOMPARE(Selettore(finestra)->currentIndex(), -1);
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QString());
    // The message comes over the window, once the window is up; a turn of
    // events more shows that it comes once.
    if (!motivo.isEmpty()) {
        QTRY_VERIFY(!ambiente.Avvisi.isEmpty());
    }
    QTest::qWait(20);
    QStringList avvisi;
    for (const AvvisoRicevuto& avviso : ambiente.Avvisi) {
        avvisi << avviso.Testo;
        QCOMPARE(avviso.Proprietario, &finestra);
    }
    QStringList attesi;
    if (!motivo.isEmpty()) {
        attesi << QStringList{"Impossibile leggere la lista dei titoli:", percorso,
                              "Motivo: " + motivo + ".", "Il selettore dei titoli resta vuoto."}
                      .join(u'\n');
    }
    QCOMPARE(avvisi, attesi);
    if (tipo == "file") {
        QCOMPARE(Contenuto(percorso), byte);
    }
}

void tst_ListaTitoliGuasta::listaCheCompareDuranteLaCreazione_data() {
    QTest::addColumn<QString>("nome");   // what appears between search and creation
    QTest::addColumn<bool>("cartella");  // a directory of that name instead of a file
    QTest::addColumn<QString>("errore"); // the warning's line after the path, "" for none

    QTest::newRow("listaTitoli.txt, il nome che si crea") << "listaTitoli.txt" << false << "";
    QTest::newRow("listatitoli.txt") << "listatitoli.txt" << false << "";
    QTest::newRow("LISTATITOLI.TXT") << "LISTATITOLI.TXT" << false << "";
    QTest::newRow("una cartella listaTitoli.txt")
        << "listaTitoli.txt" << true << "Motivo: è una cartella, non un file.";
}

// The user saves a list between the program's search and its creation of an
// empty one. The user's file keeps every byte, it is the one handed to the
// editor, no empty list stands beside it, and the next start reads it.
void tst_ListaTitoliGuasta::listaCheCompareDuranteLaCreazione() {
    QFETCH(QString, nome);
    QFETCH(bool, cartella);
    QFETCH(QString, errore);
    AmbienteProva ambiente(Impostazioni());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QString percorso = ambiente.Percorso(nome);
    const QByteArray byte = "ENI.MI;Eni\r\nSOC.MI;Societ\xE0\r\nABC";

    int chiamate = 0;
    ambiente.PrimaDiCreareListaTitoli = [&](const std::string& dove) {
        ++chiamate;
        QCOMPARE(QString::fromStdString(dove), ambiente.Cartella());
        if (cartella) {
            QVERIFY(QDir(ambiente.Cartella()).mkdir(nome));
        } else {
            ambiente.ScriviFile(nome, byte);
        }
    };
    QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("btnTitoli")),
                      Qt::LeftButton);
    QCOMPARE(chiamate, 1);

    QStringList attesi{"Quotalix.ini", nome};
    attesi.sort();
    QCOMPARE(Elenco(ambiente.Cartella()), attesi);
    if (cartella) {
        QVERIFY(ambiente.Aperti.isEmpty());
        QCOMPARE(ambiente.Avvisi.size(), 1);
        QCOMPARE(ambiente.Avvisi.first().Testo.split('\n'),
                 (QStringList{"Impossibile usare la lista dei titoli:", percorso, errore}));
        return;
    }
    QCOMPARE(Contenuto(percorso), byte);
    QCOMPARE(ambiente.Aperti, QList<QUrl>{QUrl::fromLocalFile(percorso)});
    QVERIFY(ambiente.Avvisi.isEmpty());
    const ListaTitoli prossimoAvvio = LeggiListaTitoli(ambiente.Cartella().toStdString());
    QCOMPARE(QString::fromStdString(prossimoAvvio.Percorso), percorso);
    QCOMPARE(prossimoAvvio.Voci.size(), std::size_t(3));
}

QTEST_MAIN(tst_ListaTitoliGuasta)
#include "tst_ListaTitoliGuasta.moc"
