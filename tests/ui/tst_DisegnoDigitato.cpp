// SPDX-License-Identifier: GPL-3.0-or-later
// Typing draws the window pixel for pixel as Qt draws it whole. The fields
// paint what lies under them from a copy and only what a key changes is
// drawn again; after every step of a typed session the pixels on the screen
// are read back and compared with the same window drawn whole by Qt alone,
// each field over the frame and the label drawn again under it. Run
// offscreen (the backing store read back), at densities of 3 and 1.25, and
// on a real X server (the xcb platform, the pixels read from the server).

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "EtichettaLink.h"
#include "SfondoCopiato.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

struct Passo {
    const char* Nome;
    std::function<void(QWidget&)> Azione;
};

// Keys typed at the end of a field that has the focus, as a user types.
void Batti(QWidget& finestra, const char* nome, const QString& tasti) {
    QLineEdit* campo = Campo(finestra, nome);
    campo->setFocus(Qt::MouseFocusReason);
    campo->end(false);
    QTest::keyClicks(campo, tasti);
}

void Cancella(QWidget& finestra, const char* nome, int quanti) {
    QLineEdit* campo = Campo(finestra, nome);
    campo->setFocus(Qt::MouseFocusReason);
    campo->end(false);
    for (int i = 0; i < quanti; ++i) {
        QTest::keyClick(campo, Qt::Key_Backspace);
    }
}

// Lets the window draw what is pending and waits until the screen shows it.
void Disegnata(QWidget& finestra) {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QGuiApplication::sync();
    Q_UNUSED(finestra);
}

QImage Schermo(QWidget& finestra) {
    Disegnata(finestra);
    return finestra.screen()
        ->grabWindow(finestra.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Every field and control drawn over its copy, made now.
void CopieFatte(QWidget& finestra, const SfondoCopiato& sfondo) {
    for (int volta = 0; volta < 2; ++volta) {
        // The first time they become opaque, the second they make their
        // copies.
        for (QWidget* widget : finestra.findChildren<QWidget*>()) {
            widget->update();
        }
        Disegnata(finestra);
    }
    // At a density of 1.25 the fields are left to Qt.
    const qreal densita = finestra.devicePixelRatio();
    const bool intera = densita == std::round(densita);
    QCOMPARE(sfondo.Attivo(), intera);
    QCOMPARE(finestra.findChild<QLineEdit*>()->testAttribute(Qt::WA_OpaquePaintEvent), intera);
}

// The window as Qt draws it whole without the copies, read back from the
// screen. The copies are made again after, each field drawn over its own,
// so that the next step draws over copies made before it.
QImage DisegnoIntero(QWidget& finestra) {
    delete finestra.findChild<SfondoCopiato*>();
    finestra.repaint();
    QImage intero = Schermo(finestra);
    CopieFatte(finestra, *new SfondoCopiato(&finestra));
    return intero;
}

QString Differenze(const QImage& mostrata, const QImage& attesa) {
    if (mostrata.size() != attesa.size()) {
        return QStringLiteral("size %1x%2 against %3x%4")
            .arg(mostrata.width())
            .arg(mostrata.height())
            .arg(attesa.width())
            .arg(attesa.height());
    }
    int diverse = 0;
    QRect dove;
    QPoint prima;
    for (int y = 0; y < attesa.height(); ++y) {
        for (int x = 0; x < attesa.width(); ++x) {
            if (mostrata.pixel(x, y) != attesa.pixel(x, y)) {
                if (diverse++ == 0) {
                    prima = QPoint(x, y);
                }
                dove |= QRect(x, y, 1, 1);
            }
        }
    }
    if (diverse == 0) {
        return {};
    }
    return QStringLiteral("%1 pixels differ, within %2,%3 %4x%5; at %6,%7 %8 against %9")
        .arg(diverse)
        .arg(dove.x())
        .arg(dove.y())
        .arg(dove.width())
        .arg(dove.height())
        .arg(prima.x())
        .arg(prima.y())
        .arg(mostrata.pixel(prima), 8, 16)
        .arg(attesa.pixel(prima), 8, 16);
}

std::vector<Passo> Sessione(const QString& nome) {
    if (nome == QLatin1String("operazione")) {
        return {
            {"quantità 1",
             [](QWidget& f) { Batti(f, "txtQuantitaAcquisto", QStringLiteral("1")); }},
            {"quantità 100",
             [](QWidget& f) { Batti(f, "txtQuantitaAcquisto", QStringLiteral("00")); }},
            {"prezzo 1", [](QWidget& f) { Batti(f, "txtPrezzoAcquisto", QStringLiteral("1")); }},
            {"prezzo 10", [](QWidget& f) { Batti(f, "txtPrezzoAcquisto", QStringLiteral("0")); }},
            {"obiettivo 50",
             [](QWidget& f) { Batti(f, "txtImportoObiettivo", QStringLiteral("50")); }},
            {"vendita 9", [](QWidget& f) { Batti(f, "txtPrezzoVendita", QStringLiteral("9")); }},
            // From a loss to a gain: both results change colour.
            {"vendita 9,5", [](QWidget& f) { Batti(f, "txtPrezzoVendita", QStringLiteral(",5")); }},
            {"vendita 9,51", [](QWidget& f) { Batti(f, "txtPrezzoVendita", QStringLiteral("1")); }},
            {"vendita 10,51",
             [](QWidget& f) {
                 Cancella(f, "txtPrezzoVendita", 4);
                 Batti(f, "txtPrezzoVendita", QStringLiteral("10,51"));
             }},
            {"passo su",
             [](QWidget& f) { QTest::keyClick(Campo(f, "txtPrezzoVendita"), Qt::Key_Up); }},
            {"fuoco sulle frecce",
             [](QWidget& f) {
                 f.findChild<QWidget*>(QStringLiteral("spnPassoPrezzo"))->setFocus();
             }},
            {"freccia giù",
             [](QWidget& f) {
                 QTest::keyClick(f.findChild<QWidget*>(QStringLiteral("spnPassoPrezzo")),
                                 Qt::Key_Down);
             }},
            {"fuoco di nuovo nella vendita",
             [](QWidget& f) { Campo(f, "txtPrezzoVendita")->setFocus(Qt::TabFocusReason); }},
            {"fuoco altrove",
             [](QWidget& f) { Campo(f, "txtImportoObiettivo")->setFocus(Qt::TabFocusReason); }},
            {"netto",
             [](QWidget& f) {
                 f.findChild<QAbstractButton*>(QStringLiteral("optNetto"))->click();
             }},
        };
    }
    if (nome == QLatin1String("cifre tagliate")) {
        // Figures too wide for their fields, drawn smaller or given way.
        return {
            {"quantità 10^9",
             [](QWidget& f) { Batti(f, "txtQuantitaAcquisto", QStringLiteral("1000000000")); }},
            {"prezzo 1", [](QWidget& f) { Batti(f, "txtPrezzoAcquisto", QStringLiteral("1")); }},
            {"vendita 14,6",
             [](QWidget& f) { Batti(f, "txtPrezzoVendita", QStringLiteral("14,6")); }},
            {"vendita 14,61",
             [](QWidget& f) { Batti(f, "txtPrezzoVendita", QStringLiteral("1")); }},
            {"fuoco su un risultato",
             [](QWidget& f) { Campo(f, "txtRisultatoNetto")->setFocus(); }},
        };
    }
    if (nome == QLatin1String("pannello e aspetto")) {
        // What lies under the fields changes: the window grows, its palette
        // and its state change.
        return {
            {"operazione",
             [](QWidget& f) {
                 DigitaOperazione(f, QStringLiteral("100"), QStringLiteral("10"),
                                  QStringLiteral("11"));
             }},
            {"pannello aperto",
             [](QWidget& f) {
                 f.findChild<EtichettaLink*>(QStringLiteral("lnkTassazione"))->Clic();
             }},
            {"NAV",
             [](QWidget& f) {
                 Batti(f, "txtNAVAcquisto", QStringLiteral("9"));
                 Batti(f, "txtNAVVendita", QStringLiteral("10"));
                 f.findChild<QPushButton*>(QStringLiteral("btnCalcolaETF"))->click();
             }},
            {"tavolozza scura",
             [](QWidget&) {
                 QPalette scura = QApplication::palette();
                 scura.setColor(QPalette::Window, QColor(48, 48, 56));
                 scura.setColor(QPalette::WindowText, QColor(230, 230, 230));
                 QApplication::setPalette(scura);
             }},
            {"tasto sulla tavolozza scura",
             [](QWidget& f) { Batti(f, "txtPrezzoVendita", QStringLiteral("5")); }},
            {"finestra disattivata",
             [](QWidget& f) {
                 QPalette inattiva = QApplication::palette();
                 inattiva.setColor(QPalette::Inactive, QPalette::Window, QColor(200, 190, 170));
                 QApplication::setPalette(inattiva);
                 QWidget altra;
                 altra.setGeometry(f.geometry().right() + 20, 0, 50, 50);
                 altra.show();
                 altra.activateWindow();
                 QVERIFY(QTest::qWaitForWindowActive(&altra));
                 Batti(f, "txtPrezzoVendita", QStringLiteral("1"));
                 Disegnata(f);
                 altra.hide();
                 f.activateWindow();
                 QVERIFY(QTest::qWaitForWindowActive(&f));
             }},
            {"pannello chiuso",
             [](QWidget& f) {
                 f.findChild<QPushButton*>(QStringLiteral("btnChiudiETF"))->click();
             }},
        };
    }
    return {};
}

} // namespace

class tst_DisegnoDigitato : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup();
    void comeIlDisegnoIntero_data();
    void comeIlDisegnoIntero();
    void sottoESopraUnCampo();
};

void tst_DisegnoDigitato::initTestCase() {
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
    // A cursor that does not blink is in the same place in both drawings.
    QApplication::setCursorFlashTime(0);
}

void tst_DisegnoDigitato::cleanup() {
    QApplication::setPalette(QPalette());
}

void tst_DisegnoDigitato::comeIlDisegnoIntero_data() {
    QTest::addColumn<QString>("sessione");
    for (const char* nome : {"operazione", "cifre tagliate", "pannello e aspetto"}) {
        QTest::newRow(nome) << QString::fromUtf8(nome);
    }
}

void tst_DisegnoDigitato::comeIlDisegnoIntero() {
    QFETCH(QString, sessione);
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    finestra->move(0, 0);
    const auto* sfondo = finestra->findChild<SfondoCopiato*>();
    QVERIFY(sfondo);
    CopieFatte(*finestra, *sfondo);
    QCOMPARE(Differenze(Schermo(*finestra), DisegnoIntero(*finestra)), QString());
    for (const Passo& passo : Sessione(sessione)) {
        passo.Azione(*finestra);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QImage mostrata = Schermo(*finestra);
        QVERIFY2(!mostrata.isNull(), passo.Nome);
        const QString differenze = Differenze(mostrata, DisegnoIntero(*finestra));
        QVERIFY2(differenze.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(
                                           QString::fromUtf8(passo.Nome), differenze)));
    }
}

// A label that fills its box under a field's corner, a button over its
// edge: on the screen, and in grab() of the field and of the window, each
// drawn as Qt draws it without the copies.
void tst_DisegnoDigitato::sottoESopraUnCampo() {
    QWidget finestra;
    finestra.setGeometry(0, 0, 200, 80);
    auto* etichetta = new QLabel(QStringLiteral("Sotto"), &finestra);
    etichetta->setGeometry(10, 10, 40, 20);
    etichetta->setAutoFillBackground(true);
    QPalette rossa = etichetta->palette();
    rossa.setColor(QPalette::Window, QColor(200, 40, 40));
    etichetta->setPalette(rossa);
    auto* campo = new QLineEdit(&finestra);
    campo->setGeometry(45, 15, 80, 22);
    campo->setAlignment(Qt::AlignRight);
    auto* bottone = new QToolButton(&finestra);
    bottone->setGeometry(120, 12, 20, 30);
    bottone->setArrowType(Qt::UpArrow);
    auto* sfondo = new SfondoCopiato(&finestra);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    CopieFatte(finestra, *sfondo);
    QCOMPARE(bottone->testAttribute(Qt::WA_OpaquePaintEvent), sfondo->Attivo());

    campo->setFocus();
    QTest::keyClicks(campo, QStringLiteral("12345"));
    const QImage mostrata = Schermo(finestra);
    const QImage campoServito = campo->grab().toImage();
    const QImage finestraServita = finestra.grab().toImage();
    delete sfondo;
    finestra.repaint();
    QCOMPARE(Differenze(mostrata, Schermo(finestra)), QString());
    QCOMPARE(Differenze(campoServito, campo->grab().toImage()), QString());
    QCOMPARE(Differenze(finestraServita, finestra.grab().toImage()), QString());
}

QTEST_MAIN(tst_DisegnoDigitato)
#include "tst_DisegnoDigitato.moc"
