// SPDX-License-Identifier: GPL-3.0-or-later
// A figure wider than its field is never shown cut, nor as a smaller
// number: it is drawn smaller down to a floor, then with its integer part
// whole and its decimals given way to an ellipsis, then with an exponent;
// the whole figure is its tooltip and its accessible value. A figure that
// fits looks as it always did, and an input with the focus edits as usual.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "CifraIntera.h"
#include "Schermata.h"
#include "frmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QToolTip>

#include <cmath>

namespace {

// Percentuale 0.19, Minimo 2.95, Massimo 19, Aliquota 26.
QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

const QString ellissi = QStringLiteral("…");

QImage Disegno(QWidget* controllo) {
    return Schermata(controllo);
}

// The field as Qt itself draws it, without what this program adds.
QImage DisegnoDiQt(QLineEdit* campo) {
    CifraIntera* cifre = campo->window()->findChild<CifraIntera*>();
    campo->removeEventFilter(cifre);
    const QImage disegno = Disegno(campo);
    campo->installEventFilter(cifre);
    return disegno;
}

// A plain field in its place, alike in all but the text (and the font, when
// given), holding the given one. The field itself is hidden meanwhile, or the
// screen would show the plain one over it.
QImage DisegnoDiUnCampoCon(QLineEdit* campo, const QString& testo,
                           const QFont* carattere = nullptr) {
    campo->hide();
    const auto riappare = qScopeGuard([campo] { campo->show(); });
    QLineEdit copia(campo->parentWidget());
    copia.setGeometry(campo->geometry());
    copia.setFont(carattere != nullptr ? *carattere : campo->font());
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

constexpr double puntiMinimi = 6;

// Whether a plain field like this one, in the given font, would have to
// scroll the text.
bool NonEntra(QLineEdit* campo, const QString& testo, double punti) {
    QLineEdit copia(campo->parentWidget());
    copia.setGeometry(campo->geometry());
    QFont carattere = campo->font();
    carattere.setPointSizeF(punti);
    copia.setFont(carattere);
    copia.setText(testo);
    return CifraIntera::Tagliata(&copia);
}

// What the field shows for a figure too wide for it, checked against the
// rule and against what is drawn: the first of the forms below that fits.
//  - the whole figure, in the largest size from the field's own down to the
//    floor, in steps of a pixel;
//  - at the floor, the integer part whole and the most decimals that fit,
//    then "…" and the unit;
//  - at the floor, an exponent with the most decimals that fit.
void VerificaRegola(QLineEdit* campo, const QString& cifra) {
    const CifraIntera::Vista vista = CifraIntera::Mostrata(campo);
    const QString& mostrato = vista.Testo;
    const double punti = vista.Carattere.pointSizeF();
    const double propri = campo->font().pointSizeF();
    const QByteArray cosa =
        (cifra + QStringLiteral(" → ") + mostrato + QStringLiteral(" at ") + QString::number(punti))
            .toUtf8();
    // Drawn as a plain field draws that text in that font, which fits it.
    QCOMPARE(Disegno(campo), DisegnoDiUnCampoCon(campo, mostrato, &vista.Carattere));
    QVERIFY2(!NonEntra(campo, mostrato, punti), cosa.constData());
    QVERIFY2(punti >= puntiMinimi - 1e-9 && punti <= propri, cosa.constData());

    static const QRegularExpression figura(
        QStringLiteral("^([+-]?\\d+)(?:(,)(\\d+))?(E[+-]?\\d+)?(%?)$"));
    const QRegularExpressionMatch parti = figura.match(cifra);
    QVERIFY2(parti.hasMatch(), cosa.constData());
    const QString intero = parti.captured(1);
    const QString decimali = parti.captured(3);
    const QString unita = parti.captured(5);

    if (mostrato == cifra) {
        if (punti < propri) {
            QVERIFY2(NonEntra(campo, cifra, punti + 72.0 / campo->logicalDpiY()), cosa.constData());
        }
        return;
    }
    QCOMPARE(punti, puntiMinimi);
    QVERIFY2(NonEntra(campo, cifra, puntiMinimi), cosa.constData());
    if (mostrato.contains(ellissi)) {
        QVERIFY2(parti.captured(4).isEmpty() && !decimali.isEmpty(), cosa.constData());
        QVERIFY2(mostrato.endsWith(ellissi + unita), cosa.constData());
        // The integer part alone, without its separator, when no decimal is
        // left.
        if (mostrato == intero + ellissi + unita) {
            QVERIFY2(NonEntra(campo,
                              intero + QStringLiteral(",") + decimali.left(1) + ellissi + unita,
                              puntiMinimi),
                     cosa.constData());
            return;
        }
        const QString testa = intero + QStringLiteral(",");
        QVERIFY2(mostrato.startsWith(testa), cosa.constData());
        const QString tenuti =
            mostrato.mid(testa.size(), mostrato.size() - testa.size() - 1 - unita.size());
        QVERIFY2(!tenuti.isEmpty() && decimali.startsWith(tenuti) &&
                     tenuti.size() < decimali.size(),
                 cosa.constData());
        // One decimal more would not fit.
        QVERIFY2(NonEntra(campo, testa + decimali.left(tenuti.size() + 1) + ellissi + unita,
                          puntiMinimi),
                 cosa.constData());
        return;
    }
    static const QRegularExpression esponente(
        QStringLiteral("^(-?\\d)(?:,(\\d+))?E([+-]\\d+)(%?)$"));
    const QRegularExpressionMatch forma = esponente.match(mostrato);
    QVERIFY2(forma.hasMatch(), cosa.constData());
    QCOMPARE(forma.captured(4), unita);
    // Not even the integer part with an ellipsis fits at the floor.
    if (parti.captured(4).isEmpty() && !decimali.isEmpty()) {
        QVERIFY2(NonEntra(campo, intero + ellissi + unita, puntiMinimi), cosa.constData());
    }
    // The figure, rounded to the mantissa's digits.
    QString numero = cifra;
    numero.chop(unita.size());
    QString letto = mostrato;
    letto.chop(unita.size());
    const double vero = numero.replace(u',', u'.').toDouble();
    const double visto = letto.replace(u',', u'.').toDouble();
    const int cifreMantissa = int(forma.captured(2).size());
    QVERIFY2(std::abs(visto - vero) <=
                 std::abs(vero) * 0.5001 * std::pow(10.0, -cifreMantissa) * 10,
             cosa.constData());
}

} // namespace

class tst_CifreIntere : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void cifraLungaSegnata_data();
    void cifraLungaSegnata();
    void larghezzeECifre_data();
    void larghezzeECifre();
    void interoPrimaDellEsponente();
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
    // 1000000 at 10 sold at 30: the highest fees, a gross result of
    // 19999962 and its tax at 26 %.
    QTest::newRow("risultato netto") << "1000000"
                                     << "10"
                                     << "30"
                                     << "txtRisultatoNetto"
                                     << "14799971,88";
    QTest::newRow("tassazione") << "1000000"
                                << "10"
                                << "30"
                                << "txtTassazione"
                                << "5199990,12";
    // 1000000 at 1 sold at 14,6: the gross result 13599962 fits, its
    // percentage, the tax and the net result do not.
    const struct {
        const char* campo;
        const char* cifra;
    } grande[] = {{"txtRisultatoLordoPerc", "1359,97%"},
                  {"txtTassazione", "3535990,12"},
                  {"txtRisultatoNetto", "10063971,88"},
                  {"txtRisultatoNettoPerc", "1006,38%"}};
    for (const auto& riga : grande) {
        QTest::addRow("1000000 a 1 venduti a 14,6, %s", riga.campo)
            << "1000000"
            << "1"
            << "14,6" << QString::fromLatin1(riga.campo) << QString::fromUtf8(riga.cifra);
    }
}

// The figure as the rule shows it, drawn as a field draws a text that fits;
// the whole figure as tooltip and accessible value. Once the figure is
// short again there is no tooltip.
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
    VerificaRegola(lungo, cifra);
    QCOMPARE(Suggerimento(lungo), cifra);
    QCOMPARE(ValoreAccessibile(lungo), cifra);
    // A result with the focus is not edited: it keeps the figure as drawn.
    if (lungo->isReadOnly() && lungo->focusPolicy() != Qt::NoFocus) {
        lungo->setFocus();
        QVERIFY(lungo->hasFocus());
        const CifraIntera::Vista vista = CifraIntera::Mostrata(lungo);
        QVERIFY(Disegno(lungo) != DisegnoDiQt(lungo));
        QCOMPARE(vista.Testo, CifraIntera::Mostrata(lungo).Testo);
        Altrove(*finestra);
    }

    DigitaOperazione(*finestra, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"));
    Altrove(*finestra);
    QVERIFY(!CifraIntera::Tagliata(lungo));
    QCOMPARE(Suggerimento(lungo), QString());
}

void tst_CifreIntere::larghezzeECifre_data() {
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<QString>("cifra");
    for (const int larghezza : {200, 81, 73, 57, 45}) {
        for (const char* cifra : {"5209,88", "13611116,75", "-1944445,25", "1,21932631112635E+16",
                                  "11555,43%", "-105,977", "123456789012345", "33233,33%"}) {
            QTest::addRow("%d px, %s", larghezza, cifra) << larghezza << QString::fromLatin1(cifra);
        }
    }
}

// Fields of the layout's widths and narrower, in the results' bold 8.25 pt,
// each figure as the rule shows it and as drawn.
void tst_CifreIntere::larghezzeECifre() {
    QFETCH(int, larghezza);
    QFETCH(QString, cifra);
    QWidget finestra;
    finestra.resize(240, 40);
    QLineEdit campo(&finestra);
    campo.setGeometry(4, 4, larghezza, 19);
    campo.setFont(Tahoma(8.25, true));
    campo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo.setReadOnly(true);
    campo.setFocusPolicy(Qt::NoFocus);
    CifraIntera cifre(&finestra, puntiMinimi, QString::fromStdString(FormatoFissato().Decimale));
    cifre.Servi(&campo);
    campo.setText(cifra);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    if (!CifraIntera::Tagliata(&campo)) {
        QCOMPARE(CifraIntera::Mostrato(&campo), cifra);
        QCOMPARE(Disegno(&campo), DisegnoDiQt(&campo));
        return;
    }
    VerificaRegola(&campo, cifra);
}

// Narrowing a field of the percentages' bold 6.75 pt one pixel at a time:
// "33233,33%" keeps a decimal down to some width, then its integer part
// alone, "33233…%", the separator gone with the decimals, and only one pixel
// narrower than the last width that holds that does the exponent come.
void tst_CifreIntere::interoPrimaDellEsponente() {
    QWidget finestra;
    finestra.resize(240, 40);
    QLineEdit campo(&finestra);
    campo.setFont(Tahoma(6.75, true));
    campo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo.setReadOnly(true);
    campo.setFocusPolicy(Qt::NoFocus);
    CifraIntera cifre(&finestra, puntiMinimi, QString::fromStdString(FormatoFissato().Decimale));
    cifre.Servi(&campo);
    campo.setText(QStringLiteral("33233,33%"));
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));

    const QString intero = QStringLiteral("33233") + ellissi + QStringLiteral("%");
    int piuLarga = 0;
    int piuStretta = 0;
    for (int larghezza = 120; larghezza > 10; --larghezza) {
        campo.setGeometry(4, 4, larghezza, 19);
        if (CifraIntera::Mostrato(&campo) == intero) {
            piuLarga = piuLarga == 0 ? larghezza : piuLarga;
            piuStretta = larghezza;
        }
    }
    QVERIFY2(piuLarga > 0, "33233…% is never shown");
    for (const int larghezza : {piuLarga + 1, piuLarga, piuStretta, piuStretta - 1}) {
        campo.setGeometry(4, 4, larghezza, 19);
        const QString mostrato = CifraIntera::Mostrato(&campo);
        const QByteArray cosa = QStringLiteral("%1 px: %2").arg(larghezza).arg(mostrato).toUtf8();
        if (larghezza == piuLarga + 1) {
            QVERIFY2(mostrato.startsWith(QStringLiteral("33233,")), cosa.constData());
        } else if (larghezza == piuStretta - 1) {
            QVERIFY2(mostrato.contains(QStringLiteral("E+4")), cosa.constData());
        } else {
            QCOMPARE(mostrato, intero);
        }
        VerificaRegola(&campo, campo.text());
        if (QTest::currentTestFailed()) {
            return;
        }
    }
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
