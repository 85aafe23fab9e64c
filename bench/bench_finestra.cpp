// Whole keystrokes on the real main window (offscreen): a typical trade, and
// the inputs whose searches plain stepping takes longest over.

#include "Globale.h"
#include "Numeri.h"
#include "frmMain.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "Statistiche.h"

#include <memory>

namespace {

frmMain* finestra = nullptr;
frmMain* finestraParita = nullptr; // minimum and maximum fee both 19

QLineEdit* campo(const char* nome) { return finestra->findChild<QLineEdit*>(QString::fromLatin1(nome)); }

void imposta(const char* quantita, const char* acquisto, const char* obiettivo, const char* vendita) {
    campo("txtQuantitaAcquisto")->setText(QString::fromLatin1(quantita));
    campo("txtPrezzoAcquisto")->setText(QString::fromLatin1(acquisto));
    campo("txtImportoObiettivo")->setText(QString::fromLatin1(obiettivo));
    campo("txtPrezzoVendita")->setText(QString::fromLatin1(vendita));
}

// Each iteration writes one of two texts into the field, so that every write
// is a change and runs the whole recalculation, as a keystroke does.
void scriviAlternando(benchmark::State& stato, const char* nome, const char* a, const char* b) {
    QLineEdit* bersaglio = campo(nome);
    const QString testi[2] = {QString::fromLatin1(a), QString::fromLatin1(b)};
    int i = 0;
    for (auto _ : stato) {
        bersaglio->setText(testi[i ^= 1]);
    }
}

void BM_TastoTipico(benchmark::State& stato) {
    imposta("100", "10", "50", "10,5");
    scriviAlternando(stato, "txtPrezzoVendita", "10,5", "10,51");
}
BENCHMARK(BM_TastoTipico)->Unit(benchmark::kMicrosecond)->Apply(Statistiche);

// The same keystroke with the window's events run after every candidate of
// the break-even search, each turn repainting what changed.
void BM_TastoTipicoCedendoOgniCandidato(benchmark::State& stato) {
    frmMain::ImpostaIntervalloCessioni(std::chrono::nanoseconds::zero());
    BM_TastoTipico(stato);
    frmMain::ImpostaIntervalloCessioni(std::chrono::milliseconds(4));
}
BENCHMARK(BM_TastoTipicoCedendoOgniCandidato)->Unit(benchmark::kMicrosecond)->Apply(Statistiche);

void BM_TastoParitaTrentottomila(benchmark::State& stato) {
    frmMain* tipica = finestra;
    finestra = finestraParita;
    imposta("1", "1", "", "1,5");
    scriviAlternando(stato, "txtPrezzoAcquisto", "1", "1,0001");
    finestra = tipica;
}
BENCHMARK(BM_TastoParitaTrentottomila)->Unit(benchmark::kMicrosecond)->Apply(Statistiche);

void BM_TastoObiettivo(benchmark::State& stato, const char* quantita, const char* acquisto,
                       const char* obiettivoA, const char* obiettivoB) {
    imposta(quantita, acquisto, obiettivoA, "");
    scriviAlternando(stato, "txtImportoObiettivo", obiettivoA, obiettivoB);
}
BENCHMARK_CAPTURE(BM_TastoObiettivo, cento_da_0_2, "1", "0,2", "100", "100,01")
    ->Unit(benchmark::kMicrosecond)->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_TastoObiettivo, diecimila_da_0_2, "1", "0,2", "10000", "10000,01")
    ->Unit(benchmark::kMicrosecond)->Apply(Statistiche);
BENCHMARK_CAPTURE(BM_TastoObiettivo, milione_100_da_10, "100", "10", "1000000", "1000000,01")
    ->Unit(benchmark::kMicrosecond)->Apply(Statistiche);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication programma(argc, argv);
    ImpostaFormatoNumeri(FormatoNumeri{",", "."});

    // Each window reads its own settings file at its start-up.
    const auto apri = [](const QTemporaryDir& cartella, const char* minimo) {
        QFile impostazioni(cartella.filePath(QStringLiteral("Quotalix.ini")));
        impostazioni.open(QIODevice::WriteOnly);
        impostazioni.write(QByteArray("[COMMISSIONI]\npercentuale=0,19\nminimo=") + minimo +
                           "\nmassimo=19\n[TASSAZIONE]\naliquota=26\n");
        impostazioni.close();
        Globale::ImpostaCartellaProgramma(cartella.path().toStdString());
        auto aperta = std::make_unique<frmMain>();
        if (!aperta->Form_Load()) {
            return std::unique_ptr<frmMain>();
        }
        aperta->show();
        return aperta;
    };
    QTemporaryDir cartella, cartellaParita;
    const auto principale = apri(cartella, "2,95");
    const auto parita = apri(cartellaParita, "19");
    if (!principale || !parita) {
        return 1;
    }
    finestra = principale.get();
    finestraParita = parita.get();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
