// SPDX-License-Identifier: GPL-3.0-or-later
// The window's frames as the layout draws them: the top line through the
// middle of the caption, the caption breaking it, no control crossing a line,
// and below the top edge the frame exactly as the style draws it. Everything
// is read from the frames' pixels on the screen, at the screen's own density,
// so the same test also runs at a scale factor of 3 and on an X server.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "DisegnoRiquadri.h"
#include "Schermata.h"
#include "frmMain.h"

#include <QGroupBox>
#include <QImage>
#include <QTest>

namespace {

QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

// The frame alone, without its controls, over the window's background, in
// the screen's pixels, as the screen shows it.
QImage Disegno(QGroupBox* riquadro) {
    const auto controlli = riquadro->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QWidget*> nascosti;
    for (QWidget* controllo : controlli) {
        if (controllo->isVisible()) {
            controllo->hide();
            nascosti << controllo;
        }
    }
    const QImage immagine = Schermata(riquadro);
    for (QWidget* controllo : std::as_const(nascosti)) {
        controllo->show();
    }
    return immagine;
}

// The same drawn into a picture of its own.
QImage DisegnoReso(QGroupBox* riquadro) {
    const qreal densita = riquadro->devicePixelRatioF();
    QImage immagine((QSizeF(riquadro->size()) * densita).toSize(), QImage::Format_RGB32);
    immagine.setDevicePixelRatio(densita);
    riquadro->render(&immagine, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return immagine;
}

// The frame's lines, in the screen's pixels, each from its outer edge to the
// last row or column before the frame's inside.
struct Linee {
    int Alto = -1, FineAlto = -1;
    int Sinistra = -1, FineSinistra = -1;
    int Destra = -1, FineDestra = -1;
    int Basso = -1, FineBasso = -1;
};

// Walks from the edge inwards: the first pixel unlike the background starts
// the line, the first one like the inside ends it.
template <typename Pixel>
std::pair<int, int> Linea(int da, int passo, int fino, QRgb sfondo, QRgb dentro, Pixel pixel) {
    int inizio = da;
    while (inizio != fino && pixel(inizio) == sfondo) {
        inizio += passo;
    }
    int fine = inizio;
    while (fine != fino && fine + passo != fino && pixel(fine + passo) != dentro) {
        fine += passo;
    }
    return {inizio, fine};
}

Linee TrovaLinee(const QImage& immagine, QRgb sfondo, int colonnaAlto) {
    const int l = immagine.width();
    const int a = immagine.height();
    const QRgb dentro = immagine.pixel(l / 2, a / 2);
    Linee linee;
    std::tie(linee.Alto, linee.FineAlto) =
        Linea(0, 1, a / 2, sfondo, dentro, [&](int y) { return immagine.pixel(colonnaAlto, y); });
    std::tie(linee.Basso, linee.FineBasso) =
        Linea(a - 1, -1, a / 2, sfondo, dentro, [&](int y) { return immagine.pixel(l / 2, y); });
    std::tie(linee.Sinistra, linee.FineSinistra) =
        Linea(0, 1, l / 2, sfondo, dentro, [&](int x) { return immagine.pixel(x, a / 2); });
    std::tie(linee.Destra, linee.FineDestra) =
        Linea(l - 1, -1, l / 2, sfondo, dentro, [&](int x) { return immagine.pixel(x, a / 2); });
    return linee;
}

// The pixels where two drawings of the same size differ.
QRect Differenza(const QImage& a, const QImage& b) {
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

// Every frame of the main window.
void Riquadri() {
    QTest::addColumn<QString>("nome");
    for (const char* nome : {"fraAcquisto", "fraVendita", "fraRisultati", "fraObiettivo",
                             "fraAcquistoETF", "fraVenditaETF", "fraTassazioneETF"}) {
        QTest::newRow(nome) << QString::fromLatin1(nome);
    }
}

QRect SulloSchermo(const QRect& rettangolo, qreal densita) {
    return {QPoint(qRound(rettangolo.left() * densita), qRound(rettangolo.top() * densita)),
            QPoint(qRound((rettangolo.right() + 1) * densita) - 1,
                   qRound((rettangolo.bottom() + 1) * densita) - 1)};
}

} // namespace

class tst_Riquadri : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void lineaNelMezzoDellaDidascalia_data() { Riquadri(); }
    void lineaNelMezzoDellaDidascalia();
    void nessunControlloSulleLinee_data() { Riquadri(); }
    void nessunControlloSulleLinee();
    void sottoIlBordoComeLoStile_data() { Riquadri(); }
    void sottoIlBordoComeLoStile();
    void ridisegnoParzialeComeIntero_data() { Riquadri(); }
    void ridisegnoParzialeComeIntero();
};

void tst_Riquadri::initTestCase() {
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
}

// The caption's ink is what its drawing in a transparent colour leaves out. The line runs through
// its middle rows and stops short of it on both sides.
void tst_Riquadri::lineaNelMezzoDellaDidascalia() {
    QFETCH(QString, nome);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    auto* riquadro = finestra->findChild<QGroupBox*>(nome);
    QVERIFY(riquadro);
    if (!riquadro->isVisible()) {
        ApriPannelloETF(*finestra);
    }

    const QImage conDidascalia = Disegno(riquadro);
    const QRgb sfondo = conDidascalia.pixel(0, 0);
    QPalette tavolozza = riquadro->palette();
    tavolozza.setColor(QPalette::WindowText, Qt::transparent);
    riquadro->setPalette(tavolozza);
    const QImage senza = Disegno(riquadro);
    const QRect inchiostro = Differenza(conDidascalia, senza);
    QVERIFY(!inchiostro.isEmpty());

    // Down a column between the caption and the right edge.
    const int colonna = (inchiostro.right() + senza.width()) / 2;
    const Linee linee = TrovaLinee(senza, sfondo, colonna);
    const int meta = (inchiostro.top() + inchiostro.bottom()) / 2;
    QVERIFY2(qAbs(linee.Alto - meta) <= inchiostro.height() / 4,
             qPrintable(QStringLiteral("line at %1, caption from %2 to %3")
                            .arg(linee.Alto)
                            .arg(inchiostro.top())
                            .arg(inchiostro.bottom())));

    // Within the caption's width the line's rows hold only the background.
    for (int y = linee.Alto; y <= linee.FineAlto; ++y) {
        for (int x = inchiostro.left() - 1; x <= inchiostro.right() + 1; ++x) {
            QVERIFY2(senza.pixel(x, y) == sfondo,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // The line starts between the left edge and the caption.
    QVERIFY(inchiostro.left() > linee.FineSinistra + 1);
    bool aSinistra = false;
    for (int x = linee.FineSinistra + 1; x < inchiostro.left() - 1; ++x) {
        aSinistra = aSinistra || senza.pixel(x, linee.Alto) != sfondo;
    }
    QVERIFY(aSinistra);
}

// Every control of the frame stands inside its lines, the first row of
// controls below the top line included.
void tst_Riquadri::nessunControlloSulleLinee() {
    QFETCH(QString, nome);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    auto* riquadro = finestra->findChild<QGroupBox*>(nome);
    QVERIFY(riquadro);
    if (!riquadro->isVisible()) {
        ApriPannelloETF(*finestra);
    }

    const QImage disegno = Disegno(riquadro);
    const QRect didascalia =
        SulloSchermo(DisegnoRiquadri::Didascalia(riquadro), disegno.devicePixelRatio());
    const Linee linee =
        TrovaLinee(disegno, disegno.pixel(0, 0), (didascalia.right() + disegno.width()) / 2);
    const QRect dentro(QPoint(linee.FineSinistra + 1, linee.FineAlto + 1),
                       QPoint(linee.FineDestra - 1, linee.FineBasso - 1));
    const auto controlli = riquadro->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QVERIFY(!controlli.isEmpty());
    for (const QWidget* controllo : controlli) {
        const QRect area = SulloSchermo(controllo->geometry(), disegno.devicePixelRatio());
        QVERIFY2(dentro.contains(area),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, inside of the lines %6,%7 %8x%9")
                                .arg(controllo->objectName())
                                .arg(area.x())
                                .arg(area.y())
                                .arg(area.width())
                                .arg(area.height())
                                .arg(dentro.x())
                                .arg(dentro.y())
                                .arg(dentro.width())
                                .arg(dentro.height())));
    }
}

// Below the rows where the style's own top edge ends, the frame is the
// style's to the pixel: only the top edge has moved.
void tst_Riquadri::sottoIlBordoComeLoStile() {
    QFETCH(QString, nome);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    auto* riquadro = finestra->findChild<QGroupBox*>(nome);
    QVERIFY(riquadro);
    if (!riquadro->isVisible()) {
        ApriPannelloETF(*finestra);
    }
    auto* disegnoRiquadri = finestra->findChild<DisegnoRiquadri*>();
    QVERIFY(disegnoRiquadri);

    const QImage nostro = Disegno(riquadro);
    riquadro->removeEventFilter(disegnoRiquadri);
    const QImage stile = Disegno(riquadro);
    riquadro->installEventFilter(disegnoRiquadri);

    // The style's top edge ends where its rows start to repeat the middle one.
    const int mezzo = stile.height() / 2;
    int bordo = mezzo;
    while (bordo > 0 &&
           stile.copy(0, bordo - 1, stile.width(), 1) == stile.copy(0, mezzo, stile.width(), 1)) {
        --bordo;
    }
    const QRect diversi = Differenza(nostro, stile);
    QVERIFY(!diversi.isEmpty());
    QVERIFY2(diversi.bottom() < bordo,
             qPrintable(QStringLiteral("differs down to row %1, the style's top edge ends at %2")
                            .arg(diversi.bottom())
                            .arg(bordo)));
}

// A field repainted inside a frame repaints the frame under it only there:
// what that draws of the frame is what the whole frame's drawing has there,
// for every control of the frame, for a band across its caption and for the
// rows just below it.
void tst_Riquadri::ridisegnoParzialeComeIntero() {
    QFETCH(QString, nome);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    auto* riquadro = finestra->findChild<QGroupBox*>(nome);
    QVERIFY(riquadro);
    if (!riquadro->isVisible()) {
        ApriPannelloETF(*finestra);
    }
    const QImage intero = DisegnoReso(riquadro);
    QList<QRect> parti;
    for (const QWidget* controllo : riquadro->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        parti << controllo->geometry();
    }
    const int riga = riquadro->fontMetrics().height();
    for (int alto = 0; alto < 2 * riga; alto += 3) {
        parti << QRect(0, alto, riquadro->width(), 3);
    }
    QVERIFY(!parti.isEmpty());
    const qreal densita = riquadro->devicePixelRatioF();
    for (const QRect& parte : std::as_const(parti)) {
        // The part alone, drawn where it lies in the frame.
        QImage parziale = intero;
        parziale.fill(Qt::magenta);
        riquadro->render(&parziale, parte.topLeft(), QRegion(parte), QWidget::DrawWindowBackground);
        const QRect schermo = SulloSchermo(parte, densita) & parziale.rect();
        QCOMPARE(parziale.copy(schermo), intero.copy(schermo));
    }
}

QTEST_MAIN(tst_Riquadri)
#include "tst_Riquadri.moc"
