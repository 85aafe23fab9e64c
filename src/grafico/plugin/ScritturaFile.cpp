// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScritturaFile.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cerrno>

namespace {

// Why a file operation failed, for the user: the causes a user can act on in
// their words, any other as the system says it.
QString Motivo(int errore, const QString& diQt) {
    switch (errore) {
    case ENOSPC:
        return QCoreApplication::translate("ScritturaFile", "spazio esaurito sul disco");
    case EDQUOT:
        return QCoreApplication::translate("ScritturaFile", "quota del disco esaurita");
    case EFBIG:
        return QCoreApplication::translate("ScritturaFile",
                                           "il file supera la dimensione consentita");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("ScritturaFile", "permesso negato");
    case EROFS:
        return QCoreApplication::translate("ScritturaFile", "il disco è di sola lettura");
    case ENOENT:
        return QCoreApplication::translate("ScritturaFile", "la cartella non esiste");
    case EISDIR:
        return QCoreApplication::translate("ScritturaFile", "è una cartella, non un file");
    default:
        return diQt;
    }
}

} // namespace

QString ScriviInteramente(const QString& percorso, const QByteArray& contenuto) {
    QSaveFile file(percorso);
    // Unbuffered, each write reaches the file at once and its failure is
    // seen there: a failure in the buffer's last flush, inside commit(),
    // once went unseen, and the short file took the old one's place.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Motivo(errno, file.errorString());
    }
    qint64 scritti = 0;
    while (scritti < contenuto.size()) {
        errno = 0;
        const qint64 n = file.write(contenuto.constData() + scritti, contenuto.size() - scritti);
        if (n <= 0) {
            const int errore = errno;
            const QString motivo = Motivo(errore, file.errorString());
            file.cancelWriting();
            return motivo;
        }
        scritti += n;
    }
    errno = 0;
    if (!file.flush()) {
        const int errore = errno;
        const QString motivo = Motivo(errore, file.errorString());
        file.cancelWriting();
        return motivo;
    }
    errno = 0;
    if (!file.commit()) {
        return Motivo(errno, file.errorString());
    }
    return {};
}
