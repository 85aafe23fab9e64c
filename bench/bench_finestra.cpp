// SPDX-License-Identifier: GPL-3.0-or-later
// Whole recalculations on the real main window (offscreen), each as a
// keystroke makes it, for the typical trade and the inputs whose searches
// plain stepping takes longest over: the arithmetic and the writing of the
// fields, without the window's events and its repaints (bench_tasti times
// keystrokes to the pixels).

#include "Caratteri.h"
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
#include <vector>

namespace {

QLineEdit* campo(frmMain& finestra, const char* nome) {
    return finestra.findChild<QLineEdit*>(QString::fromLatin1(nome));
}

// A window that has read its own settings file, with the scenario's fee
// minimum and maximum, at its start-up.
std::unique_ptr<frmMain> Apri(const QTemporaryDir& cartella, const Scenario& scenario) {
    QFile impostazioni(cartella.filePath(QStringLiteral("Quotalix.ini")));
    impostazioni.open(QIODevice::WriteOnly);
    impostazioni.write(QByteArray("[COMMISSIONI]\npercentuale=0,19\nminimo=") + scenario.Minimo +
                       "\nmassimo=" + scenario.Massimo + "\n[TASSAZIONE]\naliquota=26\n");
    impostazioni.close();
    ImpostaCarattereProgramma();
    Dintorni dintorni;
    dintorni.CartellaFile = cartella.path().toStdString();
    dintorni.Formato = FormatoNumeri{",", "."};
    auto finestra = std::make_unique<frmMain>(nullptr, dintorni);
    if (!finestra->CaricaFinestra()) {
        return nullptr;
    }
    finestra->show();
    return finestra;
}

// The whole trade is written, sale price included; then each iteration writes
// the field either with or without its last digit, so that every write is a
// change and runs the whole recalculation, as a keystroke does.
void Tasto(benchmark::State& stato, frmMain& finestra, const Scenario& scenario) {
    campo(finestra, "txtQuantitaAcquisto")->setText(QString::fromUtf8(scenario.Quantita));
    campo(finestra, "txtPrezzoAcquisto")->setText(QString::fromUtf8(scenario.PrezzoAcquisto));
    campo(finestra, "txtImportoObiettivo")->setText(QString::fromUtf8(scenario.ImportoObiettivo));
    campo(finestra, "txtPrezzoVendita")->setText(QString::fromUtf8(scenario.PrezzoVendita));
    QLineEdit* bersaglio = campo(finestra, scenario.CampoBattuto);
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

    // One window for each scenario, each with its settings read at its start.
    std::vector<std::unique_ptr<QTemporaryDir>> cartelle;
    std::vector<std::unique_ptr<frmMain>> finestre;
    for (const Scenario& scenario : Scenari) {
        cartelle.push_back(std::make_unique<QTemporaryDir>());
        finestre.push_back(Apri(*cartelle.back(), scenario));
        if (!finestre.back()) {
            return 1;
        }
        frmMain& finestra = *finestre.back();
        benchmark::RegisterBenchmark(
            (std::string("BM_Tasto/") + scenario.Nome).c_str(),
            [&finestra, &scenario](benchmark::State& stato) { Tasto(stato, finestra, scenario); })
            ->Unit(benchmark::kMicrosecond)
            ->Apply(Statistiche);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
