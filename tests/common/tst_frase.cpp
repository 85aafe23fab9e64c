// SPDX-License-Identifier: GPL-3.0-or-later
// A message kept apart from its language: each text translated in its own
// context before the values go in, whatever the values or the translation's
// order of them.

#include "Frase.h"

#include <QTest>

#include <map>
#include <string>
#include <utility>

namespace {

// A translation of a few texts, by context and source, as a .qm would give
// it; a text it lacks comes back as it is.
Frase::Traduttore Dizionario(std::map<std::pair<std::string, std::string>, std::string> voci) {
    return [voci = std::move(voci)](const char* contesto, const char* sorgente) {
        const auto voce = voci.find({contesto, sorgente});
        return voce == voci.end() ? std::string(sorgente) : voce->second;
    };
}

} // namespace

class TestFrase : public QObject {
    Q_OBJECT

  private slots:
    void valoriDopoLaTraduzione();
    void ordineDellaTraduzione();
    void contestoProprio();
    void concatenata();
};

// A value is never read for %n: a path holding "%1", or a value that holds
// a source text, goes in as it is, in Italian and in translation alike.
void TestFrase::valoriDopoLaTraduzione() {
    Frase frase = Frase::DaTradurre("Prova", "Il file %1 non si legge: %2");
    frase.Arg(std::string("/tmp/%2 e %1")).Arg(Frase::DaTradurre("Errori", "permesso negato"));
    const auto inglese =
        Dizionario({{{"Prova", "Il file %1 non si legge: %2"}, "The file %1 cannot be read: %2"},
                    {{"Errori", "permesso negato"}, "permission denied"}});
    QCOMPARE(QString::fromStdString(frase.Testo(inglese)),
             QStringLiteral("The file /tmp/%2 e %1 cannot be read: permission denied"));
    QCOMPARE(QString::fromStdString(frase.Italiano()),
             QStringLiteral("Il file /tmp/%2 e %1 non si legge: permesso negato"));
    // A value that is itself a source text is not translated.
    Frase letterale = Frase::DaTradurre("Prova", "valore %1");
    letterale.Arg(std::string("permesso negato"));
    QCOMPARE(QString::fromStdString(letterale.Testo(
                 Dizionario({{{"Prova", "valore %1"}, "value %1"},
                             {{"Prova", "permesso negato"}, "permission denied"}}))),
             QStringLiteral("value permesso negato"));
}

// A translation may put the values in another order, and a %n with no value
// stays as written.
void TestFrase::ordineDellaTraduzione() {
    Frase frase = Frase::DaTradurre("Prova", "%1 in %2");
    frase.Arg(std::string("A")).Arg(std::string("B"));
    QCOMPARE(QString::fromStdString(
                 frase.Testo(Dizionario({{{"Prova", "%1 in %2"}, "%2 holds %1, %3"}}))),
             QStringLiteral("B holds A, %3"));
    QCOMPARE(QString::fromStdString(frase.Italiano()), QStringLiteral("A in B"));
}

// The same source in two contexts has two translations.
void TestFrase::contestoProprio() {
    const auto traduci = Dizionario({{{"Uno", "Chiudi"}, "Close"}, {{"Due", "Chiudi"}, "Shut"}});
    QCOMPARE(QString::fromStdString(Frase::DaTradurre("Due", "Chiudi").Testo(traduci)),
             QStringLiteral("Shut"));
    QCOMPARE(QString::fromStdString(Frase::DaTradurre("Tre", "Chiudi").Testo(traduci)),
             QStringLiteral("Chiudi"));
}

// Texts joined keep each its own translation; the literal parts stay.
void TestFrase::concatenata() {
    Frase frase = Frase("[SEZIONE] chiave: ") + Frase::DaTradurre("Prova", "valore vuoto");
    frase += Frase::DaTradurre("Prova", ", %1").Arg(std::string("x"));
    const auto inglese = Dizionario({{{"Prova", "valore vuoto"}, "empty value"},
                                     {{"Prova", ", %1"}, "; %1"},
                                     {{"Prova", "[SEZIONE] chiave: "}, "wrong"}});
    QCOMPARE(QString::fromStdString(frase.Testo(inglese)),
             QStringLiteral("[SEZIONE] chiave: empty value; x"));
    QCOMPARE(QString::fromStdString(frase), QStringLiteral("[SEZIONE] chiave: valore vuoto, x"));
    QVERIFY(Frase().empty());
    QVERIFY(Frase("").empty());
}

QTEST_APPLESS_MAIN(TestFrase)
#include "tst_frase.moc"
