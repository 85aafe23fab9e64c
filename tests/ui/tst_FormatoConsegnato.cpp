// SPDX-License-Identifier: GPL-3.0-or-later
// Each window reads and writes figures in the number format it is handed,
// and in no other: two windows with different formats, open side by side in
// one process, keep to their own while both are typed into, through the
// decimal key, the figures written, the price step and the value assistive
// technology reads and sets.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "UpDown.h"
#include "frmMain.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

class tst_FormatoConsegnato : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void dueFinestreDueFormati();
};

void tst_FormatoConsegnato::initTestCase() {
    ImpostaCarattereProgramma();
}

void tst_FormatoConsegnato::dueFinestreDueFormati() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2.95", "19", "26"));
    Dintorni virgola = ambiente.Registratori();
    virgola.Formato = FormatoNumeri{",", "."};
    Dintorni punto = ambiente.Registratori();
    punto.Formato = FormatoNumeri{".", ","};
    frmMain conVirgola(nullptr, virgola);
    frmMain conPunto(nullptr, punto);
    for (frmMain* finestra : {&conVirgola, &conPunto}) {
        QVERIFY(finestra->CaricaFinestra());
        finestra->show();
        QVERIFY(QTest::qWaitForWindowExposed(finestra));
    }

    struct Attesi {
        frmMain* Finestra;
        QString Prezzo;
        QString Commissioni;
        QString Controvalore;
        QString Passo;
        QString Impostato;
    };
    const Attesi casi[] = {
        {&conVirgola, "5,2", "2,95", "522,95", "5,205", "7,25"},
        {&conPunto, "5.2", "2.95", "522.95", "5.205", "7.25"},
    };
    // Both typed in turn, so that a format kept for the whole process would
    // show in the window that did not set it.
    for (const Attesi& caso : casi) {
        caso.Finestra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(caso.Finestra));
        QLineEdit* quantita = Campo(*caso.Finestra, "txtQuantitaAcquisto");
        quantita->setFocus();
        QTest::keyClicks(quantita, QStringLiteral("100"));
        QLineEdit* prezzo = Campo(*caso.Finestra, "txtPrezzoAcquisto");
        prezzo->setFocus();
        // "," and "." both type the window's own separator.
        QTest::keyClicks(prezzo, caso.Finestra == &conVirgola ? QStringLiteral("5.2")
                                                              : QStringLiteral("5,2"));
    }
    for (const Attesi& caso : casi) {
        QCOMPARE(Campo(*caso.Finestra, "txtPrezzoAcquisto")->text(), caso.Prezzo);
        QCOMPARE(Campo(*caso.Finestra, "txtCommissioniAcquisto")->text(), caso.Commissioni);
        QCOMPARE(Campo(*caso.Finestra, "txtControvaloreAcquisto")->text(), caso.Controvalore);
    }

    for (const Attesi& caso : casi) {
        QLineEdit* vendita = Campo(*caso.Finestra, "txtPrezzoVendita");
        vendita->setText(caso.Prezzo);
        auto* passo = caso.Finestra->findChild<UpDown*>(QStringLiteral("spnPassoPrezzo"));
        QVERIFY(passo != nullptr);
        QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(passo);
        QVERIFY(interfaccia != nullptr && interfaccia->valueInterface() != nullptr);
        // Read in the other window's format, "5,2" would be 52 and "5.2" 52.
        QCOMPARE(interfaccia->valueInterface()->currentValue().toDouble(), 5.2);
        passo->FrecciaSu()->click();
        QCOMPARE(vendita->text(), caso.Passo);
        interfaccia->valueInterface()->setCurrentValue(7.25);
        QCOMPARE(vendita->text(), caso.Impostato);
    }
}

QTEST_MAIN(tst_FormatoConsegnato)
#include "tst_FormatoConsegnato.moc"
