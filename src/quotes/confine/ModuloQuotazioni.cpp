// SPDX-License-Identifier: GPL-3.0-or-later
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

RicercaInCorso::~RicercaInCorso() = default;

void RicercaInCorso::Annulla() {
    finita_ = true;
    avviata_.reset();
}

void RicercaInCorso::Concludi(const EsitoRicerca& esito) {
    if (finita_) {
        return;
    }
    finita_ = true;
    emit Conclusa(esito);
}

RicercaInCorso* ModuloQuotazioni::Avvia(const QString& testoSelettore, const FonteQuotazioni& fonte,
                                        const FormatoNumeri& formato, QObject* genitore) {
    auto* ricerca = new RicercaInCorso(genitore);
    const auto subito = [ricerca](EsitoRicerca esito) {
        QMetaObject::invokeMethod(
            ricerca, [ricerca, esito = std::move(esito)] { ricerca->Concludi(esito); },
            Qt::QueuedConnection);
    };
    if (auto esito = EsitoSenzaRichiesta(testoSelettore, fonte)) {
        subito(std::move(*esito));
        return ricerca;
    }
    ClienteQuotazioni* cliente = Cliente();
    if (cliente == nullptr) {
        // Neither the connection nor the code is to blame, whatever the format.
        EsitoRicerca esito;
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        esito.Causa = CausaErrore::Altra;
        esito.Motivo =
            QCoreApplication::translate("ModuloQuotazioni",
                                        "Il modulo delle quotazioni %1 non si trova accanto al "
                                        "programma o non si può caricare")
                .arg(QString::fromLatin1(NomeFile));
        subito(std::move(esito));
        return ricerca;
    }
    ricerca->avviata_ =
        cliente->Avvia({testoSelettore, fonte, formato, scadenza_},
                       [ricerca](const EsitoRicerca& esito) { ricerca->Concludi(esito); });
    return ricerca;
}
