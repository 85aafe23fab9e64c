// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestiQuotazione.h"

#include "OraQuotazione.h"
#include "TestiRicerca.h"

namespace {

Frase Letterale(const QString& testo) {
    return Frase(testo.toStdString());
}

QString Giorno(const QDate& data, const QLocale& locale) {
    return locale.toString(data, QString::fromStdString(quotazione::QuattroCifre(
                                     locale.dateFormat(QLocale::ShortFormat).toStdString())));
}

QString GiornoEOra(const QDateTime& ora, const QLocale& locale) {
    return locale.toString(ora, QString::fromStdString(quotazione::QuattroCifre(
                                    locale.dateTimeFormat(QLocale::ShortFormat).toStdString())));
}

} // namespace

QString CodiceTitolo(const QString& testo) {
    return QString::fromStdString(quotazione::CodiceTitolo(testo.toStdString()));
}

QString MessaggioErroreQuotazione(OrigineRicerca origine, const QString& motivo,
                                  CausaErrore causa) {
    return FraseTradotta(
        quotazione::MessaggioErrore(OriginePiana(origine), Letterale(motivo), CausaPiana(causa)));
}

QString MotivoNonConfigurata(const FonteQuotazioni& fonte) {
    return FraseTradotta(quotazione::MotivoNonConfigurata(fonte.FileImpostazioni.toStdString()));
}

std::optional<EsitoRicerca> EsitoSenzaRichiesta(const QString& testoSelettore,
                                                const FonteQuotazioni& fonte) {
    EsitoRicerca esito;
    if (testoSelettore.isEmpty()) {
        return esito;
    }
    esito.Esito = EsitoRicerca::Tipo::Fallita;
    esito.Causa = CausaErrore::Altra;
    if (!fonte.Problema.isEmpty()) {
        esito.Motivo =
            FraseTradotta(quotazione::ImpostazioneNonUtilizzabile(Letterale(fonte.Problema)));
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

TestiProvenienza TestiDellaProvenienza(const EsitoRicerca& esito, const QLocale& locale,
                                       const QDateTime& adesso) {
    using Ora = quotazione::Provenienza::Ora;
    quotazione::Provenienza provenienza;
    provenienza.Servizio = esito.Servizio.toStdString();
    provenienza.Valuta = esito.Valuta.toStdString();
    if (!esito.Ora.isValid()) {
        provenienza.Tipo = esito.OraIlleggibile.isEmpty() ? Ora::Nessuna : Ora::Illeggibile;
        provenienza.OraIlleggibile = esito.OraIlleggibile.toStdString();
    } else {
        provenienza.Tipo = esito.SoloData ? Ora::Giorno : Ora::Momento;
        const QDate giorno = esito.SoloData ? esito.Ora.date() : esito.Ora.toLocalTime().date();
        provenienza.Giorno = Giorno(giorno, locale).toStdString();
        provenienza.GiornoEOra = GiornoEOra(esito.Ora.toLocalTime(), locale).toStdString();
        provenienza.EtaSecondi = esito.Ora.secsTo(adesso);
    }
    provenienza.Vecchia = esito.Vecchia;
    provenienza.Futura = esito.Futura;
    const quotazione::TestiProvenienza piani = quotazione::TestiDellaProvenienza(provenienza);
    TestiProvenienza testi;
    testi.Servizio = FraseTradotta(piani.Servizio);
    testi.Quando = FraseTradotta(piani.Quando);
    testi.Descrizione = FraseTradotta(piani.Descrizione);
    testi.Avviso = piani.Avviso;
    return testi;
}

std::optional<QString> DomandaPrezzoImprobabile(double prezzo, std::optional<double> acquisto,
                                                const FormatoNumeri& formato) {
    if (const auto domanda = quotazione::DomandaPrezzoImprobabile(prezzo, acquisto, formato)) {
        return FraseTradotta(*domanda);
    }
    return std::nullopt;
}
