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
    // Paths, codes and servers' texts appear in the messages: shown as
    // written, never read as markup (a folder named "<h1>GRANDE" would turn
    // the message into a heading and lose its line breaks).
    QMessageBox box(tipo == Tipo::Errore ? QMessageBox::Critical : QMessageBox::Warning, titolo,
                    testo, QMessageBox::Ok, proprietario);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Sostituisci(Funzione funzione) {
    sostituto() = std::move(funzione);
}

} // namespace Avvisi
