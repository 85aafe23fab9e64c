// SPDX-License-Identifier: GPL-3.0-or-later
// The trade's model without a window: the texts of every field for typed
// inputs, what a run leaves unset, the stopped search and the search handed
// out, the spin step, the ETF split, the chart's snapshot, and runs that
// reuse earlier parts against first runs.

#include "FormatoProva.h"
#include "Operazione.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

using C = CampoCalcolato;

constexpr TariffaEAliquota Comune{0.19, 2.95, 19, 12.5};
constexpr TariffaEAliquota Minimo9{0.19, 9, 19, 12.5};
constexpr TariffaEAliquota SenzaCommissioni{0, 0, 0, 12.5};

// Figures worked out by hand are written with "." as the decimal mark; the
// data of a table is made before its format is pinned, so they are put in
// the pinned format where they are used.
std::optional<std::string> A(const char* testo) {
    return std::string(testo);
}

std::string Nel(const std::string& testo) {
    return ::Nel(testo.c_str()).toStdString();
}

std::array<std::optional<std::string>, NumeroCampiCalcolati>
Nel(std::array<std::optional<std::string>, NumeroCampiCalcolati> testi) {
    for (auto& testo : testi) {
        if (testo) {
            testo = Nel(*testo);
        }
    }
    return testi;
}

IngressiOperazione Nel(IngressiOperazione ingressi) {
    for (std::string* testo :
         {&ingressi.QuantitaAcquisto, &ingressi.PrezzoAcquisto, &ingressi.ImportoObiettivo,
          &ingressi.QuantitaVendita, &ingressi.PrezzoVendita}) {
        *testo = Nel(*testo);
    }
    return ingressi;
}

IngressiOperazione Ingressi(const char* quantita, const char* acquisto, const char* vendita,
                            const char* obiettivo = "", bool lordo = true) {
    return {quantita, acquisto, obiettivo, quantita, vendita, lordo};
}

QString Descrivi(const EsitoCalcolo& esito) {
    QStringList testi;
    for (const auto& testo : esito.Testi) {
        testi << (testo ? QStringLiteral("«%1»").arg(QString::fromStdString(*testo))
                        : QStringLiteral("-"));
    }
    return testi.join(u' ') + (esito.Interrotto ? QStringLiteral(" interrotto") : QString());
}

} // namespace

Q_DECLARE_METATYPE(TariffaEAliquota)
Q_DECLARE_METATYPE(IngressiOperazione)
using Testi = std::array<std::optional<std::string>, NumeroCampiCalcolati>;
Q_DECLARE_METATYPE(Testi)
Q_DECLARE_METATYPE(std::optional<ColoreRisultato>)

class tst_Operazione : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void calcolo_data();
    void calcolo();
    void ricercaFermataLasciaIlResto();
    void soloCioCheIlTastoCambiaSiRicalcola_data();
    void soloCioCheIlTastoCambiaSiRicalcola();
    void ricercheAffidateAltrove_data();
    void ricercheAffidateAltrove();
    void rispostaDiIngressiSuperatiNonConta();
    void sessioneCasualeComeCalcoliInteri();
    void prezzoObiettivoPerOpzione_data();
    void prezzoObiettivoPerOpzione();
    void prezzoAlPasso_data();
    void prezzoAlPasso();
    void tassazioneETF_data();
    void tassazioneETF();
    void istantaneaComeIlCalcolo();
    void istantaneaRiusaLaGriglia();
};

void tst_Operazione::calcolo_data() {
    QTest::addColumn<TariffaEAliquota>("impostazioni");
    QTest::addColumn<IngressiOperazione>("ingressi");
    QTest::addColumn<Testi>("attesi");
    QTest::addColumn<std::optional<ColoreRisultato>>("lordo");
    QTest::addColumn<std::optional<ColoreRisultato>>("netto");
    const std::optional<std::string> no;
    const auto perdita = std::optional(ColoreRisultato::Perdita);
    const auto guadagno = std::optional(ColoreRisultato::Guadagno);

    // Both fees are the minimum, 9: 59 paid, 51 returned.
    QTest::newRow("perdita con commissioni minime")
        << Minimo9 << Ingressi("10", "5", "6")
        << Testi{A("9"),  A("59"),      A("6.8"), no,           A("9"),  A("51"),
                 A("-8"), A("-13.56%"), A("-7"),  A("-11.86%"), A("-1"), A("20%")}
        << perdita << perdita;
    // 100 × 9.91 + 9 = 1000; the net share 4.375 is a tie, to the even 4.38.
    QTest::newRow("guadagno di 50 su 1000")
        << Minimo9 << Ingressi("100", "9.91", "10.59")
        << Testi{A("9"),  A("1000"), A("10.09"), no,         A("9"),    A("1050"),
                 A("50"), A("5%"),   A("43.75"), A("4.38%"), A("6.25"), A("6.86%")}
        << guadagno << guadagno;
    // Fees 9.5 and 11.4 by the percentage; break-even 5.01904; gross 100
    // is first reached at 5.12 on the 0.0025 grid.
    QTest::newRow("commissioni in percentuale, obiettivo lordo")
        << Comune << Ingressi("1000", "5", "6", "100")
        << Testi{A("9.5"),   A("5009.5"), A("5.01904"), A("5.12"),  A("11.4"),     A("5988.6"),
                 A("979.1"), A("19.54%"), A("856.71"),  A("17.1%"), A("122.3875"), A("20%")}
        << guadagno << guadagno;
    QTest::newRow("obiettivo netto")
        << Comune << Ingressi("1000", "5", "6", "100", false)
        << Testi{A("9.5"),   A("5009.5"), A("5.01904"), A("5.135"), A("11.4"),     A("5988.6"),
                 A("979.1"), A("19.54%"), A("856.71"),  A("17.1%"), A("122.3875"), A("20%")}
        << guadagno << guadagno;
    // −0.001 shows as 0 to two decimals, and the colour follows what shows.
    QTest::newRow("perdita che si mostra zero")
        << SenzaCommissioni << Ingressi("1", "5", "4.999")
        << Testi{A("0"), A("5"),  A("5"), no,      A("0"), A("5"),
                 A("0"), A("0%"), A("0"), A("0%"), A("0"), A("-0.02%")}
        << guadagno << guadagno;
    // Without a sale price the purchase side and the searches are written,
    // nothing of the sale.
    QTest::newRow("senza prezzo di vendita")
        << Comune << Ingressi("100", "5", "", "50")
        << Testi{A("2.95"), A("502.95"), A("5.059"), A("5.56"), no, no, no, no, no, no, no, no}
        << std::optional<ColoreRisultato>() << std::optional<ColoreRisultato>();
    QTest::newRow("obiettivo non numerico")
        << Comune << Ingressi("100", "5", "", "cento")
        << Testi{A("2.95"), A("502.95"), A("5.059"), no, no, no, no, no, no, no, no, no}
        << std::optional<ColoreRisultato>() << std::optional<ColoreRisultato>();
    // Without a purchase price only the sale side can be worked out.
    QTest::newRow("senza prezzo di acquisto")
        << Comune << Ingressi("1000", "", "6", "50")
        << Testi{no, no, no, no, A("11.4"), A("5988.6"), no, no, no, no, no, no}
        << std::optional<ColoreRisultato>() << std::optional<ColoreRisultato>();
    QTest::newRow("nulla di numerico")
        << Comune << Ingressi("x", "", "6") << Testi{no, no, no, no, no, no, no, no, no, no, no, no}
        << std::optional<ColoreRisultato>() << std::optional<ColoreRisultato>();
    // The counter-value 0 divides nothing: its shares are empty, and the
    // steps after them still run.
    QTest::newRow("controvalore zero")
        << SenzaCommissioni << Ingressi("10", "0", "1")
        << Testi{A("0"),  A("0"), A("0"),    no,    A("0"),    A("10"),
                 A("10"), A(""),  A("8.75"), A(""), A("1.25"), A("")}
        << guadagno << guadagno;
    // 1e308 × 10 overflows: what depends on it is empty, never "inf".
    QTest::newRow("oltre il massimo")
        << Comune << Ingressi("1e308", "10", "10", "5")
        << Testi{A("19"), A(""), A(""), A(""), A("19"), A(""),
                 A(""),   A(""), A(""), A(""), A(""),   A("0%")}
        << std::optional<ColoreRisultato>() << std::optional<ColoreRisultato>();
    // No answer to either search: both fields empty.
    QTest::newRow("quantita zero")
        << Comune << Ingressi("0", "5", "", "50")
        << Testi{A("2.95"), A("2.95"), A(""), A(""), no, no, no, no, no, no, no, no}
        << std::optional<ColoreRisultato>() << std::optional<ColoreRisultato>();
}

void tst_Operazione::calcolo() {
    QFETCH(TariffaEAliquota, impostazioni);
    QFETCH(IngressiOperazione, ingressi);
    QFETCH(Testi, attesi);
    QFETCH(std::optional<ColoreRisultato>, lordo);
    QFETCH(std::optional<ColoreRisultato>, netto);

    Operazione operazione(impostazioni, FormatoFissato());
    const EsitoCalcolo esito = operazione.Calcola(Nel(ingressi));
    EsitoCalcolo atteso;
    atteso.Testi = Nel(attesi);
    QCOMPARE(Descrivi(esito), Descrivi(atteso));
    QVERIFY(esito.ColoreLordo == lordo);
    QVERIFY(esito.ColoreNetto == netto);
    QVERIFY(!esito.Interrotto);
}

// A yield that asks the break-even search to stop leaves the purchase fee and
// counter-value, which came before it, and nothing after; the next run
// searches again rather than keeping the stopped one.
void tst_Operazione::ricercaFermataLasciaIlResto() {
    Operazione operazione(Comune, FormatoFissato());
    const IngressiOperazione ingressi = Nel(Ingressi("100", "5", "6", "50"));
    const EsitoCalcolo fermato = operazione.Calcola(ingressi, [] { return false; });
    QVERIFY(fermato.Interrotto);
    EsitoCalcolo atteso;
    atteso[C::CommissioniAcquisto] = Nel("2.95").toStdString();
    atteso[C::ControvaloreAcquisto] = Nel("502.95").toStdString();
    atteso.Interrotto = true;
    QCOMPARE(Descrivi(fermato), Descrivi(atteso));
    QVERIFY(!fermato.ColoreLordo);

    const EsitoCalcolo ripreso = operazione.Calcola(ingressi, [] { return true; });
    QCOMPARE(Descrivi(ripreso), Descrivi(Operazione(Comune, FormatoFissato()).Calcola(ingressi)));
    QCOMPARE(ripreso[C::ValoreParita], std::optional(Nel(std::string("5.059"))));
}

void tst_Operazione::soloCioCheIlTastoCambiaSiRicalcola_data() {
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("parita");    // the break-even search runs again
    QTest::addColumn<bool>("obiettivo"); // the target search runs again
    // 1 at 1 with a flat fee of 19 and tax 19 %: the break-even takes tens of
    // thousands of candidates when plain stepping.
    QTest::newRow("prezzo di vendita") << 4 << "1.6" << false << false;
    QTest::newRow("prezzo di vendita non numerico") << 4 << "1.6x" << false << false;
    QTest::newRow("obiettivo") << 2 << "51" << false << true;
    QTest::newRow("stesso prezzo di acquisto scritto altrimenti") << 1 << "1.0" << false << false;
    QTest::newRow("prezzo di acquisto") << 1 << "1.01" << true << true;
    QTest::newRow("quantita") << 0 << "2" << true << true;
}

// Which key reruns a search: only one that changes the figures it is worked
// out from.
void tst_Operazione::soloCioCheIlTastoCambiaSiRicalcola() {
    QFETCH(int, campo);
    QFETCH(QString, testo);
    QFETCH(bool, parita);
    QFETCH(bool, obiettivo);
    const TariffaEAliquota piatta{0.19, 19, 19, 19};
    Operazione operazione(piatta, FormatoFissato());
    IngressiOperazione ingressi = Nel(Ingressi("1", "1", "1.5", "50"));
    operazione.Calcola(ingressi);
    QCOMPARE(operazione.RicercheAvviate(), (Operazione::Ricerche{1, 1}));

    std::string* const campi[] = {&ingressi.QuantitaAcquisto, &ingressi.PrezzoAcquisto,
                                  &ingressi.ImportoObiettivo, &ingressi.QuantitaVendita,
                                  &ingressi.PrezzoVendita};
    *campi[campo] = Nel(testo.toStdString());
    ingressi.QuantitaVendita = ingressi.QuantitaAcquisto;
    const EsitoCalcolo esito = operazione.Calcola(ingressi);
    QCOMPARE(operazione.RicercheAvviate(), (Operazione::Ricerche{1u + parita, 1u + obiettivo}));
    QCOMPARE(Descrivi(esito), Descrivi(Operazione(piatta, FormatoFissato()).Calcola(ingressi)));
    // The chart's snapshot searches nothing either.
    const Operazione::Ricerche prima = operazione.RicercheAvviate();
    QVERIFY(operazione.Istantanea().Valida);
    QCOMPARE(operazione.RicercheAvviate(), prima);
}

void tst_Operazione::ricercheAffidateAltrove_data() {
    QTest::addColumn<IngressiOperazione>("ingressi");
    QTest::addColumn<int>("ricerche"); // handed out one after the other
    QTest::newRow("parità") << Ingressi("100", "5", "6") << 1;
    QTest::newRow("parità, poi obiettivo") << Ingressi("100", "5", "6", "50") << 2;
    QTest::newRow("obiettivo netto") << Ingressi("1000", "5", "6", "100", false) << 2;
}

// A search stopped on the caller's thread is handed out once, runs to its
// end elsewhere, and the run after its answer shows what a first run shows;
// meanwhile a run neither searches again nor writes past it.
void tst_Operazione::ricercheAffidateAltrove() {
    QFETCH(IngressiOperazione, ingressi);
    QFETCH(int, ricerche);
    ingressi = Nel(ingressi);
    Operazione operazione(Comune, FormatoFissato());
    const auto ferma = [] { return false; };
    const EsitoCalcolo intero = Operazione(Comune, FormatoFissato()).Calcola(ingressi);
    for (int i = 0; i < ricerche; ++i) {
        const EsitoCalcolo fermato = operazione.Calcola(ingressi, ferma);
        QVERIFY(fermato.Interrotto);
        QVERIFY(!fermato.ColoreLordo);
        std::vector<Operazione::Ricerca> affidate = operazione.AffidaRicerche();
        QCOMPARE(affidate.size(), std::size_t{1});
        QCOMPARE(affidate.front().Cosa(),
                 i == 0 ? Operazione::Ricerca::Tipo::Parita : Operazione::Ricerca::Tipo::Obiettivo);
        QVERIFY(operazione.AffidaRicerche().empty());
        QVERIFY(operazione.Attende(affidate.front()));

        // Awaited, it is neither run again nor written past.
        const Operazione::Ricerche avviate = operazione.RicercheAvviate();
        QCOMPARE(Descrivi(operazione.Calcola(ingressi)), Descrivi(fermato));
        QCOMPARE(operazione.RicercheAvviate(), avviate);

        QVERIFY(!operazione.Ricorda(affidate.front()));
        affidate.front().Esegui(ferma);
        QVERIFY(!affidate.front().Conclusa());
        QVERIFY(!operazione.Ricorda(affidate.front()));
        affidate.front().Esegui({});
        QVERIFY(affidate.front().Conclusa());
        QVERIFY(operazione.Ricorda(affidate.front()));
        QVERIFY(!operazione.Attende(affidate.front()));
    }
    QCOMPARE(Descrivi(operazione.Calcola(ingressi, ferma)), Descrivi(intero));
    QVERIFY(operazione.AffidaRicerche().empty());
}

// An answer that comes after the inputs have changed is not kept: the trade
// no longer awaits it, and a run of the older inputs searches again.
void tst_Operazione::rispostaDiIngressiSuperatiNonConta() {
    Operazione operazione(Comune, FormatoFissato());
    const IngressiOperazione vecchi = Nel(Ingressi("100", "5", "6"));
    const IngressiOperazione nuovi = Nel(Ingressi("1000", "5", "6"));
    operazione.Calcola(vecchi, [] { return false; });
    std::vector<Operazione::Ricerca> affidate = operazione.AffidaRicerche();
    QCOMPARE(affidate.size(), std::size_t{1});
    const EsitoCalcolo esito = operazione.Calcola(nuovi);
    QVERIFY(!esito.Interrotto);
    QVERIFY(!operazione.Attende(affidate.front()));
    affidate.front().Esegui({});
    QVERIFY(!operazione.Ricorda(affidate.front()));
    QCOMPARE(Descrivi(operazione.Calcola(nuovi)),
             Descrivi(Operazione(Comune, FormatoFissato()).Calcola(nuovi)));

    const Operazione::Ricerche prima = operazione.RicercheAvviate();
    QCOMPARE(Descrivi(operazione.Calcola(vecchi)),
             Descrivi(Operazione(Comune, FormatoFissato()).Calcola(vecchi)));
    QCOMPARE(operazione.RicercheAvviate().Parita, prima.Parita + 1);
}

// A seeded session of keystrokes into the four inputs, with the option
// switched now and then: after every key, the run that reuses earlier parts
// gives to the bit what a first run gives for the same inputs.
void tst_Operazione::sessioneCasualeComeCalcoliInteri() {
    const TariffaEAliquota tariffe[] = {
        Comune, Minimo9, SenzaCommissioni, {0.19, 19, 19, 19}, {2.5, 0, 1000, 26}};
    const std::string decimale = FormatoFissato().Decimale;
    const std::string tasti = "0123456789012345678901234567890123456789-e" + decimale + decimale;
    const char* const numeri[] = {"100", "5", "7.5",   "0.25",  "1000", "9.91",
                                  "-3",  "0", "1e308", "0.001", "50",   "1e-320"};
    for (const TariffaEAliquota& tariffa : tariffe) {
        QRandomGenerator caso(20261225);
        Operazione operazione(tariffa, FormatoFissato());
        IngressiOperazione ingressi;
        for (int tasto = 0; tasto < 3000; ++tasto) {
            std::string* const campi[] = {&ingressi.QuantitaAcquisto, &ingressi.PrezzoAcquisto,
                                          &ingressi.ImportoObiettivo, &ingressi.PrezzoVendita};
            // Keys gather in the sale price, as a user tries prices.
            const quint32 scelta = caso.bounded(10u);
            std::string& campo = *campi[scelta < 4 ? scelta : 3];
            const quint32 tipo = caso.bounded(100u);
            if (tipo < 3) {
                ingressi.Lordo = !ingressi.Lordo;
            } else if (tipo < 20) {
                if (!campo.empty()) {
                    campo.pop_back();
                }
            } else if (tipo < 28) {
                campo = Nel(std::string(numeri[caso.bounded(quint32(std::size(numeri)))]));
            } else {
                campo += tasti[caso.bounded(quint32(tasti.size()))];
            }
            ingressi.QuantitaVendita = ingressi.QuantitaAcquisto;

            const EsitoCalcolo riusato = operazione.Calcola(ingressi);
            const EsitoCalcolo intero = Operazione(tariffa, FormatoFissato()).Calcola(ingressi);
            if (!(riusato == intero)) {
                QFAIL(qPrintable(QStringLiteral("key %1, inputs «%2» «%3» «%4» «%5» %6:\n%7\n%8")
                                     .arg(tasto)
                                     .arg(QString::fromStdString(ingressi.QuantitaAcquisto),
                                          QString::fromStdString(ingressi.PrezzoAcquisto),
                                          QString::fromStdString(ingressi.ImportoObiettivo),
                                          QString::fromStdString(ingressi.PrezzoVendita),
                                          ingressi.Lordo ? "lordo" : "netto", Descrivi(riusato),
                                          Descrivi(intero))));
            }
        }
    }
}

void tst_Operazione::prezzoObiettivoPerOpzione_data() {
    QTest::addColumn<IngressiOperazione>("ingressi");
    QTest::addColumn<QString>("atteso"); // "-": none
    QTest::newRow("lordo") << Ingressi("1000", "5", "", "100") << "5.12";
    QTest::newRow("netto") << Ingressi("1000", "5", "", "100", false) << "5.135";
    QTest::newRow("obiettivo zero") << Ingressi("1000", "5", "", "0") << "5";
    QTest::newRow("obiettivo vuoto") << Ingressi("1000", "5", "", "") << "-";
    QTest::newRow("obiettivo non numerico") << Ingressi("1000", "5", "", "cento") << "-";
    QTest::newRow("prezzo di acquisto vuoto") << Ingressi("1000", "", "", "100") << "-";
    QTest::newRow("quantita non numerica") << Ingressi("1000x", "5", "", "100") << "-";
}

void tst_Operazione::prezzoObiettivoPerOpzione() {
    QFETCH(IngressiOperazione, ingressi);
    QFETCH(QString, atteso);
    Operazione operazione(Comune, FormatoFissato());
    const auto prezzo = operazione.PrezzoObiettivo(Nel(ingressi));
    QCOMPARE(prezzo ? QString::fromStdString(*prezzo) : QStringLiteral("-"),
             atteso == QLatin1String("-") ? atteso : Nel(atteso.toUtf8()));
}

void tst_Operazione::prezzoAlPasso_data() {
    QTest::addColumn<QString>("prezzo");
    QTest::addColumn<int>("verso");
    QTest::addColumn<QString>("atteso"); // "-": none
    QTest::newRow("1 su") << "1" << 1 << "1.0005";
    QTest::newRow("1,0005 su") << "1.0005" << 1 << "1.0015";
    QTest::newRow("1,0005 giu") << "1.0005" << -1 << "0.9995";
    QTest::newRow("1 giu") << "1" << -1 << "0.9995";
    QTest::newRow("0,25 su") << "0.25" << 1 << "0.2501";
    QTest::newRow("10 su") << "10" << 1 << "10.005";
    QTest::newRow("10,005 su") << "10.005" << 1 << "10.015";
    QTest::newRow("10,005 giu") << "10.005" << -1 << "9.995";
    QTest::newRow("0,0001 giu") << "0.0001" << -1 << "0";
    QTest::newRow("0 giu") << "0" << -1 << "-0.0001";
    QTest::newRow("vuoto") << "" << 1 << "-";
    QTest::newRow("non numerico") << "1x" << 1 << "-";
}

void tst_Operazione::prezzoAlPasso() {
    QFETCH(QString, prezzo);
    QFETCH(int, verso);
    QFETCH(QString, atteso);
    const Operazione operazione(Comune, FormatoFissato());
    const auto testo = operazione.PrezzoAlPasso(Nel(prezzo.toUtf8()).toStdString(), verso);
    QCOMPARE(testo ? QString::fromStdString(*testo) : QStringLiteral("-"),
             atteso == QLatin1String("-") ? atteso : Nel(atteso.toUtf8()));
}

void tst_Operazione::tassazioneETF_data() {
    QTest::addColumn<QStringList>("operazione"); // purchase price, sale prices typed in turn
    QTest::addColumn<QStringList>("nav");        // at purchase and at sale
    QTest::addColumn<QString>("capitali");       // "-": none
    QTest::addColumn<QString>("diversi");
    // 100 bought at 10 cost 1002.95; sold at 12.001 they return 1197.15.
    QTest::newRow("guadagno sul NAV")
        << QStringList{"10", "12.001"} << QStringList{"10", "11"} << "12.5"
        << "11.775";
    // Sold at 10.559 they return 1052.95.
    QTest::newRow("diversi negativi")
        << QStringList{"10", "10.559"} << QStringList{"10", "11"} << "12.5"
        << "-6.25";
    // Bought at 11 they cost 1102.95.
    QTest::newRow("perdita sul NAV")
        << QStringList{"11", "12.001"} << QStringList{"11", "10"} << "0"
        << "11.775";
    // Bought at 10.5 they cost 1052.95.
    QTest::newRow("NAV frazionari")
        << QStringList{"10.5", "12.001"} << QStringList{"10.5", "11.25"} << "9.375"
        << "8.65";
    // The sale price cleared leaves the counter-value on screen, and the
    // split is made from what the window shows.
    QTest::newRow("prezzo di vendita svuotato")
        << QStringList{"10", "12.001", ""} << QStringList{"10", "11"} << "12.5"
        << "11.775";
    QTest::newRow("NAV di vendita vuoto")
        << QStringList{"10", "12.001"} << QStringList{"10", ""} << "-"
        << "-";
    QTest::newRow("nessun controvalore di vendita")
        << QStringList{"10", ""} << QStringList{"10", "11"} << "-"
        << "-";
}

// The split from the two NAVs and the trade's figures as its runs left them
// on screen.
void tst_Operazione::tassazioneETF() {
    QFETCH(QStringList, operazione);
    QFETCH(QStringList, nav);
    QFETCH(QString, capitali);
    QFETCH(QString, diversi);
    const auto testo = [](const QString& t) { return Nel(t.toUtf8()).toStdString(); };
    Operazione modello(Comune, FormatoFissato());
    for (qsizetype i = 1; i < operazione.size(); ++i) {
        modello.Calcola({"100", testo(operazione[0]), "", "100", testo(operazione[i]), true});
    }
    const auto esito = modello.TassazioneETF(testo(nav[0]), testo(nav[1]));
    if (capitali == QLatin1String("-")) {
        QVERIFY(!esito);
        return;
    }
    QVERIFY(esito);
    QCOMPARE(QString::fromStdString(esito->RedditiCapitali), Nel(capitali.toUtf8()));
    QCOMPARE(QString::fromStdString(esito->RedditiDiversi), Nel(diversi.toUtf8()));
}

// The chart's snapshot: at every point of its curve and wherever its cursor
// stands, the results a full run shows for that sale price; its marks at
// the prices the fields show.
void tst_Operazione::istantaneaComeIlCalcolo() {
    Operazione operazione(Comune, FormatoFissato());
    const IngressiOperazione ingressi = Nel(Ingressi("1000", "5", "5.5", "100"));
    const EsitoCalcolo mostrato = operazione.Calcola(ingressi);
    const IstantaneaOperazione istantanea = operazione.Istantanea();
    QVERIFY(istantanea.Valida);
    QCOMPARE(istantanea.PrezzoVendita, std::optional(5.5));

    const auto numero = [](const std::optional<std::string>& testo) {
        return TestoInNumero(*testo, FormatoFissato()).value();
    };
    std::map<curva::Segno::Tipo, double> segni;
    for (const curva::Segno& segno : istantanea.Curva.Segni) {
        segni[segno.Cosa] = segno.Dove.Prezzo;
    }
    QCOMPARE(segni.at(curva::Segno::Tipo::Acquisto), 5.0);
    QCOMPARE(segni.at(curva::Segno::Tipo::Parita), numero(mostrato[C::ValoreParita]));
    QCOMPARE(segni.at(curva::Segno::Tipo::Obiettivo), numero(mostrato[C::PrezzoObiettivo]));
    QCOMPARE(segni.at(curva::Segno::Tipo::Vendita), 5.5);

    std::vector<double> prezzi{4, 5.019, 6, 10.5};
    for (std::size_t i = 0; i < istantanea.Curva.Punti.size(); i += 97) {
        prezzi.push_back(istantanea.Curva.Punti[i].Prezzo);
    }
    for (const double prezzo : prezzi) {
        IngressiOperazione ingressiAlPrezzo = ingressi;
        ingressiAlPrezzo.PrezzoVendita = NumeroInTesto(prezzo, FormatoFissato());
        const EsitoCalcolo esito = Operazione(Comune, FormatoFissato()).Calcola(ingressiAlPrezzo);
        const curva::Punto punto = istantanea.Valuta(prezzo);
        QCOMPARE(NumeroInTesto(punto.Lordo, FormatoFissato()), *esito[C::RisultatoLordo]);
        QCOMPARE(NumeroInTesto(punto.Netto, FormatoFissato()), *esito[C::RisultatoNetto]);
        const auto nellaCurva =
            std::find_if(istantanea.Curva.Punti.begin(), istantanea.Curva.Punti.end(),
                         [prezzo](const curva::Punto& p) { return p.Prezzo == prezzo; });
        if (nellaCurva != istantanea.Curva.Punti.end()) {
            QVERIFY(*nellaCurva == punto);
        }
    }
    QVERIFY(!Operazione(Comune, FormatoFissato()).Istantanea().Valida);
}

// A key that moves no price the range depends on leaves the curve's grid as
// it was, and the snapshot is the one a first run gives.
void tst_Operazione::istantaneaRiusaLaGriglia() {
    Operazione operazione(Comune, FormatoFissato());
    operazione.Calcola(Nel(Ingressi("1000", "5", "5.05", "100")));
    const IstantaneaOperazione prima = operazione.Istantanea();
    const IngressiOperazione dopo = Nel(Ingressi("1000", "5", "5.0525", "100"));
    operazione.Calcola(dopo);
    const IstantaneaOperazione seconda = operazione.Istantanea();
    Operazione nuova(Comune, FormatoFissato());
    nuova.Calcola(dopo);
    const IstantaneaOperazione attesa = nuova.Istantanea();
    QCOMPARE(seconda.Curva.Da, prima.Curva.Da);
    QCOMPARE(seconda.Curva.A, prima.Curva.A);
    QVERIFY(seconda.Curva.GrigliaUsata.Punti == prima.Curva.GrigliaUsata.Punti);
    QVERIFY(seconda.Curva.Punti == attesa.Curva.Punti);
    QVERIFY(seconda.Curva.Segni == attesa.Curva.Segni);
}

QTEST_GUILESS_MAIN(tst_Operazione)
#include "tst_Operazione.moc"
