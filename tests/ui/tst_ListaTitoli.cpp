// SPDX-License-Identifier: GPL-3.0-or-later
// The securities list in the main window: the selector filled at start-up,
// and the button that opens the list in the desktop's editor.

#include "AmbienteProva.h"
#include "Globale.h"
#include "ServerProva.h"
#include "frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QByteArray Impostazioni(const QString& indirizzo) {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
           "[QUOTAZIONI]\r\nindirizzo=" + indirizzo.toUtf8() + "\r\n";
}

QComboBox* Selettore(const frmMain& finestra) {
    return finestra.findChild<QComboBox*>(QStringLiteral("cbxTitoli"));
}

QStringList Voci(const QComboBox* selettore) {
    QStringList voci;
    for (int i = 0; i < selettore->count(); ++i) {
        voci << selettore->itemText(i);
    }
    return voci;
}

void ModificaLista(const frmMain& finestra) {
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnTitoli")),
                      Qt::LeftButton);
}

QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return "(illeggibile)";
    }
    return file.readAll();
}

} // namespace

class tst_ListaTitoli : public QObject {
    Q_OBJECT

  private slots:
    void init();

    void elencoAllAvvio_data();
    void elencoAllAvvio();
    void elencoIlleggibile();
    void modificaCreaLaListaUnaVolta();
    void modificaApreLaListaEsistente();
    void modificaSenzaPotereCreare();
    void modificaSenzaApplicazione_data();
    void modificaSenzaApplicazione();
    void sceltaConFrecceNonCerca();

  private:
    ServerProva server_;
};

void tst_ListaTitoli::init() {
    FissaFormato(QStringLiteral(","));
}

void tst_ListaTitoli::elencoAllAvvio_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("voci");

    QTest::newRow("voci in ordine, riga vuota compresa")
        << "listatitoli.txt" << QByteArray("XYZ.MI;Azioni XYZ\r\n\r\nETF1.MI;ETF di esempio\r\nABC")
        << QStringList{"XYZ.MI;Azioni XYZ", "", "ETF1.MI;ETF di esempio", "ABC"};
    QTest::newRow("nome in altre maiuscole")
        << "LISTATITOLI.TXT" << QByteArray("ABC\r\nDEF\r\n") << QStringList{"ABC", "DEF"};
    QTest::newRow("lettere accentate")
        << "listaTitoli.txt" << QByteArray("ENEL.MI;Società\r\n") << QStringList{"ENEL.MI;Società"};
    QTest::newRow("file vuoto") << "listatitoli.txt" << QByteArray() << QStringList{};
    QTest::newRow("file assente") << "" << QByteArray() << QStringList{};
}

// The selector lists the entries as written, with an empty text, and filling
// it asks the quote service nothing.
void tst_ListaTitoli::elencoAllAvvio() {
    QFETCH(QString, nome);
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, voci);
    AmbienteProva ambiente(Impostazioni(server_.Indirizzo()));
    if (!nome.isEmpty()) {
        ambiente.ScriviFile(nome, contenuto);
    }
    const qsizetype richieste = server_.RigheRichiesta().size();
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(Voci(Selettore(*finestra)), voci);
    QCOMPARE(Selettore(*finestra)->currentText(), QString());
    QCOMPARE(Selettore(*finestra)->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(server_.RigheRichiesta().size(), richieste);
    QVERIFY(ambiente.Avvisi.isEmpty());
}

// A list that cannot be read leaves the selector empty; the start goes on.
void tst_ListaTitoli::elencoIlleggibile() {
    AmbienteProva ambiente(Impostazioni(server_.Indirizzo()));
    QVERIFY(QDir(ambiente.Cartella()).mkdir(QStringLiteral("listatitoli.txt")));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QCOMPARE(Selettore(*finestra)->count(), 0);
    QCOMPARE(Selettore(*finestra)->currentText(), QString());
    QVERIFY(finestra->isVisible());
}

// The first click creates an empty "listaTitoli.txt" and opens it; the next
// one opens the same file again without emptying what the user wrote. The
// selector waits for the next start.
void tst_ListaTitoli::modificaCreaLaListaUnaVolta() {
    AmbienteProva ambiente(Impostazioni(server_.Indirizzo()));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QString percorso = ambiente.Percorso(QStringLiteral("listaTitoli.txt"));

    ModificaLista(*finestra);
    QVERIFY(QFile::exists(percorso));
    QCOMPARE(Contenuto(percorso), QByteArray());
    QCOMPARE(ambiente.Aperti, QList<QUrl>{QUrl::fromLocalFile(percorso)});

    ambiente.ScriviFile(QStringLiteral("listaTitoli.txt"), "ABC\r\n");
    ModificaLista(*finestra);
    QCOMPARE(Contenuto(percorso), QByteArray("ABC\r\n"));
    QCOMPARE(ambiente.Aperti,
             (QList<QUrl>{QUrl::fromLocalFile(percorso), QUrl::fromLocalFile(percorso)}));
    QCOMPARE(Selettore(*finestra)->count(), 0);
    QVERIFY(ambiente.Avvisi.isEmpty());
}

void tst_ListaTitoli::modificaApreLaListaEsistente() {
    AmbienteProva ambiente(Impostazioni(server_.Indirizzo()));
    ambiente.ScriviFile(QStringLiteral("LISTATITOLI.TXT"), "ABC\r\n");
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    ModificaLista(*finestra);
    const QString percorso = ambiente.Percorso(QStringLiteral("LISTATITOLI.TXT"));
    QCOMPARE(ambiente.Aperti, QList<QUrl>{QUrl::fromLocalFile(percorso)});
    QCOMPARE(Contenuto(percorso), QByteArray("ABC\r\n"));
    QCOMPARE(QDir(ambiente.Cartella()).entryList(QDir::Files),
             (QStringList{"LISTATITOLI.TXT", "Quotalix.ini"}));
}

// A directory the file cannot be created in: a warning naming the file and
// the reason, and nothing handed to the desktop.
void tst_ListaTitoli::modificaSenzaPotereCreare() {
    AmbienteProva ambiente(Impostazioni(server_.Indirizzo()));
    // The window starts in a folder that then goes away under it.
    const QString mancante = ambiente.Percorso(QStringLiteral("mancante"));
    QVERIFY(QDir().mkdir(mancante));
    QVERIFY(QFile::copy(ambiente.Percorso(QStringLiteral("Quotalix.ini")),
                        mancante + QStringLiteral("/Quotalix.ini")));
    ambiente.CartellaFile = mancante;
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QVERIFY(QDir(mancante).removeRecursively());

    ModificaLista(*finestra);
    QVERIFY(ambiente.Aperti.isEmpty());
    QCOMPARE(ambiente.Avvisi.size(), 1);
    const AvvisoRicevuto& avviso = ambiente.Avvisi.first();
    QCOMPARE(avviso.Tipo, Avvisi::Tipo::Avvertimento);
    QCOMPARE(avviso.Titolo, QStringLiteral("Quotalix"));
    QCOMPARE(avviso.Proprietario, finestra.get());
    QVERIFY2(avviso.Testo.contains(mancante + QStringLiteral("/listaTitoli.txt")),
             qPrintable(avviso.Testo));
    QVERIFY(!QFile::exists(mancante));
}

void tst_ListaTitoli::modificaSenzaApplicazione_data() {
    QTest::addColumn<QString>("nome");         // the list's file, "" for none
    QTest::addColumn<QByteArray>("contenuto"); // what it holds
    QTest::addColumn<QString>("aperto");       // the file handed to the desktop
    QTest::addColumn<QString>("inizio");       // the message's first line
    QTest::newRow("lista creata")
        << "" << QByteArray() << "listaTitoli.txt"
        << "La lista dei titoli è stata creata vuota, ma il desktop non ha un'applicazione per "
           "aprirla. È il file:";
    QTest::newRow("lista esistente")
        << "LISTATITOLI.TXT" << QByteArray("ABC\r\n") << "LISTATITOLI.TXT"
        << "Il desktop non ha un'applicazione per aprire la lista dei titoli. È il file:";
}

// A desktop with nothing to open the list with: a warning with the file's
// full path on a line of its own, and nothing else changes.
void tst_ListaTitoli::modificaSenzaApplicazione() {
    QFETCH(QString, nome);
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, aperto);
    QFETCH(QString, inizio);
    AmbienteProva ambiente(Impostazioni(server_.Indirizzo()));
    if (!nome.isEmpty()) {
        ambiente.ScriviFile(nome, contenuto);
    }
    ambiente.DesktopApre = false;
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const int voci = Selettore(*finestra)->count();

    ModificaLista(*finestra);
    const QString percorso = ambiente.Percorso(aperto);
    QCOMPARE(ambiente.Aperti, QList<QUrl>{QUrl::fromLocalFile(percorso)});
    QCOMPARE(ambiente.Avvisi.size(), 1);
    const AvvisoRicevuto& avviso = ambiente.Avvisi.first();
    QCOMPARE(avviso.Tipo, Avvisi::Tipo::Avvertimento);
    QCOMPARE(avviso.Titolo, QStringLiteral("Quotalix"));
    QCOMPARE(avviso.Proprietario, finestra.get());
    QCOMPARE(avviso.Testo.split(u'\n'),
             (QStringList{inizio, percorso,
                          "Apritela con un editor di testo: un titolo per riga; le modifiche si "
                          "vedono al prossimo avvio."}));
    QCOMPARE(Contenuto(percorso), contenuto);
    QCOMPARE(QDir(ambiente.Cartella()).entryList(QDir::Files),
             (QStringList{aperto, "Quotalix.ini"}));
    QCOMPARE(Selettore(*finestra)->count(), voci);
    QCOMPARE(Selettore(*finestra)->currentText(), QString());
}

// The arrow keys in the closed selector move through the entries, and that
// is no choice from the list: no lookup.
void tst_ListaTitoli::sceltaConFrecceNonCerca() {
    AmbienteProva ambiente(Impostazioni(server_.Indirizzo()));
    ambiente.ScriviFile(QStringLiteral("listatitoli.txt"), "AAA\r\nBBB\r\n");
    server_.RispondiCorpo("BBB;7,5;1/1/2024;17:35;0;7;7;7;1;7;7;7");
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const qsizetype richieste = server_.RigheRichiesta().size();
    QComboBox* selettore = Selettore(*finestra);
    selettore->setFocus();
    QTest::keyClick(selettore, Qt::Key_Down);
    QTest::keyClick(selettore, Qt::Key_Down);
    QCOMPARE(selettore->currentText(), QStringLiteral("BBB"));
    QCOMPARE(server_.RigheRichiesta().size(), richieste);
    QCOMPARE(Campo(*finestra, "txtPrezzoVendita")->text(), QString());
}

QTEST_MAIN(tst_ListaTitoli)
#include "tst_ListaTitoli.moc"
