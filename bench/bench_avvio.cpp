// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the calculators against the bare 61-widget window: from the
// process's start to its first painted frame, and its peak memory, the
// programs run in turns within each round (the order rotating from round to
// round) so that all see the same machine; each calculator's figure is also
// taken round by round against the bare window of the same round. Then the
// instructions each program executes to its first frame, under callgrind.
//
//   bench_avvio [--giri N] [--callgrind N] <bare window> <name>=<calculator>...
//
// Every program prints "primo-fotogramma" at its first frame and ends there
// when QUOTALIX_MISURA_AVVIO is set.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Misura {
    double millisecondi = 0;
    double memoriaMiB = 0;
};

struct Programma {
    std::string nome;
    std::string eseguibile;
    std::vector<double> tempi, memorie, rapporti, istruzioni;
};

// Runs the command with QUOTALIX_MISURA_AVVIO set until it reports its first
// frame; its standard output (or its standard error, for valgrind's report)
// is kept in `uscita`.
bool esegui(const std::vector<std::string>& comando, Misura& misura, std::string* rapporto) {
    int tubo[2];
    int tuboErrori[2];
    if (pipe(tubo) != 0 || pipe(tuboErrori) != 0) {
        return false;
    }
    std::fflush(nullptr);
    const auto inizio = std::chrono::steady_clock::now();
    const pid_t figlio = fork();
    if (figlio == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        if (rapporto != nullptr) {
            dup2(tuboErrori[1], STDERR_FILENO);
        }
        close(tubo[0]);
        close(tubo[1]);
        close(tuboErrori[0]);
        close(tuboErrori[1]);
        setenv("QUOTALIX_MISURA_AVVIO", "1", 1);
        std::vector<char*> argomenti;
        for (const std::string& a : comando) {
            argomenti.push_back(const_cast<char*>(a.c_str()));
        }
        argomenti.push_back(nullptr);
        execvp(argomenti[0], argomenti.data());
        _exit(127);
    }
    close(tubo[1]);
    close(tuboErrori[1]);
    std::string letto;
    char buffer[4096];
    bool visto = false;
    for (ssize_t n; !visto && (n = read(tubo[0], buffer, sizeof buffer)) > 0;) {
        letto.append(buffer, static_cast<std::size_t>(n));
        visto = letto.find("primo-fotogramma") != std::string::npos;
    }
    const auto primoFotogramma = std::chrono::steady_clock::now();
    close(tubo[0]);
    if (rapporto != nullptr) {
        for (ssize_t n; (n = read(tuboErrori[0], buffer, sizeof buffer)) > 0;) {
            rapporto->append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(tuboErrori[0]);
    int stato = 0;
    rusage uso{};
    wait4(figlio, &stato, 0, &uso);
    misura.millisecondi =
        std::chrono::duration<double, std::milli>(primoFotogramma - inizio).count();
    misura.memoriaMiB = static_cast<double>(uso.ru_maxrss) / 1024.0;
    return visto && WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}

// Instructions to the first frame: callgrind's count of the whole process.
double istruzioni(const std::string& eseguibile) {
    std::string rapporto;
    Misura misura;
    if (!esegui({"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", eseguibile},
                misura, &rapporto)) {
        return -1;
    }
    const auto dove = rapporto.find("Collected :");
    if (dove == std::string::npos) {
        return -1;
    }
    return std::strtod(rapporto.c_str() + dove + std::strlen("Collected :"), nullptr);
}

struct Statistica {
    double minimo, mediana, massimo;
};

Statistica statistica(std::vector<double> valori) {
    std::sort(valori.begin(), valori.end());
    const std::size_t n = valori.size();
    const double mediana = n % 2 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
    return {valori.front(), mediana, valori.back()};
}

void stampa(const std::string& nome, const Statistica& s, const char* unita,
            const char* formato = "%10.2f") {
    std::printf("  %-18s min ", nome.c_str());
    std::printf(formato, s.minimo);
    std::printf("  mediana ");
    std::printf(formato, s.mediana);
    std::printf("  max ");
    std::printf(formato, s.massimo);
    std::printf(" %s\n", unita);
}

} // namespace

int main(int argc, char* argv[]) {
    int giri = 40;
    int callgrind = 3;
    std::vector<Programma> programmi;
    std::string minima;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--giri" && i + 1 < argc) {
            giri = std::atoi(argv[++i]);
        } else if (a == "--callgrind" && i + 1 < argc) {
            callgrind = std::atoi(argv[++i]);
        } else if (const auto uguale = a.find('='); uguale != std::string::npos) {
            programmi.push_back({a.substr(0, uguale), a.substr(uguale + 1), {}, {}, {}, {}});
        } else if (minima.empty()) {
            minima = a;
        }
    }
    if (minima.empty() || programmi.empty() || giri < 1 || callgrind < 0) {
        std::fprintf(
            stderr,
            "uso: %s [--giri N] [--callgrind N] <finestra minima> <nome>=<calcolatrice>...\n",
            argv[0]);
        return 2;
    }
    programmi.push_back({"finestra minima", minima, {}, {}, {}, {}});
    Programma& finestraMinima = programmi.back();

    // One round of each first, unmeasured: the disk cache warms up.
    for (const Programma& p : programmi) {
        Misura misura;
        esegui({p.eseguibile}, misura, nullptr);
    }
    for (int giro = 0; giro < giri; ++giro) {
        std::vector<Misura> misure(programmi.size());
        for (std::size_t k = 0; k < programmi.size(); ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(giro)) % programmi.size();
            if (!esegui({programmi[i].eseguibile}, misure[i], nullptr)) {
                std::fprintf(stderr, "%s non ha mostrato il primo fotogramma\n",
                             programmi[i].nome.c_str());
                return 1;
            }
        }
        for (std::size_t i = 0; i < programmi.size(); ++i) {
            programmi[i].tempi.push_back(misure[i].millisecondi);
            programmi[i].memorie.push_back(misure[i].memoriaMiB);
            programmi[i].rapporti.push_back(misure[i].millisecondi / misure.back().millisecondi);
        }
    }
    for (int volta = 0; volta < callgrind; ++volta) {
        for (Programma& p : programmi) {
            const double n = istruzioni(p.eseguibile);
            if (n < 0) {
                std::fprintf(stderr, "callgrind non ha contato %s\n", p.nome.c_str());
                return 1;
            }
            p.istruzioni.push_back(n / 1e6);
        }
    }

    const Statistica tm = statistica(finestraMinima.tempi);
    const Statistica mm = statistica(finestraMinima.memorie);
    std::printf("== Avvio fino al primo fotogramma: %d giri alternati\n", giri);
    for (const Programma& p : programmi) {
        stampa(p.nome, statistica(p.tempi), "ms");
    }
    for (const Programma& p : programmi) {
        if (&p == &finestraMinima) {
            continue;
        }
        const Statistica r = statistica(p.rapporti);
        std::printf("  %-18s rispetto alla finestra minima: mediane %.3f; per giro min %.3f  "
                    "mediana %.3f  max %.3f\n",
                    p.nome.c_str(), statistica(p.tempi).mediana / tm.mediana, r.minimo, r.mediana,
                    r.massimo);
    }
    std::printf("== Memoria di picco (max RSS)\n");
    for (const Programma& p : programmi) {
        stampa(p.nome, statistica(p.memorie), "MiB");
    }
    for (const Programma& p : programmi) {
        if (&p != &finestraMinima) {
            std::printf("  %-18s rispetto alla finestra minima: %.3f\n", p.nome.c_str(),
                        statistica(p.memorie).mediana / mm.mediana);
        }
    }
    if (callgrind > 0) {
        const Statistica im = statistica(finestraMinima.istruzioni);
        std::printf("== Istruzioni fino al primo fotogramma (callgrind, %d esecuzioni)\n",
                    callgrind);
        for (const Programma& p : programmi) {
            stampa(p.nome, statistica(p.istruzioni), "milioni");
        }
        for (const Programma& p : programmi) {
            if (&p != &finestraMinima) {
                std::printf("  %-18s rispetto alla finestra minima: %.3f\n", p.nome.c_str(),
                            statistica(p.istruzioni).mediana / im.mediana);
            }
        }
    }
    // The goal: the start-up of the calculator as it is against the one as
    // it was, named "prima" and "dopo".
    const Programma* prima = nullptr;
    const Programma* dopo = nullptr;
    for (const Programma& p : programmi) {
        if (p.nome == "prima") {
            prima = &p;
        } else if (p.nome == "dopo") {
            dopo = &p;
        }
    }
    if (prima != nullptr && dopo != nullptr) {
        std::printf("== Obiettivi dell'avvio\n");
        if (callgrind > 0) {
            std::printf("  Istruzioni fino al primo fotogramma, dopo contro prima: %.2f / %.2f "
                        "milioni, %+.2f %%\n",
                        statistica(dopo->istruzioni).mediana, statistica(prima->istruzioni).mediana,
                        100 * (statistica(dopo->istruzioni).mediana /
                                   statistica(prima->istruzioni).mediana -
                               1));
        }
        std::printf(
            "  Memoria di picco, dopo contro prima: %.2f / %.2f MiB, %+.2f %%\n",
            statistica(dopo->memorie).mediana, statistica(prima->memorie).mediana,
            100 * (statistica(dopo->memorie).mediana / statistica(prima->memorie).mediana - 1));
    }
    return 0;
}
