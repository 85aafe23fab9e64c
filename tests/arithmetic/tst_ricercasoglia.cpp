// SPDX-License-Identifier: GPL-3.0-or-later
// The search engine on sequences made up for it: the candidates 0, 1, 2 …
// and a result with the shape the engine relies on, a trend plus an offset
// that changes only from one tratto to the next and never by more than the
// slack, plus at times a little noise that depends on that measure alone. A plain scan over the
// same result is the oracle. The offsets are drawn from a handful of values and the trend is often
// flat, so equal measures in different tratti, which the engine must not confuse, are common.

#include "Limiti.h"
#include "RicercaSoglia.h"

#include <QTest>

#include <bit>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

using ricerca::Andamento;
using ricerca::Fine;
using ricerca::Giudizio;

namespace {

struct Modello {
    double Pendenza = 0;             // the trend, per candidate; negative when falling
    double Scarto = 0;               // the slack: offsets and noise stay within it
    double Meta = 0;                 // accepted from this result up
    std::uint64_t Lunghezza = 1;     // candidates per tratto
    std::vector<double> Spostamenti; // offset of tratto k: Spostamenti[k % size]
    // Up to this much is added to the measure, as a function of it: like the
    // after-tax difference, the result is then monotone only to within it.
    double Rumore = 0;

    std::uint64_t Tratto(std::uint64_t n) const { return n / Lunghezza; }
    double Misura(std::uint64_t n) const {
        const std::uint64_t k = Tratto(n);
        return Pendenza * static_cast<double>(n) + Spostamenti[k % Spostamenti.size()];
    }
    double Risultato(std::uint64_t n) const {
        const double misura = Misura(n);
        const std::uint64_t bit = std::bit_cast<std::uint64_t>(misura) * 0x9E3779B97F4A7C15ULL;
        return misura + Rumore * static_cast<double>(bit >> 11) * 0x1p-53;
    }
    bool Accettato(std::uint64_t n) const { return Risultato(n) >= Meta; }
    bool Lontano(std::uint64_t n) const { return Risultato(n) + Scarto < Meta; }

    std::pair<Giudizio, double> Valuta(double candidato) const {
        const auto n = static_cast<std::uint64_t>(candidato);
        Giudizio g;
        g.Accettato = Accettato(n);
        g.Lontano = Lontano(n);
        // The tratto stands in for the fee; its amount is what tells it apart.
        g.Tratto.Importo = static_cast<double>(Tratto(n));
        g.Misura = Misura(n);
        g.Escluso = Risultato(n) + Rumore < Meta;
        return {g, Risultato(n)};
    }
};

struct Conteggio {
    std::uint64_t Valutazioni = 0;
    Fine Come = Fine::SenzaRisposta;
    std::uint64_t Indice = 0;
};

Conteggio Cerca(const Modello& m, Andamento andamento,
                std::uint64_t budget = ricerca::SenzaLimite) {
    std::uint64_t valutazioni = budget;
    const auto esito = ricerca::CercaPrimo<double>(
        Successione(0, 1), andamento, valutazioni, [&](double x) { return m.Valuta(x); },
        [] { return true; });
    return {budget - valutazioni, esito.Come, esito.Indice};
}

// The first accepted candidate as plain stepping finds it, or none when it
// stops first: before `limite`, or at a far candidate of a falling result.
std::optional<std::uint64_t> Scansione(const Modello& m, Andamento andamento,
                                       std::uint64_t limite) {
    for (std::uint64_t n = 0; n < limite; ++n) {
        if (m.Accettato(n)) {
            return n;
        }
        if (andamento == Andamento::Decrescente && m.Lontano(n)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

Modello ModelloCasuale(std::mt19937_64& caso, bool crescente) {
    std::uniform_real_distribution<double> u(0, 1);
    Modello m;
    m.Scarto = 1;
    const double scelta = u(caso);
    // Flat trends make equal results in different tratti common. A falling
    // result falls for sure, as with any fee up to 99 %: flat, it would never
    // be far short, and neither plain stepping nor the engine would end.
    if (crescente) {
        m.Pendenza = scelta < 0.3 ? 0 : std::pow(10.0, -6 + 6 * u(caso));
    } else {
        m.Pendenza = -std::pow(10.0, -4 + 4 * u(caso));
    }
    m.Lunghezza = static_cast<std::uint64_t>(std::pow(10.0, 3 * u(caso))) + 1;
    m.Rumore = u(caso) < 0.5 ? 0 : 0.001;
    const int valori = 1 + static_cast<int>(4 * u(caso));
    for (int k = 0; k < 7; ++k) {
        m.Spostamenti.push_back((static_cast<int>(u(caso) * valori) / double(valori) - 0.5) *
                                (m.Scarto - m.Rumore));
    }
    return m;
}

} // namespace

class TestRicercaSoglia : public QObject {
    Q_OBJECT

  private slots:
    void comeLaScansione_data();
    void comeLaScansione();
    void rumoreDopoUnCandidatoNonEscluso();
    void lontanissimoConPocheValutazioni();
    void ignotoSpendeIlBudget();
    void costanteSiFermaSubito();
    void cedereFalsoInterrompe();
};

void TestRicercaSoglia::comeLaScansione_data() {
    QTest::addColumn<bool>("crescente");
    QTest::newRow("crescente") << true;
    QTest::newRow("decrescente") << false;
}

void TestRicercaSoglia::comeLaScansione() {
    QFETCH(bool, crescente);
    const Andamento andamento = crescente ? Andamento::Crescente : Andamento::Decrescente;
    std::mt19937_64 caso(crescente ? 11 : 12);
    constexpr std::uint64_t limite = 200'000;
    int trovati = 0;
    for (int prova = 0; prova < 2000; ++prova) {
        Modello m = ModelloCasuale(caso, crescente);
        // A goal up to the slack away from a result, or often within the
        // noise of it: a result within reach of the scan when rising, just
        // above the first one when falling (else it is accepted at once).
        const double distanza = prova % 2 == 0 ? m.Scarto : 2 * m.Rumore;
        if (crescente) {
            const auto indice = static_cast<std::uint64_t>(
                std::uniform_real_distribution<double>(0, limite / 2)(caso));
            m.Meta = m.Risultato(indice) +
                     std::uniform_real_distribution<double>(-distanza, distanza)(caso);
        } else {
            m.Meta = m.Risultato(0) +
                     std::uniform_real_distribution<double>(-distanza / 10, distanza)(caso);
        }
        const auto atteso = Scansione(m, andamento, limite);
        if (crescente && !atteso) {
            continue; // beyond the scan: nothing to compare with
        }
        const Conteggio c = Cerca(m, andamento);
        const QString caso_ = QStringLiteral("pendenza %1, tratti di %2, meta %3")
                                  .arg(m.Pendenza, 0, 'g', 17)
                                  .arg(m.Lunghezza)
                                  .arg(m.Meta, 0, 'g', 17);
        if (atteso) {
            ++trovati;
            QVERIFY2(c.Come == Fine::Trovato, qPrintable(caso_));
            QVERIFY2(
                c.Indice == *atteso,
                qPrintable(caso_ + QStringLiteral(": %1 invece di %2").arg(c.Indice).arg(*atteso)));
        } else {
            QVERIFY2(c.Come == Fine::SenzaRisposta, qPrintable(caso_));
        }
    }
    QVERIFY2(trovati > 300, qPrintable(QString::number(trovati)));
}

// A falling result whose first candidate misses the goal only within the
// noise: a later candidate of the same tratto can still reach it, so the
// engine may skip the tratto only from a candidate that misses it by more.
void TestRicercaSoglia::rumoreDopoUnCandidatoNonEscluso() {
    Modello m;
    m.Pendenza = -1e-6;
    m.Scarto = 1;
    m.Lunghezza = 1000;
    m.Spostamenti = {0};
    m.Rumore = 0.001;
    // The goal at the highest result of the first 50 after the first.
    std::uint64_t picco = 1;
    for (std::uint64_t n = 2; n <= 50; ++n) {
        if (m.Risultato(n) > m.Risultato(picco)) {
            picco = n;
        }
    }
    m.Meta = m.Risultato(picco);
    QVERIFY(m.Risultato(0) < m.Meta);
    QVERIFY(!m.Valuta(0).first.Escluso);
    const auto atteso = Scansione(m, Andamento::Decrescente, 1'000'000);
    QVERIFY(atteso.has_value());
    const Conteggio c = Cerca(m, Andamento::Decrescente);
    QVERIFY(c.Come == Fine::Trovato);
    QCOMPARE(c.Indice, *atteso);
}

// A goal 2^40 candidates away with a trend of 2^-30 a candidate: plain
// stepping would take hours, and the near zone alone, where the slack
// proves nothing, holds 2^30 candidates in 64 tratti. The engine finds the
// same first candidate, worked out by hand, after a few thousand results.
void TestRicercaSoglia::lontanissimoConPocheValutazioni() {
    Modello m;
    m.Pendenza = 0x1p-30; // exact, so the results are exact too
    m.Scarto = 1;
    m.Lunghezza = std::uint64_t{1} << 24;
    m.Spostamenti = {0, -0.5};
    // No result before 2^40 reaches 1024 (no offset is positive); 2^40 opens
    // tratto 2^16, whose offset is 0, with the result 1024 exactly.
    m.Meta = 1024;
    const Conteggio c = Cerca(m, Andamento::Crescente);
    QVERIFY(c.Come == Fine::Trovato);
    QCOMPARE(c.Indice, std::uint64_t{1} << 40);
    QVERIFY2(c.Valutazioni < 5000, qPrintable(QString::number(c.Valutazioni)));
}

// With no known direction the engine steps one by one and stops when the
// budget is spent, never beyond it.
void TestRicercaSoglia::ignotoSpendeIlBudget() {
    Modello m;
    m.Pendenza = 1;
    m.Spostamenti = {0};
    m.Meta = 1'000'000;
    const Conteggio lontano = Cerca(m, Andamento::Ignoto, 5000);
    QVERIFY(lontano.Come == Fine::SenzaRisposta);
    QCOMPARE(lontano.Valutazioni, std::uint64_t{5000});

    m.Meta = 4000;
    const Conteggio vicino = Cerca(m, Andamento::Ignoto, 5000);
    QVERIFY(vicino.Come == Fine::Trovato);
    QCOMPARE(vicino.Indice, std::uint64_t{4000});
}

void TestRicercaSoglia::costanteSiFermaSubito() {
    Modello m;
    m.Spostamenti = {0};
    m.Meta = 1;
    const Conteggio c = Cerca(m, Andamento::Costante);
    QVERIFY(c.Come == Fine::SenzaRisposta);
    QCOMPARE(c.Valutazioni, std::uint64_t{1});
}

// The caller's "stop" ends the search at once: nothing is computed after it.
void TestRicercaSoglia::cedereFalsoInterrompe() {
    Modello m;
    m.Pendenza = 1e-6;
    m.Scarto = 1;
    m.Lunghezza = 10;
    m.Spostamenti = {0, 0.5, -0.5};
    m.Meta = 1e6;
    for (const Andamento andamento : {Andamento::Crescente, Andamento::Ignoto}) {
        int cessioni = 0;
        std::uint64_t valutazioniDopo = 0;
        bool fermata = false;
        std::uint64_t valutazioni = ricerca::SenzaLimite;
        const auto esito = ricerca::CercaPrimo<double>(
            Successione(0, 1), andamento, valutazioni,
            [&](double x) {
                valutazioniDopo += fermata;
                return m.Valuta(x);
            },
            [&] {
                fermata = ++cessioni == 7;
                return !fermata;
            });
        QVERIFY(esito.Come == Fine::Interrotta);
        QCOMPARE(cessioni, 7);
        QCOMPARE(valutazioniDopo, std::uint64_t{0});
    }
}

QTEST_GUILESS_MAIN(TestRicercaSoglia)
#include "tst_ricercasoglia.moc"
