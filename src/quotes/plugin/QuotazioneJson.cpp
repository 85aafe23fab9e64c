// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuotazioneJson.h"

#include "MotiviRisposta.h"
#include "RispostaJson.h"
#include "Scaricamento.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <string>
#include <utility>
#include <vector>

namespace {

// The document as the plain rules read it: Qt's reader has already sorted
// each object's members and kept the last of a repeated name.
quotazione::ValoreJson Piano(const QJsonValue& valore) {
    using quotazione::ValoreJson;
    switch (valore.type()) {
    case QJsonValue::Bool:
        return ValoreJson::Booleano(valore.toBool());
    case QJsonValue::Double:
        return ValoreJson::Numero(valore.toDouble());
    case QJsonValue::String:
        return ValoreJson::Testo(valore.toString().toStdString());
    case QJsonValue::Array: {
        std::vector<ValoreJson> elementi;
        for (const QJsonValue& elemento : valore.toArray()) {
            elementi.push_back(Piano(elemento));
        }
        return ValoreJson::Vettore(std::move(elementi));
    }
    case QJsonValue::Object: {
        const QJsonObject oggetto = valore.toObject();
        std::vector<std::pair<std::string, ValoreJson>> membri;
        for (auto membro = oggetto.begin(); membro != oggetto.end(); ++membro) {
            membri.emplace_back(membro.key().toStdString(), Piano(membro.value()));
        }
        return ValoreJson::Oggetto(std::move(membri));
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// The body read by Qt's JSON reader, for the plain rules.
struct CorpoLetto {
    quotazione::ValoreJson Documento;
    quotazione::CorpoJson Corpo;

    explicit CorpoLetto(QByteArrayView corpo) {
        QJsonParseError errore{};
        const QJsonDocument documento = QJsonDocument::fromJson(corpo.toByteArray(), &errore);
        Corpo.Testo = QString::fromUtf8(corpo.toByteArray()).toStdString();
        // 1e400 and 1e-400: Qt's reader takes no number beyond binary64.
        Corpo.NumeroFuoriScala = errore.error == QJsonParseError::IllegalNumber;
        if (errore.error == QJsonParseError::NoError &&
            (documento.isObject() || documento.isArray())) {
            Documento = documento.isObject() ? Piano(QJsonValue(documento.object()))
                                             : Piano(QJsonValue(documento.array()));
            Corpo.Radice = &Documento;
        }
    }
    CorpoLetto(const CorpoLetto&) = delete;
    CorpoLetto& operator=(const CorpoLetto&) = delete;
};

// The local clock as Qt has it, for times written without an offset.
std::int64_t ScartoDiQt(std::int64_t secondi) {
    return QDateTime::fromSecsSinceEpoch(secondi, Qt::LocalTime).offsetFromUtc();
}

std::vector<std::string> Piani(const QStringList& testi) {
    std::vector<std::string> piani;
    for (const QString& testo : testi) {
        piani.push_back(testo.toStdString());
    }
    return piani;
}

} // namespace

QString TestoDelServizio(QByteArrayView corpo, const QStringList& segreti) {
    const CorpoLetto letto(corpo);
    return QString::fromStdString(quotazione::TestoDelServizio(letto.Corpo, Piani(segreti)));
}

std::optional<QString> ProblemaCodice(const QString& modello, const QString& codice) {
    if (const auto problema =
            quotazione::ProblemaCodice(modello.toStdString(), codice.toStdString())) {
        return FraseTradotta(*problema);
    }
    return std::nullopt;
}

LetturaJson LeggiRispostaJson(int statoHttp, QByteArrayView corpo, const QString& puntatore) {
    FonteQuotazioni fonte;
    fonte.Tipo = FonteQuotazioni::Formato::Json;
    fonte.Puntatore = puntatore;
    return LeggiRispostaJson(statoHttp, corpo, fonte);
}

LetturaJson LeggiRispostaJson(int statoHttp, QByteArrayView corpo, const FonteQuotazioni& fonte) {
    const CorpoLetto letto(corpo);
    const quotazione::LetturaJson piana =
        quotazione::LeggiRispostaJson(statoHttp, letto.Corpo, FontePiana(fonte), ScartoDiQt);
    LetturaJson lettura;
    lettura.Prezzo = piana.Prezzo;
    lettura.Motivo = lettura.Prezzo ? QString() : FraseTradotta(piana.Motivo);
    lettura.Causa = CausaDalleRegole(piana.Causa);
    using Tipo = quotazione::OraLetta::Tipo;
    switch (piana.Ora.Esito) {
    case Tipo::Momento:
        lettura.Ora = QDateTime::fromMSecsSinceEpoch(piana.Ora.Millisecondi, Qt::UTC);
        break;
    case Tipo::Giorno:
        lettura.Ora =
            QDate(piana.Ora.Data.Anno, piana.Ora.Data.Mese, piana.Ora.Data.Giorno).startOfDay();
        lettura.SoloData = true;
        break;
    case Tipo::Illeggibile:
        lettura.OraIlleggibile = QString::fromStdString(piana.Ora.Testo);
        break;
    case Tipo::Nessuna:
        break;
    }
    lettura.Valuta = QString::fromStdString(piana.Valuta);
    return lettura;
}

QUrl IndirizzoJson(const QString& modello, const QString& codice) {
    return QUrl(QString::fromStdString(
                    quotazione::IndirizzoJson(modello.toStdString(), codice.toStdString())),
                QUrl::StrictMode);
}

std::variant<EsitoRicerca, QUrl> IniziaJson(const QString& codice, const FonteQuotazioni& fonte) {
    EsitoRicerca esito;
    esito.Esito = EsitoRicerca::Tipo::Fallita;
    if (const auto problema = ProblemaCodice(fonte.Indirizzo, codice)) {
        esito.Motivo = *problema;
        esito.Causa = CausaErrore::Codice;
        return esito;
    }
    const QUrl indirizzo = IndirizzoJson(fonte.Indirizzo, codice);
    if (const auto problema = ProblemaIndirizzo(indirizzo, true)) {
        esito.Motivo =
            FraseTradotta(quotazione::IndirizzoNonUtilizzabile(Frase(problema->toStdString())));
        esito.Causa = CausaErrore::Altra;
        return esito;
    }
    return indirizzo;
}

EsitoRicerca EsitoJson(const QUrl& indirizzo, const EsitoScaricamento& risposta,
                       const FonteQuotazioni& fonte, int scadenzaMs, qint64 limiteCorpo) {
    // A whole answer with any status is read here: the words of a 4xx
    // answer go into its message.
    if (risposta.Esito != EsitoScaricamento::Stato::Completo) {
        return *FallimentoRisposta(indirizzo, risposta, scadenzaMs, limiteCorpo,
                                   SegretiDellaFonte(fonte).isEmpty());
    }
    EsitoRicerca esito;
    const LetturaJson lettura = LeggiRispostaJson(risposta.StatoHttp, risposta.Corpo, fonte);
    if (!lettura.Prezzo) {
        esito.Esito = EsitoRicerca::Tipo::Fallita;
        esito.Motivo = lettura.Motivo;
        esito.Causa = lettura.Causa;
        return esito;
    }
    esito.Esito = EsitoRicerca::Tipo::Riuscita;
    esito.UltimoPrezzo = *lettura.Prezzo;
    esito.Servizio = NomeServizio(indirizzo);
    esito.Ora = lettura.Ora;
    esito.SoloData = lettura.SoloData;
    esito.OraIlleggibile = lettura.OraIlleggibile;
    esito.Valuta = lettura.Valuta;
    return esito;
}
