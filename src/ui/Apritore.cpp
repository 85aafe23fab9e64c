#include "Apritore.h"

#include <QDesktopServices>

namespace Apritore {

bool Apri(const QUrl& indirizzo, const Funzione& sostituto) {
    if (sostituto) {
        return sostituto(indirizzo);
    }
    return QDesktopServices::openUrl(indirizzo);
}

} // namespace Apritore
