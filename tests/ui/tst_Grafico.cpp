// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the trade, as the program loads it: the real main window, the
// plugin it loads from this build, keys and clicks on the real windows,
// under both number formats.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "Commissioni.h"
#include "CurvaRisultato.h"
#include "FormatoProva.h"
#include "GrigliaLenta.h"
#include "GrigliaPrezzi.h"
#include "Operazione.h"
#include "PrezzoObiettivo.h"
#include "Schermata.h"
#include "frmMain.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Percentuale 0.19, Minimo 2.95, Massimo 19, Aliquota 12.5.
QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "12.5");
}

void Tasto(QWidget& finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori = {}) {
    QTest::keyClick(finestra.windowHandle(), tasto, modificatori);
}

double Numero(const QString& testo) {
    const auto numero = TestoInNumero(testo.toStdString(), FormatoFissato());
    if (!numero) {
        qFatal("not a number: %s", qPrintable(testo));
    }
    return *numero;
}

double NumeroDi(const QWidget& finestra, const char* campo) {
    return Numero(Campo(finestra, campo)->text());
}

QString Testo(double x) {
    return QString::fromStdString(NumeroInTesto(x, FormatoFissato()));
}

// The chart window the main window made, once it has opened it.
QWidget* Grafico(const QWidget& principale) {
    return principale.findChild<QWidget*>(QStringLiteral("frmGrafico"));
}

QChartView* Vista(const QWidget& principale) {
    QWidget* grafico = Grafico(principale);
    return grafico == nullptr ? nullptr
                              : grafico->findChild<QChartView*>(QStringLiteral("vistaGrafico"));
}

QString TestoCursore(const QWidget& principale) {
    return Grafico(principale)->findChild<QLabel*>(QStringLiteral("lblCursore"))->text();
}

// The one series whose legend name starts with the text.
QXYSeries* Serie(const QWidget& principale, const QString& inizio) {
    QXYSeries* trovata = nullptr;
    for (QAbstractSeries* serie : Vista(principale)->chart()->series()) {
        if (serie->name().startsWith(inizio)) {
            if (trovata != nullptr) {
                qFatal("two series named %s", qPrintable(inizio));
            }
            trovata = qobject_cast<QXYSeries*>(serie);
        }
    }
    return trovata;
}

// The x of a mark's vertical line; NaN when the mark is not drawn.
double XDelSegno(const QWidget& principale, const QString& nome) {
    const QXYSeries* serie = Serie(principale, nome);
    if (serie == nullptr || serie->count() == 0) {
        return std::nan("");
    }
    return serie->at(0).x();
}

// The y the series shows at the price; NaN when it has no point there.
double YA(const QXYSeries* serie, double prezzo) {
    for (const QPointF& punto : serie->points()) {
        if (punto.x() == prezzo) {
            return punto.y();
        }
    }
    return std::nan("");
}

// Alt+G on the main window; true when the chart window is then the active
// one. The access key presses the button as a click does, after showing it
// pressed for a moment.
bool Apri(QWidget& principale) {
    Tasto(principale, Qt::Key_G, Qt::AltModifier);
    const auto aperto = [&principale] {
        QWidget* grafico = Grafico(principale);
        return grafico != nullptr && grafico->isVisible();
    };
    return QTest::qWaitFor(aperto, 2000) && QTest::qWaitFor([&principale] {
               return QApplication::activeWindow() == Grafico(principale);
           });
}

// The text the chart shows for the cursor, from the main window's figures.
QString AttesoDallaFinestra(const QWidget& principale) {
    return QStringLiteral("Prezzo di vendita %1: risultato lordo %2, risultato netto %3")
        .arg(Campo(principale, "txtPrezzoVendita")->text(),
             Campo(principale, "txtRisultatoLordo")->text(),
             Campo(principale, "txtRisultatoNetto")->text());
}

// Every grid price from one price to another, found the slow way.
QList<double> Griglia(double da, double a) {
    const std::vector<double> prezzi = GrigliaFra(da, a);
    return {prezzi.begin(), prezzi.end()};
}

// Types into a field of the main window and lets the event loop take the
// turn in which the chart follows.
void DigitaESegui(QLineEdit* campo, const QString& testo) {
    Digita(campo, testo);
    GiroDelCiclo();
}

// The window system of the tests gives the activation back to no window
// when a dialog closes; a desktop gives it back to the dialog's parent.
bool Attiva(QWidget* finestra) {
    finestra->activateWindow();
    return QTest::qWaitFor([finestra] { return QApplication::activeWindow() == finestra; });
}

// Answers the next save dialog with the path, as a user typing it would.
void RispondiAlSalvataggio(const QString& percorso) {
    QTimer::singleShot(0, qApp, [percorso] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialogo == nullptr) {
            RispondiAlSalvataggio(percorso);
            return;
        }
        dialogo->selectFile(percorso);
        QMetaObject::invokeMethod(dialogo, "accept");
    });
}

// Answers the message boxes that come until it goes: Yes to a question (the
// save dialog's "replace it?"), OK to a message, whose text it keeps.
class RispostaAiMessaggi : public QObject {
  public:
    RispostaAiMessaggi() {
        tempo_.setInterval(10);
        connect(&tempo_, &QTimer::timeout, this, &RispostaAiMessaggi::Rispondi);
        tempo_.start();
    }
    QStringList Messaggi;

  private:
    void Rispondi() {
        auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (scatola == nullptr) {
            return;
        }
        if (QAbstractButton* si = scatola->button(QMessageBox::Yes)) {
            si->click();
            return;
        }
        Messaggi << scatola->text();
        scatola->accept();
    }
    QTimer tempo_;
};

// A disk that takes no more than the given bytes of any file written from
// now on, as a full disk does: a write past them fails (EFBIG), until this
// goes.
class DiscoPieno {
  public:
    explicit DiscoPieno(rlim_t byte) {
        getrlimit(RLIMIT_FSIZE, &prima_);
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = prima_;
        limite.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoPieno() {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;

  private:
    rlimit prima_{};
    void (*segnale_)(int) = nullptr;
};

QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample the chart's legend draws before a name, and the name's item;
// null when the legend has no such entry.
QPair<QGraphicsItem*, QGraphicsSimpleTextItem*> VoceLegenda(const QChartView* vista,
                                                            const QString& nome) {
    QGraphicsSimpleTextItem* testo = nullptr;
    for (QGraphicsItem* elemento : vista->scene()->items()) {
        auto* candidato = dynamic_cast<QGraphicsSimpleTextItem*>(elemento);
        if (candidato != nullptr && candidato->isVisible() && candidato->text() == nome) {
            testo = candidato;
        }
    }
    if (testo == nullptr) {
        return {};
    }
    // On the name's row, just left of it.
    const QRectF riga = testo->sceneBoundingRect();
    QGraphicsItem* campione = nullptr;
    for (QGraphicsItem* elemento : testo->parentItem()->childItems()) {
        const QRectF dove = elemento->sceneBoundingRect();
        if (elemento != testo && elemento->isVisible() && dove.right() <= riga.left() &&
            dove.right() > riga.left() - 20 && riga.top() <= dove.center().y() &&
            dove.center().y() <= riga.bottom() &&
            (dynamic_cast<QGraphicsLineItem*>(elemento) != nullptr ||
             dynamic_cast<QAbstractGraphicsShapeItem*>(elemento) != nullptr)) {
            campione = elemento;
        }
    }
    return {campione, testo};
}

// The stretches of ink along a legend's line, as the screen shows it: how
// many separate runs of pixels unlike the background it is drawn in.
int TrattiSulloSchermo(QChartView* vista, const QGraphicsLineItem* linea) {
    const QImage schermo = Schermata(vista);
    const qreal densita = schermo.devicePixelRatio();
    const QLineF segmento =
        linea->mapToScene(linea->line().p1()) == QPointF()
            ? QLineF()
            : QLineF(linea->mapToScene(linea->line().p1()), linea->mapToScene(linea->line().p2()));
    const QPointF inizio = vista->mapFromScene(segmento.p1()) * densita;
    const QPointF fine = vista->mapFromScene(segmento.p2()) * densita;
    const QRgb sfondo = schermo.pixel(qRound(inizio.x()), qRound(inizio.y() - 6 * densita));
    const auto inchiostro = [&](int x) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = schermo.pixelColor(x, qRound(inizio.y()) + dy);
            const QColor b = QColor(sfondo);
            if (std::abs(c.red() - b.red()) + std::abs(c.green() - b.green()) +
                    std::abs(c.blue() - b.blue()) >
                120) {
                return true;
            }
        }
        return false;
    };
    int tratti = 0;
    bool dentro = false;
    for (int x = qRound(inizio.x()) + 1; x < qRound(fine.x()) - 1; ++x) {
        const bool ora = inchiostro(x);
        tratti += ora && !dentro;
        dentro = ora;
    }
    return tratti;
}

} // namespace

class tst_Grafico : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void puntiComeLaFinestra_data();
    void puntiComeLaFinestra();
    void segniCalcolatiDalProgramma_data();
    void segniCalcolatiDalProgramma();
    void piegheDellaCommissione_data();
    void piegheDellaCommissione();
    void apreEChiudeDaTastiera();
    void soloConUnAcquisto();
    void senzaIlModulo();
    void cursoreDaTastiera_data();
    void cursoreDaTastiera();
    void lettoreDiSchermo();
    void inizioEFine();
    void clicScriveIlPrezzo();
    void seguiLOperazione();
    void unRidisegnoPerGiro();
    void prezzoDiVenditaSenzaRicerche();
    void esportazioni();
    void esportazioneFallitaLasciaIlFile_data();
    void esportazioneFallitaLasciaIlFile();
    void legendaEPrezziSuiSegni();
    void siApreAccanto();
};

void tst_Grafico::puntiComeLaFinestra_data() {
    QTest::addColumn<QByteArray>("impostazioni");
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("acquisto");
    QTest::addColumn<QStringList>("vendite"); // with "." as decimal mark

    QTest::newRow("commissione minima")
        << TariffaComune() << "100"
        << "10" << QStringList{"9.5", "10", "10.055", "10.06", "10.5"};
    QTest::newRow("in percentuale") << TariffaComune() << "1000"
                                    << "5" << QStringList{"4.9975", "5.0025", "5.12", "5.135", "6"};
    QTest::newRow("commissione massima") << TariffaComune() << "1000"
                                         << "15" << QStringList{"14.5", "15.01", "20"};
    QTest::newRow("senza tasse") << AmbienteProva::Impostazioni("0.19", "2.95", "19", "0") << "50"
                                 << "2" << QStringList{"1.9", "2.001", "2.0025"};
    QTest::newRow("prezzi piccoli") << TariffaComune() << "10000"
                                    << "0.2" << QStringList{"0.1999", "0.25", "0.2505", "0.3"};
    QTest::newRow("tassa piena") << AmbienteProva::Impostazioni("1", "10", "50", "100") << "200"
                                 << "7.5" << QStringList{"7", "7.5", "8.005"};
}

// At each typed price the chart's cursor, its gross curve and its net curve
// show the figures the main window shows for that price, and the curve's own
// arithmetic gives them too.
void tst_Grafico::puntiComeLaFinestra() {
    QFETCH(QByteArray, impostazioni);
    QFETCH(QString, quantita);
    QFETCH(QString, acquisto);
    QFETCH(QStringList, vendite);
    AmbienteProva ambiente(impostazioni);
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, quantita, Nel(acquisto.toUtf8().constData()),
                     Nel(vendite.first().toUtf8().constData()));
    QVERIFY(Apri(*finestra));

    for (const QString& vendita : vendite) {
        DigitaESegui(Campo(*finestra, "txtPrezzoVendita"), Nel(vendita.toUtf8().constData()));
        const double prezzo = NumeroDi(*finestra, "txtPrezzoVendita");
        const double lordo = NumeroDi(*finestra, "txtRisultatoLordo");
        const double netto = NumeroDi(*finestra, "txtRisultatoNetto");
        QCOMPARE(TestoCursore(*finestra), AttesoDallaFinestra(*finestra));
        QCOMPARE(YA(Serie(*finestra, QStringLiteral("Risultato lordo")), prezzo), lordo);
        QCOMPARE(YA(Serie(*finestra, QStringLiteral("Risultato netto")), prezzo), netto);

        const curva::Punto punto = curva::Valuta(NumeroDi(*finestra, "txtQuantitaAcquisto"),
                                                 NumeroDi(*finestra, "txtPrezzoAcquisto"), prezzo,
                                                 finestra->Impostazioni(), FormatoFissato());
        QCOMPARE(Testo(punto.Lordo), Campo(*finestra, "txtRisultatoLordo")->text());
        QCOMPARE(Testo(punto.Netto), Campo(*finestra, "txtRisultatoNetto")->text());
    }
}

void tst_Grafico::segniCalcolatiDalProgramma_data() {
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("acquisto");
    QTest::addColumn<QString>("obiettivo");
    QTest::addColumn<QString>("vendita");

    QTest::newRow("100 a 10, obiettivo 0.01") << "100"
                                              << "10"
                                              << "0.01"
                                              << "10.2";
    QTest::newRow("1000 a 5, obiettivo 100") << "1000"
                                             << "5"
                                             << "100"
                                             << "4.9";
    QTest::newRow("10 a 9.99, obiettivo 9.97") << "10"
                                               << "9.99"
                                               << "9.97"
                                               << "10.5";
    QTest::newRow("100 a 3.001, obiettivo 1") << "100"
                                              << "3.001"
                                              << "1"
                                              << "3.05";
    QTest::newRow("obiettivo lontano") << "100"
                                       << "10"
                                       << "5000"
                                       << "10";
}

// The purchase, break-even, target and sale marks stand at the prices the
// main window shows, on gross and then on net.
void tst_Grafico::segniCalcolatiDalProgramma() {
    QFETCH(QString, quantita);
    QFETCH(QString, acquisto);
    QFETCH(QString, obiettivo);
    QFETCH(QString, vendita);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, quantita, Nel(acquisto.toUtf8().constData()),
                     Nel(vendita.toUtf8().constData()));
    Digita(Campo(*finestra, "txtImportoObiettivo"), Nel(obiettivo.toUtf8().constData()));
    QVERIFY(Apri(*finestra));

    for (const bool netto : {false, true}) {
        if (netto) {
            finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"))->setChecked(true);
            GiroDelCiclo();
        }
        const QString nomeObiettivo =
            netto ? QStringLiteral("Obiettivo netto ") : QStringLiteral("Obiettivo lordo ");
        QCOMPARE(XDelSegno(*finestra, QStringLiteral("Acquisto ")),
                 NumeroDi(*finestra, "txtPrezzoAcquisto"));
        QCOMPARE(XDelSegno(*finestra, QStringLiteral("Parità ")),
                 NumeroDi(*finestra, "txtValoreParita"));
        QCOMPARE(XDelSegno(*finestra, nomeObiettivo), NumeroDi(*finestra, "txtPrezzoObiettivo"));
        QCOMPARE(XDelSegno(*finestra, QStringLiteral("Vendita ")),
                 NumeroDi(*finestra, "txtPrezzoVendita"));
        // The legend names each mark with its price as the fields write it.
        QCOMPARE(Serie(*finestra, nomeObiettivo)->name(),
                 nomeObiettivo + Campo(*finestra, "txtPrezzoObiettivo")->text());
        // Every mark lies inside the range drawn.
        const QList<QPointF> curva = Serie(*finestra, QStringLiteral("Risultato netto"))->points();
        for (const char* campo :
             {"txtPrezzoAcquisto", "txtValoreParita", "txtPrezzoObiettivo", "txtPrezzoVendita"}) {
            QVERIFY2(curva.first().x() < NumeroDi(*finestra, campo) &&
                         NumeroDi(*finestra, campo) < curva.last().x(),
                     campo);
        }
    }
}

void tst_Grafico::piegheDellaCommissione_data() {
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("acquisto");
    QTest::addColumn<QString>("vendita");

    // The sale fee leaves its minimum at 1.55 (2.95 ÷ 1.9) and reaches its
    // maximum at 10 (19 ÷ 1.9) for 1000 shares.
    QTest::newRow("minimo") << "1000"
                            << "1.5"
                            << "1.62";
    QTest::newRow("massimo") << "1000"
                             << "9.8"
                             << "10.3";
    QTest::newRow("entrambi") << "1000"
                              << "1.4"
                              << "10.5";
    QTest::newRow("nessuno") << "1000"
                             << "5"
                             << "5.2";
}

// A kink is marked wherever the sale fee changes between the minimum, the
// percentage and the maximum from one grid price to the next, and nowhere
// else.
void tst_Grafico::piegheDellaCommissione() {
    QFETCH(QString, quantita);
    QFETCH(QString, acquisto);
    QFETCH(QString, vendita);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, quantita, Nel(acquisto.toUtf8().constData()),
                     Nel(vendita.toUtf8().constData()));
    QVERIFY(Apri(*finestra));
    const double q = NumeroDi(*finestra, "txtQuantitaAcquisto");

    const QList<QPointF> curva = Serie(*finestra, QStringLiteral("Risultato netto"))->points();
    const QList<double> griglia = Griglia(curva.first().x(), curva.last().x());
    QList<QPair<double, double>> cambi; // grid prices on either side of a change of band
    for (qsizetype i = 1; i < griglia.size(); ++i) {
        if (CalcolaCommissione(q * griglia[i - 1], finestra->Impostazioni()).Banda !=
            CalcolaCommissione(q * griglia[i], finestra->Impostazioni()).Banda) {
            cambi.append({griglia[i - 1], griglia[i]});
        }
    }
    QList<double> pieghe;
    const QXYSeries* segnate = Serie(*finestra, QStringLiteral("Commissione minima o massima"));
    for (const QPointF& punto : segnate->points()) {
        if (pieghe.isEmpty() || pieghe.last() != punto.x()) {
            pieghe << punto.x();
        }
    }
    QCOMPARE(pieghe.size(), cambi.size());
    for (qsizetype i = 0; i < cambi.size(); ++i) {
        QVERIFY2(cambi[i].first <= pieghe[i] && pieghe[i] <= cambi[i].second,
                 qPrintable(Testo(pieghe[i])));
    }
}

// Alt+G opens the chart with the keyboard cursor in it; Escape closes it and
// the main window has the keyboard again; "C&hiudi" closes it too.
void tst_Grafico::apreEChiudeDaTastiera() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("10.5"));
    const QSize dimensioni = finestra->size();
    QWidget* fuoco = QApplication::focusWidget();
    QVERIFY(fuoco != nullptr);

    for (const bool conIlPulsante : {false, true}) {
        QVERIFY(Apri(*finestra));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Vista(*finestra)));
        if (conIlPulsante) {
            Tasto(*Grafico(*finestra), Qt::Key_H, Qt::AltModifier);
        } else {
            Tasto(*Grafico(*finestra), Qt::Key_Escape);
        }
        QTRY_VERIFY(!Grafico(*finestra)->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
        QCOMPARE(QApplication::focusWidget(), fuoco);
    }
    QCOMPARE(finestra->size(), dimensioni);
}

// Without a purchase of numbers there is nothing to draw: Alt+G and the
// button do nothing, and a chart already open says what it needs.
void tst_Grafico::soloConUnAcquisto() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    auto* pulsante = finestra->findChild<QPushButton*>(QStringLiteral("btnGrafico"));
    QVERIFY(!pulsante->isEnabled());
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Tasto(*finestra, Qt::Key_G, Qt::AltModifier);
    QTest::qWait(300);
    QCOMPARE(Grafico(*finestra), nullptr);
    QVERIFY(!pulsante->isEnabled());

    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("10"));
    QVERIFY(pulsante->isEnabled());
    QVERIFY(Apri(*finestra));
    QVERIFY(!Serie(*finestra, QStringLiteral("Risultato netto"))->points().isEmpty());

    DigitaESegui(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("x"));
    QVERIFY(!pulsante->isEnabled());
    QVERIFY(Serie(*finestra, QStringLiteral("Risultato netto"))->points().isEmpty());
    QCOMPARE(TestoCursore(*finestra),
             QStringLiteral("Servono la quantità e il prezzo di acquisto"));
}

// Without its plugin the chart cannot open: one message names the file and
// the package to install, and the main window goes on as before.
void tst_Grafico::senzaIlModulo() {
    AmbienteProva ambiente(TariffaComune());
    const QTemporaryDir vuota;
    Dintorni dintorni = ambiente.Registratori();
    dintorni.CartelleModuloQuotazioni = QStringList{vuota.path()};
    ImpostaCarattereProgramma();
    frmMain finestra(nullptr, dintorni);
    QVERIFY(finestra.CaricaFinestra());
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    DigitaOperazione(finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("10.5"));
    const QString lordo = Campo(finestra, "txtRisultatoLordo")->text();

    Tasto(finestra, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(ambiente.Avvisi.size(), 1);
    QCOMPARE(ambiente.Avvisi.first().Tipo, Avvisi::Tipo::Errore);
    for (const char* parola : {"libquotalix_grafico.so", "sudo apt install quotalix-grafico"}) {
        QVERIFY2(ambiente.Avvisi.first().Testo.contains(QLatin1String(parola)),
                 qPrintable(ambiente.Avvisi.first().Testo));
    }
    QCOMPARE(Grafico(finestra), nullptr);
    Digita(Campo(finestra, "txtPrezzoVendita"), Nel("11"));
    QVERIFY(Campo(finestra, "txtRisultatoLordo")->text() != lordo);
}

void tst_Grafico::cursoreDaTastiera_data() {
    QTest::addColumn<QString>("vendita");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("volte");
    QTest::addColumn<QString>("atteso");

    // Hand-worked on the price steps: 0.0025 up to 5, 0.005 up to 10, 0.01
    // above.
    QTest::newRow("destra") << "10" << int(Qt::Key_Right) << 1 << "10.01";
    QTest::newRow("sinistra") << "10" << int(Qt::Key_Left) << 1 << "9.995";
    QTest::newRow("su") << "4.9975" << int(Qt::Key_Up) << 2 << "5.005";
    QTest::newRow("giù") << "5.005" << int(Qt::Key_Down) << 2 << "4.9975";
    QTest::newRow("pagina su") << "4.99" << int(Qt::Key_PageUp) << 1 << "5.03";
    QTest::newRow("pagina giù") << "10.05" << int(Qt::Key_PageDown) << 1 << "9.975";
}

// The arrows move the cursor by one price step, Page Up and Page Down by ten,
// across the bands; Enter writes its price into the main window, which then
// shows the figures the cursor showed.
void tst_Grafico::cursoreDaTastiera() {
    QFETCH(QString, vendita);
    QFETCH(int, tasto);
    QFETCH(int, volte);
    QFETCH(QString, atteso);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("1000"), QStringLiteral("5"),
                     Nel(vendita.toUtf8().constData()));
    QVERIFY(Apri(*finestra));

    for (int i = 0; i < volte; ++i) {
        Tasto(*Grafico(*finestra), Qt::Key(tasto));
    }
    const QString mostrato = TestoCursore(*finestra);
    QVERIFY2(mostrato.startsWith(QStringLiteral("Prezzo di vendita ") +
                                 Nel(atteso.toUtf8().constData()) + QLatin1Char(':')),
             qPrintable(mostrato));
    QCOMPARE(Campo(*finestra, "txtPrezzoVendita")->text(), Nel(vendita.toUtf8().constData()));

    Tasto(*Grafico(*finestra), Qt::Key_Return);
    GiroDelCiclo();
    QCOMPARE(Campo(*finestra, "txtPrezzoVendita")->text(), Nel(atteso.toUtf8().constData()));
    QCOMPARE(mostrato, AttesoDallaFinestra(*finestra));
    QCOMPARE(TestoCursore(*finestra), mostrato);
}

// Assistive technology reads the chart window as a frame, and the chart as
// a spin control: its text, which a reader speaks at each step, is the
// cursor's text, its value the cursor's price on the curve's range in steps
// of the price's own step; its description says which keys move it.
void tst_Grafico::lettoreDiSchermo() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("10.5"));
    QVERIFY(Apri(*finestra));
    QAccessibleInterface* cornice = QAccessible::queryAccessibleInterface(Grafico(*finestra));
    QVERIFY(cornice != nullptr);
    QCOMPARE(cornice->role(), QAccessible::Window);
    QCOMPARE(cornice->text(QAccessible::Name), QStringLiteral("Grafico"));
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(Vista(*finestra));
    QVERIFY(interfaccia != nullptr);
    QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Grafico del risultato"));
    QCOMPARE(interfaccia->role(), QAccessible::SpinBox);
    QVERIFY(interfaccia->state().focusable);
    QVERIFY(interfaccia->text(QAccessible::Description).contains(QStringLiteral("Inizio e Fine")));
    QAccessibleValueInterface* valore = interfaccia->valueInterface();
    QVERIFY(valore != nullptr);
    QAccessibleTextInterface* testo = interfaccia->textInterface();
    QVERIFY(testo != nullptr);
    const QList<QPointF> curva = Serie(*finestra, QStringLiteral("Risultato netto"))->points();
    QCOMPARE(valore->minimumValue().toDouble(), curva.first().x());
    QCOMPARE(valore->maximumValue().toDouble(), curva.last().x());

    for (const char* prezzo : {"10.5", "10.51", "10.52"}) {
        QCOMPARE(valore->currentValue().toDouble(), Numero(Nel(prezzo)));
        QCOMPARE(valore->minimumStepSize().toDouble(), 0.01);
        QCOMPARE(interfaccia->text(QAccessible::Value), Nel(prezzo));
        QCOMPARE(testo->text(0, -1), TestoCursore(*finestra));
        QCOMPARE(testo->characterCount(), int(TestoCursore(*finestra).size()));
        int inizio = -1;
        int fine = -1;
        testo->attributes(testo->characterCount() - 1, &inizio, &fine);
        QCOMPARE(testo->text(inizio, fine), TestoCursore(*finestra));
        DigitaESegui(Campo(*finestra, "txtPrezzoVendita"), Nel(prezzo));
        QCOMPARE(testo->text(0, -1), AttesoDallaFinestra(*finestra));
        Tasto(*Grafico(*finestra), Qt::Key_Right);
        Tasto(*Grafico(*finestra), Qt::Key_Return);
        GiroDelCiclo();
    }
    // Below 10 the step is the band's own.
    Tasto(*Grafico(*finestra), Qt::Key_Home);
    QCOMPARE(valore->minimumStepSize().toDouble(), 0.005);
    // Setting the value, as a screen reader may, moves the cursor to the
    // nearest grid price.
    valore->setCurrentValue(10.2449);
    QCOMPARE(interfaccia->text(QAccessible::Value), Nel("10.24"));
}

// Home and End take the cursor to the two ends of the range drawn, and no
// step goes past them.
void tst_Grafico::inizioEFine() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("1000"), QStringLiteral("5"), Nel("5.2"));
    QVERIFY(Apri(*finestra));
    const QList<QPointF> curva = Serie(*finestra, QStringLiteral("Risultato netto"))->points();
    QVERIFY(curva.size() > 2);
    const struct {
        Qt::Key tasto;
        double prezzo;
    } passi[] = {{Qt::Key_End, curva.last().x()},       {Qt::Key_Right, curva.last().x()},
                 {Qt::Key_Home, curva.first().x()},     {Qt::Key_Left, curva.first().x()},
                 {Qt::Key_PageDown, curva.first().x()}, {Qt::Key_End, curva.last().x()}};
    for (const auto& passo : passi) {
        Tasto(*Grafico(*finestra), passo.tasto);
        QVERIFY2(TestoCursore(*finestra).startsWith(QStringLiteral("Prezzo di vendita ") +
                                                    Testo(passo.prezzo) + QLatin1Char(':')),
                 qPrintable(TestoCursore(*finestra)));
    }
    Tasto(*Grafico(*finestra), Qt::Key_Return);
    QCOMPARE(Campo(*finestra, "txtPrezzoVendita")->text(), Testo(curva.last().x()));
}

// A click on the chart writes the grid price under it into the sale price.
void tst_Grafico::clicScriveIlPrezzo() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("10.5"));
    QVERIFY(Apri(*finestra));
    QChartView* vista = Vista(*finestra);
    // A quarter, a half and three quarters across the range drawn, which
    // moves with the sale price.
    for (const double frazione : {0.25, 0.5, 0.75}) {
        const QList<QPointF> curva = Serie(*finestra, QStringLiteral("Risultato netto"))->points();
        const double x = curva.first().x() + frazione * (curva.last().x() - curva.first().x());
        const QPointF nelGrafico = vista->chart()->mapToPosition(QPointF(x, 0));
        const QPoint punto = vista->mapFromScene(vista->chart()->mapToScene(nelGrafico));
        // The grid price nearest the pixel clicked.
        const double sinistra = vista->chart()->mapToValue(nelGrafico - QPointF(0.5, 0)).x();
        const double destra = vista->chart()->mapToValue(nelGrafico + QPointF(0.5, 0)).x();
        const QList<double> vicini = Griglia(sinistra - 0.01, destra + 0.01);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
        GiroDelCiclo();
        const double scritto = NumeroDi(*finestra, "txtPrezzoVendita");
        QVERIFY2(vicini.contains(scritto), qPrintable(Testo(scritto)));
        QVERIFY2(std::fabs(scritto - x) <= PassoPrezzo(x) / 2 + (destra - sinistra),
                 qPrintable(Testo(scritto) + " " + Testo(x)));
        QCOMPARE(TestoCursore(*finestra), AttesoDallaFinestra(*finestra));
    }
}

// A change in the main window redraws the chart for the new trade.
void tst_Grafico::seguiLOperazione() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("10.5"));
    QVERIFY(Apri(*finestra));
    const QXYSeries* netto = Serie(*finestra, QStringLiteral("Risultato netto"));

    for (const char* acquisto : {"10", "9.8", "10.25"}) {
        DigitaESegui(Campo(*finestra, "txtPrezzoAcquisto"), Nel(acquisto));
        QCOMPARE(XDelSegno(*finestra, QStringLiteral("Acquisto ")), Numero(Nel(acquisto)));
        QCOMPARE(XDelSegno(*finestra, QStringLiteral("Parità ")),
                 NumeroDi(*finestra, "txtValoreParita"));
        QCOMPARE(YA(netto, 10.5), NumeroDi(*finestra, "txtRisultatoNetto"));
        QCOMPARE(TestoCursore(*finestra), AttesoDallaFinestra(*finestra));
    }
    DigitaESegui(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("250"));
    QCOMPARE(YA(netto, 10.5), NumeroDi(*finestra, "txtRisultatoNetto"));
    // The spin control's step is followed too.
    Campo(*finestra, "txtPrezzoVendita")->setFocus();
    Tasto(*finestra, Qt::Key_Up);
    GiroDelCiclo();
    QCOMPARE(TestoCursore(*finestra), AttesoDallaFinestra(*finestra));
    // No target, no target mark; a target draws one.
    QVERIFY(std::isnan(XDelSegno(*finestra, QStringLiteral("Obiettivo lordo "))));
    DigitaESegui(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    QCOMPARE(XDelSegno(*finestra, QStringLiteral("Obiettivo lordo ")),
             NumeroDi(*finestra, "txtPrezzoObiettivo"));
}

// Keys typed in one turn of the event loop, however many, redraw the chart
// once, after them, for the trade they leave.
void tst_Grafico::unRidisegnoPerGiro() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("10.5"));
    QVERIFY(Apri(*finestra));
    QSignalSpy vendita(Serie(*finestra, QStringLiteral("Vendita ")), &QXYSeries::pointsReplaced);

    QLineEdit* prezzo = Campo(*finestra, "txtPrezzoVendita");
    prezzo->selectAll();
    QTest::keyClicks(prezzo, Nel("10.61"));
    QCOMPARE(vendita.size(), 0);
    GiroDelCiclo();
    QCOMPARE(vendita.size(), 1);
    QCOMPARE(XDelSegno(*finestra, QStringLiteral("Vendita ")), Numero(Nel("10.61")));
    QCOMPARE(TestoCursore(*finestra), AttesoDallaFinestra(*finestra));
}

// A key in the sale price that moves no price the range depends on runs no
// search, and the two long curves keep the points they have: only the sale
// mark and the cursor move.
void tst_Grafico::prezzoDiVenditaSenzaRicerche() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    // The range runs from the purchase price, 10, to the target price,
    // 10.56: every sale price between lies inside it.
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("10.3"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    QVERIFY(Apri(*finestra));
    QSignalSpy lordo(Serie(*finestra, QStringLiteral("Risultato lordo")),
                     &QXYSeries::pointsReplaced);
    QSignalSpy netto(Serie(*finestra, QStringLiteral("Risultato netto")),
                     &QXYSeries::pointsReplaced);
    const QList<QPointF> curva = Serie(*finestra, QStringLiteral("Risultato netto"))->points();
    const Operazione::Ricerche ricerche = finestra->Modello().RicercheAvviate();

    for (const char* vendita : {"10.35", "10.4", "10.45"}) {
        DigitaESegui(Campo(*finestra, "txtPrezzoVendita"), Nel(vendita));
        QCOMPARE(XDelSegno(*finestra, QStringLiteral("Vendita ")), Numero(Nel(vendita)));
        QCOMPARE(TestoCursore(*finestra), AttesoDallaFinestra(*finestra));
    }
    QCOMPARE(finestra->Modello().RicercheAvviate(), ricerche);
    QCOMPARE(lordo.size(), 0);
    QCOMPARE(netto.size(), 0);
    QCOMPARE(Serie(*finestra, QStringLiteral("Risultato netto"))->points(), curva);
}

// The curve's figures as CSV, in the user's number format, and the picture
// as PNG and SVG, each through its button and the save dialog.
void tst_Grafico::esportazioni() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("1000"), QStringLiteral("5"), Nel("5.12"));
    QVERIFY(Apri(*finestra));
    QWidget* grafico = Grafico(*finestra);
    const QTemporaryDir cartella;

    const QString csv = cartella.filePath(QStringLiteral("curva.csv"));
    RispondiAlSalvataggio(csv);
    QVERIFY(Attiva(grafico));
    Tasto(*grafico, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(QFileInfo::exists(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList righe = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(righe.takeLast(), QString());
    const QString separatore =
        FormatoFissato().Decimale == "," ? QStringLiteral(";") : QStringLiteral(",");
    QCOMPARE(righe.takeFirst(), QStringLiteral("Prezzo di vendita") + separatore +
                                    QStringLiteral("Risultato lordo") + separatore +
                                    QStringLiteral("Risultato netto"));
    const QList<QPointF> curva = Serie(*finestra, QStringLiteral("Risultato netto"))->points();
    QCOMPARE(righe.size(), curva.size());
    QStringList controllate;
    for (const QString& riga : righe) {
        const QStringList campi = riga.split(separatore);
        QCOMPARE(campi.size(), 3);
        if (campi[0] == Nel("5") || campi[0] == Nel("5.005") || campi[0] == Nel("5.12")) {
            Digita(Campo(*finestra, "txtPrezzoVendita"), campi[0]);
            QCOMPARE(campi[1], Campo(*finestra, "txtRisultatoLordo")->text());
            QCOMPARE(campi[2], Campo(*finestra, "txtRisultatoNetto")->text());
            controllate << campi[0];
        }
    }
    QCOMPARE(controllate, (QStringList{Nel("5"), Nel("5.005"), Nel("5.12")}));

    const QString png = cartella.filePath(QStringLiteral("grafico.png"));
    RispondiAlSalvataggio(png);
    QVERIFY(Attiva(grafico));
    Tasto(*grafico, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(QFileInfo::exists(png));
    const QImage immagine(png);
    QCOMPARE(immagine.size(), Vista(*finestra)->size() * Vista(*finestra)->devicePixelRatio());
    // The gains and the losses are filled in the main window's colours, made
    // lighter: both hues are in the picture.
    bool verde = false;
    bool rosso = false;
    for (int y = 0; y < immagine.height(); y += 2) {
        for (int x = 0; x < immagine.width(); x += 2) {
            const QColor colore = immagine.pixelColor(x, y);
            verde = verde || (colore.green() > 200 && colore.red() < 200 && colore.blue() < 200);
            rosso = rosso || (colore.red() > 200 && colore.green() < 200 && colore.blue() < 200);
        }
    }
    QVERIFY(verde);
    QVERIFY(rosso);

    const QString svg = cartella.filePath(QStringLiteral("grafico.svg"));
    RispondiAlSalvataggio(svg);
    QVERIFY(Attiva(grafico));
    Tasto(*grafico, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(QFileInfo::exists(svg));
    QSvgRenderer lettore(svg);
    QVERIFY(lettore.isValid());
    QCOMPARE(lettore.viewBox(), QRect(QPoint(0, 0), Vista(*finestra)->size()));
    QFile testoSvg(svg);
    QVERIFY(testoSvg.open(QIODevice::ReadOnly));
    // The axis labels are text in the user's number format, as large as on
    // the screen: the font's points at the screen's resolution.
    const QString contenutoSvg = QString::fromUtf8(testoSvg.readAll());
    QVERIFY(contenutoSvg.contains(Nel("5.1")));
    const QChartView* vista = Vista(*finestra);
    const QFont etichette = vista->chart()->axes(Qt::Horizontal).first()->labelsFont();
    const double pixel = etichette.pointSizeF() * vista->logicalDpiY() / 72;
    static const QRegularExpression testo(
        QStringLiteral("<text[^>]*font-size=\"([0-9.]+)\"[^>]*>\\s*([^<]*)</text>"));
    int numeri = 0;
    for (const QRegularExpressionMatch& parte : testo.globalMatch(contenutoSvg)) {
        if (TestoInNumero(parte.captured(2).toStdString(), FormatoFissato())) {
            ++numeri;
            QVERIFY2(std::abs(parte.captured(1).toDouble() - pixel) <= 0.5,
                     qPrintable(parte.captured(2) + QStringLiteral(" at ") + parte.captured(1) +
                                QStringLiteral(" px, on the screen ") + QString::number(pixel)));
        }
    }
    QVERIFY(numeri >= 4);
}

void tst_Grafico::esportazioneFallitaLasciaIlFile_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("pieno");
    QTest::addColumn<bool>("collegato"); // the old file has a second name
    for (const char* tipo : {"csv", "png", "svg"}) {
        QTest::addRow("%s, disco pieno", tipo) << QString::fromLatin1(tipo) << true << false;
        QTest::addRow("%s, disco pieno, collegamento fisso", tipo)
            << QString::fromLatin1(tipo) << true << true;
        QTest::addRow("%s, collegamento fisso", tipo) << QString::fromLatin1(tipo) << false << true;
    }
}

// An export over an existing file on a disk that fills up says why it
// failed, and the file keeps every byte it had. A file with a second name
// (a hard link) keeps its old bytes under that name too; a successful export
// gives the name chosen the new file.
void tst_Grafico::esportazioneFallitaLasciaIlFile() {
    QFETCH(QString, tipo);
    QFETCH(bool, pieno);
    QFETCH(bool, collegato);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("1000"), QStringLiteral("5"), Nel("5.12"));
    QVERIFY(Apri(*finestra));
    QWidget* grafico = Grafico(*finestra);
    const QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("grafico.") + tipo);
    const QString altroNome = cartella.filePath(QStringLiteral("altro.") + tipo);
    // Larger than the room the full disk leaves, as every export is: a file
    // written in place over it would lose its end.
    QByteArray vecchio;
    for (int i = 0; vecchio.size() < 20000; ++i) {
        vecchio += "riga " + QByteArray::number(i) + " del file che c'era\n";
    }
    {
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(vecchio), vecchio.size());
    }
    if (collegato) {
        QCOMPARE(::link(QFile::encodeName(percorso).constData(),
                        QFile::encodeName(altroNome).constData()),
                 0);
    }

    RispostaAiMessaggi risposte;
    RispondiAlSalvataggio(percorso);
    QVERIFY(Attiva(grafico));
    const Qt::Key tasto = tipo == QLatin1String("csv")   ? Qt::Key_C
                          : tipo == QLatin1String("png") ? Qt::Key_P
                                                         : Qt::Key_S;
    {
        std::optional<DiscoPieno> disco;
        if (pieno) {
            disco.emplace(256);
        }
        // The access key clicks a moment after it shows the button pressed.
        Tasto(*grafico, tasto, Qt::AltModifier);
        if (pieno) {
            QTRY_COMPARE(risposte.Messaggi.size(), 1);
        } else {
            QTRY_VERIFY(Contenuto(percorso) != vecchio);
        }
    }
    if (pieno) {
        QCOMPARE(Contenuto(percorso), vecchio);
        QCOMPARE(risposte.Messaggi.size(), 1);
        QCOMPARE(risposte.Messaggi.first(),
                 QStringLiteral("Non è stato possibile scrivere il file %1: il file supera la "
                                "dimensione consentita. Il file che c'era è intatto.")
                     .arg(percorso));
        // Nothing left beside it.
        QStringList rimasti = QDir(cartella.path()).entryList(QDir::Files);
        rimasti.removeOne(QStringLiteral("altro.") + tipo);
        QCOMPARE(rimasti, QStringList{QStringLiteral("grafico.") + tipo});
    } else {
        QCOMPARE(risposte.Messaggi, QStringList());
        const QByteArray nuovo = Contenuto(percorso);
        if (tipo == QLatin1String("csv")) {
            QVERIFY(nuovo.startsWith("Prezzo di vendita"));
        } else if (tipo == QLatin1String("png")) {
            QVERIFY(!QImage::fromData(nuovo, "PNG").isNull());
        } else {
            QVERIFY(QSvgRenderer(nuovo).isValid());
        }
    }
    if (collegato) {
        QCOMPARE(Contenuto(altroNome), vecchio);
    }
}

// The legend draws each entry as the plot draws it: a piece of its line in
// its colour and style (the gross result dashed, as the screen shows it,
// the net result solid), a point in its colour, a band in its fill. Every
// mark has a colour of its own, and carries its price on it, in that colour.
void tst_Grafico::legendaEPrezziSuiSegni() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    // 1000 at 1.4 sold at 10.5, target 500: both kinks of the fee, every mark.
    DigitaOperazione(*finestra, QStringLiteral("1000"), Nel("1.4"), Nel("10.5"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("500"));
    QVERIFY(Apri(*finestra));
    QChartView* vista = Vista(*finestra);

    QList<QColor> colori;
    const QStringList segni{QStringLiteral("Acquisto "), QStringLiteral("Parità "),
                            QStringLiteral("Obiettivo lordo "), QStringLiteral("Vendita ")};
    for (const QString& inizio : segni + QStringList{QStringLiteral("Risultato lordo"),
                                                     QStringLiteral("Risultato netto")}) {
        auto* serie = qobject_cast<QLineSeries*>(Serie(*finestra, inizio));
        QVERIFY2(serie != nullptr, qPrintable(inizio));
        const auto [campione, nome] = VoceLegenda(vista, serie->name());
        QVERIFY2(nome != nullptr, qPrintable(serie->name()));
        auto* linea = dynamic_cast<QGraphicsLineItem*>(campione);
        QVERIFY2(linea != nullptr, qPrintable(serie->name()));
        QCOMPARE(linea->pen().color(), serie->pen().color());
        QCOMPARE(linea->pen().style(), serie->pen().style());
        colori << serie->pen().color();
        if (segni.contains(inizio)) {
            // Its price on the mark, in its colour.
            QCOMPARE(serie->pointLabelsFormat(), Testo(serie->at(0).x()));
            QCOMPARE(serie->pointLabelsColor(), serie->pen().color());
            int etichette = 0;
            for (qsizetype i = 0; i < serie->count(); ++i) {
                etichette += serie->pointConfiguration(i)
                                 .value(QXYSeries::PointConfiguration::LabelVisibility)
                                 .toBool();
            }
            QCOMPARE(etichette, 1);
        }
    }
    QCOMPARE(Serie(*finestra, QStringLiteral("Risultato lordo"))->pen().style(), Qt::DashLine);
    QCOMPARE(Serie(*finestra, QStringLiteral("Risultato netto"))->pen().style(), Qt::SolidLine);
    for (const char* punti : {"Commissione minima o massima", "Cursore"}) {
        auto* serie = qobject_cast<QScatterSeries*>(Serie(*finestra, QString::fromUtf8(punti)));
        QVERIFY2(serie != nullptr && serie->count() > 0, punti);
        const auto [campione, nome] = VoceLegenda(vista, serie->name());
        auto* forma = dynamic_cast<QAbstractGraphicsShapeItem*>(campione);
        QVERIFY2(forma != nullptr, punti);
        QCOMPARE(forma->brush().color(), serie->color());
        colori << serie->color();
    }
    for (const char* banda : {"Guadagno", "Perdita"}) {
        QVERIFY2(VoceLegenda(vista, QString::fromUtf8(banda)).first != nullptr, banda);
    }
    for (qsizetype i = 0; i < colori.size(); ++i) {
        for (qsizetype j = i + 1; j < colori.size(); ++j) {
            QVERIFY2(colori[i] != colori[j], qPrintable(colori[i].name()));
        }
    }

    // On the screen: the gross result's piece of line in dashes, the net
    // result's in one stroke.
    const auto lordo = dynamic_cast<QGraphicsLineItem*>(
        VoceLegenda(vista, QStringLiteral("Risultato lordo")).first);
    const auto netto = dynamic_cast<QGraphicsLineItem*>(
        VoceLegenda(vista, QStringLiteral("Risultato netto")).first);
    QVERIFY2(TrattiSulloSchermo(vista, lordo) >= 2,
             qPrintable(QString::number(TrattiSulloSchermo(vista, lordo))));
    QCOMPARE(TrattiSulloSchermo(vista, netto), 1);
}

// The chart opens beside the main window where the screen has room, never
// over the sale price, and inside the screen.
void tst_Grafico::siApreAccanto() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("10.5"));
    QVERIFY(Apri(*finestra));
    QWidget* grafico = Grafico(*finestra);
    QVERIFY(QTest::qWaitForWindowExposed(grafico));
    QLineEdit* vendita = Campo(*finestra, "txtPrezzoVendita");
    const QRect prezzo(vendita->mapToGlobal(QPoint(0, 0)), vendita->size());
    const QRect posto = grafico->frameGeometry();
    const QByteArray cosa = QStringLiteral("chart at %1,%2 %3x%4, main window %5,%6 %7x%8")
                                .arg(posto.x())
                                .arg(posto.y())
                                .arg(posto.width())
                                .arg(posto.height())
                                .arg(finestra->frameGeometry().x())
                                .arg(finestra->frameGeometry().y())
                                .arg(finestra->frameGeometry().width())
                                .arg(finestra->frameGeometry().height())
                                .toUtf8();
    QVERIFY2(!posto.intersects(prezzo), cosa.constData());
    QVERIFY2(!posto.intersects(finestra->frameGeometry()), cosa.constData());
    QVERIFY2(finestra->screen()->availableGeometry().contains(posto), cosa.constData());
}

QTEST_MAIN(tst_Grafico)
#include "tst_Grafico.moc"
