// SPDX-License-Identifier: GPL-3.0-or-later
#include "MotiviRisposta.h"

#include "FonteQuotazioni.h"
#include "TestiRicerca.h"
#include "TestoServizio.h"

#include <QCoreApplication>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Piani(const QStringList& testi) {
    std::vector<std::string> piani;
    for (const QString& testo : testi) {
        piani.push_back(testo.toStdString());
    }
    return piani;
}

} // namespace

QString TestoMostrabile(const QString& testo, const QStringList& segreti, qsizetype massimo) {
    return QString::fromStdString(
        quotazione::TestoMostrabile(testo.toStdString(), Piani(segreti),
                                    static_cast<std::size_t>(std::max<qsizetype>(massimo, 0))));
}

QString MotivoStato(int stato, bool senzaChiave) {
    return FraseTradotta(quotazione::MotivoStato(stato, senzaChiave));
}

CausaErrore CausaStato(int stato) {
    return CausaDalleRegole(quotazione::CausaStato(stato));
}

QString MotivoAltrove(const QUrl& destinazione) {
    return FraseTradotta(
        quotazione::MotivoAltrove(destinazione
                                      .toString(QUrl::RemovePath | QUrl::RemoveQuery |
                                                QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                                      .toStdString()));
}

std::optional<EsitoRicerca> FallimentoRisposta(const QUrl& indirizzo,
                                               const EsitoScaricamento& risposta, int scadenzaMs,
                                               qint64 limiteCorpo, bool senzaChiave) {
    EsitoRicerca esito;
    esito.Esito = EsitoRicerca::Tipo::Fallita;
    esito.Causa = CausaErrore::Altra;
    using Stato = EsitoScaricamento::Stato;
    using Difetto = EsitoScaricamento::Difetto;
    switch (risposta.Esito) {
    case Stato::Completo:
        if (risposta.StatoHttp >= 200 && risposta.StatoHttp <= 299) {
            return std::nullopt;
        }
        esito.Motivo = MotivoStato(risposta.StatoHttp, senzaChiave);
        esito.Causa = CausaStato(risposta.StatoHttp);
        break;
    case Stato::Scaduto:
        esito.Motivo = FraseTradotta(quotazione::MotivoScaduta(scadenzaMs));
        esito.Causa = CausaErrore::Rete;
        break;
    case Stato::Rete:
        esito.Motivo = FraseTradotta(
            quotazione::MotivoIncompleta(IndirizzoMostrabile(indirizzo).toStdString()));
        esito.Causa = CausaErrore::Rete;
        break;
    case Stato::TroppoLungo:
        esito.Motivo = FraseTradotta(quotazione::MotivoTroppoLunga(limiteCorpo));
        break;
    case Stato::Altrove:
        esito.Motivo = MotivoAltrove(risposta.Destinazione);
        break;
    case Stato::TroppiRimandi:
        esito.Motivo = FraseTradotta(quotazione::MotivoTroppiRimandi(risposta.Rimandi));
        break;
    case Stato::Certificato:
        switch (risposta.Certificato) {
        case Difetto::AltroServer:
            esito.Motivo = QCoreApplication::translate(
                               "QuotazioneJson", "Il certificato TLS del servizio è di un altro "
                                                 "server, non di %1")
                               .arg(indirizzo.host());
            break;
        case Difetto::Scaduto:
            esito.Motivo = QCoreApplication::translate("QuotazioneJson",
                                                       "Il certificato TLS del servizio è scaduto");
            break;
        case Difetto::NonAncoraValido:
            esito.Motivo = QCoreApplication::translate(
                "QuotazioneJson", "Il certificato TLS del servizio non è ancora valido");
            break;
        case Difetto::NonFidato:
            esito.Motivo = QCoreApplication::translate(
                "QuotazioneJson",
                "Il certificato TLS del servizio non è firmato da un'autorità riconosciuta");
            break;
        case Difetto::Nessuno:
        case Difetto::Altro:
            esito.Motivo = QCoreApplication::translate(
                "QuotazioneJson", "Il certificato TLS del servizio non è valido");
            break;
        }
        break;
    }
    return esito;
}

QString NomeServizio(const QUrl& indirizzo) {
    return QString::fromStdString(
        quotazione::NomeServizio(PartiDi(indirizzo, indirizzo.toString())));
}
