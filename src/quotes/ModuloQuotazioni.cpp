#include "ModuloQuotazioni.h"

#include "TestiQuotazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

ModuloQuotazioni::ModuloQuotazioni(QStringList cartelle)
    : cartelle_(cartelle.isEmpty() ? CartellePredefinite() : std::move(cartelle)) {}

// The plugin stays loaded: QPluginLoader does not unload it on destruction.
ModuloQuotazioni::~ModuloQuotazioni() = default;

QStringList ModuloQuotazioni::CartellePredefinite() {
    const QString programma = QCoreApplication::applicationDirPath();
    return {programma,
            QDir::cleanPath(programma + QStringLiteral("/" QUOTALIX_DA_BIN_A_LIB "/quotalix"))};
}

ClienteQuotazioni* ModuloQuotazioni::Cliente() {
    if (cercato_) {
        return cliente_;
    }
    cercato_ = true;
    for (const QString& cartella : cartelle_) {
        const QString percorso = QDir(cartella).filePath(QString::fromLatin1(NomeFile));
        if (!QFileInfo::exists(percorso)) {
            continue;
        }
        auto caricatore = std::make_unique<QPluginLoader>(percorso);
        // The plugin's interface is checked by name and version: a plugin of
        // another build gives no client rather than a wrong one.
        if (auto* cliente = qobject_cast<ClienteQuotazioni*>(caricatore->instance())) {
            caricatore_ = std::move(caricatore);
            cliente_ = cliente;
            break;
        }
    }
    return cliente_;
}

EsitoRicerca ModuloQuotazioni::Cerca(const QString& testoSelettore, const FonteQuotazioni& fonte) {
    EsitoRicerca esito;
    if (testoSelettore.isEmpty()) {
        return esito;
    }
    esito.Esito = EsitoRicerca::Tipo::Fallita;
    if (!fonte.Problema.isEmpty()) {
        esito.Motivo =
            QCoreApplication::translate("ModuloQuotazioni", "Impostazione non utilizzabile: ") +
            fonte.Problema;
        return esito;
    }
    // Nothing to ask: the built-in address's service closed long ago, and
    // asking it would only send the code away for a certain failure.
    if (!fonte.Configurata) {
        esito.Motivo = MotivoNonConfigurata(fonte);
        return esito;
    }
    ClienteQuotazioni* cliente = Cliente();
    if (cliente == nullptr) {
        if (fonte.Tipo == FonteQuotazioni::Formato::Json) {
            esito.Motivo =
                QCoreApplication::translate("ModuloQuotazioni",
                                            "Il modulo delle quotazioni %1 non si trova accanto al "
                                            "programma o non si può caricare")
                    .arg(QString::fromLatin1(NomeFile));
        }
        return esito;
    }
    return cliente->Cerca({testoSelettore, fonte, FormatoUtente(), scadenza_});
}
