// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the texts: chosen from the environment, the program's own
// English translation on the real windows, and Qt's own texts in Italian.

#include "AmbienteProva.h"
#include "Caratteri.h"
#include "EtichettaLink.h"
#include "FormatoProva.h"
#include "Globale.h"
#include "Lingua.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTranslator>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// Every translator installed so far removed, so that each case starts from
// the texts as written.
void TogliTraduzioni() {
    for (QTranslator* traduttore : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(traduttore);
        delete traduttore;
    }
}

// The English translation as the sources' file holds it: each Italian text
// with its English one.
QMap<QString, QString> Traduzioni() {
    QFile file(QStringLiteral(QUOTALIX_TS));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QMap<QString, QString> traduzioni;
    QXmlStreamReader lettore(&file);
    QString sorgente;
    while (lettore.readNextStartElement() || !lettore.atEnd()) {
        if (!lettore.isStartElement()) {
            continue;
        }
        if (lettore.name() == QLatin1String("source")) {
            sorgente = lettore.readElementText();
        } else if (lettore.name() == QLatin1String("translation")) {
            traduzioni.insert(sorgente, lettore.readElementText());
        }
    }
    return traduzioni;
}

// Every text a window shows or gives assistive technology, as "name: text".
QStringList TestiVisibili(const QWidget& finestra) {
    QStringList testi;
    const auto aggiungi = [&testi](const QWidget* controllo, const QString& testo) {
        if (!testo.isEmpty()) {
            testi << controllo->objectName() + ": " + testo;
        }
    };
    aggiungi(&finestra, finestra.windowTitle());
    QList<QWidget*> controlli = finestra.findChildren<QWidget*>();
    for (const QWidget* controllo : controlli) {
        if (const auto* etichetta = qobject_cast<const QLabel*>(controllo)) {
            aggiungi(etichetta, etichetta->text());
        } else if (const auto* pulsante = qobject_cast<const QAbstractButton*>(controllo)) {
            aggiungi(pulsante, pulsante->text());
        } else if (const auto* riquadro = qobject_cast<const QGroupBox*>(controllo)) {
            aggiungi(riquadro, riquadro->title());
        }
        aggiungi(controllo, controllo->toolTip());
        aggiungi(controllo, controllo->accessibleName());
        aggiungi(controllo, controllo->accessibleDescription());
    }
    return testi;
}

// The texts of a window that are Italian texts the translation changes: left
// untranslated.
QStringList Italiani(const QWidget& finestra, const QMap<QString, QString>& traduzioni) {
    QStringList italiani;
    for (const QString& voce : TestiVisibili(finestra)) {
        const QString testo = voce.mid(voce.indexOf(QLatin1String(": ")) + 2);
        const auto traduzione = traduzioni.constFind(testo);
        if (traduzione != traduzioni.cend() && *traduzione != testo) {
            italiani << voce;
        }
    }
    return italiani;
}

// Each caption whose text another control stacked above it covers, as
// "caption: text under control": its own box may be wide enough, and the
// text still hidden.
QStringList Coperte(const QWidget& finestra) {
    QStringList coperte;
    for (const QLabel* etichetta : finestra.findChildren<QLabel*>()) {
        if (!etichetta->isVisible() || etichetta->text().isEmpty()) {
            continue;
        }
        const QFontMetrics metrica(etichetta->font(), etichetta);
        const QRect testo =
            metrica
                .boundingRect(etichetta->contentsRect(),
                              int(etichetta->alignment()) | Qt::TextWordWrap, etichetta->text())
                .translated(etichetta->pos());
        const QObjectList& fratelli = etichetta->parentWidget()->children();
        for (qsizetype i = fratelli.indexOf(etichetta) + 1; i < fratelli.size(); ++i) {
            const auto* sopra = qobject_cast<const QWidget*>(fratelli[i]);
            if (sopra != nullptr && sopra->isVisible() && sopra->geometry().intersects(testo)) {
                coperte << etichetta->objectName() + ": " + etichetta->text() + " under " +
                               sopra->objectName();
            }
        }
    }
    return coperte;
}

// The main window with a purchase of numbers, and its chart opened.
QWidget* ApriGrafico(frmMain& principale) {
    Campo(principale, "txtQuantitaAcquisto")->setText(QStringLiteral("100"));
    Campo(principale, "txtPrezzoAcquisto")->setText(QStringLiteral("10"));
    principale.findChild<QPushButton*>(QStringLiteral("btnGrafico"))->click();
    QWidget* grafico = principale.findChild<QWidget*>(QStringLiteral("frmGrafico"));
    if (grafico != nullptr && QTest::qWaitForWindowExposed(grafico)) {
        return grafico;
    }
    return nullptr;
}

// Each button whose caption is wider than the room the button leaves it,
// as "name: caption (needed > room)": the style's margins and, for a radio
// button or a check box, its indicator come off the width. The caption is
// measured in the font of the button's parent, since a caption too wide for
// its box is drawn smaller, which fits it and still reads as cut.
QStringList PulsantiStretti(const QWidget& finestra) {
    QStringList stretti;
    for (const QAbstractButton* pulsante : finestra.findChildren<QAbstractButton*>()) {
        if (!pulsante->isVisible() || pulsante->text().isEmpty()) {
            continue;
        }
        const QStyle* stile = pulsante->style();
        int spazio = pulsante->contentsRect().width();
        if (qobject_cast<const QPushButton*>(pulsante) != nullptr) {
            spazio -= stile->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pulsante) +
                      2 * stile->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pulsante);
        } else {
            spazio -= stile->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, pulsante) +
                      stile->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, pulsante);
        }
        QString testo = pulsante->text();
        testo.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        QFont carattere = pulsante->font();
        carattere.setPointSizeF(
            std::max(carattere.pointSizeF(), pulsante->parentWidget()->font().pointSizeF()));
        const int serve = QFontMetrics(carattere, pulsante).horizontalAdvance(testo);
        if (serve > spazio) {
            stretti << QStringLiteral("%1: %2 (%3 > %4)")
                           .arg(pulsante->objectName(), pulsante->text())
                           .arg(serve)
                           .arg(spazio);
        }
    }
    return stretti;
}

} // namespace

class tst_Lingua : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanupTestCase();
    void linguaUtente_data();
    void linguaUtente();
    void testiDiQtInItaliano();
    void finestreInInglese();
    void ugualiNelleDueLingue();
    void didascalieScoperte_data();
    void didascalieScoperte();
    void pulsantiInteri_data();
    void pulsantiInteri();
    void graficoInInglese();
};

void tst_Lingua::init() {
    TogliTraduzioni();
}

void tst_Lingua::cleanupTestCase() {
    TogliTraduzioni();
}

void tst_Lingua::linguaUtente_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("inglese");
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "" << false;
    QTest::newRow("C") << ""
                       << "C.UTF-8"
                       << ""
                       << "" << false;
    QTest::newRow("LANG English") << ""
                                  << ""
                                  << ""
                                  << "en_US.UTF-8" << true;
    QTest::newRow("LANG Italian") << ""
                                  << ""
                                  << ""
                                  << "it_IT.UTF-8" << false;
    QTest::newRow("LANG German") << ""
                                 << ""
                                 << ""
                                 << "de_DE.UTF-8" << false;
    QTest::newRow("LANG bare en") << ""
                                  << ""
                                  << ""
                                  << "en" << true;
    QTest::newRow("LANG with modifier") << ""
                                        << ""
                                        << ""
                                        << "en@quot" << true;
    QTest::newRow("not en_ but a longer code") << ""
                                               << ""
                                               << ""
                                               << "eng" << false;
    QTest::newRow("LC_MESSAGES over LANG") << ""
                                           << ""
                                           << "en_GB.UTF-8"
                                           << "it_IT.UTF-8" << true;
    QTest::newRow("LC_MESSAGES Italian over English LANG") << ""
                                                           << ""
                                                           << "it_IT.UTF-8"
                                                           << "en_GB.UTF-8" << false;
    QTest::newRow("LC_ALL over LC_MESSAGES") << ""
                                             << "it_IT.UTF-8"
                                             << "en_GB.UTF-8"
                                             << "" << false;
    QTest::newRow("LANGUAGE over LC_ALL") << "en_GB:it"
                                          << "it_IT.UTF-8"
                                          << ""
                                          << "" << true;
    QTest::newRow("LANGUAGE's first entry counts") << "it:en"
                                                   << ""
                                                   << ""
                                                   << "en_US.UTF-8" << false;
    QTest::newRow("LANGUAGE with empty entries") << "::en"
                                                 << ""
                                                 << ""
                                                 << "it_IT.UTF-8" << true;
    QTest::newRow("LANGUAGE of colons alone") << ":"
                                              << ""
                                              << ""
                                              << "en_US.UTF-8" << true;
}

void tst_Lingua::linguaUtente() {
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(bool, inglese);
    const QMap<QString, QString> ambiente{{QStringLiteral("LANGUAGE"), language},
                                          {QStringLiteral("LC_ALL"), lcAll},
                                          {QStringLiteral("LC_MESSAGES"), lcMessages},
                                          {QStringLiteral("LANG"), lang}};
    const Lingua lingua = LinguaUtente(
        [&ambiente](const char* nome) { return ambiente.value(QString::fromLatin1(nome)); });
    QCOMPARE(lingua == Lingua::Inglese, inglese);
}

// Qt's own texts come from the system's translations: a field's context
// menu and a message box's buttons read Italian.
void tst_Lingua::testiDiQtInItaliano() {
    QLineEdit campo;
    const std::unique_ptr<QMenu> inglese(campo.createStandardContextMenu());
    QVERIFY(VociMenu(*inglese).contains(QStringLiteral("&Copy")));

    QVERIFY(InstallaTraduzioni(*qApp, Lingua::Italiano));
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    const QStringList voci = VociMenu(*menu);
    for (const char* voce : {"Ann&ulla", "&Copia", "Seleziona tutto"}) {
        QVERIFY2(voci.contains(QString::fromUtf8(voce)),
                 qPrintable(voci.join(QLatin1String(", "))));
    }
    for (const char* voce : {"&Undo", "&Copy", "&Paste", "Select All"}) {
        QVERIFY2(!voci.contains(QString::fromUtf8(voce)),
                 qPrintable(voci.join(QLatin1String(", "))));
    }

    QMessageBox messaggio(QMessageBox::Question, QStringLiteral("Quotalix"), QStringLiteral("?"),
                          QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(messaggio.button(QMessageBox::Yes)->text(), QStringLiteral("&Sì"));
    QCOMPARE(messaggio.button(QMessageBox::Cancel)->text(), QStringLiteral("Annulla"));
}

// Under English both windows show no Italian text the translation changes;
// the texts that code sets, and those of a hand-made control, are English.
void tst_Lingua::finestreInInglese() {
    const QMap<QString, QString> traduzioni = Traduzioni();
    QVERIFY(!traduzioni.isEmpty());
    QVERIFY(InstallaTraduzioni(*qApp, Lingua::Inglese));

    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    QCOMPARE(Italiani(*principale, traduzioni), QStringList());
    frmAbout informazioni(principale.get());
    QCOMPARE(Italiani(informazioni, traduzioni), QStringList());

    QCOMPARE(informazioni.windowTitle(), QStringLiteral("About Quotalix"));
    QCOMPARE(informazioni.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Version %1").arg(QLatin1String(Globale::VersioneTesto)));
    const QStringList testi = TestiVisibili(*principale) + TestiVisibili(informazioni);
    for (const char* testo : {"&Edit securities list", "Purchase details", "Up", "&About ...",
                              "Break-even", "Opens https://quotalix.example.org in the browser"}) {
        QVERIFY2(testi.filter(QString::fromUtf8(testo)).size() > 0, testo);
    }
}

// Under English every text of both windows differs from the Italian one,
// but those that no language changes: names, versions, addresses, figures,
// and those the translation keeps as they are ("OK"). This finds a text that
// code sets without tr(), which the .ts cannot name.
void tst_Lingua::ugualiNelleDueLingue() {
    const QMap<QString, QString> traduzioni = Traduzioni();
    QVERIFY(!traduzioni.isEmpty());
    const auto testi = [] {
        AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
        const auto principale = ambiente.Finestra();
        frmAbout informazioni(principale.get());
        return TestiVisibili(*principale) + TestiVisibili(informazioni);
    };
    const QStringList italiani = testi();
    QVERIFY(InstallaTraduzioni(*qApp, Lingua::Inglese));
    const QStringList inglesi = testi();
    QCOMPARE(inglesi.size(), italiani.size());

    const auto senzaLingua = [&traduzioni](QString testo) {
        if (traduzioni.value(testo) == testo || testo.contains(QLatin1String("://")) ||
            testo.contains(QLatin1Char('@'))) {
            return true;
        }
        testo.remove(QString::fromStdString(Globale::TitoloApp));
        testo.remove(QString::fromStdString(Globale::Versione()));
        return !testo.contains(QRegularExpression(QStringLiteral("\\p{L}")));
    };
    QStringList italianiRimasti;
    for (qsizetype i = 0; i < italiani.size(); ++i) {
        const QString testo = italiani[i].mid(italiani[i].indexOf(QLatin1String(": ")) + 2);
        if (italiani[i] == inglesi[i] && !senzaLingua(testo)) {
            italianiRimasti << italiani[i];
        }
    }
    QCOMPARE(italianiRimasti.join(QLatin1String("; ")), QString());
}

void tst_Lingua::didascalieScoperte_data() {
    QTest::addColumn<bool>("inglese");
    QTest::newRow("Italian") << false;
    QTest::newRow("English") << true;
}

// No caption runs under the control beside it, in either language, the ETF
// panel open.
void tst_Lingua::didascalieScoperte() {
    QFETCH(bool, inglese);
    QVERIFY(InstallaTraduzioni(*qApp, inglese ? Lingua::Inglese : Lingua::Italiano));
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    principale->findChild<EtichettaLink*>(QStringLiteral("lnkTassazione"))->Clic();
    QCOMPARE(Coperte(*principale).join(QLatin1String("; ")), QString());
    frmAbout informazioni(principale.get());
    informazioni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&informazioni));
    QCOMPARE(Coperte(informazioni).join(QLatin1String("; ")), QString());
}

void tst_Lingua::pulsantiInteri_data() {
    didascalieScoperte_data();
}

// No button's caption is cut, in either language: the main window with the
// ETF panel open, the About window and the chart window.
void tst_Lingua::pulsantiInteri() {
    QFETCH(bool, inglese);
    QVERIFY(InstallaTraduzioni(*qApp, inglese ? Lingua::Inglese : Lingua::Italiano));
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    principale->findChild<EtichettaLink*>(QStringLiteral("lnkTassazione"))->Clic();
    QCOMPARE(PulsantiStretti(*principale).join(QLatin1String("; ")), QString());
    frmAbout informazioni(principale.get());
    informazioni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&informazioni));
    QCOMPARE(PulsantiStretti(informazioni).join(QLatin1String("; ")), QString());
    informazioni.close();
    QWidget* grafico = ApriGrafico(*principale);
    QVERIFY(grafico);
    QCOMPARE(PulsantiStretti(*grafico).join(QLatin1String("; ")), QString());
}

// The chart is a plugin of its own: under English its window, its legend,
// its axes and the line under the cursor are English all the same.
void tst_Lingua::graficoInInglese() {
    const QMap<QString, QString> traduzioni = Traduzioni();
    QVERIFY(InstallaTraduzioni(*qApp, Lingua::Inglese));
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto principale = ambiente.Finestra();
    QVERIFY(principale);
    QWidget* grafico = ApriGrafico(*principale);
    QVERIFY(grafico);
    QCOMPARE(Italiani(*grafico, traduzioni), QStringList());
    QCOMPARE(grafico->windowTitle(), QStringLiteral("Chart"));

    const QChart* chart = grafico->findChild<QChartView*>(QStringLiteral("vistaGrafico"))->chart();
    QStringList nomi;
    for (const QAbstractSeries* serie : chart->series()) {
        nomi << serie->name();
    }
    for (const QAbstractAxis* asse : chart->axes()) {
        nomi << asse->titleText();
    }
    QStringList italiani;
    for (const QString& nome : nomi) {
        const auto traduzione = traduzioni.constFind(nome);
        if (traduzione != traduzioni.cend() && *traduzione != nome) {
            italiani << nome;
        }
    }
    QCOMPARE(italiani, QStringList());
    for (const char* nome : {"Gross result", "Net result", "Sale price", "Gain", "Loss"}) {
        QVERIFY2(nomi.contains(QLatin1String(nome)), qPrintable(nomi.join(", ")));
    }
    const QString cursore = grafico->findChild<QLabel*>(QStringLiteral("lblCursore"))->text();
    QVERIFY2(cursore.startsWith(QLatin1String("Sale price ")) &&
                 cursore.contains(QLatin1String(": gross result ")) &&
                 cursore.contains(QLatin1String(", net result ")),
             qPrintable(cursore));
}

int main(int argc, char* argv[]) {
    QApplication programma(argc, argv);
    FissaFormato(QStringLiteral(","));
    // The windows' own font, by which the captions were placed.
    CaricaTahoma();
    tst_Lingua prova;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_Lingua.moc"
