// SPDX-License-Identifier: GPL-3.0-or-later
// The recalculation of the main window, driven by keystrokes into the real
// window, under both number formats.

#include "AmbienteProva.h"
#include "FormatoProva.h"
#include "Operazione.h"
#include "frmMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QMetaObject>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

const QColor verde(0, 255, 0);
const QColor rosso(255, 0, 0);
const QColor nero(0, 0, 0);
const QColor bianco(255, 255, 255);

QColor Sfondo(const QLineEdit* campo) {
    return campo->palette().color(QPalette::Base);
}
QColor Testo(const QLineEdit* campo) {
    return campo->palette().color(QPalette::Text);
}

// Percentuale 0.19, Minimo 2.95, Massimo 19, Aliquota 12.5.
QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2.95", "19", "12,5");
}

} // namespace

class tst_Ricalcolo : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void esempiSvolti_data();
    void esempiSvolti();
    void stradaTipica();
    void coloriDelRisultato_data();
    void coloriDelRisultato();
    void prezzoVenditaVuoto();
    void prezzoAcquistoVuoto();
    void obiettivoVuoto();
    void lordoENetto();
    void lordoENettoSenzaDatiLascianoIlPrezzo_data();
    void lordoENettoSenzaDatiLascianoIlPrezzo();
    void quantitaCopiataAOgniTasto();
    void campiRisultatoDigitatiNonMuovonoNulla();
    void ricalcoloSuperatoCedeAlPiuRecente();
    void ricercaLentaSuperataNonScrive_data();
    void ricercaLentaSuperataNonScrive();
    void opzioneDuranteLaRicercaValePerIlRicalcolo();
    void valoriNonFinitiLascianoCampiVuoti();
    void divisoreZeroLasciaVuotePercentuali();
    void ricercheSenzaPrezzoLascianoVuoto_data();
    void ricercheSenzaPrezzoLascianoVuoto();
    void ogniTastoMostraUnCalcoloIntero();
};

void tst_Ricalcolo::esempiSvolti_data() {
    QTest::addColumn<QByteArray>("impostazioni");
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("acquisto");
    QTest::addColumn<QString>("vendita");
    // commissioni acquisto, controvalore acquisto, parità, commissioni vendita,
    // controvalore vendita, lordo, lordo %, netto, netto %, tassazione, variazione
    QTest::addColumn<QStringList>("attesi");
    QTest::addColumn<bool>("perdita");

    const QByteArray minimo9 = AmbienteProva::Impostazioni("0.19", "9", "19", "12.5");
    // Both fees are the minimum, 9: 59 paid, 51 returned.
    QTest::newRow("perdita con commissioni minime")
        << minimo9 << "10"
        << "5"
        << "6"
        << QStringList{"9", "59", "6.8", "9", "51", "-8", "-13.56%", "-7", "-11.86%", "-1", "20%"}
        << true;
    // 100 × 9.91 + 9 = 1000; the net share 4.375 is a tie, to the even 4.38.
    QTest::newRow("guadagno di 50 su 1000")
        << minimo9 << "100"
        << "9.91"
        << "10.59" << QStringList{"9",  "1000",  "10.09", "9",    "1050", "50",
                                  "5%", "43.75", "4.38%", "6.25", "6.86%"}
        << false;
    // Fees 9.5 and 11.4 by the percentage; break-even 5.01904.
    QTest::newRow("commissioni in percentuale")
        << TariffaComune() << "1000"
        << "5"
        << "6" << QStringList{"9.5",    "5009.5", "5.01904", "11.4",     "5988.6", "979.1",
                              "19.54%", "856.71", "17.1%",   "122.3875", "20%"}
        << false;
}

void tst_Ricalcolo::esempiSvolti() {
    QFETCH(QByteArray, impostazioni);
    QFETCH(QString, quantita);
    QFETCH(QString, acquisto);
    QFETCH(QString, vendita);
    QFETCH(QStringList, attesi);
    QFETCH(bool, perdita);

    AmbienteProva ambiente(impostazioni);
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, Nel(quantita.toUtf8()), Nel(acquisto.toUtf8()),
                     Nel(vendita.toUtf8()));

    const char* const risultati[] = {
        "txtCommissioniAcquisto", "txtControvaloreAcquisto", "txtValoreParita",
        "txtCommissioniVendita",  "txtControvaloreVendita",  "txtRisultatoLordo",
        "txtRisultatoLordoPerc",  "txtRisultatoNetto",       "txtRisultatoNettoPerc",
        "txtTassazione",          "txtRisultatoAssolutoPerc"};
    for (int i = 0; i < attesi.size(); ++i) {
        QCOMPARE(Campo(*finestra, risultati[i])->text(), Nel(attesi[i].toUtf8()));
    }
    QCOMPARE(Campo(*finestra, "txtQuantitaVendita")->text(), Nel(quantita.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), QString());
    for (const char* nome : {"txtRisultatoLordo", "txtRisultatoNetto"}) {
        QCOMPARE(Sfondo(Campo(*finestra, nome)), perdita ? rosso : verde);
        QCOMPARE(Testo(Campo(*finestra, nome)), perdita ? bianco : nero);
    }
}

// Quantity first, then the purchase price, then the sale price: each step
// fills what its inputs allow and stops at the first missing one.
void tst_Ricalcolo::stradaTipica() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);

    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    QMap<QString, QString> vuoti;
    for (const char* nome : TuttiICampi) {
        vuoti.insert(QString::fromLatin1(nome), QString());
    }
    vuoti["txtQuantitaAcquisto"] = QStringLiteral("100");
    vuoti["txtQuantitaVendita"] = QStringLiteral("100");
    QCOMPARE(Testi(*finestra), vuoti);

    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    vuoti["txtImportoObiettivo"] = QStringLiteral("50");
    QCOMPARE(Testi(*finestra), vuoti);

    // 100 × 5 = 500 pays the minimum 2.95; 5.56 is the first price on the
    // 0.0025 grid whose gross result, 50.1, reaches 50.
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("5"));
    vuoti["txtPrezzoAcquisto"] = QStringLiteral("5");
    vuoti["txtCommissioniAcquisto"] = Nel("2.95");
    vuoti["txtControvaloreAcquisto"] = Nel("502.95");
    vuoti["txtValoreParita"] = Nel("5.059");
    vuoti["txtPrezzoObiettivo"] = Nel("5.56");
    QCOMPARE(Testi(*finestra), vuoti);

    // 600 − 2.95 = 597.05 returned; 94.1 gained, 11.7625 of tax.
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("6"));
    vuoti["txtPrezzoVendita"] = QStringLiteral("6");
    vuoti["txtCommissioniVendita"] = Nel("2.95");
    vuoti["txtControvaloreVendita"] = Nel("597.05");
    vuoti["txtRisultatoLordo"] = Nel("94.1");
    vuoti["txtRisultatoLordoPerc"] = Nel("18.71%");
    vuoti["txtRisultatoNetto"] = Nel("82.34");
    vuoti["txtRisultatoNettoPerc"] = Nel("16.37%");
    vuoti["txtTassazione"] = Nel("11.7625");
    vuoti["txtRisultatoAssolutoPerc"] = Nel("20%");
    QCOMPARE(Testi(*finestra), vuoti);
}

void tst_Ricalcolo::coloriDelRisultato_data() {
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("vendita");
    QTest::addColumn<QString>("lordo");
    QTest::addColumn<QString>("netto");
    QTest::addColumn<bool>("perdita");

    // No fees, tax 12.5 %, purchase price 5.
    QTest::newRow("pari") << "10"
                          << "5"
                          << "0"
                          << "0" << false;
    QTest::newRow("sotto zero") << "10"
                                << "4.99"
                                << "-0.1"
                                << "-0.09" << true;
    QTest::newRow("sopra zero") << "10"
                                << "5.01"
                                << "0.1"
                                << "0.09" << false;
    // −0.001 shows as 0 to two decimals, and the colour follows what shows.
    QTest::newRow("perdita che si arrotonda a zero") << "1"
                                                     << "4.999"
                                                     << "0"
                                                     << "0" << false;
}

void tst_Ricalcolo::coloriDelRisultato() {
    QFETCH(QString, quantita);
    QFETCH(QString, vendita);
    QFETCH(QString, lordo);
    QFETCH(QString, netto);
    QFETCH(bool, perdita);

    AmbienteProva ambiente(AmbienteProva::Impostazioni("0", "0", "0", "12.5"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, quantita, QStringLiteral("5"), Nel(vendita.toUtf8()));

    QCOMPARE(Campo(*finestra, "txtRisultatoLordo")->text(), Nel(lordo.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtRisultatoNetto")->text(), Nel(netto.toUtf8()));
    for (const char* nome : {"txtRisultatoLordo", "txtRisultatoNetto"}) {
        QCOMPARE(Sfondo(Campo(*finestra, nome)), perdita ? rosso : verde);
        QCOMPARE(Testo(Campo(*finestra, nome)), perdita ? bianco : nero);
    }
}

// Clearing the sale price keeps the old sale side and results with their
// colours; the purchase side is still refreshed on every change.
void tst_Ricalcolo::prezzoVenditaVuoto() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("100"), QStringLiteral("6"), QStringLiteral("5"));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordo")->text(), Nel("-105.9"));

    Digita(Campo(*finestra, "txtPrezzoVendita"), QString());
    QMap<QString, QString> attesi = Testi(*finestra);
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("10"));
    attesi["txtPrezzoAcquisto"] = QStringLiteral("10");
    attesi["txtCommissioniAcquisto"] = Nel("2.95");
    attesi["txtControvaloreAcquisto"] = Nel("1002.95");
    attesi["txtValoreParita"] = Nel("10.059");
    QCOMPARE(Testi(*finestra), attesi);
    QCOMPARE(attesi["txtRisultatoLordo"], Nel("-105.9"));
    QCOMPARE(Sfondo(Campo(*finestra, "txtRisultatoLordo")), rosso);
    QCOMPARE(Testo(Campo(*finestra, "txtRisultatoNetto")), bianco);
}

// Without a purchase price only the sale side can be worked out.
void tst_Ricalcolo::prezzoAcquistoVuoto() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("1000"));
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("6"));

    QMap<QString, QString> attesi = CampiVuoti();
    attesi["txtQuantitaAcquisto"] = QStringLiteral("1000");
    attesi["txtQuantitaVendita"] = QStringLiteral("1000");
    attesi["txtPrezzoVendita"] = QStringLiteral("6");
    attesi["txtCommissioniVendita"] = Nel("11.4");
    attesi["txtControvaloreVendita"] = Nel("5988.6");
    QCOMPARE(Testi(*finestra), attesi);
    QVERIFY(!Campo(*finestra, "txtRisultatoLordo")
                 ->palette()
                 .isBrushSet(QPalette::Active, QPalette::Base));
}

// An emptied target keeps the target price it had; the rest goes on.
void tst_Ricalcolo::obiettivoVuoto() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("1000"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("5"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("100"));
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel("5.12"));

    Digita(Campo(*finestra, "txtImportoObiettivo"), QString());
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("10"));
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("6"));
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel("5.12"));
    // 10000 pays the highest fee, 19; 6000 − 11.4 comes back.
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(), Nel("10019"));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordo")->text(), Nel("-4030.4"));
}

// "Netto" and "Lordo" recompute the target price alone.
void tst_Ricalcolo::lordoENetto() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    auto* lordo = finestra->findChild<QRadioButton*>(QStringLiteral("optLordo"));
    auto* netto = finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"));
    DigitaOperazione(*finestra, QStringLiteral("1000"), QStringLiteral("5"), QStringLiteral("6"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("100"));
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel("5.12"));

    QMap<QString, QString> attesi = Testi(*finestra);
    QTest::mouseClick(netto, Qt::LeftButton);
    QVERIFY(netto->isChecked());
    attesi["txtPrezzoObiettivo"] = Nel("5.135");
    QCOMPARE(Testi(*finestra), attesi);

    QTest::mouseClick(lordo, Qt::LeftButton);
    attesi["txtPrezzoObiettivo"] = Nel("5.12");
    QCOMPARE(Testi(*finestra), attesi);

    // The selected option steers the recalculation that follows a change:
    // a net 50 needs 5.0775 (51.06 after tax), a gross 50 only 5.07.
    QTest::mouseClick(netto, Qt::LeftButton);
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel("5.0775"));
    QTest::mouseClick(lordo, Qt::LeftButton);
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel("5.07"));
}

void tst_Ricalcolo::lordoENettoSenzaDatiLascianoIlPrezzo_data() {
    QTest::addColumn<QString>("obiettivo");
    QTest::addColumn<QString>("acquisto");
    QTest::newRow("obiettivo vuoto") << ""
                                     << "5";
    QTest::newRow("obiettivo non numerico") << "cento"
                                            << "5";
    QTest::newRow("prezzo di acquisto vuoto") << "100"
                                              << "";
    QTest::newRow("prezzo di acquisto non numerico") << "100"
                                                     << "5x";
}

// Nothing to search from: every field keeps its text.
void tst_Ricalcolo::lordoENettoSenzaDatiLascianoIlPrezzo() {
    QFETCH(QString, obiettivo);
    QFETCH(QString, acquisto);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("1000"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("5"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("100"));
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel("5.12"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), obiettivo);
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), acquisto);

    const QMap<QString, QString> prima = Testi(*finestra);
    QTest::mouseClick(finestra->findChild<QRadioButton*>(QStringLiteral("optNetto")),
                      Qt::LeftButton);
    QCOMPARE(Testi(*finestra), prima);
    QCOMPARE(prima["txtPrezzoObiettivo"], Nel("5.12"));
}

void tst_Ricalcolo::quantitaCopiataAOgniTasto() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* acquisto = Campo(*finestra, "txtQuantitaAcquisto");
    QLineEdit* vendita = Campo(*finestra, "txtQuantitaVendita");
    const QStringList attesi{"1", "12", "12a", "12", "1"};
    QStringList visti;
    for (const auto& tasto : {Qt::Key_1, Qt::Key_2, Qt::Key_A}) {
        QTest::keyClick(acquisto, tasto);
        visti << vendita->text();
    }
    QTest::keyClick(acquisto, Qt::Key_Backspace);
    visti << vendita->text();
    QTest::keyClick(acquisto, Qt::Key_Backspace);
    visti << vendita->text();
    QCOMPARE(visti, attesi);
}

// The result fields take the focus but no typing, pasting or deleting: a
// figure there is always one the program computed.
void tst_Ricalcolo::campiRisultatoDigitatiNonMuovonoNulla() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("1000"), QStringLiteral("5"), QStringLiteral("6"));
    const QMap<QString, QString> attesi = Testi(*finestra);
    QGuiApplication::clipboard()->setText(QStringLiteral("-105"));

    for (const char* nome : {"txtRisultatoLordo", "txtRisultatoLordoPerc", "txtRisultatoNetto",
                             "txtRisultatoNettoPerc", "txtRisultatoAssolutoPerc"}) {
        QLineEdit* campo = Campo(*finestra, nome);
        QVERIFY(campo->isEnabled());
        campo->setFocus();
        QVERIFY2(campo->hasFocus(), nome);
        QTest::keyClicks(campo, QStringLiteral("77"));
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClick(campo, Qt::Key_End);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QCOMPARE(Testi(*finestra), attesi);
    }
    QCOMPARE(Sfondo(Campo(*finestra, "txtRisultatoLordo")), verde);
}

// A change that comes while the break-even search of an older recalculation
// runs off the window's thread: the older search gives way, and the fields
// end as one run of the newer inputs shows them.
void tst_Ricalcolo::ricalcoloSuperatoCedeAlPiuRecente() {
    AmbienteProva ambiente(TariffaComune());
    // Every search that does not end at its first candidate leaves the
    // window's thread.
    ambiente.CandidatiNellaFinestra = 0;
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    QLineEdit* quantita = Campo(*finestra, "txtQuantitaAcquisto");
    Digita(quantita, QStringLiteral("100"));
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("6"));

    QMetaObject::invokeMethod(
        quantita, [quantita] { quantita->setText(QStringLiteral("1000")); }, Qt::QueuedConnection);
    // With 100 at 5 the search needs 60 candidates to reach 5.059: it goes on
    // off the window's thread, and the queued change comes while it runs.
    QTest::keyClick(Campo(*finestra, "txtPrezzoAcquisto"), Qt::Key_5);
    QVERIFY(finestra->RicercheInCorso());
    QVERIFY(AttendiCalcolo(*finestra));

    QCOMPARE(Campo(*finestra, "txtQuantitaVendita")->text(), QStringLiteral("1000"));
    QCOMPARE(Campo(*finestra, "txtCommissioniAcquisto")->text(), Nel("9.5"));
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(), Nel("5009.5"));
    QCOMPARE(Campo(*finestra, "txtValoreParita")->text(), Nel("5.01904"));
    QCOMPARE(Campo(*finestra, "txtCommissioniVendita")->text(), Nel("11.4"));
    QCOMPARE(Campo(*finestra, "txtControvaloreVendita")->text(), Nel("5988.6"));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordo")->text(), Nel("979.1"));
    QCOMPARE(Campo(*finestra, "txtRisultatoNetto")->text(), Nel("856.71"));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordoPerc")->text(), Nel("19.54%"));
}

void tst_Ricalcolo::ricercaLentaSuperataNonScrive_data() {
    QTest::addColumn<QString>("prima"); // the purchase price typed
    QTest::addColumn<QString>("poi");   // what replaces it while its search runs
    QTest::addColumn<QString>("parita");
    // With the whole counter-value as fee and 99.5 % of tax, 100 bought at 10
    // never break even, and the search spends all of its 250,000 candidates
    // to say so; bought at 100, it ends after about a hundred, at 10^13 + 200.
    QTest::newRow("la lenta superata dalla rapida") << "10"
                                                    << "100"
                                                    << "10000000000200";
    QTest::newRow("la rapida superata dalla lenta") << "100"
                                                    << "10"
                                                    << "";
}

// A search still running when newer inputs have their answer: whichever
// ends first, the figures are those of the newer inputs, never an older
// search's price written over them.
void tst_Ricalcolo::ricercaLentaSuperataNonScrive() {
    QFETCH(QString, prima);
    QFETCH(QString, poi);
    QFETCH(QString, parita);
    AmbienteProva ambiente(AmbienteProva::Impostazioni("100", "2,95", "1e15", "99,5"));
    ambiente.CandidatiNellaFinestra = 0;
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    QLineEdit* acquisto = Campo(*finestra, "txtPrezzoAcquisto");
    QMetaObject::invokeMethod(
        acquisto, [acquisto, poi] { acquisto->setText(poi); }, Qt::QueuedConnection);
    Digita(acquisto, prima);
    QVERIFY(finestra->RicercheInCorso());
    QVERIFY(AttendiCalcolo(*finestra));

    // The older inputs' own run, here, takes as long as their search did
    // off the window's thread, which started before it: a price of that
    // search still on its way would land in the turns that follow.
    const auto intero = [&finestra](const QString& prezzo) {
        return Operazione(finestra->Impostazioni(), FormatoFissato())
            .Calcola({"100", prezzo.toStdString(), "", "100", "", true});
    };
    QVERIFY(intero(prima)[CampoCalcolato::ValoreParita] != std::optional(parita.toStdString()));
    GiroDelCiclo();
    GiroDelCiclo();

    QCOMPARE(acquisto->text(), poi);
    QCOMPARE(Campo(*finestra, "txtValoreParita")->text(), parita);
    const EsitoCalcolo nuovo = intero(poi);
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(),
             QString::fromStdString(*nuovo[CampoCalcolato::ControvaloreAcquisto]));
    QCOMPARE(nuovo[CampoCalcolato::ValoreParita], std::optional(parita.toStdString()));
}

// The option switched while the break-even search runs off the window's
// thread: the target price that stays is the one for the option now
// selected.
void tst_Ricalcolo::opzioneDuranteLaRicercaValePerIlRicalcolo() {
    AmbienteProva ambiente(TariffaComune());
    ambiente.CandidatiNellaFinestra = 0;
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    auto* netto = finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"));
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("1000"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("100"));
    Digita(Campo(*finestra, "txtPrezzoVendita"), QStringLiteral("6"));

    QMetaObject::invokeMethod(
        netto, [netto] { netto->setChecked(true); }, Qt::QueuedConnection);
    // 1000 at 5 reaches 5.01904 after 25 candidates, off the window's
    // thread: the click comes while it runs. A gross 100 would need 5.12.
    QTest::keyClick(Campo(*finestra, "txtPrezzoAcquisto"), Qt::Key_5);
    QVERIFY(finestra->RicercheInCorso());
    QVERIFY(AttendiCalcolo(*finestra));

    QVERIFY(netto->isChecked());
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel("5.135"));
    QCOMPARE(Campo(*finestra, "txtValoreParita")->text(), Nel("5.01904"));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordo")->text(), Nel("979.1"));
}

// 1e308 × 10 overflows: the fields that depend on it are left empty and
// never show "inf" or "nan"; what can still be worked out is.
void tst_Ricalcolo::valoriNonFinitiLascianoCampiVuoti() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("1e308"), QStringLiteral("10"),
                     QStringLiteral("10"));

    QMap<QString, QString> attesi = CampiVuoti();
    attesi["txtQuantitaAcquisto"] = QStringLiteral("1e308");
    attesi["txtQuantitaVendita"] = QStringLiteral("1e308");
    attesi["txtPrezzoAcquisto"] = QStringLiteral("10");
    attesi["txtPrezzoVendita"] = QStringLiteral("10");
    // Any counter-value that large pays the highest fee.
    attesi["txtCommissioniAcquisto"] = QStringLiteral("19");
    attesi["txtCommissioniVendita"] = QStringLiteral("19");
    attesi["txtRisultatoAssolutoPerc"] = QStringLiteral("0%");
    QCOMPARE(Testi(*finestra), attesi);
}

// With no fees and a purchase price of 0 the purchase counter-value is 0:
// the two shares of it are left empty, and the steps after them still run.
void tst_Ricalcolo::divisoreZeroLasciaVuotePercentuali() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0", "0", "0", "12.5"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("1"));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordoPerc")->text(), Nel("-50%"));

    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("0"));
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(), QStringLiteral("0"));
    QCOMPARE(Campo(*finestra, "txtValoreParita")->text(), QStringLiteral("0"));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordo")->text(), QStringLiteral("10"));
    QCOMPARE(Campo(*finestra, "txtRisultatoLordoPerc")->text(), QString());
    QCOMPARE(Campo(*finestra, "txtRisultatoNetto")->text(), Nel("8.75"));
    QCOMPARE(Campo(*finestra, "txtRisultatoNettoPerc")->text(), QString());
    QCOMPARE(Campo(*finestra, "txtTassazione")->text(), Nel("1.25"));
    QCOMPARE(Campo(*finestra, "txtRisultatoAssolutoPerc")->text(), QString());
}

void tst_Ricalcolo::ricercheSenzaPrezzoLascianoVuoto_data() {
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("commissioni");
    QTest::addColumn<QString>("controvalore");
    // Nothing bought: the difference never changes.
    QTest::newRow("quantita zero") << "0"
                                   << "2.95"
                                   << "2.95";
    // The difference falls as the price rises.
    QTest::newRow("quantita negativa") << "-100"
                                       << "2.95"
                                       << "-497.05";
}

// A break-even or target search that has no answer leaves its field empty
// rather than keeping the figure of an earlier trade.
void tst_Ricalcolo::ricercheSenzaPrezzoLascianoVuoto() {
    QFETCH(QString, quantita);
    QFETCH(QString, commissioni);
    QFETCH(QString, controvalore);
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    Digita(Campo(*finestra, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra, "txtPrezzoAcquisto"), QStringLiteral("5"));
    Digita(Campo(*finestra, "txtImportoObiettivo"), QStringLiteral("50"));
    QCOMPARE(Campo(*finestra, "txtValoreParita")->text(), Nel("5.059"));
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), Nel("5.56"));

    Digita(Campo(*finestra, "txtQuantitaAcquisto"), quantita);
    QCOMPARE(Campo(*finestra, "txtCommissioniAcquisto")->text(), Nel(commissioni.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtControvaloreAcquisto")->text(), Nel(controvalore.toUtf8()));
    QCOMPARE(Campo(*finestra, "txtValoreParita")->text(), QString());
    QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(), QString());
}

// A seeded session of keystrokes and option clicks on the real window:
// after each, every field a first run of the model reaches for the inputs on
// screen shows that run's text and colours, and every other field kept what
// it showed before the key.
void tst_Ricalcolo::ogniTastoMostraUnCalcoloIntero() {
    AmbienteProva ambiente(TariffaComune());
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    const char* const calcolati[NumeroCampiCalcolati] = {
        "txtCommissioniAcquisto", "txtControvaloreAcquisto", "txtValoreParita",
        "txtPrezzoObiettivo",     "txtCommissioniVendita",   "txtControvaloreVendita",
        "txtRisultatoLordo",      "txtRisultatoLordoPerc",   "txtRisultatoNetto",
        "txtRisultatoNettoPerc",  "txtTassazione",           "txtRisultatoAssolutoPerc"};
    const char* const digitati[] = {"txtQuantitaAcquisto", "txtPrezzoAcquisto",
                                    "txtImportoObiettivo", "txtPrezzoVendita", "txtPrezzoVendita"};
    auto* lordo = finestra->findChild<QRadioButton*>(QStringLiteral("optLordo"));
    auto* netto = finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"));
    const QString tasti = QStringLiteral("01234567890123456789-e.,");
    QRandomGenerator caso(1225);
    for (int passo = 0; passo < 1500; ++passo) {
        const QMap<QString, QString> prima = Testi(*finestra);
        QLineEdit* campo = Campo(*finestra, digitati[caso.bounded(5u)]);
        const quint32 tipo = caso.bounded(100u);
        if (tipo < 4) {
            QTest::mouseClick(lordo->isChecked() ? netto : lordo, Qt::LeftButton);
        } else if (tipo < 22) {
            QTest::keyClick(campo, Qt::Key_Backspace);
        } else {
            QTest::keyClick(campo, tasti.at(caso.bounded(quint32(tasti.size()))).toLatin1());
        }
        const IngressiOperazione ingressi{
            Campo(*finestra, "txtQuantitaAcquisto")->text().toStdString(),
            Campo(*finestra, "txtPrezzoAcquisto")->text().toStdString(),
            Campo(*finestra, "txtImportoObiettivo")->text().toStdString(),
            Campo(*finestra, "txtQuantitaVendita")->text().toStdString(),
            Campo(*finestra, "txtPrezzoVendita")->text().toStdString(),
            lordo->isChecked()};
        const EsitoCalcolo intero =
            Operazione(finestra->Impostazioni(), FormatoFissato()).Calcola(ingressi);
        if (tipo < 4) {
            // The option alone moves only the target price.
            QCOMPARE(Campo(*finestra, "txtPrezzoObiettivo")->text(),
                     intero[CampoCalcolato::PrezzoObiettivo]
                         ? QString::fromStdString(*intero[CampoCalcolato::PrezzoObiettivo])
                         : prima["txtPrezzoObiettivo"]);
            continue;
        }
        for (std::size_t i = 0; i < NumeroCampiCalcolati; ++i) {
            const QString nome = QString::fromLatin1(calcolati[i]);
            const QString atteso =
                intero.Testi[i] ? QString::fromStdString(*intero.Testi[i]) : prima[nome];
            QVERIFY2(Campo(*finestra, calcolati[i])->text() == atteso,
                     qPrintable(QStringLiteral("step %1: %2 shows «%3», not «%4»")
                                    .arg(passo)
                                    .arg(nome, Campo(*finestra, calcolati[i])->text(), atteso)));
        }
        for (const auto& [nome, colore] : {std::pair{"txtRisultatoLordo", intero.ColoreLordo},
                                           std::pair{"txtRisultatoNetto", intero.ColoreNetto}}) {
            if (!colore) {
                continue;
            }
            const bool perdita = *colore == ColoreRisultato::Perdita;
            QCOMPARE(Sfondo(Campo(*finestra, nome)), perdita ? rosso : verde);
            QCOMPARE(Testo(Campo(*finestra, nome)), perdita ? bianco : nero);
        }
    }
}

QTEST_MAIN(tst_Ricalcolo)
#include "tst_Ricalcolo.moc"
