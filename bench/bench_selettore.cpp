// SPDX-License-Identifier: GPL-3.0-or-later
// The security selector's first opening after the start-up, with the
// largest lists the list file's bound lets through: as many entries as the
// bound allows, as long a single entry as it allows, and a list of typical
// entries up to the bound. Each list is read from a real file by the
// start-up's reader and filled in as the main window fills it; the time is
// from the opening request to the open list, on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.

#include "AccessoFile.h"
#include "Globale.h"
#include "ListaTitoli.h"
#include "SelettoreTitoli.h"
#include "Statistiche.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Lines of the text, repeated up to the bound.
QByteArray FinoAlLimite(const QByteArray& riga) {
    QByteArray byte;
    while (byte.size() + riga.size() <= LimiteListaTitoli) {
        byte += riga;
    }
    return byte;
}

QByteArray RigheTipiche() {
    QByteArray byte;
    for (int i = 1;; ++i) {
        const QByteArray riga = "T" + QByteArray::number(i).rightJustified(6, '0') +
                                ".MI;Titolo numero " + QByteArray::number(i) + "\r\n";
        if (byte.size() + riga.size() > LimiteListaTitoli) {
            return byte;
        }
        byte += riga;
    }
}

QStringList VociDalFile(const QByteArray& byte) {
    QTemporaryDir cartella;
    QFile file(cartella.filePath(QStringLiteral("listatitoli.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(byte) != byte.size()) {
        return {};
    }
    file.close();
    const ListaTitoli lista = LeggiListaTitoli(cartella.path().toStdString());
    QStringList voci;
    voci.reserve(static_cast<qsizetype>(lista.Voci.size()));
    for (const std::string& voce : lista.Voci) {
        voci.append(QString::fromStdString(voce));
    }
    return voci;
}

void PrimaApertura(benchmark::State& stato, const QByteArray& byte) {
    const QStringList voci = VociDalFile(byte);
    if (voci.isEmpty()) {
        stato.SkipWithError("the list was not read");
        return;
    }
    for (auto _ : stato) {
        SelettoreTitoli selettore;
        selettore.addItems(voci);
        selettore.setCurrentIndex(-1);
        selettore.resize(300, selettore.sizeHint().height());
        selettore.show();
        QApplication::processEvents();
        QElapsedTimer orologio;
        orologio.start();
        selettore.showPopup();
        QApplication::processEvents();
        const double secondi = double(orologio.nsecsElapsed()) / 1e9;
        if (!selettore.view()->isVisible()) {
            stato.SkipWithError("the list did not open");
            return;
        }
        stato.SetIterationTime(secondi);
        selettore.hidePopup();
        QApplication::processEvents();
    }
    stato.counters["voci"] = double(voci.size());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication programma(argc, argv);
    const QByteArray vuote = FinoAlLimite("\n");
    const QByteArray corte = FinoAlLimite("WWW.MI\n");
    const QByteArray tipiche = RigheTipiche();
    const QByteArray lunga = QByteArray(LimiteListaTitoli - 2, 'W') + "\r\n";
    const auto registra = [](const char* nome, const QByteArray* byte) {
        Statistiche(benchmark::RegisterBenchmark(
                        nome, [byte](benchmark::State& stato) { PrimaApertura(stato, *byte); })
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(3));
    };
    registra("PrimaApertura/righe_vuote_fino_al_limite", &vuote);
    registra("PrimaApertura/righe_corte_fino_al_limite", &corte);
    registra("PrimaApertura/righe_tipiche_fino_al_limite", &tipiche);
    registra("PrimaApertura/una_voce_lunga_quanto_il_limite", &lunga);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
