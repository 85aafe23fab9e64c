// SPDX-License-Identifier: GPL-3.0-or-later
#include "MotiviRisposta.h"

#include "FonteQuotazioni.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString Secondi(int millisecondi) {
    if (millisecondi == 1000) {
        return QCoreApplication::translate("QuotazioneJson", "1 secondo");
    }
    return QCoreApplication::translate("QuotazioneJson", "%1 secondi")
        .arg(QString::number(millisecondi / 1000.0).replace(u'.', u','));
}

// Each way a service may write a key back: as it was sent, decoded from a
// form (where "+" is a blank), percent-encoded, form-encoded, and backwards
// (which U+202E, removed, would have shown the right way round); letter
// case (a percent-encoding's hex digits among them) does not count, nor do
// blanks and line breaks between its characters.
QList<QRegularExpression> Maschere(const QStringList& segreti) {
    QList<QRegularExpression> maschere;
    for (const QString& segreto : segreti) {
        const QString codificato = QString::fromLatin1(QUrl::toPercentEncoding(segreto));
        QString rovescio = segreto;
        std::reverse(rovescio.begin(), rovescio.end());
        QStringList varianti{segreto, QString(segreto).replace(u'+', u' '), codificato,
                             QString(codificato).replace(QLatin1String("%20"), QLatin1String("+")),
                             rovescio};
        varianti.removeDuplicates();
        for (const QString& variante : varianti) {
            QStringList caratteri;
            for (const QChar c : variante) {
                caratteri << QRegularExpression::escape(QString(c));
            }
            maschere << QRegularExpression(caratteri.join(QLatin1String("\\s*")),
                                           QRegularExpression::CaseInsensitiveOption);
        }
    }
    return maschere;
}

} // namespace

QString TestoMostrabile(const QString& testo, const QStringList& segreti, qsizetype massimo) {
    QString riga;
    riga.reserve(testo.size());
    for (const QChar c : testo) {
        // Bidirectional controls (U+202E turns what follows around) and
        // zero-width characters are all of the format category.
        if (c.category() == QChar::Other_Format) {
            continue;
        }
        riga += (c.category() == QChar::Other_Control || c.isSpace()) ? QChar(u' ') : c;
    }
    for (const QRegularExpression& maschera : Maschere(segreti)) {
        riga.replace(maschera, QStringLiteral("***"));
    }
    riga = riga.simplified();
    if (riga.size() > massimo) {
        riga = riga.left(massimo - 1) + u'…';
    }
    return riga;
}

QString MotivoStato(int stato, bool senzaChiave) {
    QString motivo =
        QCoreApplication::translate("QuotazioneJson", "Il servizio ha risposto %1").arg(stato);
    if (stato == 429) {
        // A service that takes no key has no per-user limit to wait out: it
        // turns programs away.
        motivo += senzaChiave ? QCoreApplication::translate(
                                    "QuotazioneJson",
                                    ": questo servizio senza chiave rifiuta le richieste dei "
                                    "programmi")
                              : QCoreApplication::translate("QuotazioneJson",
                                                            ": troppe richieste: riprova tra poco");
    } else if (stato == 401 || stato == 403) {
        motivo += QCoreApplication::translate("QuotazioneJson",
                                              ": chiave non valida o dati non inclusi nel piano");
    } else if (stato == 402) {
        motivo += QCoreApplication::translate("QuotazioneJson", ": limite del piano esaurito");
    } else if (stato == 404) {
        motivo += QCoreApplication::translate("QuotazioneJson", ": indirizzo o codice sconosciuto");
    } else if (stato >= 500 && stato <= 599) {
        motivo += QCoreApplication::translate("QuotazioneJson", ": errore del servizio");
    }
    return motivo;
}

CausaErrore CausaStato(int stato) {
    return stato == 404 ? CausaErrore::Codice : CausaErrore::Altra;
}

QString MotivoAltrove(const QUrl& destinazione) {
    return QCoreApplication::translate(
               "QuotazioneJson",
               "Il servizio rimanda la richiesta a un altro server, %1: non seguito, "
               "perché la chiave resti al servizio")
        .arg(destinazione.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo |
                                   QUrl::RemoveFragment));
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
        esito.Motivo = QCoreApplication::translate("QuotazioneJson", "Nessuna risposta entro %1")
                           .arg(Secondi(scadenzaMs));
        esito.Causa = CausaErrore::Rete;
        break;
    case Stato::Rete:
        esito.Motivo =
            QCoreApplication::translate("QuotazioneJson", "Nessuna risposta completa da %1")
                .arg(IndirizzoMostrabile(indirizzo));
        esito.Causa = CausaErrore::Rete;
        break;
    case Stato::TroppoLungo:
        esito.Motivo =
            QCoreApplication::translate("QuotazioneJson", "La risposta del servizio supera %1 KiB")
                .arg(QString::number(limiteCorpo / 1024.0).replace(u'.', u','));
        break;
    case Stato::Altrove:
        esito.Motivo = MotivoAltrove(risposta.Destinazione);
        break;
    case Stato::TroppiRimandi:
        esito.Motivo =
            QCoreApplication::translate("QuotazioneJson", "Il servizio rimanda la richiesta troppe "
                                                          "volte: nessuna risposta dopo %1 rimandi")
                .arg(risposta.Rimandi);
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
    const int predefinita = indirizzo.scheme() == u"https" ? 443 : 80;
    QUrl servizio = indirizzo;
    servizio.setUserInfo({});
    if (servizio.port() == predefinita) {
        servizio.setPort(-1);
    }
    return servizio.authority();
}
