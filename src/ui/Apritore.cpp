#include "Apritore.h"

#include <QDesktopServices>

namespace Apritore {

namespace {
Funzione& sostituto() {
    static Funzione funzione;
    return funzione;
}
} // namespace

bool Apri(const QUrl& indirizzo) {
    if (sostituto()) {
        return sostituto()(indirizzo);
    }
    return QDesktopServices::openUrl(indirizzo);
}

void Sostituisci(Funzione funzione) {
    sostituto() = std::move(funzione);
}

} // namespace Apritore
