#include "QuotazioneJson.h"

#include "Scaricamento.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

std::optional<QJsonValue> ValoreAlPuntatore(const QJsonDocument& documento,
                                            const QString& puntatore) {
    QJsonValue valore =
        documento.isObject() ? QJsonValue(documento.object()) : QJsonValue(documento.array());
    if (!puntatore.startsWith(u'/')) {
        return std::nullopt;
    }
    for (QString passo : puntatore.mid(1).split(u'/')) {
        // "~1" first: "~01" is the member "~1", not "/".
        passo.replace(QLatin1String("~1"), QLatin1String("/"));
        passo.replace(QLatin1String("~0"), QLatin1String("~"));
        if (valore.isObject()) {
            const QJsonObject oggetto = valore.toObject();
            const auto trovato = oggetto.constFind(passo);
            if (trovato == oggetto.constEnd()) {
                return std::nullopt;
            }
            valore = *trovato;
        } else if (valore.isArray()) {
            // An index is "0" or digits without a leading zero.
            bool numero = !passo.isEmpty() && (passo == u"0" || passo.front() != u'0');
            for (const QChar c : passo) {
                numero = numero && c >= u'0' && c <= u'9';
            }
            const qsizetype indice = numero ? passo.toLongLong(&numero) : -1;
            const QJsonArray elenco = valore.toArray();
            if (!numero || indice >= elenco.size()) {
                return std::nullopt;
            }
            valore = elenco.at(indice);
        } else {
            return std::nullopt;
        }
    }
    return valore;
}

// Digits, optionally "." and more digits: "12.5", "200.9900", "3".
std::optional<double> PrezzoDaTesto(const QString& testo) {
    const QByteArray byte = testo.toLatin1();
    qsizetype i = 0;
    const auto cifre = [&] {
        const qsizetype inizio = i;
        while (i < byte.size() && byte[i] >= '0' && byte[i] <= '9') {
            ++i;
        }
        return i > inizio;
    };
    if (!cifre()) {
        return std::nullopt;
    }
    if (i < byte.size() && byte[i] == '.') {
        ++i;
        if (!cifre()) {
            return std::nullopt;
        }
    }
    if (i != byte.size() || testo.size() != byte.size()) {
        return std::nullopt;
    }
    double valore = 0;
    const auto fine = std::from_chars(byte.constData(), byte.constData() + byte.size(), valore);
    if (fine.ec != std::errc() || fine.ptr != byte.constData() + byte.size()) {
        return std::nullopt;
    }
    return valore;
}

QString MotivoStato(int stato) {
    QString motivo = QStringLiteral("Il servizio ha risposto %1").arg(stato);
    if (stato == 429) {
        motivo += QStringLiteral(": troppe richieste: riprova tra poco");
    } else if (stato == 401 || stato == 403) {
        motivo += QStringLiteral(": accesso negato, controllare la chiave del servizio");
    } else if (stato == 404) {
        motivo += QStringLiteral(": indirizzo o codice sconosciuto");
    } else if (stato >= 500 && stato <= 599) {
        motivo += QStringLiteral(": errore del servizio");
    }
    return motivo;
}

QString Secondi(int millisecondi) {
    if (millisecondi == 1000) {
        return QStringLiteral("1 secondo");
    }
    return QString::number(millisecondi / 1000.0).replace(u'.', u',') + QStringLiteral(" secondi");
}

} // namespace

LetturaJson LeggiRispostaJson(int statoHttp, QByteArrayView corpo, const QString& puntatore) {
    LetturaJson lettura;
    if (statoHttp < 200 || statoHttp > 299) {
        lettura.Motivo = MotivoStato(statoHttp);
        return lettura;
    }
    QJsonParseError errore{};
    const QJsonDocument documento = QJsonDocument::fromJson(corpo.toByteArray(), &errore);
    if (errore.error != QJsonParseError::NoError ||
        !(documento.isObject() || documento.isArray())) {
        lettura.Motivo = QStringLiteral("La risposta del servizio non è JSON");
        return lettura;
    }
    const auto valore = ValoreAlPuntatore(documento, puntatore);
    if (!valore) {
        lettura.Motivo = QStringLiteral("Nella risposta non c'è un valore in %1").arg(puntatore);
        return lettura;
    }
    std::optional<double> prezzo;
    if (valore->isDouble()) {
        prezzo = valore->toDouble();
    } else if (valore->isString()) {
        prezzo = PrezzoDaTesto(valore->toString());
    }
    if (!prezzo || !std::isfinite(*prezzo) || *prezzo <= 0) {
        lettura.Motivo = QStringLiteral("Il valore in %1 non è un prezzo").arg(puntatore);
        return lettura;
    }
    lettura.Prezzo = prezzo;
    return lettura;
}

QUrl IndirizzoJson(const QString& modello, const QString& codice) {
    QString testo = modello;
    testo.replace(QLatin1String(SegnapostoCodice),
                  QString::fromLatin1(QUrl::toPercentEncoding(codice)));
    return QUrl(testo, QUrl::StrictMode);
}

EsitoRicerca CercaJson(const QString& codice, const FonteQuotazioni& fonte, int scadenzaMs,
                       qint64 limiteCorpo) {
    EsitoRicerca esito;
    esito.Esito = EsitoRicerca::Tipo::Fallita;
    const QUrl indirizzo = IndirizzoJson(fonte.Indirizzo, codice);
    if (const auto problema = ProblemaIndirizzo(indirizzo, true)) {
        esito.Motivo =
            QStringLiteral("Impostazione non utilizzabile: [QUOTAZIONI] indirizzo: ") + *problema;
        return esito;
    }
    const EsitoScaricamento risposta = Scarica(
        indirizzo, {scadenzaMs, limiteCorpo, fonte.NomeIntestazione, fonte.ValoreIntestazione});
    switch (risposta.Esito) {
    case EsitoScaricamento::Stato::Completo: {
        const LetturaJson lettura =
            LeggiRispostaJson(risposta.StatoHttp, risposta.Corpo, fonte.Puntatore);
        if (lettura.Prezzo) {
            esito.Esito = EsitoRicerca::Tipo::Riuscita;
            esito.UltimoPrezzo = *lettura.Prezzo;
        } else {
            esito.Motivo = lettura.Motivo;
        }
        break;
    }
    case EsitoScaricamento::Stato::Scaduto:
        esito.Motivo = QStringLiteral("Nessuna risposta entro %1").arg(Secondi(scadenzaMs));
        break;
    case EsitoScaricamento::Stato::TroppoLungo:
        esito.Motivo = QStringLiteral("La risposta del servizio supera %1 KiB")
                           .arg(QString::number(limiteCorpo / 1024.0).replace(u'.', u','));
        break;
    case EsitoScaricamento::Stato::Certificato:
        esito.Motivo = QStringLiteral("Il certificato TLS del servizio non è valido");
        break;
    case EsitoScaricamento::Stato::Rete:
        esito.Motivo =
            QStringLiteral("Nessuna risposta completa da %1").arg(IndirizzoMostrabile(indirizzo));
        break;
    }
    return esito;
}
