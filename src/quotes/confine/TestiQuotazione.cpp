// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestiQuotazione.h"

#include <QCoreApplication>

QString CodiceTitolo(const QString& testo) {
    const auto fine = testo.indexOf(u';');
    return fine < 0 ? testo : testo.left(fine);
}

QString MessaggioErroreQuotazione(OrigineRicerca origine, const QString& motivo) {
    QString messaggio = QCoreApplication::translate(
        "TestiQuotazione",
        "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet");
    switch (origine) {
    case OrigineRicerca::Elenco:
        messaggio +=
            QStringLiteral("\r\n") +
            QCoreApplication::translate("TestiQuotazione",
                                        "Verificare la connessione ad Internet e il codice titolo");
        break;
    case OrigineRicerca::Immagine:
        messaggio += QStringLiteral("\r\n") +
                     QCoreApplication::translate("TestiQuotazione",
                                                 "Verificare correttezza codice inserito");
        break;
    }
    if (!motivo.isEmpty()) {
        messaggio += QStringLiteral("\r\n") + motivo;
    }
    return messaggio;
}

QString MotivoNonConfigurata(const FonteQuotazioni& fonte) {
    QString motivo = QCoreApplication::translate(
        "TestiQuotazione", "Nessun servizio di quotazioni impostato: va descritto nella "
                           "sezione [QUOTAZIONI] del file delle impostazioni");
    if (!fonte.FileImpostazioni.isEmpty()) {
        motivo += QStringLiteral("\r\n") + fonte.FileImpostazioni;
    }
    return motivo;
}

std::optional<EsitoRicerca> EsitoSenzaRichiesta(const QString& testoSelettore,
                                                const FonteQuotazioni& fonte) {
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
    return std::nullopt;
}
