// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop that cannot open what it is asked to: the real xdg-open
// replaced by a script on PATH that ends with a given status, or none at
// all. The list and the About window's links say so, with the path or the
// address, and the window never waits for the opener.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "EtichettaLink.h"
#include "ListaTitoli.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A folder that PATH names alone, holding the opener of the test or none.
// The opener writes its arguments to "chiesto", waits for the file "via"
// (five seconds at most) and ends with the status given.
class ApritoreProva {
  public:
    explicit ApritoreProva(int uscita) : percorsoPrima_(qgetenv("PATH")) {
        QVERIFY(cartella_.isValid());
        if (uscita >= 0) {
            QFile script(cartella_.filePath(QStringLiteral("xdg-open")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            const QByteArray dove = QFile::encodeName(cartella_.path());
            script.write("#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > '" +
                         dove + "/chiesto'\n" + "i=0\nwhile [ ! -e '" + dove +
                         "/via' ] && [ $i -lt 500 ]; do i=$((i+1)); /bin/sleep 0.01; done\n" +
                         "exit " + QByteArray::number(uscita) + "\n");
            script.close();
            QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner));
        }
        qputenv("PATH", QFile::encodeName(cartella_.path()));
    }
    ~ApritoreProva() { qputenv("PATH", percorsoPrima_); }
    ApritoreProva(const ApritoreProva&) = delete;
    ApritoreProva& operator=(const ApritoreProva&) = delete;

    QString Chiesto() const {
        QFile file(cartella_.filePath(QStringLiteral("chiesto")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    bool Partito() const { return QFile::exists(cartella_.filePath(QStringLiteral("chiesto"))); }
    void Lascia() const {
        QFile via(cartella_.filePath(QStringLiteral("via")));
        QVERIFY(via.open(QIODevice::WriteOnly));
    }

  private:
    QByteArray percorsoPrima_;
    QTemporaryDir cartella_;
};

} // namespace

class tst_DesktopGuasto : public QObject {
    Q_OBJECT

  private slots:
    void init() { FissaFormato(QStringLiteral(",")); }
    void listaTitoli_data();
    void listaTitoli();
    void collegamenti_data();
    void collegamenti();
};

void tst_DesktopGuasto::listaTitoli_data() {
    QTest::addColumn<int>("uscita"); // of the opener; -1: there is none
    QTest::addColumn<bool>("avviso");
    QTest::newRow("esce con 0") << 0 << false;
    QTest::newRow("esce con 3: manca uno strumento") << 3 << true;
    QTest::newRow("esce con 4: nessuna applicazione") << 4 << true;
    QTest::newRow("nessun xdg-open") << -1 << true;
}

// "&Modifica lista titoli" hands the list to the opener and goes on; when
// the opener fails, the message names the file to open by hand.
void tst_DesktopGuasto::listaTitoli() {
    QFETCH(int, uscita);
    QFETCH(bool, avviso);
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const ApritoreProva apritore(uscita);
    Dintorni dintorni = ambiente.Registratori();
    dintorni.ApriSulDesktop = {};
    ImpostaCarattereProgramma();
    frmMain finestra(nullptr, dintorni);
    QVERIFY(finestra.CaricaFinestra());
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));

    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnTitoli")),
                      Qt::LeftButton);
    const QString percorso = ambiente.Percorso(QStringLiteral("listaTitoli.txt"));
    QVERIFY(QFile::exists(percorso));
    if (uscita >= 0) {
        // The click has returned while the opener still runs.
        QTRY_VERIFY(apritore.Partito());
        QTest::qWait(50);
        QVERIFY(ambiente.Avvisi.isEmpty());
        QCOMPARE(apritore.Chiesto(),
                 QString::fromLatin1(QUrl::fromLocalFile(percorso).toEncoded()) + "\n");
        apritore.Lascia();
    }
    CreazioneListaTitoli creata;
    creata.Percorso = percorso.toStdString();
    creata.Creato = true;
    if (avviso) {
        QTRY_COMPARE(ambiente.Avvisi.size(), 1);
        QCOMPARE(ambiente.Avvisi.first().Testo,
                 QString::fromStdString(AvvisoListaNonAperta(creata)));
        QCOMPARE(ambiente.Avvisi.first().Proprietario, &finestra);
    }
    // Time for a message that should not come.
    QTest::qWait(300);
    QCOMPARE(ambiente.Avvisi.size(), avviso ? 1 : 0);
}

void tst_DesktopGuasto::collegamenti_data() {
    listaTitoli_data();
}

// Each link of the About window: when the opener fails, the address is
// shown for the user to copy.
void tst_DesktopGuasto::collegamenti() {
    QFETCH(int, uscita);
    QFETCH(bool, avviso);
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    const ApritoreProva apritore(uscita);
    frmAbout informazioni(principale.get(), {}, ambiente.Registratori().MostraAvviso);
    informazioni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&informazioni));
    const struct {
        const char* Etichetta;
        QString Indirizzo, Mostrato, Dove;
    } collegamenti[] = {
        {"lnkSito", "https://quotalix.example.org", "https://quotalix.example.org", "nel browser"},
        {"lnkPosta", "mailto:info@quotalix.example.org", "info@quotalix.example.org",
         "nel programma di posta"},
    };
    for (const auto& collegamento : collegamenti) {
        ambiente.Avvisi.clear();
        QTest::mouseClick(informazioni.findChild<EtichettaLink*>(collegamento.Etichetta),
                          Qt::LeftButton);
        if (uscita >= 0) {
            QTRY_COMPARE(apritore.Chiesto(), collegamento.Indirizzo + "\n");
            apritore.Lascia();
        }
        if (avviso) {
            QTRY_COMPARE(ambiente.Avvisi.size(), 1);
            QCOMPARE(ambiente.Avvisi.first().Testo,
                     "Il desktop non ha un'applicazione per aprire l'indirizzo:\n" +
                         collegamento.Mostrato + "\nCopiatelo " + collegamento.Dove + ".");
            QCOMPARE(ambiente.Avvisi.first().Proprietario, &informazioni);
        }
        QTest::qWait(300);
        QCOMPARE(ambiente.Avvisi.size(), avviso ? 1 : 0);
    }
}

QTEST_MAIN(tst_DesktopGuasto)
#include "tst_DesktopGuasto.moc"
