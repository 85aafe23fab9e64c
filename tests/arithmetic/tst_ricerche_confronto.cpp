// The searches against plain stepping on many seeded random trades: the same
// answer, bit for bit, wherever plain stepping finishes.

#include "Commissioni.h"
#include "Numeri.h"
#include "PrezzoObiettivo.h"
#include "RicercaPassoPasso.h"
#include "ValoreParita.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

class TestRicercheConfronto : public QObject {
    Q_OBJECT

  private slots:
    void valoreParita();
    void prezzoObiettivo();
};

namespace {

// Plain stepping gives up after this many candidates; those trades are not
// compared, and new ones are drawn until enough have been.
constexpr std::uint64_t limiteOracolo = 100'000;
constexpr int scambiDaConfrontare = 100'000;

struct Generatore {
    std::mt19937_64 caso;

    explicit Generatore(std::uint64_t seme) : caso(seme) {}

    double logUniforme(double da, double a) {
        std::uniform_real_distribution<double> d(std::log10(da), std::log10(a));
        return std::pow(10.0, d(caso));
    }
    double uniforme(double da, double a) {
        return std::uniform_real_distribution<double>(da, a)(caso);
    }
    bool moneta() { return std::bernoulli_distribution(0.5)(caso); }

    double quantita() {
        const double q = logUniforme(1, 1e5);
        return moneta() ? std::round(q) : Arrotonda(q, 3);
    }
    double prezzo() {
        const double p = logUniforme(0.0001, 1000);
        return moneta() ? Arrotonda(p, 4) : p;
    }
    TImpostazioni tariffa() {
        TImpostazioni t;
        t.Percentuale = moneta() ? Arrotonda(uniforme(0, 1), 2) : uniforme(0, 3);
        t.Minimo = Arrotonda(uniforme(0, 20), 2);
        t.Massimo = Arrotonda(uniforme(0, 40), 2); // above or below the minimum
        t.Aliquota = moneta() ? Arrotonda(uniforme(0, 99), 1) : uniforme(0, 99);
        return t;
    }
    double obiettivo() {
        const double scelta = uniforme(0, 1);
        if (scelta < 0.1) {
            return Arrotonda(uniforme(-10, 0), 2);
        }
        return Arrotonda(logUniforme(0.01, 1e4), 2);
    }
};

QString descrivi(const TImpostazioni& t, double a, double b, double c) {
    return QStringLiteral("tariffa %1/%2/%3/%4, %5 %6 %7")
        .arg(t.Percentuale, 0, 'g', 17)
        .arg(t.Minimo, 0, 'g', 17)
        .arg(t.Massimo, 0, 'g', 17)
        .arg(t.Aliquota, 0, 'g', 17)
        .arg(a, 0, 'g', 17)
        .arg(b, 0, 'g', 17)
        .arg(c, 0, 'g', 17);
}

} // namespace

void TestRicercheConfronto::valoreParita() {
    Generatore g(1);
    int confrontati = 0;
    for (int tentativi = 0;
         confrontati < scambiDaConfrontare && tentativi < 3 * scambiDaConfrontare; ++tentativi) {
        const TImpostazioni tariffa = g.tariffa();
        const double quantita = g.quantita();
        const double acquisto = g.prezzo();
        // The purchase counter-value as the window shows it, fee included.
        const double commissione = CalcolaCommissioni(quantita * acquisto, tariffa);
        const double controvalore = Arrotonda(quantita * acquisto + commissione, 2);

        const auto oracolo =
            ValoreParitaPassoPasso(controvalore, quantita, acquisto, tariffa, limiteOracolo);
        if (!oracolo.Finito) {
            continue;
        }
        ++confrontati;
        const auto prezzo = CalcolaValoreParita(controvalore, quantita, acquisto, tariffa);
        if (!prezzo ||
            std::bit_cast<std::uint64_t>(*prezzo) != std::bit_cast<std::uint64_t>(oracolo.Prezzo)) {
            QFAIL(qPrintable(descrivi(tariffa, controvalore, quantita, acquisto) +
                             QStringLiteral(": %1 invece di %2")
                                 .arg(prezzo ? *prezzo : -1, 0, 'g', 17)
                                 .arg(oracolo.Prezzo, 0, 'g', 17)));
        }
    }
    QCOMPARE(confrontati, scambiDaConfrontare);
}

void TestRicercheConfronto::prezzoObiettivo() {
    Generatore g(2);
    int confrontati = 0;
    for (int tentativi = 0;
         confrontati < scambiDaConfrontare && tentativi < 3 * scambiDaConfrontare; ++tentativi) {
        const TImpostazioni tariffa = g.tariffa();
        const double quantita = g.quantita();
        const double acquisto = g.prezzo();
        const double importo = g.obiettivo();
        const bool lordo = g.moneta();

        const auto oracolo =
            PrezzoObiettivoPassoPasso(quantita, acquisto, importo, lordo, tariffa, limiteOracolo);
        if (!oracolo.Finito) {
            continue;
        }
        ++confrontati;
        const auto prezzo = CalcolaPrezzoObiettivo(quantita, acquisto, importo, lordo, tariffa);
        if (!prezzo ||
            std::bit_cast<std::uint64_t>(*prezzo) != std::bit_cast<std::uint64_t>(oracolo.Prezzo)) {
            QFAIL(qPrintable(descrivi(tariffa, quantita, acquisto, importo) +
                             QStringLiteral(" %1: %2 invece di %3")
                                 .arg(lordo ? "lordo" : "netto")
                                 .arg(prezzo ? *prezzo : -1, 0, 'g', 17)
                                 .arg(oracolo.Prezzo, 0, 'g', 17)));
        }
    }
    QCOMPARE(confrontati, scambiDaConfrontare);
}

QTEST_GUILESS_MAIN(TestRicercheConfronto)
#include "tst_ricerche_confronto.moc"
