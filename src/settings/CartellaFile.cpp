// SPDX-License-Identifier: GPL-3.0-or-later
#include "CartellaFile.h"

#include "AccessoFile.h"
#include "Codifica.h"
#include "FileINI.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Variabile(const char* nome) {
    const char* const valore = std::getenv(nome);
    return valore == nullptr ? std::string() : std::string(valore);
}

bool Esiste(const std::string& percorso) {
    struct stat info {};
    return ::lstat(percorso.c_str(), &info) == 0;
}

// mkdir -p, with 0700 for each folder it makes; folders that exist keep
// their mode. Gives 0 or the errno of the first failure.
int CreaCartelle(const std::string& cartella) {
    for (std::size_t fine = cartella.find('/', 1);; fine = cartella.find('/', fine + 1)) {
        const std::string parte = cartella.substr(0, fine);
        if (!parte.empty() && ::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
        if (fine == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    if (::stat(cartella.c_str(), &info) != 0) {
        return errno;
    }
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// Writes every byte, or gives the errno.
int ScriviTutto(int fd, const std::string& contenuto) {
    std::size_t scritti = 0;
    while (scritti < contenuto.size()) {
        const ssize_t n = ::write(fd, contenuto.data() + scritti, contenuto.size() - scritti);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : ENOSPC;
        }
        scritti += static_cast<std::size_t>(n);
    }
    return 0;
}

Frase Tradurre(const char* sorgente) {
    return Frase::DaTradurre("CartellaFile", sorgente);
}

Frase Fallita(const std::string& percorso, int errore) {
    return Tradurre(TESTO_DA_TRADURRE("CartellaFile",
                                      "Impossibile avviare il programma: non si "
                                      "può creare il file delle impostazioni\n%1\n(%2)."))
        .Arg(TestoLeggibile(percorso))
        .Arg(DescrizioneErrore(errore));
}

} // namespace

AmbienteUtente AmbienteCorrente() {
    AmbienteUtente ambiente{Variabile("XDG_CONFIG_HOME"), Variabile("HOME")};
    if (ambiente.Home.empty()) {
        if (const passwd* const utente = ::getpwuid(::getuid())) {
            ambiente.Home = utente->pw_dir == nullptr ? "" : utente->pw_dir;
        }
    }
    return ambiente;
}

LuogoFile TrovaLuogoFile(const std::string& cartellaProgramma, const std::string& esempio,
                         const AmbienteUtente& ambiente) {
    LuogoFile luogo;
    if (Esiste(cartellaProgramma + "/" + std::string(FileINI::NomeFile))) {
        luogo.Cartella = cartellaProgramma;
        luogo.Portabile = true;
        return luogo;
    }
    luogo.Esempio = esempio;
    // A relative path in the variable is invalid by the XDG convention and
    // ignored: it would name a different folder from every working directory.
    if (ambiente.XdgConfigHome.starts_with('/')) {
        luogo.Cartella = ambiente.XdgConfigHome + "/quotalix";
    } else if (ambiente.Home.starts_with('/')) {
        luogo.Cartella = ambiente.Home + "/.config/quotalix";
    } else {
        luogo.Errore =
            Tradurre(TESTO_DA_TRADURRE("CartellaFile", "Impossibile trovare la cartella delle "
                                                       "impostazioni: né XDG_CONFIG_HOME né HOME "
                                                       "indicano una cartella."));
    }
    return luogo;
}

PreparazioneFile PreparaFileUtente(const LuogoFile& luogo) {
    PreparazioneFile preparazione;
    if (!luogo.Errore.empty()) {
        preparazione.Errore = luogo.Errore;
        return preparazione;
    }
    preparazione.Percorso = luogo.Cartella + "/" + std::string(FileINI::NomeFile);
    if (luogo.Portabile || Esiste(preparazione.Percorso)) {
        return preparazione;
    }
    const LetturaFile esempio = LeggiFile(luogo.Esempio, LimiteImpostazioni);
    if (esempio.Esito != LetturaFile::Stato::Letta) {
        const Frase perche =
            esempio.Esito == LetturaFile::Stato::Assente
                ? Tradurre(TESTO_DA_TRADURRE("CartellaFile", "non esiste."))
            : esempio.Esito == LetturaFile::Stato::TroppoGrande
                ? Tradurre(TESTO_DA_TRADURRE("CartellaFile", "supera il limite di %1."))
                      .Arg(DescrizioneLimite(LimiteImpostazioni))
                : Tradurre(TESTO_DA_TRADURRE("CartellaFile", "non si può leggere: %1."))
                      .Arg(DescrizioneErrore(esempio.Errore));
        preparazione.Errore =
            Tradurre(TESTO_DA_TRADURRE("CartellaFile",
                                       "Impossibile avviare il programma: non c'è il file delle "
                                       "impostazioni\n%1\ne l'esempio da cui crearlo\n%2\n%3"))
                .Arg(TestoLeggibile(preparazione.Percorso))
                .Arg(TestoLeggibile(luogo.Esempio))
                .Arg(perche);
        return preparazione;
    }
    if (const int errore = CreaCartelle(luogo.Cartella)) {
        preparazione.Errore = Fallita(preparazione.Percorso, errore);
        return preparazione;
    }
    // O_EXCL: a file that appears meanwhile is the user's and stays as it is.
    const int fd =
        ::open(preparazione.Percorso.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno != EEXIST) {
            preparazione.Errore = Fallita(preparazione.Percorso, errno);
        }
        return preparazione;
    }
    int errore = ScriviTutto(fd, esempio.Contenuto);
    if (::close(fd) != 0 && errore == 0 && errno != EINTR) {
        errore = errno;
    }
    if (errore != 0) {
        // A part of the example would stop the next start with a message
        // about its missing keys; without it the copy is tried again.
        ::unlink(preparazione.Percorso.c_str());
        preparazione.Errore = Fallita(preparazione.Percorso, errore);
        return preparazione;
    }
    preparazione.Creato = true;
    return preparazione;
}
