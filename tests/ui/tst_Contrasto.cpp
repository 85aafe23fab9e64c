// SPDX-License-Identifier: GPL-3.0-or-later
// The fields that only the program writes, read by eye: greyed like a
// disabled field, yet with a text that stands out from its background by at
// least 4.5:1 (WCAG AA), in the default palette and in a dark one, as the
// palette is and as the field is drawn. The results in the window's own
// colours by default, and with the high-contrast choice at 4.5:1 or more,
// the greyed fields then at 7:1. What is drawn is read from the screen.

#include "AmbienteProva.h"
#include "Schermata.h"
#include "frmMain.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

QByteArray ContrastoAlto() {
    return TariffaComune() + "[ASPETTO]\ncontrasto_alto=1\n";
}

// The field drawn without the glyphs' soft edges: the colour inside it by
// the frame, and the colour that stands out most from it.
struct ColoriDisegnati {
    QColor Sfondo;
    QColor PiuNetto;
};

// WCAG 2: relative luminance of sRGB, and the ratio of two of them.
double Luminanza(const QColor& colore) {
    const auto canale = [](int valore) {
        const double c = valore / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canale(colore.red()) + 0.7152 * canale(colore.green()) +
           0.0722 * canale(colore.blue());
}

double Rapporto(const QColor& a, const QColor& b) {
    const double la = Luminanza(a);
    const double lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop scheme, as dark desktops ship them: light text on near
// black, and a disabled text that reaches only about 3:1 on its background.
QPalette TavolozzaScura() {
    QPalette scura;
    const QColor finestra(0x31, 0x36, 0x3b);
    const QColor base(0x23, 0x26, 0x29);
    const QColor testo(0xef, 0xf0, 0xf1);
    const QColor spento(0x6e, 0x71, 0x75);
    for (const QPalette::ColorGroup gruppo : {QPalette::Active, QPalette::Inactive}) {
        scura.setColor(gruppo, QPalette::Window, finestra);
        scura.setColor(gruppo, QPalette::WindowText, testo);
        scura.setColor(gruppo, QPalette::Base, base);
        scura.setColor(gruppo, QPalette::AlternateBase, finestra);
        scura.setColor(gruppo, QPalette::Text, testo);
        scura.setColor(gruppo, QPalette::Button, finestra);
        scura.setColor(gruppo, QPalette::ButtonText, testo);
    }
    scura.setColor(QPalette::Disabled, QPalette::Window, finestra);
    scura.setColor(QPalette::Disabled, QPalette::WindowText, spento);
    scura.setColor(QPalette::Disabled, QPalette::Base, finestra);
    scura.setColor(QPalette::Disabled, QPalette::Text, spento);
    scura.setColor(QPalette::Disabled, QPalette::Button, finestra);
    scura.setColor(QPalette::Disabled, QPalette::ButtonText, spento);
    return scura;
}

ColoriDisegnati Disegnati(QLineEdit* campo);

enum class Tavolozza { Predefinita, Scura, ScuraDopo };

} // namespace

Q_DECLARE_METATYPE(Tavolozza)

class tst_Contrasto : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup();

    void testoLeggibile_data();
    void testoLeggibile();
    void coloriDeiRisultati_data();
    void coloriDeiRisultati();
    void solaLetturaAContrastoAlto_data();
    void solaLetturaAContrastoAlto();
};

void tst_Contrasto::initTestCase() {
    FissaFormato(QStringLiteral(","));
}

void tst_Contrasto::cleanup() {
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void tst_Contrasto::testoLeggibile_data() {
    QTest::addColumn<Tavolozza>("tavolozza");
    QTest::addColumn<QString>("campo");
    const struct {
        const char* nome;
        Tavolozza tavolozza;
    } tavolozze[] = {{"predefinita", Tavolozza::Predefinita},
                     {"scura", Tavolozza::Scura},
                     {"scura a finestra aperta", Tavolozza::ScuraDopo}};
    for (const auto& riga : tavolozze) {
        for (const char* campo : CampiSolaLettura) {
            QTest::addRow("%s, %s", riga.nome, campo)
                << riga.tavolozza << QString::fromLatin1(campo);
        }
    }
}

// The colours come from the palette the field is drawn with, in the group
// of an active window; the drawing shows the same two colours. The
// background stays the greyed one of a disabled field, and the text keeps a
// greyed shade where the palette allows it: lighter than the normal text on
// a light palette, darker on a dark one.
void tst_Contrasto::testoLeggibile() {
    QFETCH(Tavolozza, tavolozza);
    QFETCH(QString, campo);
    if (tavolozza == Tavolozza::Scura) {
        QApplication::setPalette(TavolozzaScura());
    }
    const QPalette applicazione = tavolozza == Tavolozza::Predefinita
                                      ? QApplication::style()->standardPalette()
                                      : TavolozzaScura();
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    if (tavolozza == Tavolozza::ScuraDopo) {
        QApplication::setPalette(TavolozzaScura());
    }
    QVERIFY(finestra->isActiveWindow());

    QLineEdit* esaminato = Campo(*finestra, campo.toLatin1().constData());
    if (!esaminato->isVisible()) {
        ApriPannelloETF(*finestra);
    }
    esaminato->setText(QStringLiteral("-8888,8"));
    const QPalette usata = esaminato->palette();
    QCOMPARE(usata.currentColorGroup(), QPalette::Active);
    const QColor sfondo = usata.color(QPalette::Base);
    const QColor testo = usata.color(QPalette::Text);
    QCOMPARE(sfondo, applicazione.color(QPalette::Disabled, QPalette::Base));
    const double rapporto = Rapporto(testo, sfondo);
    QVERIFY2(rapporto >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                             .arg(testo.name(), sfondo.name())
                                             .arg(rapporto, 0, 'f', 2)));
    const QColor normale = applicazione.color(QPalette::Active, QPalette::Text);
    QVERIFY2(Rapporto(testo, sfondo) < Rapporto(normale, sfondo), qPrintable(testo.name()));
    // An inactive window draws it alike.
    QCOMPARE(usata.color(QPalette::Inactive, QPalette::Text), testo);
    QCOMPARE(usata.color(QPalette::Inactive, QPalette::Base), sfondo);

    qInfo("%s on %s: %.2f:1 (the disabled text was %s, %.2f:1)", qPrintable(testo.name()),
          qPrintable(sfondo.name()), rapporto,
          qPrintable(applicazione.color(QPalette::Disabled, QPalette::Text).name()),
          Rapporto(applicazione.color(QPalette::Disabled, QPalette::Text), sfondo));

    // As drawn, without the glyphs' soft edges: the inside of the field is
    // the background, and the pixel that stands out most is the text colour.
    // (A palette changed under an open window is not drawn here: without a
    // running event loop Qt leaves the rest of the window in the old one.)
    if (tavolozza == Tavolozza::ScuraDopo) {
        return;
    }
    QFont nitido = esaminato->font();
    nitido.setStyleStrategy(QFont::NoAntialias);
    esaminato->setFont(nitido);
    const QImage disegno = Schermata(esaminato);
    QCOMPARE(disegno.pixelColor(3, disegno.height() / 2), sfondo);
    double massimo = 1;
    QColor piuNetto = sfondo;
    for (int y = 0; y < disegno.height(); ++y) {
        for (int x = 2; x < disegno.width() - 2; ++x) {
            const double r = Rapporto(disegno.pixelColor(x, y), sfondo);
            if (r > massimo) {
                massimo = r;
                piuNetto = disegno.pixelColor(x, y);
            }
        }
    }
    QCOMPARE(piuNetto, testo);
}

namespace {
ColoriDisegnati Disegnati(QLineEdit* campo) {
    QFont nitido = campo->font();
    nitido.setStyleStrategy(QFont::NoAntialias);
    campo->setFont(nitido);
    const QImage disegno = Schermata(campo);
    ColoriDisegnati colori{disegno.pixelColor(3, disegno.height() / 2), QColor()};
    double massimo = 1;
    colori.PiuNetto = colori.Sfondo;
    for (int y = 0; y < disegno.height(); ++y) {
        for (int x = 2; x < disegno.width() - 2; ++x) {
            const double r = Rapporto(disegno.pixelColor(x, y), colori.Sfondo);
            if (r > massimo) {
                massimo = r;
                colori.PiuNetto = disegno.pixelColor(x, y);
            }
        }
    }
    return colori;
}
} // namespace

void tst_Contrasto::coloriDeiRisultati_data() {
    QTest::addColumn<bool>("alto");
    QTest::addColumn<QString>("vendita"); // 100 bought at 10
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QColor>("sfondo");
    QTest::addColumn<QColor>("testo");
    const QColor verde(0, 255, 0);
    const QColor nero(0, 0, 0);
    const QColor bianco(255, 255, 255);
    for (const char* campo : {"txtRisultatoLordo", "txtRisultatoNetto"}) {
        QTest::addRow("predefiniti, guadagno, %s", campo)
            << false << "12" << campo << verde << nero;
        QTest::addRow("predefiniti, perdita, %s", campo)
            << false << "9" << campo << QColor(255, 0, 0) << bianco;
        QTest::addRow("contrasto alto, guadagno, %s", campo)
            << true << "12" << campo << verde << nero;
        QTest::addRow("contrasto alto, perdita, %s", campo)
            << true << "9" << campo << QColor(204, 0, 0) << bianco;
    }
}

// The window's own colours stay the default, to the value; the
// high-contrast choice gives each result at least 4.5:1, as set and as
// drawn.
void tst_Contrasto::coloriDeiRisultati() {
    QFETCH(bool, alto);
    QFETCH(QString, vendita);
    QFETCH(QString, campo);
    QFETCH(QColor, sfondo);
    QFETCH(QColor, testo);
    AmbienteProva ambiente(alto ? ContrastoAlto() : TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), vendita);
    QLineEdit* risultato = Campo(*finestra, campo.toLatin1().constData());
    const QPalette usata = risultato->palette();
    QCOMPARE(usata.color(QPalette::Base), sfondo);
    QCOMPARE(usata.color(QPalette::Text), testo);
    if (alto) {
        QVERIFY2(Rapporto(testo, sfondo) >= 4.5,
                 qPrintable(QString::number(Rapporto(testo, sfondo))));
    }
    const ColoriDisegnati disegnati = Disegnati(risultato);
    QCOMPARE(disegnati.Sfondo, sfondo);
    QCOMPARE(disegnati.PiuNetto, testo);
}

void tst_Contrasto::solaLetturaAContrastoAlto_data() {
    QTest::addColumn<QString>("campo");
    for (const char* campo : CampiSolaLettura) {
        QTest::newRow(campo) << QString::fromLatin1(campo);
    }
}

// With the high-contrast choice the greyed fields keep their background,
// and their text reaches 7:1 on it, as set and as drawn. The choice is the
// window's: a window opened later with the window's own colours keeps those,
// and leaves the first one's as they were.
void tst_Contrasto::solaLetturaAContrastoAlto() {
    QFETCH(QString, campo);
    AmbienteProva ambiente(ContrastoAlto());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    AmbienteProva ambienteComune(TariffaComune());
    const auto comune = ambienteComune.Finestra();
    QVERIFY(comune);
    QLineEdit* senzaScelta = Campo(*comune, campo.toLatin1().constData());
    QVERIFY2(Rapporto(senzaScelta->palette().color(QPalette::Text),
                      senzaScelta->palette().color(QPalette::Base)) < 7,
             qPrintable(senzaScelta->palette().color(QPalette::Text).name()));
    QLineEdit* esaminato = Campo(*finestra, campo.toLatin1().constData());
    if (!esaminato->isVisible()) {
        ApriPannelloETF(*finestra);
    }
    esaminato->setText(QStringLiteral("-8888,8"));
    const QPalette applicazione = QApplication::style()->standardPalette();
    const QColor sfondo = esaminato->palette().color(QPalette::Base);
    const QColor testo = esaminato->palette().color(QPalette::Text);
    QCOMPARE(sfondo, applicazione.color(QPalette::Disabled, QPalette::Base));
    QVERIFY2(Rapporto(testo, sfondo) >= 7, qPrintable(testo.name()));
    const ColoriDisegnati disegnati = Disegnati(esaminato);
    QCOMPARE(disegnati.Sfondo, sfondo);
    QCOMPARE(disegnati.PiuNetto, testo);
}

QTEST_MAIN(tst_Contrasto)
#include "tst_Contrasto.moc"
