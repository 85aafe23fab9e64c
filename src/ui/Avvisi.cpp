#include "Avvisi.h"

#include "Globale.h"

#include <QMessageBox>

namespace Avvisi {

namespace {
Funzione& sostituto() {
    static Funzione funzione;
    return funzione;
}
} // namespace

void Mostra(QWidget* proprietario, Tipo tipo, const QString& testo) {
    const QString titolo = QString::fromStdString(Globale::TitoloApp);
    if (sostituto()) {
        sostituto()(proprietario, tipo, titolo, testo);
        return;
    }
    switch (tipo) {
    case Tipo::Errore:
        QMessageBox::critical(proprietario, titolo, testo);
        break;
    case Tipo::Avvertimento:
        QMessageBox::warning(proprietario, titolo, testo);
        break;
    case Tipo::Informazione:
        QMessageBox::information(proprietario, titolo, testo);
        break;
    }
}

void Sostituisci(Funzione funzione) {
    sostituto() = std::move(funzione);
}

} // namespace Avvisi
