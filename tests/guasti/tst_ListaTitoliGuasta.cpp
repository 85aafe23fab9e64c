// Securities lists that are huge, badly encoded or unreadable, read by the
// window's real start-up; and "&Modifica lista titoli" racing a list that the
// user saves at the worst moment.

#include "AmbienteProva.h"
#include "ListaTitoli.h"
#include "frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

} // namespace

class tst_ListaTitoliGuasta : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void elencoAllAvvio_data();
    void elencoAllAvvio();
    void listaCheCompareDuranteLaCreazione_data();
    void listaCheCompareDuranteLaCreazione();
};

void tst_ListaTitoliGuasta::init() {
    FissaFormato(QStringLiteral(","));
}

void tst_ListaTitoliGuasta::cleanup() {
    PrimaDiCreareListaTitoli = nullptr;
}

void tst_ListaTitoliGuasta::elencoAllAvvio_data() {
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<bool>("leggibile");
    QTest::addColumn<QStringList>("voci");

    const Lista centomila = CentomilaRighe();
    QTest::newRow("100.000 righe") << centomila.Byte << true << centomila.Voci;
    // One byte that is no UTF-8 makes the whole file Windows-1252, whose
    // undefined bytes show as U+FFFD; a NUL stays inside its entry.
    QTest::newRow("byte non validi")
        << QByteArray("SOC.MI;Societ\xE0 per azioni\r\n\x81\x8D;x\r\n") + QByteArray("N\0UL;y", 6) +
               "\r\n\x80 ETF"
        << true
        << QStringList{QString::fromUtf8("SOC.MI;Societ\xC3\xA0 per azioni"),
                       QString(2, QChar(0xFFFD)) + ";x", QString::fromLatin1("N\0UL;y", 6),
                       QString::fromUtf8("\xE2\x82\xAC ETF")};
    QTest::newRow("senza permesso di lettura")
        << QByteArray("ENI.MI;Eni\r\n") << false << QStringList{};
}

// Every entry in file order, an empty text, and no lookup; the window opens
// whatever the file holds. The time of the start-up is printed.
void tst_ListaTitoliGuasta::elencoAllAvvio() {
    QFETCH(QByteArray, byte);
    QFETCH(bool, leggibile);
    QFETCH(QStringList, voci);
    if (!leggibile && ::geteuid() == 0) {
        QSKIP("permission bits do not stop root from reading");
    }
    AmbienteProva ambiente(Impostazioni());
    ambiente.ScriviFile(QStringLiteral("listatitoli.txt"), byte);
    if (!leggibile) {
        QVERIFY(QFile::setPermissions(ambiente.Percorso(QStringLiteral("listatitoli.txt")),
                                      QFileDevice::WriteOwner));
    }

    QElapsedTimer orologio;
    orologio.start();
    frmMain finestra;
    QVERIFY(finestra.Form_Load());
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    qInfo("start-up with a list of %lld bytes: %lld ms", static_cast<long long>(byte.size()),
          static_cast<long long>(orologio.elapsed()));

    QCOMPARE(Voci(Selettore(finestra)), voci);
    QCOMPARE(Selettore(finestra)->currentText(), QString());
    QCOMPARE(Selettore(finestra)->currentIndex(), -1);
    QCOMPARE(Campo(finestra, "txtPrezzoVendita")->text(), QString());
    if (leggibile) {
        QVERIFY(ambiente.Avvisi.isEmpty());
    }
    QCOMPARE(Contenuto(ambiente.Percorso(QStringLiteral("listatitoli.txt"))),
             leggibile ? byte : QByteArray("(illeggibile)"));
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
    PrimaDiCreareListaTitoli = [&](const std::string& dove) {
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
