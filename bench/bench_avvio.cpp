// Start-up of the calculator against the minimal 61-widget window: from the
// process's start to its first painted frame, and its peak memory, the two
// programs run alternately so that both see the same machine.
//
//   bench_avvio <calculator> <minimal window> [rounds]
//
// Both programs print "primo-fotogramma" at their first frame and end when
// QUOTALIX_MISURA_AVVIO is set.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Misura {
    double millisecondi = 0;
    double memoriaMiB = 0;
};

bool esegui(const char* programma, Misura& misura) {
    int tubo[2];
    if (pipe(tubo) != 0) {
        return false;
    }
    const auto inizio = std::chrono::steady_clock::now();
    const pid_t figlio = fork();
    if (figlio == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        setenv("QUOTALIX_MISURA_AVVIO", "1", 1);
        execl(programma, programma, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tubo[1]);
    std::string letto;
    char buffer[256];
    bool visto = false;
    for (ssize_t n; !visto && (n = read(tubo[0], buffer, sizeof buffer)) > 0;) {
        letto.append(buffer, static_cast<std::size_t>(n));
        visto = letto.find("primo-fotogramma") != std::string::npos;
    }
    const auto primoFotogramma = std::chrono::steady_clock::now();
    close(tubo[0]);
    int stato = 0;
    rusage uso{};
    wait4(figlio, &stato, 0, &uso);
    misura.millisecondi =
        std::chrono::duration<double, std::milli>(primoFotogramma - inizio).count();
    misura.memoriaMiB = static_cast<double>(uso.ru_maxrss) / 1024.0;
    return visto && WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}

struct Statistica {
    double minimo, mediana, massimo;
};

Statistica statistica(std::vector<double> valori) {
    std::sort(valori.begin(), valori.end());
    return {valori.front(), valori[valori.size() / 2], valori.back()};
}

void stampa(const char* nome, const Statistica& s, const char* unita) {
    std::printf("%-34s min %8.2f  mediana %8.2f  max %8.2f %s\n", nome, s.minimo, s.mediana,
                s.massimo, unita);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <calcolatrice> <finestra minima> [giri]\n", argv[0]);
        return 2;
    }
    const int giri = argc > 3 ? std::atoi(argv[3]) : 30;
    std::vector<double> tempoQuotalix, tempoMinima, memoriaQuotalix, memoriaMinima, rapporti;
    // One round of each first, unmeasured: the disk cache warms up.
    Misura misura;
    esegui(argv[1], misura);
    esegui(argv[2], misura);
    for (int i = 0; i < giri; ++i) {
        Misura q, m;
        if (!esegui(argv[1], q) || !esegui(argv[2], m)) {
            std::fprintf(stderr, "un programma non ha mostrato il primo fotogramma\n");
            return 1;
        }
        tempoQuotalix.push_back(q.millisecondi);
        tempoMinima.push_back(m.millisecondi);
        memoriaQuotalix.push_back(q.memoriaMiB);
        memoriaMinima.push_back(m.memoriaMiB);
        rapporti.push_back(q.millisecondi / m.millisecondi);
    }
    const auto tq = statistica(tempoQuotalix);
    const auto tm = statistica(tempoMinima);
    const auto mq = statistica(memoriaQuotalix);
    const auto mm = statistica(memoriaMinima);
    std::printf("%d giri alternati\n", giri);
    stampa("primo fotogramma, Quotalix", tq, "ms");
    stampa("primo fotogramma, finestra minima", tm, "ms");
    stampa("rapporto per giro", statistica(rapporti), "");
    stampa("memoria di picco, Quotalix", mq, "MiB");
    stampa("memoria di picco, finestra minima", mm, "MiB");
    std::printf("rapporto delle mediane: tempo %.3f, memoria %.3f\n", tq.mediana / tm.mediana,
                mq.mediana / mm.mediana);
    return 0;
}
