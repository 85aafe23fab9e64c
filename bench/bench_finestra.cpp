// Whole recalculations on the real main window (offscreen), each as a
// keystroke makes it, for the typical trade and the inputs whose searches
// plain stepping takes longest over: the arithmetic and the writing of the
// fields, without the window's events and its repaints (bench_tasti times
// keystrokes to the pixels).

#include "Globale.h"
#include "Numeri.h"
#include "frmMain.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "Scenari.h"
#include "Statistiche.h"

#include <memory>

namespace {

frmMain* finestra = nullptr;

QLineEdit* campo(const char* nome) { return finestra->findChild<QLineEdit*>(QString::fromLatin1(nome)); }

// The whole trade is written, sale price included; then each iteration writes
// the field either with or without its last digit, so that every write is a
// change and runs the whole recalculation, as a keystroke does.
void Tasto(benchmark::State& stato, const Scenario& scenario) {
    Globale::Impostazioni = TImpostazioni{0.19, *TestoInNumero(scenario.Minimo),
                                          *TestoInNumero(scenario.Massimo), 26};
    campo("txtQuantitaAcquisto")->setText(QString::fromUtf8(scenario.Quantita));
    campo("txtPrezzoAcquisto")->setText(QString::fromUtf8(scenario.PrezzoAcquisto));
    campo("txtImportoObiettivo")->setText(QString::fromUtf8(scenario.ImportoObiettivo));
    campo("txtPrezzoVendita")->setText(QString::fromUtf8(scenario.PrezzoVendita));
    QLineEdit* bersaglio = campo(scenario.CampoBattuto);
    const QString base = bersaglio->text();
    const QString testi[2] = {base, base + QLatin1Char(scenario.Cifra)};
    int i = 0;
    for (auto _ : stato) {
        bersaglio->setText(testi[i ^= 1]);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication programma(argc, argv);
    ImpostaFormatoNumeri(FormatoNumeri{",", "."});

    QTemporaryDir cartella;
    QFile impostazioni(cartella.filePath(QStringLiteral("Quotalix.ini")));
    impostazioni.open(QIODevice::WriteOnly);
    impostazioni.write("[COMMISSIONI]\npercentuale=0,19\nminimo=2,95\nmassimo=19\n"
                       "[TASSAZIONE]\naliquota=26\n");
    impostazioni.close();
    Globale::ImpostaCartellaProgramma(cartella.path().toStdString());

    auto principale = std::make_unique<frmMain>();
    if (!principale->Form_Load()) {
        return 1;
    }
    principale->show();
    finestra = principale.get();

    for (const Scenario& scenario : Scenari) {
        benchmark::RegisterBenchmark((std::string("BM_Tasto/") + scenario.Nome).c_str(),
                                     [&scenario](benchmark::State& stato) { Tasto(stato, scenario); })
            ->Unit(benchmark::kMicrosecond)
            ->Apply(Statistiche);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
