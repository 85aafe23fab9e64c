// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuotazioneJson.h"

#include "MotiviRisposta.h"
#include "Scaricamento.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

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

// Where services put the words of an error: Alpha Vantage "Error Message",
// "Note" and "Information"; Twelve Data "message" beside "status":"error";
// Finnhub "error"; the chart endpoint "error" with a "description", one
// level down.
QString ParoleDiErrore(const QJsonObject& oggetto, int profondita) {
    for (const char* nome : {"Error Message", "Note", "Information", "message", "error"}) {
        const QJsonValue valore = oggetto.value(QLatin1String(nome));
        if (valore.isString() && !valore.toString().trimmed().isEmpty()) {
            return valore.toString();
        }
        if (valore.isObject()) {
            const QJsonObject errore = valore.toObject();
            for (const char* campo : {"description", "message"}) {
                if (errore.value(QLatin1String(campo)).isString()) {
                    return errore.value(QLatin1String(campo)).toString();
                }
            }
        }
    }
    if (profondita > 0) {
        for (auto membro = oggetto.begin(); membro != oggetto.end(); ++membro) {
            if (membro->isObject()) {
                const QString parole = ParoleDiErrore(membro->toObject(), profondita - 1);
                if (!parole.isEmpty()) {
                    return parole;
                }
            }
        }
    }
    return {};
}

// EODHD answers a code it does not know with every figure "NA".
bool TuttoNA(const QJsonDocument& documento) {
    if (!documento.isObject()) {
        return false;
    }
    const QJsonObject oggetto = documento.object();
    bool qualcuno = false;
    for (auto membro = oggetto.begin(); membro != oggetto.end(); ++membro) {
        if (membro.key() == u"code" || membro.key() == u"gmtoffset") {
            continue;
        }
        if (membro->toString() != u"NA") {
            return false;
        }
        qualcuno = true;
    }
    return qualcuno;
}

// What services write where a time is missing.
bool OraMancante(const QJsonValue& valore) {
    if (valore.isNull() || valore.isUndefined()) {
        return true;
    }
    if (!valore.isString()) {
        return false;
    }
    const QString testo = valore.toString().trimmed();
    return testo.isEmpty() || testo.compare(u"NA", Qt::CaseInsensitive) == 0 ||
           testo.compare(u"N/A", Qt::CaseInsensitive) == 0;
}

// A time as services write it: Unix seconds, as a number or a string of
// digits, or ISO 8601, with or without the time of day. Milliseconds are
// not guessed at: a number beyond 10^11 seconds (the year 5138) is no time.
std::optional<std::pair<QDateTime, bool>> OraDa(const QJsonValue& valore) {
    const auto secondi = [](double numero) -> std::optional<std::pair<QDateTime, bool>> {
        if (!std::isfinite(numero) || numero <= 0 || numero > 1e11) {
            return std::nullopt;
        }
        return std::pair(QDateTime::fromSecsSinceEpoch(qint64(numero), Qt::UTC), false);
    };
    if (valore.isDouble()) {
        return secondi(valore.toDouble());
    }
    if (!valore.isString()) {
        return std::nullopt;
    }
    const QString testo = valore.toString().trimmed();
    bool numero = false;
    const qint64 intero = testo.toLongLong(&numero);
    if (numero) {
        return secondi(double(intero));
    }
    const QDate data = QDate::fromString(testo, Qt::ISODate);
    if (data.isValid() && testo.size() == 10) {
        return std::pair(data.startOfDay(), true);
    }
    QDateTime ora = QDateTime::fromString(testo, Qt::ISODateWithMs);
    if (!ora.isValid()) {
        // "2026-12-22 17:35:00", with a blank in place of the "T".
        QString conT = testo;
        if (conT.size() > 10 && conT[10] == u' ') {
            conT[10] = u'T';
        }
        ora = QDateTime::fromString(conT, Qt::ISODateWithMs);
    }
    if (!ora.isValid()) {
        return std::nullopt;
    }
    return std::pair(ora, false);
}

// A value as the answer wrote it, for a message: a string as it is, any
// other value as compact JSON.
QString TestoDelValore(const QJsonValue& valore) {
    if (valore.isString()) {
        return valore.toString();
    }
    if (valore.isObject()) {
        return QString::fromUtf8(QJsonDocument(valore.toObject()).toJson(QJsonDocument::Compact));
    }
    if (valore.isArray()) {
        return QString::fromUtf8(QJsonDocument(valore.toArray()).toJson(QJsonDocument::Compact));
    }
    if (valore.isBool()) {
        return valore.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return QString::number(valore.toDouble(), 'g', 17);
}

// Alpha Vantage answers a code it does not know with an empty
// "Global Quote": the way to the price ends in an empty object.
QString MotivoSenzaValore(const QJsonDocument& documento, const QString& puntatore,
                          CausaErrore& causa) {
    for (qsizetype fine = puntatore.lastIndexOf(u'/'); fine > 0;
         fine = puntatore.lastIndexOf(u'/', fine - 1)) {
        const QString prima = puntatore.left(fine);
        if (const auto valore = ValoreAlPuntatore(documento, prima)) {
            if ((valore->isObject() && valore->toObject().isEmpty()) ||
                (valore->isArray() && valore->toArray().isEmpty())) {
                causa = CausaErrore::Codice;
                return QCoreApplication::translate(
                           "QuotazioneJson",
                           "Il servizio non ha dati per questo codice: %1 è vuoto")
                    .arg(prima);
            }
            break;
        }
    }
    return QCoreApplication::translate("QuotazioneJson", "Nella risposta non c'è un valore in %1")
        .arg(puntatore);
}

} // namespace

QString TestoDelServizio(QByteArrayView corpo, const QStringList& segreti) {
    QString parole;
    QJsonParseError errore{};
    const QJsonDocument documento = QJsonDocument::fromJson(corpo.toByteArray(), &errore);
    if (errore.error == QJsonParseError::NoError && documento.isObject()) {
        parole = ParoleDiErrore(documento.object(), 2);
    } else if (errore.error != QJsonParseError::NoError) {
        // A short answer in plain text ("Unauthenticated"), never a page.
        const QString testo = QString::fromUtf8(corpo.toByteArray()).trimmed();
        if (!testo.isEmpty() && testo.size() <= 300 && !testo.startsWith(u'<') &&
            !testo.contains(u'\0')) {
            parole = testo;
        }
    }
    if (parole.isEmpty()) {
        return {};
    }
    // Markdown stars are no part of the words.
    return TestoMostrabile(parole.replace(QLatin1String("**"), QString()), segreti);
}

std::optional<QString> ProblemaCodice(const QString& modello, const QString& codice) {
    const QString percorso = modello.left(modello.indexOf(u'?'));
    const QString segnaposto = QLatin1String(SegnapostoCodice);
    const QString inserito = QString::fromLatin1(QUrl::toPercentEncoding(codice));
    for (QString pezzo : percorso.split(u'/')) {
        if (!pezzo.contains(segnaposto)) {
            continue;
        }
        pezzo.replace(segnaposto, inserito);
        if (pezzo == u"." || pezzo == u"..") {
            return QCoreApplication::translate("QuotazioneJson",
                                               "Il codice «%1» non si può mandare nel percorso "
                                               "dell'indirizzo: cambierebbe l'indirizzo")
                .arg(codice);
        }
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
    LetturaJson lettura;
    const QString& puntatore = fonte.Puntatore;
    const QStringList segreti = SegretiDellaFonte(fonte);
    const auto conParole = [&](const QString& motivo) {
        const QString parole = TestoDelServizio(corpo, segreti);
        return parole.isEmpty() ? motivo : motivo + QStringLiteral(": «%1»").arg(parole);
    };
    if (statoHttp < 200 || statoHttp > 299) {
        const QString motivo = MotivoStato(statoHttp, segreti.isEmpty());
        lettura.Motivo = statoHttp >= 400 && statoHttp <= 499 ? conParole(motivo) : motivo;
        lettura.Causa = CausaStato(statoHttp);
        return lettura;
    }
    QJsonParseError errore{};
    const QJsonDocument documento = QJsonDocument::fromJson(corpo.toByteArray(), &errore);
    if (errore.error == QJsonParseError::IllegalNumber) {
        // 1e400 and 1e-400: Qt's reader takes no number beyond binary64.
        lettura.Motivo = QCoreApplication::translate(
            "QuotazioneJson", "Nella risposta c'è un numero troppo grande o troppo "
                              "piccolo per un prezzo");
        return lettura;
    }
    if (errore.error != QJsonParseError::NoError ||
        !(documento.isObject() || documento.isArray())) {
        lettura.Motivo =
            QCoreApplication::translate("QuotazioneJson", "La risposta del servizio non è JSON");
        return lettura;
    }
    const QString parole = TestoDelServizio(corpo, segreti);
    const auto valore = ValoreAlPuntatore(documento, puntatore);
    const QString tuttoNA = QCoreApplication::translate(
        "QuotazioneJson", "Il servizio non ha dati per questo codice: ogni campo vale «NA»");
    if (!valore) {
        if (!parole.isEmpty()) {
            lettura.Motivo =
                QCoreApplication::translate("QuotazioneJson", "Il servizio risponde: «%1»")
                    .arg(parole);
        } else if (TuttoNA(documento)) {
            lettura.Motivo = tuttoNA;
            lettura.Causa = CausaErrore::Codice;
        } else {
            lettura.Motivo = MotivoSenzaValore(documento, puntatore, lettura.Causa);
        }
        return lettura;
    }
    std::optional<double> prezzo;
    if (valore->isDouble()) {
        prezzo = valore->toDouble();
    } else if (valore->isString()) {
        prezzo = PrezzoDaTesto(valore->toString());
    }
    // A subnormal such as 5e-324 is no price either: it is a number only
    // in the last bits of binary64.
    if (!prezzo || !std::isnormal(*prezzo) || *prezzo <= 0) {
        if (TuttoNA(documento)) {
            lettura.Motivo = tuttoNA;
            lettura.Causa = CausaErrore::Codice;
        } else if (!parole.isEmpty()) {
            lettura.Motivo =
                QCoreApplication::translate("QuotazioneJson", "Il servizio risponde: «%1»")
                    .arg(parole);
        } else {
            lettura.Motivo =
                QCoreApplication::translate("QuotazioneJson", "Il valore in %1 non è un prezzo")
                    .arg(puntatore);
        }
        return lettura;
    }
    lettura.Prezzo = prezzo;
    if (!fonte.PuntatoreOra.isEmpty()) {
        // A time that is there but cannot be read is named: the user then
        // knows that the age of the quote is unknown, not that the service
        // gives none.
        if (const auto valoreOra = ValoreAlPuntatore(documento, fonte.PuntatoreOra);
            valoreOra && !OraMancante(*valoreOra)) {
            if (const auto ora = OraDa(*valoreOra)) {
                lettura.Ora = ora->first;
                lettura.SoloData = ora->second;
            } else {
                lettura.OraIlleggibile = TestoMostrabile(TestoDelValore(*valoreOra), segreti, 40);
            }
        }
    }
    // Only a code of three letters is a currency: anything else there (840,
    // null, a word) leaves the currency unknown, and the price is not taken.
    if (!fonte.PuntatoreValuta.isEmpty()) {
        if (const auto valuta = ValoreAlPuntatore(documento, fonte.PuntatoreValuta);
            valuta && valuta->isString() && CodiceValuta(valuta->toString().trimmed())) {
            lettura.Valuta = valuta->toString().trimmed();
        }
    } else {
        lettura.Valuta = fonte.ValutaFissa;
    }
    return lettura;
}

QUrl IndirizzoJson(const QString& modello, const QString& codice) {
    QString testo = modello;
    testo.replace(QLatin1String(SegnapostoCodice),
                  QString::fromLatin1(QUrl::toPercentEncoding(codice)));
    return QUrl(testo, QUrl::StrictMode);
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
            QCoreApplication::translate("QuotazioneJson",
                                        "Impostazione non utilizzabile: [QUOTAZIONI] indirizzo: ") +
            *problema;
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
