// SPDX-License-Identifier: GPL-3.0-or-later
// A keystroke repaints the fields whose text or colours it changes, and no
// other: the results a keystroke leaves as they were are not written again,
// so a result field the user is looking into keeps its cursor and selection.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "frmMain.h"

#include <QLineEdit>
#include <QTest>

#include <map>
#include <memory>

namespace {

struct Aspetto {
    QString Testo;
    QColor Sfondo, Carattere;
    bool operator==(const Aspetto&) const = default;
};

std::map<QString, Aspetto> Aspetti(const QWidget& finestra) {
    std::map<QString, Aspetto> aspetti;
    for (const char* nome : TuttiICampi) {
        const QLineEdit* campo = Campo(finestra, nome);
        aspetti[QString::fromLatin1(nome)] = {campo->text(), campo->palette().color(QPalette::Base),
                                              campo->palette().color(QPalette::Text)};
    }
    return aspetti;
}

// Lets the window paint what is pending.
void Ridipingi() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class tst_Ridisegno : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void soloCioCheCambia_data();
    void soloCioCheCambia();
    void risultatoInvariatoNonRiscritto_data();
    void risultatoInvariatoNonRiscritto();
};

void tst_Ridisegno::initTestCase() {
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
}

void tst_Ridisegno::soloCioCheCambia_data() {
    QTest::addColumn<QString>("vendita");
    QTest::addColumn<QString>("obiettivo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("tasto");
    // Fields the keystroke must leave unpainted, by hand: the ones it cannot
    // change.
    QTest::addColumn<QStringList>("fermi");
    const QStringList acquisto = {
        QStringLiteral("txtQuantitaAcquisto"),    QStringLiteral("txtPrezzoAcquisto"),
        QStringLiteral("txtCommissioniAcquisto"), QStringLiteral("txtControvaloreAcquisto"),
        QStringLiteral("txtValoreParita"),        QStringLiteral("txtQuantitaVendita")};
    // 100 at 10 against 10,51: the sale fee stays at its minimum.
    QTest::newRow("una cifra nel prezzo di vendita")
        << "10,5"
        << "50"
        << "txtPrezzoVendita"
        << "1"
        << (acquisto + QStringList{QStringLiteral("txtImportoObiettivo"),
                                   QStringLiteral("txtPrezzoObiettivo"),
                                   QStringLiteral("txtCommissioniVendita")});
    // From a loss to a gain: both results change colour.
    QTest::newRow("da perdita a guadagno")
        << "9"
        << "50"
        << "txtPrezzoVendita"
        << "9"
        << (acquisto + QStringList{QStringLiteral("txtImportoObiettivo"),
                                   QStringLiteral("txtPrezzoObiettivo")});
    // A target that stops being a number changes no result at all.
    QTest::newRow("obiettivo non numerico")
        << "10,5"
        << "50"
        << "txtImportoObiettivo"
        << "x"
        << (acquisto +
            QStringList{
                QStringLiteral("txtPrezzoObiettivo"), QStringLiteral("txtPrezzoVendita"),
                QStringLiteral("txtCommissioniVendita"), QStringLiteral("txtControvaloreVendita"),
                QStringLiteral("txtRisultatoLordo"), QStringLiteral("txtRisultatoLordoPerc"),
                QStringLiteral("txtTassazione"), QStringLiteral("txtRisultatoNetto"),
                QStringLiteral("txtRisultatoNettoPerc"),
                QStringLiteral("txtRisultatoAssolutoPerc")});
}

void tst_Ridisegno::soloCioCheCambia() {
    QFETCH(QString, vendita);
    QFETCH(QString, obiettivo);
    QFETCH(QString, campo);
    QFETCH(QString, tasto);
    QFETCH(QStringList, fermi);
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("10"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), obiettivo);
    Digita(Campo(*finestra, "txtPrezzoVendita"), vendita);
    QLineEdit* battuto = Campo(*finestra, campo.toLatin1().constData());
    battuto->setFocus();
    battuto->end(false);
    Ridipingi();

    std::map<QString, std::unique_ptr<ContaDipinti>> dipinti;
    for (const char* nome : TuttiICampi) {
        dipinti[QString::fromLatin1(nome)] = std::make_unique<ContaDipinti>(Campo(*finestra, nome));
    }
    const auto prima = Aspetti(*finestra);
    QTest::keyClicks(battuto, tasto);
    Ridipingi();
    const auto dopo = Aspetti(*finestra);

    QVERIFY2(dipinti.at(campo)->Dipinti > 0, "the field typed into was not repainted");
    for (const char* nome : TuttiICampi) {
        const QString n = QString::fromLatin1(nome);
        if (n == campo) {
            continue;
        }
        const bool cambiato = !(prima.at(n) == dopo.at(n));
        QVERIFY2(!cambiato || dipinti.at(n)->Dipinti > 0, qPrintable(n + " changed unseen"));
        QVERIFY2(
            cambiato || dipinti.at(n)->Dipinti == 0,
            qPrintable(
                n + QStringLiteral(" repainted %1 times, unchanged").arg(dipinti.at(n)->Dipinti)));
    }
    for (const QString& n : fermi) {
        QVERIFY2(prima.at(n) == dopo.at(n), qPrintable(n + " changed"));
    }
}

// The results the user can type into: one that the keystroke leaves as it was
// keeps the selection made in it; one that the keystroke changes is
// rewritten whole.
void tst_Ridisegno::risultatoInvariatoNonRiscritto_data() {
    QTest::addColumn<QString>("risultato");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("cambia");
    for (const char* risultato : {"txtRisultatoLordo", "txtRisultatoLordoPerc", "txtRisultatoNetto",
                                  "txtRisultatoNettoPerc", "txtRisultatoAssolutoPerc"}) {
        // The target changes only the target price.
        QTest::addRow("%s, obiettivo", risultato)
            << QString::fromLatin1(risultato) << "txtImportoObiettivo" << false;
        QTest::addRow("%s, prezzo di vendita", risultato)
            << QString::fromLatin1(risultato) << "txtPrezzoVendita" << true;
    }
}

void tst_Ridisegno::risultatoInvariatoNonRiscritto() {
    QFETCH(QString, risultato);
    QFETCH(QString, campo);
    QFETCH(bool, cambia);
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("10"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("10,5"));
    QLineEdit* guardato = Campo(*finestra, risultato.toLatin1().constData());
    const QString testo = guardato->text();
    QVERIFY(testo.size() > 1);
    guardato->setSelection(0, 1);

    QLineEdit* battuto = Campo(*finestra, campo.toLatin1().constData());
    battuto->end(false);
    QTest::keyClick(battuto, Qt::Key_1);

    QCOMPARE(guardato->text() != testo, cambia);
    QCOMPARE(guardato->selectedText(), cambia ? QString() : testo.left(1));
}

QTEST_MAIN(tst_Ridisegno)
#include "tst_Ridisegno.moc"
