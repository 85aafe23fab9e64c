// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttesaQuotazioni.h"

#include "QuotazioneJson.h"
#include "RicercaQuotazione.h"
#include "TestiQuotazione.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <variant>

EsitoScaricamento Scarica(const QUrl& indirizzo, const OpzioniScaricamento& opzioni) {
    if (QCoreApplication::instance() == nullptr) {
        return {};
    }
    EsitoScaricamento esito;
    QEventLoop attesa;
    Scaricamento scaricamento(indirizzo, opzioni);
    QObject::connect(&scaricamento, &Scaricamento::Concluso, &attesa,
                     [&](const EsitoScaricamento& concluso) {
                         esito = concluso;
                         attesa.quit();
                     });
    attesa.exec();
    return esito;
}

EsitoRicerca RicercaQuotazione(const RichiestaRicerca& richiesta) {
    if (auto esito = EsitoSenzaRichiesta(richiesta.TestoSelettore, richiesta.Fonte)) {
        return *esito;
    }
    EsitoRicerca esito;
    QEventLoop attesa;
    const auto ricerca = AvviaRicercaQuotazione(richiesta, [&](const EsitoRicerca& risposta) {
        esito = risposta;
        attesa.quit();
    });
    attesa.exec();
    return esito;
}

EsitoRicerca CercaJson(const QString& codice, const FonteQuotazioni& fonte, int scadenzaMs,
                       qint64 limiteCorpo) {
    auto inizio = IniziaJson(codice, fonte);
    if (auto* esito = std::get_if<EsitoRicerca>(&inizio)) {
        return *esito;
    }
    const QUrl& indirizzo = std::get<QUrl>(inizio);
    return EsitoJson(indirizzo,
                     Scarica(indirizzo, {scadenzaMs, limiteCorpo, fonte.NomeIntestazione,
                                         fonte.ValoreIntestazione}),
                     fonte, scadenzaMs, limiteCorpo);
}

bool YahooQuotesInAttesa::getQuotes(const QString& EquityCode) {
    const auto indirizzo = IniziaRichiesta(EquityCode);
    if (!indirizzo) {
        return false;
    }
    return LeggiEsito(Scarica(*indirizzo, Opzioni()));
}
