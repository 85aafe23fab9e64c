// SPDX-License-Identifier: GPL-3.0-or-later
// The searches against plain stepping on many seeded random trades: the same
// answer, bit for bit, wherever plain stepping finishes. The second pair puts
// the goal within a few cents of a chosen candidate, under fees and taxes up
// to 100 % and quantities down to 10^-9: there the fee's rounding keeps the
// result from being monotone over long runs of candidates, which the search
// must cross without stepping through them.

#include "Commissioni.h"
#include "GeneratoreScambi.h"
#include "GrigliaPrezzi.h"
#include "Numeri.h"
#include "PrezzoObiettivo.h"
#include "RicercaPassoPasso.h"
#include "ValoreParita.h"

#include <QTest>
#include <QtGlobal>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

class TestRicercheConfronto : public QObject {
    Q_OBJECT

  private slots:
    void valoreParita();
    void prezzoObiettivo();
    void valoreParitaVicinoAllaMeta();
    void prezzoObiettivoVicinoAllaMeta();
    void centoMilioniDiCandidati();
};

namespace {

// The random comparisons run in shards, in parallel processes:
// QUOTALIX_FRAMMENTO=k/n takes the trades drawn k-th, (k+n)-th, (k+2n)-th …
// and compares its share of them. Every shard draws the whole sequence, so
// the trades are those of one long run, dealt out in turn.
struct Frammento {
    int Indice = 0;
    int Numero = 1;

    static Frammento DaAmbiente() {
        Frammento frammento;
        const QByteArray testo = qgetenv("QUOTALIX_FRAMMENTO");
        const QList<QByteArray> parti = testo.split('/');
        if (parti.size() == 2) {
            frammento.Indice = parti[0].toInt();
            frammento.Numero = parti[1].toInt();
        }
        if (frammento.Numero < 1 || frammento.Indice < 0 || frammento.Indice >= frammento.Numero) {
            qFatal("QUOTALIX_FRAMMENTO=%s is no k/n", testo.constData());
        }
        return frammento;
    }
    bool Mio(int tentativo) const { return tentativo % Numero == Indice; }
    // The share of the comparisons that falls to this shard.
    int Quota(int totale) const { return (totale + Numero - 1 - Indice) / Numero; }
};

// Plain stepping gives up after this many candidates; those trades are not
// compared, and new ones are drawn until enough have been.
constexpr std::uint64_t limiteOracolo = 100'000;
constexpr int scambiDaConfrontare = 100'000;

constexpr std::uint64_t limiteOracoloVicino = 100'000;
constexpr int scambiVicini = 10'000;

QString descrivi(const TariffaEAliquota& t, double a, double b, double c) {
    return QStringLiteral("tariffa %1/%2/%3/%4, %5 %6 %7")
        .arg(t.Percentuale, 0, 'g', 17)
        .arg(t.Minimo, 0, 'g', 17)
        .arg(t.Massimo, 0, 'g', 17)
        .arg(t.Aliquota, 0, 'g', 17)
        .arg(a, 0, 'g', 17)
        .arg(b, 0, 'g', 17)
        .arg(c, 0, 'g', 17);
}

// Empty when the search gave the oracle's price to the bit; otherwise what
// each of them gave (-1 for no price).
QString differenza(std::optional<double> prezzo, double atteso) {
    if (prezzo && std::bit_cast<std::uint64_t>(*prezzo) == std::bit_cast<std::uint64_t>(atteso)) {
        return {};
    }
    return QStringLiteral("%1 invece di %2")
        .arg(prezzo ? *prezzo : -1, 0, 'g', 17)
        .arg(atteso, 0, 'g', 17);
}

} // namespace

void TestRicercheConfronto::valoreParita() {
    Generatore g(1);
    const Frammento frammento = Frammento::DaAmbiente();
    const int quota = frammento.Quota(scambiDaConfrontare);
    int confrontati = 0;
    for (int tentativi = 0; confrontati < quota && tentativi < 3 * scambiDaConfrontare;
         ++tentativi) {
        const TariffaEAliquota tariffa = g.tariffa();
        const double quantita = g.quantita();
        const double acquisto = g.prezzo();
        // The purchase counter-value as the window shows it, fee included.
        const double commissione = CalcolaCommissioni(quantita * acquisto, tariffa);
        const double controvalore = Arrotonda(quantita * acquisto + commissione, 2);

        if (!frammento.Mio(tentativi)) {
            continue;
        }
        const auto oracolo =
            ValoreParitaPassoPasso(controvalore, quantita, acquisto, tariffa, limiteOracolo);
        if (!oracolo.Finito) {
            continue;
        }
        ++confrontati;
        const auto prezzo = CalcolaValoreParita(controvalore, quantita, acquisto, tariffa).Prezzo;
        if (const QString diversi = differenza(prezzo, oracolo.Prezzo); !diversi.isEmpty()) {
            QFAIL(qPrintable(descrivi(tariffa, controvalore, quantita, acquisto) + ": " + diversi));
        }
    }
    QCOMPARE(confrontati, quota);
}

void TestRicercheConfronto::prezzoObiettivo() {
    Generatore g(2);
    const Frammento frammento = Frammento::DaAmbiente();
    const int quota = frammento.Quota(scambiDaConfrontare);
    int confrontati = 0;
    for (int tentativi = 0; confrontati < quota && tentativi < 3 * scambiDaConfrontare;
         ++tentativi) {
        const TariffaEAliquota tariffa = g.tariffa();
        const double quantita = g.quantita();
        const double acquisto = g.prezzo();
        const double importo = g.obiettivo();
        const bool lordo = g.moneta();

        if (!frammento.Mio(tentativi)) {
            continue;
        }
        const auto oracolo =
            PrezzoObiettivoPassoPasso(quantita, acquisto, importo, lordo, tariffa, limiteOracolo);
        if (!oracolo.Finito) {
            continue;
        }
        ++confrontati;
        const auto prezzo = CalcolaPrezzoObiettivo(quantita, acquisto, importo, lordo, tariffa);
        if (const QString diversi = differenza(prezzo, oracolo.Prezzo); !diversi.isEmpty()) {
            QFAIL(qPrintable(descrivi(tariffa, quantita, acquisto, importo) +
                             (lordo ? " lordo: " : " netto: ") + diversi));
        }
    }
    QCOMPARE(confrontati, quota);
}

void TestRicercheConfronto::valoreParitaVicinoAllaMeta() {
    GeneratoreEstremo g(3);
    const Frammento frammento = Frammento::DaAmbiente();
    const int quota = frammento.Quota(scambiVicini);
    int confrontati = 0;
    for (int tentativi = 0; confrontati < quota && tentativi < 6 * scambiVicini; ++tentativi) {
        const TariffaEAliquota tariffa = g.tariffa();
        const double quantita = g.quantita();
        const double acquisto = g.prezzo();
        // The proceeds at a candidate of the first climb, give or take a few cents.
        double candidato = acquisto;
        for (std::uint64_t i = g.indice(); i > 0; --i) {
            candidato += 0.001;
        }
        const double vendita = quantita * candidato;
        double controvalore = vendita - CalcolaCommissioni(vendita, tariffa) + g.scarto();
        if (g.moneta()) {
            controvalore = Arrotonda(controvalore, 2);
        }

        if (!frammento.Mio(tentativi)) {
            continue;
        }
        const auto oracolo =
            ValoreParitaPassoPasso(controvalore, quantita, acquisto, tariffa, limiteOracoloVicino);
        if (!oracolo.Finito) {
            continue;
        }
        ++confrontati;
        const auto prezzo = CalcolaValoreParita(controvalore, quantita, acquisto, tariffa).Prezzo;
        if (const QString diversi = differenza(prezzo, oracolo.Prezzo); !diversi.isEmpty()) {
            QFAIL(qPrintable(descrivi(tariffa, controvalore, quantita, acquisto) + ": " + diversi));
        }
    }
    QCOMPARE(confrontati, quota);
}

void TestRicercheConfronto::prezzoObiettivoVicinoAllaMeta() {
    GeneratoreEstremo g(4);
    const Frammento frammento = Frammento::DaAmbiente();
    const int quota = frammento.Quota(scambiVicini);
    int confrontati = 0;
    for (int tentativi = 0; confrontati < quota && tentativi < 6 * scambiVicini; ++tentativi) {
        const TariffaEAliquota tariffa = g.tariffa();
        const double quantita = g.quantita();
        const double acquisto = g.prezzo();
        const bool lordo = g.moneta();
        const double passo = PassoPrezzo(acquisto);
        double candidato = acquisto;
        for (std::uint64_t i = g.indice(); i > 0; --i) {
            candidato += passo;
        }
        const double risultato =
            lordo ? CalcolaRisultatoLordo(quantita, acquisto, candidato, tariffa)
                  : CalcolaRisultatoNetto(quantita, acquisto, candidato, tariffa);
        const double importo = risultato + g.scarto();
        if (!(importo > 0)) {
            continue; // no step at all
        }

        if (!frammento.Mio(tentativi)) {
            continue;
        }
        const auto oracolo = PrezzoObiettivoPassoPasso(quantita, acquisto, importo, lordo, tariffa,
                                                       limiteOracoloVicino);
        if (!oracolo.Finito) {
            continue;
        }
        ++confrontati;
        const auto prezzo = CalcolaPrezzoObiettivo(quantita, acquisto, importo, lordo, tariffa);
        if (const QString diversi = differenza(prezzo, oracolo.Prezzo); !diversi.isEmpty()) {
            QFAIL(qPrintable(descrivi(tariffa, quantita, acquisto, importo) +
                             (lordo ? " lordo: " : " netto: ") + diversi));
        }
    }
    QCOMPARE(confrontati, quota);
}

// Plain stepping through 10^8 candidates, once for each search (a few
// seconds); bench_ricerche_lunghe goes on to 3 × 10^9.
void TestRicercheConfronto::centoMilioniDiCandidati() {
    const TariffaEAliquota tipica{0.19, 2.95, 19, 26};
    const auto obiettivo = PrezzoObiettivoPassoPasso(1, 0.2, 9978, true, tipica, 200'000'000);
    QVERIFY(obiettivo.Finito);
    QVERIFY(obiettivo.Candidati > 99'000'000);
    const auto prezzo = CalcolaPrezzoObiettivo(1, 0.2, 9978, true, tipica);
    QVERIFY(prezzo.has_value());
    QCOMPARE(QString::number(*prezzo, 'g', 17), QString::number(obiettivo.Prezzo, 'g', 17));

    const TariffaEAliquota piatta{0.19, 50000, 50000, 26};
    const auto parita = ValoreParitaPassoPasso(50001, 1, 1, piatta, 200'000'000);
    QVERIFY(parita.Finito);
    QVERIFY(parita.Candidati > 99'000'000);
    const auto valore = CalcolaValoreParita(50001, 1, 1, piatta).Prezzo;
    QVERIFY(valore.has_value());
    QCOMPARE(QString::number(*valore, 'g', 17), QString::number(parita.Prezzo, 'g', 17));
}

QTEST_GUILESS_MAIN(TestRicercheConfronto)
#include "tst_ricerche_confronto.moc"
