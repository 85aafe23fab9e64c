// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuloQuotazioni.h"

#include "TestiQuotazione.h"

#include <QCoreApplication>

ModuloQuotazioni::ModuloQuotazioni(QStringList cartelle)
    : caricatore_(QString::fromLatin1(NomeFile), std::move(cartelle)) {}

ModuloQuotazioni::~ModuloQuotazioni() = default;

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
    ClienteQuotazioni* cliente = caricatore_.Interfaccia<ClienteQuotazioni>();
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
