// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real message boxes: a path stands on a line of its own and
// the box keeps that line whole, however many blanks and hyphens the path
// holds; the text is shown as written.

#include "Avvisi.h"
#include "Caratteri.h"
#include "CaricaImpostazioni.h"
#include "FormatoProva.h"
#include "Globale.h"
#include "ListaTitoli.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A folder of the kind a user makes, with blanks and hyphens in its names.
const QString cartellaLunga =
    QStringLiteral("Programmi di calcolo - versione %1 per la compravendita di titoli/"
                   "quotalix-%1-linux-x86_64/bin")
        .arg(QLatin1String(Globale::VersioneTesto));

struct BoxMostrato {
    QString Testo;
    Qt::TextFormat Formato = Qt::AutoText;
    bool ACapo = false; // whether the box wraps its text
    QSize Spazio;       // the room the text has
    QFont Carattere;
};

// Shows the message in the real box and reads it while it is open.
BoxMostrato Mostra(const QString& testo) {
    BoxMostrato letto;
    QTimer::singleShot(0, [&letto] {
        auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (scatola == nullptr) {
            qWarning("no message box open");
            return;
        }
        for (const QLabel* etichetta : scatola->findChildren<QLabel*>()) {
            if (etichetta->text() == scatola->text()) {
                letto.Testo = etichetta->text();
                letto.Formato = etichetta->textFormat();
                letto.ACapo = etichetta->wordWrap();
                letto.Spazio = etichetta->contentsRect().size();
                letto.Carattere = etichetta->font();
            }
        }
        scatola->done(0);
    });
    Avvisi::Mostra(nullptr, Avvisi::Tipo::Errore, testo);
    return letto;
}

// The room a text takes in the box, laid out as the box lays out its text.
QSize Serve(const BoxMostrato& box, const QString& testo) {
    return QFontMetrics(box.Carattere)
        .boundingRect(QRect(0, 0, box.Spazio.width(), 100000), box.ACapo ? Qt::TextWordWrap : 0,
                      testo)
        .size();
}

// How many lines the box takes for this line in the width it has.
int Righe(const BoxMostrato& box, const QString& riga) {
    return qRound(qreal(Serve(box, riga).height()) / QFontMetrics(box.Carattere).height());
}

} // namespace

class tst_Avvisi : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void percorsoIntero_data();
    void percorsoIntero();
    void testoComeScritto();
};

void tst_Avvisi::initTestCase() {
    CaricaTahoma();
    QApplication::setFont(Tahoma(8.25));
}

void tst_Avvisi::percorsoIntero_data() {
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("percorso");

    QTemporaryDir cartella;
    const QString programma = cartella.path() + "/" + cartellaLunga;

    // The message of a start-up without its settings file.
    const EsitoImpostazioni impostazioni =
        CaricaImpostazioni(programma.toStdString(), FormatoFissato());
    QTest::newRow("impostazioni mancanti")
        << QString::fromStdString(impostazioni.Messaggio()) << programma + "/Quotalix.ini";

    CreazioneListaTitoli lista;
    lista.Percorso = (programma + "/listaTitoli.txt").toStdString();
    lista.Creato = true;
    QTest::newRow("lista non aperta")
        << QString::fromStdString(AvvisoListaNonAperta(lista)) << programma + "/listaTitoli.txt";

    lista.Percorso = "/tmp/titoli/listaTitoli.txt";
    QTest::newRow("percorso breve")
        << QString::fromStdString(AvvisoListaNonAperta(lista)) << "/tmp/titoli/listaTitoli.txt";

    QTest::newRow("lista non creata")
        << QString::fromStdString(CreaListaTitoliSeAssente(programma.toStdString()).Errore)
        << programma + "/listaTitoli.txt";
}

void tst_Avvisi::percorsoIntero() {
    QFETCH(QString, messaggio);
    QFETCH(QString, percorso);
    QVERIFY2(messaggio.split(u'\n').contains(percorso), qPrintable(messaggio));

    const BoxMostrato box = Mostra(messaggio);
    QCOMPARE(box.Testo, messaggio);
    QCOMPARE(Righe(box, percorso), 1);
    // Every line has its room: none runs out of the box or below it.
    const QSize serve = Serve(box, messaggio);
    QVERIFY2(serve.width() <= box.Spazio.width() && serve.height() <= box.Spazio.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(serve.width())
                            .arg(serve.height())
                            .arg(box.Spazio.width())
                            .arg(box.Spazio.height())));
    QVERIFY(box.Spazio.width() < QApplication::primaryScreen()->availableGeometry().width());
}

// A name in a path that looks like markup is shown as it is written.
void tst_Avvisi::testoComeScritto() {
    const QString messaggio = QStringLiteral(
        "Impossibile creare la lista dei titoli:\n/tmp/<b>titoli</b>/listaTitoli.txt");
    const BoxMostrato box = Mostra(messaggio);
    QCOMPARE(box.Testo, messaggio);
    QCOMPARE(box.Formato, Qt::PlainText);
}

QTEST_MAIN(tst_Avvisi)
#include "tst_Avvisi.moc"
