// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal key, the spin control beside the sale price and the ETF panel,
// on the real window under both number formats.

#include "AmbienteProva.h"
#include "EtichettaLink.h"
#include "UpDown.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

// Percentuale 0.19, Minimo 2.95, Massimo 19, Aliquota 12.5.
QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "12.5");
}

constexpr int altezzaChiusa = 214; // 3585 − 375 twips of frame, 15 a pixel
constexpr int altezzaAperta = 351; // 5640 − 375

void Freccia(const frmMain& finestra, QChar verso) {
    auto* updown = finestra.findChild<UpDown*>(QStringLiteral("spnPassoPrezzo"));
    QTest::mouseClick(verso == QLatin1Char('+') ? updown->FrecciaSu() : updown->FrecciaGiu(),
                      Qt::LeftButton);
}

void ApriPannello(const frmMain& finestra) {
    QTest::mouseClick(finestra.findChild<EtichettaLink*>(QStringLiteral("lnkTassazione")),
                      Qt::LeftButton, {}, QPoint(10, 8));
}

QPushButton* Pulsante(const frmMain& finestra, const char* nome) {
    return finestra.findChild<QPushButton*>(QString::fromLatin1(nome));
}

// A text in the format pinned now: "d" stands for its decimal separator, "g"
// for its grouping mark.
QString ConSegni(const QString& testo) {
    QString risultato = testo;
    risultato.replace(u'd', QString::fromStdString(FormatoFissato().Decimale));
    risultato.replace(u'g', QString::fromStdString(FormatoFissato().Migliaia));
    return risultato;
}

// The ways a text enters a field other than typed.
enum class Via { CtrlV, ShiftIns, Menu, Trascinato };

// Puts the text in the clipboard and pastes it into the field, or drops it
// there, as a user does.
void Incolla(QLineEdit* campo, const QString& testo, Via via) {
    campo->setFocus();
    QGuiApplication::clipboard()->setText(testo);
    switch (via) {
    case Via::CtrlV:
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        break;
    case Via::ShiftIns:
        QTest::keyClick(campo, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Via::Menu: {
        const QPoint centro = campo->rect().center();
        QContextMenuEvent richiesta(QContextMenuEvent::Mouse, centro, campo->mapToGlobal(centro));
        QApplication::sendEvent(campo, &richiesta);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        QAction* incolla = nullptr;
        for (QAction* voce : menu->actions()) {
            if (voce->text().startsWith(QLineEdit::tr("&Paste"))) {
                incolla = voce;
            }
        }
        QVERIFY(incolla != nullptr);
        incolla->trigger();
        menu->close();
        break;
    }
    case Via::Trascinato: {
        // Dropped after the text the field holds.
        QMimeData dati;
        dati.setText(testo);
        const QPoint fine(campo->width() - 3, campo->height() / 2);
        QDragEnterEvent entra(fine, Qt::CopyAction, &dati, Qt::LeftButton, {});
        QApplication::sendEvent(campo, &entra);
        QDropEvent rilascio(fine, Qt::CopyAction, &dati, Qt::LeftButton, {});
        QApplication::sendEvent(campo, &rilascio);
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Via)

class tst_AiutiInput : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void tastoDecimale_data();
    void tastoDecimale();
    void quantitaConPuntoEUnaUnita();
    void testoIncollatoNonConvertito();
    void incollatoComeDigitato_data();
    void incollatoComeDigitato();
    void incollatoCheSiLeggerebbeAltrimenti_data();
    void incollatoCheSiLeggerebbeAltrimenti();

    void passiDelPrezzo_data();
    void passiDelPrezzo();
    void primoPassoDalPrezzoDiAcquisto_data();
    void primoPassoDalPrezzoDiAcquisto();
    void senzaPrezzoDaCuiPartireNessunPasso_data();
    void senzaPrezzoDaCuiPartireNessunPasso();
    void frecceDaTastieraERipetizione();

    void tassazioneSenzaRisultatoNonApre();
    void apriChiudiRiapriSvuota();
    void suddivisioneETF_data();
    void suddivisioneETF();
    void calcolaSenzaNumeriLasciaIRisultati_data();
    void calcolaSenzaNumeriLasciaIRisultati();
};

void tst_AiutiInput::tastoDecimale_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<QString>("atteso"); // "." stands for the user's separator

    for (const char* campo : {"txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtImportoObiettivo",
                              "txtPrezzoVendita", "txtNAVAcquisto", "txtNAVVendita"}) {
        QTest::addRow("%s punto", campo) << campo << "12.5"
                                         << "12.5";
        QTest::addRow("%s virgola", campo) << campo << "12,5"
                                           << "12.5";
    }
    // Nothing else is filtered: the validity tests deal with the rest.
    QTest::newRow("altri segni passano") << "txtPrezzoAcquisto"
                                         << "-1a;e"
                                         << "-1a;e";
}

void tst_AiutiInput::tastoDecimale() {
    QFETCH(QString, campo);
    QFETCH(QString, tasti);
    QFETCH(QString, atteso);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* destinazione = Campo(*finestra, campo.toLatin1().constData());
    QTest::keyClicks(destinazione, tasti);
    QCOMPARE(destinazione->text(), Nel(atteso.toUtf8()));
}

// With "," as separator and "." as grouping mark, 1.000 typed would read as
// a thousand; the key turns it into 1,000, which is one unit.
void tst_AiutiInput::quantitaConPuntoEUnaUnita() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QTest::keyClicks(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("1.000"));
    QTest::keyClicks(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("10"));
    QCOMPARE(Campo(*finestra, "txtQuantitaVendita")->text(), Nel("1.000"));
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(), Nel("12.95"));
}

void tst_AiutiInput::testoIncollatoNonConvertito() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* campo = Campo(*finestra, "txtPrezzoVendita");
    QGuiApplication::clipboard()->setText(QStringLiteral("2.5;3,5"));
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(campo->text(), QStringLiteral("2.5;3,5"));
}

void tst_AiutiInput::incollatoComeDigitato_data() {
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("incollato"); // "d" the user's separator, "g" the grouping mark
    QTest::addColumn<QString>("atteso");
    const struct {
        const char* nome;
        Via via;
    } vie[] = {{"Ctrl+V", Via::CtrlV},
               {"Maiusc+Ins", Via::ShiftIns},
               {"menu", Via::Menu},
               {"trascinato", Via::Trascinato}};
    for (const auto& [nome, via] : vie) {
        // A lone mark is the decimal separator, whichever it is.
        QTest::addRow("%s, 1.5", nome) << via << "1.5"
                                       << "1d5";
        QTest::addRow("%s, 1,5", nome) << via << "1,5"
                                       << "1d5";
        // Grouped in threes, in the user's format, it reads as it shows.
        QTest::addRow("%s, raggruppato", nome) << via << "1g234g567d5"
                                               << "1g234g567d5";
        QTest::addRow("%s, con blanchi", nome) << via << "  2g500\t"
                                               << "  2d500\t";
        // No number: it enters as typed text would, and is no figure.
        QTest::addRow("%s, non un numero", nome) << via << "2.5;3,5"
                                                 << "2.5;3,5";
    }
}

// Pasted, or dropped, a text follows the decimal key where it is plain: a
// lone "." or "," becomes the user's separator. The field then computes the
// number it shows.
void tst_AiutiInput::incollatoComeDigitato() {
    QFETCH(Via, via);
    QFETCH(QString, incollato);
    QFETCH(QString, atteso);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* campo = Campo(*finestra, "txtPrezzoAcquisto");
    Incolla(campo, ConSegni(incollato), via);
    QCOMPARE(campo->text(), ConSegni(atteso));
    QTRY_COMPARE(ambiente.Avvisi.size(), 0);

    // 2000 at 1.5: 3000 and a fee of 0.19 %, 5.7. The trade, whose
    // "1.5" pasted with the decimal comma once computed 15 (30019).
    if (incollato == QLatin1String("1.5")) {
        Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("2000"));
        QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(), Nel("3005.7"));
        // "1,600" as the sale price is 1.6 in either format: 3200 less 6.08.
        QLineEdit* vendita = Campo(*finestra, "txtPrezzoVendita");
        Incolla(vendita, QStringLiteral("1,600"), via);
        QCOMPARE(vendita->text(), Nel("1.600"));
        QCOMPARE(Campo(*finestra, "txtControvaloreVendita")->text(), Nel("3193.92"));
    }
}

void tst_AiutiInput::incollatoCheSiLeggerebbeAltrimenti_data() {
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("incollato");
    QTest::addColumn<QString>("letto");
    for (const auto& [nome, via] : {std::pair{"Ctrl+V", Via::CtrlV}, std::pair{"menu", Via::Menu},
                                    std::pair{"trascinato", Via::Trascinato}}) {
        // Grouping marks out of their places: read as 123 and 12345,6.
        QTest::addRow("%s, 1g2g3", nome) << via << "1g2g3"
                                         << "123";
        QTest::addRow("%s, 12g34g5d6", nome) << via << "12g34g5d6"
                                             << "12345d6";
    }
}

// A text that would read as another number than it shows is not entered: the
// field keeps what it had, nothing is computed from it, and a message says
// what it would have read as.
void tst_AiutiInput::incollatoCheSiLeggerebbeAltrimenti() {
    QFETCH(Via, via);
    QFETCH(QString, incollato);
    QFETCH(QString, letto);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("5"), QStringLiteral("6"));
    QLineEdit* campo = Campo(*finestra, "txtPrezzoVendita");
    Digita(campo, QString());
    const QMap<QString, QString> prima = Testi(*finestra);
    Incolla(campo, ConSegni(incollato), via);
    QTRY_COMPARE(ambiente.Avvisi.size(), 1);
    QCOMPARE(Testi(*finestra), prima);
    QCOMPARE(ambiente.Avvisi.first().Tipo, Avvisi::Tipo::Avvertimento);
    QCOMPARE(ambiente.Avvisi.first().Testo,
             QStringLiteral("Il testo «%1» non è stato inserito: nel campo si leggerebbe come il "
                            "numero %2.")
                 .arg(ConSegni(incollato), ConSegni(letto)));
}

void tst_AiutiInput::passiDelPrezzo_data() {
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("frecce");
    QTest::addColumn<QStringList>("attesi");
    QTest::addColumn<bool>("nelCampo"); // Up and Down typed in the sale price

    // The step belongs to the price before it is applied; a bound belongs to
    // the band below it.
    const struct {
        const char* nome;
        const char* inizio;
        const char* frecce;
        QStringList attesi;
    } righe[] = {
        {"da 1 due volte su", "1", "++", {"1.0005", "1.0015"}},
        {"da 1.0005 giu", "1.0005", "-", {"0.9995"}},
        {"da 1 giu", "1", "-", {"0.9995"}},
        {"da 0.25 su", "0.25", "+", {"0.2501"}},
        {"da 10 due volte su", "10", "++", {"10.005", "10.015"}},
        {"da 10.005 giu", "10.005", "-", {"9.995"}},
        {"sotto zero", "0.0001", "--", {"0", "-0.0001"}},
        {"da 5 su e giu", "5", "+-", {"5.0025", "4.9975"}},
    };
    for (const bool nelCampo : {false, true}) {
        for (const auto& riga : righe) {
            QTest::addRow("%s%s", riga.nome, nelCampo ? ", tasti nel campo" : "")
                << riga.inizio << riga.frecce << riga.attesi << nelCampo;
        }
    }
}

// The arrows, or Up and Down typed in the sale price, step it alike; the
// keys in the field type nothing into it and leave the focus there.
void tst_AiutiInput::passiDelPrezzo() {
    QFETCH(QString, inizio);
    QFETCH(QString, frecce);
    QFETCH(QStringList, attesi);
    QFETCH(bool, nelCampo);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* vendita = Campo(*finestra, "txtPrezzoVendita");
    Digita(vendita, Nel(inizio.toUtf8()));

    QStringList visti;
    for (const QChar verso : frecce) {
        if (nelCampo) {
            vendita->setFocus();
            QTest::keyClick(vendita, verso == QLatin1Char('+') ? Qt::Key_Up : Qt::Key_Down);
            QVERIFY(vendita->hasFocus());
        } else {
            Freccia(*finestra, verso);
        }
        visti << vendita->text();
    }
    QStringList nelFormato;
    for (const QString& atteso : attesi) {
        nelFormato << Nel(atteso.toUtf8());
    }
    QCOMPARE(visti, nelFormato);
}

void tst_AiutiInput::primoPassoDalPrezzoDiAcquisto_data() {
    QTest::addColumn<QString>("vendita");
    QTest::addColumn<QChar>("verso");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<QString>("controvalore");
    // 200.1 − 2.95 and 199.9 − 2.95 come back.
    QTest::newRow("vuoto, su") << "" << QChar(u'+') << "2.001"
                               << "197.15";
    QTest::newRow("non numerico, su") << "2x" << QChar(u'+') << "2.001"
                                      << "197.15";
    QTest::newRow("vuoto, giu") << "" << QChar(u'-') << "1.999"
                                << "196.95";
}

// A sale price that is no number steps from the purchase price: the stepped
// price is written at once, in one change and one recalculation.
void tst_AiutiInput::primoPassoDalPrezzoDiAcquisto() {
    QFETCH(QString, vendita);
    QFETCH(QChar, verso);
    QFETCH(QString, atteso);
    QFETCH(QString, controvalore);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("2"));
    Digita(Campo(*finestra, "txtPrezzoVendita"), vendita);
    QSignalSpy cambi(Campo(*finestra, "txtPrezzoVendita"), &QLineEdit::textChanged);
    QSignalSpy ricalcoli(finestra.get(), &frmMain::operazioneCambiata);

    Freccia(*finestra, verso);
    QCOMPARE(cambi.size(), 1);
    QCOMPARE(cambi.at(0).at(0).toString(), Nel(atteso.toUtf8()));
    QCOMPARE(ricalcoli.size(), 1);
    QCOMPARE(Campo(*finestra, "txtControvaloreVendita")->text(), Nel(controvalore.toUtf8()));
}

void tst_AiutiInput::senzaPrezzoDaCuiPartireNessunPasso_data() {
    QTest::addColumn<QString>("acquisto");
    QTest::addColumn<QString>("vendita");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("entrambi vuoti") << ""
                                    << ""
                                    << "";
    QTest::newRow("acquisto non numerico") << "due"
                                           << ""
                                           << "due";
    QTest::newRow("vendita non numerica, acquisto vuoto") << ""
                                                          << "x"
                                                          << "";
}

void tst_AiutiInput::senzaPrezzoDaCuiPartireNessunPasso() {
    QFETCH(QString, acquisto);
    QFETCH(QString, vendita);
    QFETCH(QString, atteso);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), acquisto);
    Digita(Campo(*finestra, "txtPrezzoVendita"), vendita);
    Freccia(*finestra, QLatin1Char('+'));
    QCOMPARE(Campo(*finestra, "txtPrezzoVendita")->text(), atteso);
    Freccia(*finestra, QLatin1Char('-'));
    QCOMPARE(Campo(*finestra, "txtPrezzoVendita")->text(), atteso);
}

void tst_AiutiInput::frecceDaTastieraERipetizione() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* vendita = Campo(*finestra, "txtPrezzoVendita");
    Digita(vendita, QStringLiteral("10"));
    auto* updown = finestra->findChild<UpDown*>(QStringLiteral("spnPassoPrezzo"));

    updown->setFocus();
    QTest::keyClick(updown, Qt::Key_Up);
    QCOMPARE(vendita->text(), Nel("10.005"));
    QTest::keyClick(updown, Qt::Key_Down);
    QCOMPARE(vendita->text(), Nel("9.995"));
    QTest::keyClick(updown, Qt::Key_Down);
    QCOMPARE(vendita->text(), Nel("9.99"));

    // Held down, the upper arrow keeps stepping until it is let go.
    QSignalSpy passi(updown, &UpDown::UpClick);
    QTest::mousePress(updown->FrecciaSu(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(passi.size() >= 3, 10000);
    QTest::mouseRelease(updown->FrecciaSu(), Qt::LeftButton);
    const qsizetype fatti = passi.size();
    QTest::qWait(updown->FrecciaSu()->autoRepeatInterval() * 3);
    QCOMPARE(passi.size(), fatti);
}

void tst_AiutiInput::tassazioneSenzaRisultatoNonApre() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("10"));
    Digita(Campo(*finestra, "txtNAVAcquisto"), QStringLiteral("10"));
    ApriPannello(*finestra);
    QCOMPARE(finestra->height(), altezzaChiusa);
    QCOMPARE(Campo(*finestra, "txtNAVAcquisto")->text(), QStringLiteral("10"));
}

// Every opening and every closing empties the two NAV fields and the two
// results, an opening of the open panel too; collapsing crops, never
// squeezes.
void tst_AiutiInput::apriChiudiRiapriSvuota() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const QStringList pannello{"txtNAVAcquisto", "txtNAVVendita", "txtTassazioneRedditiCapitali",
                               "txtTassazioneRedditiDiversi"};
    auto riempiECalcola = [&] {
        Digita(Campo(*finestra, "txtNAVAcquisto"), QStringLiteral("10"));
        Digita(Campo(*finestra, "txtNAVVendita"), QStringLiteral("11"));
        QTest::mouseClick(Pulsante(*finestra, "btnCalcolaETF"), Qt::LeftButton);
        QCOMPARE(Campo(*finestra, "txtTassazioneRedditiCapitali")->text(), Nel("12.5"));
    };
    auto vuoti = [&] {
        for (const QString& nome : pannello) {
            QCOMPARE(Campo(*finestra, nome.toLatin1().constData())->text(), QString());
        }
    };
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("12.001"));

    riempiECalcola();
    ApriPannello(*finestra);
    QCOMPARE(finestra->height(), altezzaAperta);
    QCOMPARE(finestra->width(), 624);
    vuoti();

    riempiECalcola();
    ApriPannello(*finestra);
    QCOMPARE(finestra->height(), altezzaAperta);
    vuoti();

    riempiECalcola();
    QTest::mouseClick(Pulsante(*finestra, "btnChiudiETF"), Qt::LeftButton);
    QCOMPARE(finestra->height(), altezzaChiusa);
    vuoti();
    const QWidget* riquadro = finestra->findChild<QWidget*>(QStringLiteral("fraTassazioneETF"));
    QCOMPARE(riquadro->geometry(), QRect(184, 224, 313, 121));

    ApriPannello(*finestra);
    QCOMPARE(finestra->height(), altezzaAperta);
    vuoti();
}

void tst_AiutiInput::suddivisioneETF_data() {
    QTest::addColumn<QString>("acquisto");
    QTest::addColumn<QString>("vendita");
    QTest::addColumn<QString>("navAcquisto");
    QTest::addColumn<QString>("navVendita");
    QTest::addColumn<QString>("controvaloreAcquisto");
    QTest::addColumn<QString>("controvaloreVendita");
    QTest::addColumn<QString>("capitali");
    QTest::addColumn<QString>("diversi");

    // 100 units, tax 12.5 %; the sale price sets the counter-value after its
    // minimum fee of 2.95.
    QTest::newRow("guadagno NAV e risultato maggiore") << "10"
                                                       << "12.001"
                                                       << "10"
                                                       << "11"
                                                       << "1002.95"
                                                       << "1197.15"
                                                       << "12.5"
                                                       << "11.775";
    QTest::newRow("risultato minore del guadagno NAV") << "10"
                                                       << "10.559"
                                                       << "10"
                                                       << "11"
                                                       << "1002.95"
                                                       << "1052.95"
                                                       << "12.5"
                                                       << "-6.25";
    QTest::newRow("perdita NAV") << "11"
                                 << "12.001"
                                 << "11"
                                 << "10"
                                 << "1102.95"
                                 << "1197.15"
                                 << "0"
                                 << "11.775";
    QTest::newRow("NAV invariato") << "10"
                                   << "11.059"
                                   << "10"
                                   << "10"
                                   << "1002.95"
                                   << "1102.95"
                                   << "0"
                                   << "12.5";
    QTest::newRow("tre decimali restano") << "10.5"
                                          << "12.001"
                                          << "10.5"
                                          << "11.25"
                                          << "1052.95"
                                          << "1197.15"
                                          << "9.375"
                                          << "8.65";
}

// The split touches no field of the trade, and a later recalculation leaves
// the split alone.
void tst_AiutiInput::suddivisioneETF() {
    QFETCH(QString, acquisto);
    QFETCH(QString, vendita);
    QFETCH(QString, navAcquisto);
    QFETCH(QString, navVendita);
    QFETCH(QString, controvaloreAcquisto);
    QFETCH(QString, controvaloreVendita);
    QFETCH(QString, capitali);
    QFETCH(QString, diversi);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), Nel(acquisto.toUtf8()),
                     Nel(vendita.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(),
             Nel(controvaloreAcquisto.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtControvaloreVendita")->text(), Nel(controvaloreVendita.toUtf8()));

    ApriPannello(*finestra);
    Digita(Campo(*finestra, "txtNAVAcquisto"), Nel(navAcquisto.toUtf8()));
    Digita(Campo(*finestra, "txtNAVVendita"), Nel(navVendita.toUtf8()));
    const QString lordo = Campo(*finestra, "txtRisultatoLordo")->text();
    QTest::mouseClick(Pulsante(*finestra, "btnCalcolaETF"), Qt::LeftButton);
    QCOMPARE(Campo(*finestra, "txtTassazioneRedditiCapitali")->text(), Nel(capitali.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtTassazioneRedditiDiversi")->text(), Nel(diversi.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordo")->text(), lordo);

    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("20"));
    QCOMPARE(Campo(*finestra, "txtTassazioneRedditiCapitali")->text(), Nel(capitali.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtTassazioneRedditiDiversi")->text(), Nel(diversi.toUtf8()));
}

void tst_AiutiInput::calcolaSenzaNumeriLasciaIRisultati_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("testo");
    QTest::newRow("NAV di acquisto vuoto") << "txtNAVAcquisto"
                                           << "";
    QTest::newRow("NAV di vendita vuoto") << "txtNAVVendita"
                                          << "";
    QTest::newRow("NAV di vendita non numerico") << "txtNAVVendita"
                                                 << "undici";
    // The quantity cleared after the panel opened: the copy empties too.
    QTest::newRow("quantita svuotata") << "txtQuantitaAcquisto"
                                       << "";
}

void tst_AiutiInput::calcolaSenzaNumeriLasciaIRisultati() {
    QFETCH(QString, campo);
    QFETCH(QString, testo);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("10"), Nel("12.001"));
    ApriPannello(*finestra);
    Digita(Campo(*finestra, "txtNAVAcquisto"), QStringLiteral("10"));
    Digita(Campo(*finestra, "txtNAVVendita"), QStringLiteral("11"));
    QTest::mouseClick(Pulsante(*finestra, "btnCalcolaETF"), Qt::LeftButton);
    QCOMPARE(Campo(*finestra, "txtTassazioneRedditiDiversi")->text(), Nel("11.775"));

    // A different trade, so a split made now would show other figures.
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("13"));
    Digita(Campo(*finestra, campo.toLatin1().constData()), testo);
    QTest::mouseClick(Pulsante(*finestra, "btnCalcolaETF"), Qt::LeftButton);
    QCOMPARE(Campo(*finestra, "txtTassazioneRedditiCapitali")->text(), Nel("12.5"));
    QCOMPARE(Campo(*finestra, "txtTassazioneRedditiDiversi")->text(), Nel("11.775"));
}

QTEST_MAIN(tst_AiutiInput)
#include "tst_AiutiInput.moc"
