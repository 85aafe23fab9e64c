#include "AccessoFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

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

LetturaFile LeggiFile(const std::string& percorso) {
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

    std::string contenuto;
    if (info.st_size > 0) {
        contenuto.reserve(static_cast<std::size_t>(info.st_size));
    }
    char blocco[65536];
    for (;;) {
        const ssize_t letti = ::read(fd.get(), blocco, sizeof blocco);
        if (letti > 0) {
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

std::string DescrizioneErrore(int errore) {
    switch (errore) {
    case EACCES:
        return "permesso negato";
    case EPERM:
        return "operazione non permessa";
    case EROFS:
        return "il disco è di sola lettura";
    case ENOSPC:
        return "spazio esaurito sul disco";
    case ENOENT:
        return "la cartella non esiste";
    case ENOTDIR:
        return "una parte del percorso non è una cartella";
    case EDQUOT:
        return "quota del disco esaurita";
    case EISDIR:
        return "è una cartella, non un file";
    case NonFileRegolare:
        return "non è un file regolare";
    default:
        return std::generic_category().message(errore);
    }
}
