#include "CaricaQuotazioni.h"

#include "ModuloQuotazioni.h"
#include "Numeri.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

FunzioneRicercaQuotazione caricaModulo() {
    // Beside the program first (installed, extracted, or the build's own
    // bin/); the build's folder serves the tests, whose programs live elsewhere.
    const QStringList cartelle = {QCoreApplication::applicationDirPath(),
                                  QStringLiteral(QUOTALIX_CARTELLA_MODULI)};
    for (const QString& cartella : cartelle) {
        QLibrary modulo(QDir(cartella).filePath(QString::fromLatin1(NomeModuloQuotazioni)));
        if (modulo.load()) {
            // Kept loaded for the rest of the run: QLibrary does not unload
            // on destruction.
            return reinterpret_cast<FunzioneRicercaQuotazione>(
                modulo.resolve(SimboloRicercaQuotazione));
        }
    }
    return nullptr;
}

} // namespace

EsitoRicerca RicercaQuotazioneCaricata(const QString& testoSelettore,
                                       const QString& indirizzoBase) {
    if (testoSelettore.isEmpty()) {
        return {};
    }
    static const FunzioneRicercaQuotazione ricerca = caricaModulo();
    if (ricerca == nullptr) {
        EsitoRicerca esito;
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        return esito;
    }
    return ricerca(testoSelettore, indirizzoBase, 15000, FormatoUtente());
}
