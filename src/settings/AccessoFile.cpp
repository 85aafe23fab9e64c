// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessoFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Frase Tradurre(const char* sorgente) {
    return Frase::DaTradurre("AccessoFile", sorgente);
}

// Closes the descriptor on every way out.
class Descrittore {
  public:
    explicit Descrittore(int fd) : fd_(fd) {}
    ~Descrittore() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

LetturaFile LeggiFile(const std::string& percorso, std::int64_t limite) {
    LetturaFile lettura;
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    const Descrittore fd(::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int errore = errno;
        if (errore == ENOENT || errore == ENOTDIR) {
            return lettura;
        }
        lettura.Esito = LetturaFile::Stato::Illeggibile;
        lettura.Errore = errore;
        return lettura;
    }
    // Checked on the open descriptor, so that what is read is what was checked.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        lettura.Esito = LetturaFile::Stato::Illeggibile;
        lettura.Errore = errno;
        return lettura;
    }
    if (!S_ISREG(info.st_mode)) {
        lettura.Esito = LetturaFile::Stato::Illeggibile;
        lettura.Errore = S_ISDIR(info.st_mode) ? EISDIR : NonFileRegolare;
        return lettura;
    }

    if (info.st_size > limite) {
        lettura.Esito = LetturaFile::Stato::TroppoGrande;
        return lettura;
    }

    // Grown as the bytes come: the size above may be out of date already.
    std::string contenuto;
    char blocco[65536];
    for (;;) {
        const ssize_t letti = ::read(fd.get(), blocco, sizeof blocco);
        if (letti > 0) {
            if (static_cast<std::int64_t>(contenuto.size()) + letti > limite) {
                lettura.Esito = LetturaFile::Stato::TroppoGrande;
                return lettura;
            }
            contenuto.append(blocco, static_cast<std::size_t>(letti));
        } else if (letti == 0) {
            break;
        } else if (errno != EINTR) {
            lettura.Esito = LetturaFile::Stato::Illeggibile;
            lettura.Errore = errno;
            return lettura;
        }
    }
    lettura.Esito = LetturaFile::Stato::Letta;
    lettura.Contenuto = std::move(contenuto);
    return lettura;
}

Frase DescrizioneLimite(std::int64_t limite) {
    constexpr std::int64_t mega = 1024 * 1024;
    if (limite >= mega && limite % mega == 0) {
        return std::to_string(limite / mega) + " MB";
    }
    if (limite >= 1024 && limite % 1024 == 0) {
        return std::to_string(limite / 1024) + " KB";
    }
    return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "%1 byte")).Arg(std::to_string(limite));
}

Frase DescrizioneErrore(int errore) {
    switch (errore) {
    case EACCES:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "permesso negato"));
    case EPERM:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "operazione non permessa"));
    case EROFS:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il disco è di sola lettura"));
    case ENOSPC:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "spazio esaurito sul disco"));
    case ENOENT:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "la cartella non esiste"));
    case ENOTDIR:
        return Tradurre(
            TESTO_DA_TRADURRE("AccessoFile", "una parte del percorso non è una cartella"));
    case EPIPE:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "chi leggeva ha chiuso il canale"));
    case EDQUOT:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "quota del disco esaurita"));
    case EISDIR:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "è una cartella, non un file"));
    case NonFileRegolare:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "non è un file regolare"));
    // The others a file, a folder or a stream can give: the C library's
    // own words are English whatever the user's language.
    case ELOOP:
        return Tradurre(
            TESTO_DA_TRADURRE("AccessoFile", "troppi collegamenti simbolici nel percorso"));
    case ENAMETOOLONG:
        return Tradurre(
            TESTO_DA_TRADURRE("AccessoFile", "il percorso o un suo nome è troppo lungo"));
    case EINVAL:
        return Tradurre(
            TESTO_DA_TRADURRE("AccessoFile", "il sistema rifiuta l'operazione come non valida"));
    case EBADF:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il canale non è aperto"));
    case EIO:
        return Tradurre(
            TESTO_DA_TRADURRE("AccessoFile", "errore di lettura o scrittura del dispositivo"));
    case EMFILE:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il programma ha troppi file aperti"));
    case ENFILE:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il sistema ha troppi file aperti"));
    case ENOMEM:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "memoria insufficiente"));
    case EFBIG:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il file supera la dimensione ammessa"));
    case EOVERFLOW:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il file è troppo grande per il sistema"));
    case EBUSY:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "la risorsa è occupata"));
    case ETXTBSY:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il file è in uso"));
    case EAGAIN:
        return Tradurre(
            TESTO_DA_TRADURRE("AccessoFile", "risorsa momentaneamente non disponibile"));
    case EINTR:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "operazione interrotta"));
    case ENXIO:
    case ENODEV:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il dispositivo non esiste"));
    case EEXIST:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "esiste già"));
    case ENOTEMPTY:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "la cartella non è vuota"));
    case ESTALE:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il file di rete non è più disponibile"));
    case EXDEV:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "i file sono su dischi diversi"));
    case EMLINK:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "troppi collegamenti al file"));
    case ENOTSUP:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il disco non ammette l'operazione"));
    case ENOSYS:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il sistema non ammette l'operazione"));
    case ENOLCK:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "il file non si può bloccare"));
    case ETIMEDOUT:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "tempo scaduto"));
    case ENOTCONN:
    case ECONNRESET:
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "la connessione si è interrotta"));
    default:
        // The number, which a search finds, in the user's language.
        return Tradurre(TESTO_DA_TRADURRE("AccessoFile", "errore di sistema numero %1"))
            .Arg(std::to_string(errore));
    }
}
