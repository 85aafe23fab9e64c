// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListaTitoli.h"

#include "AccessoFile.h"
#include "Codifica.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Frase Tradurre(const char* sorgente) {
    return Frase::DaTradurre("ListaTitoli", sorgente);
}

constexpr std::string_view NomeLista = "listatitoli.txt";
// The name under which a missing list is created.
constexpr std::string_view NomeNuovaLista = "listaTitoli.txt";
bool NomeDellaLista(std::string_view nome) {
    return UgualiSenzaMaiuscole(nome, NomeLista);
}

std::string Percorso(const std::string& cartella, std::string_view nome) {
    return (cartella.empty() ? std::string(".") : cartella) + "/" + std::string(nome);
}

bool Esiste(const std::string& percorso) {
    struct stat info {};
    return ::lstat(percorso.c_str(), &info) == 0;
}

bool FileRegolare(const std::string& percorso) {
    struct stat info {};
    return ::stat(percorso.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Every entry of the directory whose name is the list's in some letter case,
// in the order of preference: "listatitoli.txt", "listaTitoli.txt", then the
// others in byte order, so the same directory always gives the same choice.
std::vector<std::string> CandidatiLista(const std::string& cartella) {
    std::vector<std::string> candidati;
    for (const std::string_view nome : {NomeLista, NomeNuovaLista}) {
        // Asked by name first: that works in a directory that cannot be listed.
        const std::string percorso = Percorso(cartella, nome);
        if (Esiste(percorso)) {
            candidati.push_back(percorso);
        }
    }
    std::vector<std::string> altri;
    if (DIR* const cartellaAperta = ::opendir(cartella.empty() ? "." : cartella.c_str())) {
        while (const dirent* const voce = ::readdir(cartellaAperta)) {
            const std::string_view nome = voce->d_name;
            if (NomeDellaLista(nome) && nome != NomeLista && nome != NomeNuovaLista) {
                altri.emplace_back(nome);
            }
        }
        ::closedir(cartellaAperta);
    }
    std::sort(altri.begin(), altri.end());
    for (const std::string& nome : altri) {
        candidati.push_back(Percorso(cartella, nome));
    }
    return candidati;
}

struct ListaTrovata {
    std::string Percorso; // "" when no entry of that name exists
    bool Regolare = false;
};

// The first candidate that is a regular file; failing that, the first
// candidate, which cannot be read as a list.
ListaTrovata TrovaLista(const std::string& cartella) {
    const std::vector<std::string> candidati = CandidatiLista(cartella);
    for (const std::string& candidato : candidati) {
        if (FileRegolare(candidato)) {
            return {candidato, true};
        }
    }
    if (candidati.empty()) {
        return {};
    }
    return {candidati.front(), false};
}

// Why an entry of the list's name is not a file that can be opened.
Frase PerchéNonUsabile(const std::string& percorso) {
    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) {
        return errno == ENOENT ? Tradurre(TESTO_DA_TRADURRE(
                                     "ListaTitoli", "è un collegamento a un file che non esiste"))
                               : DescrizioneErrore(errno);
    }
    return DescrizioneErrore(S_ISDIR(info.st_mode) ? EISDIR : NonFileRegolare);
}

} // namespace

std::vector<std::string> VociListaTitoli(std::string_view contenuto) {
    std::string decodificato;
    if (Utf8Valido(contenuto)) {
        contenuto = SenzaBom(contenuto);
    } else {
        // One invalid byte is enough: an editor writes a whole file in one code page.
        decodificato = Windows1252InUtf8(contenuto);
        contenuto = decodificato;
    }

    std::vector<std::string> voci;
    std::size_t inizio = 0;
    std::size_t pos = 0;
    while (pos < contenuto.size()) {
        const char c = contenuto[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        voci.emplace_back(contenuto.substr(inizio, pos - inizio));
        pos += c == '\r' && pos + 1 < contenuto.size() && contenuto[pos + 1] == '\n' ? 2 : 1;
        inizio = pos;
    }
    if (inizio < contenuto.size()) {
        voci.emplace_back(contenuto.substr(inizio));
    }
    return voci;
}

ListaTitoli LeggiListaTitoli(const std::string& cartella) {
    ListaTitoli lista;
    const ListaTrovata trovata = TrovaLista(cartella);
    if (trovata.Percorso.empty()) {
        return lista;
    }
    lista.Percorso = trovata.Percorso;
    if (!trovata.Regolare) {
        lista.Esito = ListaTitoli::Stato::Illeggibile;
        lista.Motivo = PerchéNonUsabile(trovata.Percorso);
        return lista;
    }
    LetturaFile lettura = LeggiFile(trovata.Percorso, LimiteListaTitoli);
    switch (lettura.Esito) {
    case LetturaFile::Stato::Assente:
        // Removed between the look-up and the read.
        lista.Percorso.clear();
        break;
    case LetturaFile::Stato::Illeggibile:
        lista.Esito = ListaTitoli::Stato::Illeggibile;
        lista.Motivo = DescrizioneErrore(lettura.Errore);
        break;
    case LetturaFile::Stato::TroppoGrande:
        lista.Esito = ListaTitoli::Stato::Illeggibile;
        lista.Motivo = Tradurre(TESTO_DA_TRADURRE("ListaTitoli", "il file supera il limite di %1"))
                           .Arg(DescrizioneLimite(LimiteListaTitoli));
        break;
    case LetturaFile::Stato::Letta: {
        const TestoFile testo = TestoDelFile(lettura.Contenuto);
        if (!testo.Problema.empty()) {
            lista.Esito = ListaTitoli::Stato::Illeggibile;
            lista.Motivo =
                Tradurre(TESTO_DA_TRADURRE("ListaTitoli", "il file %1")).Arg(testo.Problema);
            break;
        }
        lista.Esito = ListaTitoli::Stato::Letta;
        lista.Voci = VociListaTitoli(testo.Testo);
        break;
    }
    }
    return lista;
}

Frase AvvisoListaIlleggibile(const ListaTitoli& lista) {
    return Tradurre(TESTO_DA_TRADURRE("ListaTitoli",
                                      "Impossibile leggere la lista dei titoli:\n%1\nMotivo: "
                                      "%2.\nIl selettore dei titoli resta vuoto."))
        .Arg(TestoLeggibile(lista.Percorso))
        .Arg(lista.Motivo);
}

namespace {

// The list that exists, for the editor: its path, or why it cannot be used.
CreazioneListaTitoli ListaEsistente(const ListaTrovata& trovata) {
    CreazioneListaTitoli creazione;
    creazione.Percorso = trovata.Percorso;
    if (!trovata.Regolare) {
        creazione.Errore =
            Tradurre(TESTO_DA_TRADURRE("ListaTitoli", "Impossibile usare la lista dei "
                                                      "titoli:\n%1\nMotivo: %2."))
                .Arg(TestoLeggibile(trovata.Percorso))
                .Arg(PerchéNonUsabile(trovata.Percorso));
    }
    return creazione;
}

// True when a regular file of the list's name, other than this one, exists.
bool AltraLista(const std::string& cartella, const std::string& nostra) {
    for (const std::string& candidato : CandidatiLista(cartella)) {
        if (candidato != nostra && FileRegolare(candidato)) {
            return true;
        }
    }
    return false;
}

// True when the name still holds the file open on the descriptor, and it is
// still empty: only then may it be removed without losing a byte.
bool AncoraNostraEVuota(int fd, const std::string& percorso) {
    struct stat aperta {};
    struct stat nome {};
    return ::fstat(fd, &aperta) == 0 && ::lstat(percorso.c_str(), &nome) == 0 &&
           aperta.st_dev == nome.st_dev && aperta.st_ino == nome.st_ino && aperta.st_size == 0;
}

} // namespace

CreazioneListaTitoli CreaListaTitoliSeAssente(const std::string& cartella,
                                              const PrimaDiCreareLista& primaDiCreare) {
    const ListaTrovata trovata = TrovaLista(cartella);
    if (!trovata.Percorso.empty()) {
        return ListaEsistente(trovata);
    }
    if (primaDiCreare) {
        primaDiCreare(cartella);
    }

    CreazioneListaTitoli creazione;
    creazione.Percorso = Percorso(cartella, NomeNuovaLista);
    // O_EXCL: a file that appears between the look-up and here is never emptied.
    const int fd =
        ::open(creazione.Percorso.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // A list saved meanwhile under another letter case is the user's; the
        // empty file just made would stand before it at the next start and
        // take the user's edits. It goes again, and the user's list is opened.
        if (AltraLista(cartella, creazione.Percorso) &&
            AncoraNostraEVuota(fd, creazione.Percorso) &&
            ::unlink(creazione.Percorso.c_str()) == 0) {
            ::close(fd);
            return ListaEsistente(TrovaLista(cartella));
        }
        // Nothing was written, so there is nothing that closing could lose.
        ::close(fd);
        creazione.Creato = true;
        return creazione;
    }
    const int errore = errno;
    if (errore == EEXIST) {
        // It appeared meanwhile: open what the next start will read.
        const ListaTrovata comparsa = TrovaLista(cartella);
        return comparsa.Percorso.empty() ? creazione : ListaEsistente(comparsa);
    }
    creazione.Errore =
        Tradurre(TESTO_DA_TRADURRE("ListaTitoli",
                                   "Impossibile creare la lista dei titoli:\n%1\nMotivo: %2."))
            .Arg(TestoLeggibile(creazione.Percorso))
            .Arg(DescrizioneErrore(errore));
    return creazione;
}

Frase AvvisoListaNonAperta(const CreazioneListaTitoli& lista) {
    return (lista.Creato
                ? Tradurre(TESTO_DA_TRADURRE(
                      "ListaTitoli",
                      "La lista dei titoli è stata creata vuota, ma il desktop non ha "
                      "un'applicazione per aprirla. È il file:\n%1\nApritela con un editor di "
                      "testo: un titolo per riga; le modifiche si vedono al prossimo avvio."))
                : Tradurre(TESTO_DA_TRADURRE(
                      "ListaTitoli",
                      "Il desktop non ha un'applicazione per aprire la lista dei titoli. È il "
                      "file:\n%1\nApritela con un editor di testo: un titolo per riga; le "
                      "modifiche si vedono al prossimo avvio.")))
        .Arg(TestoLeggibile(lista.Percorso));
}
