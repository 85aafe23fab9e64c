// A figure wider than its field is never shown cut without a sign: without
// the focus the field shows the figure's start and an ellipsis, and the whole
// figure is its tooltip and its accessible value. A figure that fits looks as
// it always did, and a field with the focus edits as usual.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "CifraIntera.h"
#include "frmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {

// Percentuale 0.19, Minimo 2.95, Massimo 19, Aliquota 26.
QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

const QString ellissi = QStringLiteral("…");

QImage Disegno(QWidget* controllo) {
    return controllo->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The field as Qt itself draws it, without what this program adds.
QImage DisegnoDiQt(QLineEdit* campo) {
    CifraIntera* cifre = campo->window()->findChild<CifraIntera*>();
    campo->removeEventFilter(cifre);
    const QImage disegno = Disegno(campo);
    campo->installEventFilter(cifre);
    return disegno;
}

// A plain field beside it, alike in all but the text, holding the given one.
QImage DisegnoDiUnCampoCon(QLineEdit* campo, const QString& testo) {
    QLineEdit copia(campo->parentWidget());
    copia.setGeometry(campo->geometry());
    copia.setFont(campo->font());
    copia.setPalette(campo->palette());
    copia.setAlignment(campo->alignment());
    copia.setEnabled(campo->isEnabled());
    copia.setFocusPolicy(Qt::NoFocus);
    copia.setText(testo);
    copia.show();
    return Disegno(&copia);
}

// The tooltip shown when the mouse rests on the field, "" when none.
QString Suggerimento(QLineEdit* campo) {
    const QPoint centro = campo->rect().center();
    QHelpEvent evento(QEvent::ToolTip, centro, campo->mapToGlobal(centro));
    QApplication::sendEvent(campo, &evento);
    return evento.isAccepted() ? QToolTip::text() : QString();
}

QString ValoreAccessibile(QLineEdit* campo) {
    return QAccessible::queryAccessibleInterface(campo)->text(QAccessible::Value);
}

// Takes the focus out of the fields.
void Altrove(const QWidget& finestra) {
    auto* pulsante = finestra.findChild<QPushButton*>(QStringLiteral("btnAbout"));
    pulsante->setFocus();
}

} // namespace

class tst_CifreIntere : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void cifraLungaSegnata_data();
    void cifraLungaSegnata();
    void cifraCheEntraComePrima();
    void conIlFuocoSiModificaComeSempre();
    void incollataConBlanchiETabulazione();
};

void tst_CifreIntere::initTestCase() {
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
}

void tst_CifreIntere::cifraLungaSegnata_data() {
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("prezzo");
    QTest::addColumn<QString>("vendita");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("cifra");

    // 123456789 × 9876.54321 = 1219326311126.35…, and the highest fee, 19.
    QTest::newRow("controvalore") << "123456789"
                                  << "9876,54321"
                                  << ""
                                  << "txtControvaloreAcquisto"
                                  << "1219326311145,35";
    // (116.5543 / 1 − 1) × 100.
    QTest::newRow("variazione") << "1"
                                << "1"
                                << "116,5543"
                                << "txtRisultatoAssolutoPerc"
                                << "11555,43%";
    QTest::newRow("quantita digitata") << "123456789012345"
                                       << ""
                                       << ""
                                       << "txtQuantitaAcquisto"
                                       << "123456789012345";
}

// The start of the figure and an ellipsis, drawn as a field draws a text
// that fits; the whole figure as tooltip and accessible value. Once the
// figure is short again there is no tooltip.
void tst_CifreIntere::cifraLungaSegnata() {
    QFETCH(QString, quantita);
    QFETCH(QString, prezzo);
    QFETCH(QString, vendita);
    QFETCH(QString, campo);
    QFETCH(QString, cifra);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, quantita, prezzo, vendita);
    Altrove(*finestra);
    QLineEdit* lungo = Campo(*finestra, qPrintable(campo));
    QCOMPARE(lungo->text(), cifra);

    QVERIFY(CifraIntera::Tagliata(lungo));
    const QString mostrato = CifraIntera::Mostrato(lungo);
    QVERIFY2(mostrato.endsWith(ellissi), qPrintable(mostrato));
    QVERIFY2(mostrato.size() > 4 && cifra.startsWith(mostrato.chopped(1)), qPrintable(mostrato));
    QCOMPARE(Disegno(lungo), DisegnoDiUnCampoCon(lungo, mostrato));
    QCOMPARE(Suggerimento(lungo), cifra);
    QCOMPARE(ValoreAccessibile(lungo), cifra);

    DigitaOperazione(*finestra, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"));
    Altrove(*finestra);
    QVERIFY(!CifraIntera::Tagliata(lungo));
    QCOMPARE(Suggerimento(lungo), QString());
}

// Every field of a common trade fits, and looks to the pixel as Qt draws it.
void tst_CifreIntere::cifraCheEntraComePrima() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("1000"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("5,2"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("150"));
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("5,435"));
    Altrove(*finestra);
    for (const char* nome : TuttiICampi) {
        QLineEdit* campo = Campo(*finestra, nome);
        QVERIFY2(!CifraIntera::Tagliata(campo), nome);
        QCOMPARE(CifraIntera::Mostrato(campo), campo->text());
        QCOMPARE(Suggerimento(campo), QString());
        QVERIFY2(Disegno(campo) == DisegnoDiQt(campo), nome);
    }
}

// With the focus the field is Qt's: the cursor, the scrolling, the keys.
void tst_CifreIntere::conIlFuocoSiModificaComeSempre() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* campo = Campo(*finestra, "txtQuantitaAcquisto");
    campo->setFocus();
    QTest::keyClicks(campo, QStringLiteral("123456789012345"));
    QVERIFY(CifraIntera::Tagliata(campo));
    QVERIFY(campo->hasFocus());
    QCOMPARE(Disegno(campo), DisegnoDiQt(campo));
    QTest::keyClick(campo, Qt::Key_Home);
    QTest::keyClick(campo, Qt::Key_Delete);
    QCOMPARE(campo->text(), QStringLiteral("23456789012345"));
    QCOMPARE(Disegno(campo), DisegnoDiQt(campo));
}

// Pasted blanks and a tab around a figure: the program reads 10.5, and the
// field, which scrolled the tab's width into view and hid the "1", shows
// the whole figure from its start.
void tst_CifreIntere::incollataConBlanchiETabulazione() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("10"));
    QLineEdit* campo = Campo(*finestra, "txtPrezzoAcquisto");
    campo->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("  10,5\t"));
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Tab);
    QVERIFY(!campo->hasFocus());
    QCOMPARE(campo->text(), QStringLiteral("  10,5\t"));
    // 105 and the lowest fee.
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(), QStringLiteral("107,95"));

    const QString mostrato = CifraIntera::Mostrato(campo);
    QCOMPARE(mostrato.trimmed(), QStringLiteral("10,5"));
    QCOMPARE(Disegno(campo), DisegnoDiUnCampoCon(campo, mostrato));
    QCOMPARE(Suggerimento(campo), campo->text());
    QCOMPARE(ValoreAccessibile(campo), campo->text());
}

QTEST_MAIN(tst_CifreIntere)
#include "tst_CifreIntere.moc"
