// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scaricamento.h"

#include "Globale.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace {

// One manager for the whole run, made at the first lookup and never
// destroyed. A manager destroyed at the end of each lookup waits up to 5 s
// for Qt's HTTP thread, and a server that sends header lines without end
// keeps that thread from ever answering: the window froze for those 5 s after
// the deadline. Destroyed with the application object it stops that thread
// at exit, and the thread's TLS state (OpenSSL's per-thread random
// generators, the connection cache) is freed only as the thread unwinds,
// which can come after the process has begun to exit: a leak checker then
// reports memory that nothing lost. Left alone, the thread and all it holds
// end with the process.
QNetworkAccessManager& Rete() {
    static QNetworkAccessManager* const rete = new QNetworkAccessManager;
    return *rete;
}

// A refusal or a cut connection is a transport error even when part of a body
// came. An HTTP status of 4xx or 5xx is not: the client reports it as an error
// too, yet the body is complete and is read like any other.
bool SoloStatoHttp(const QNetworkReply& risposta) {
    if (!risposta.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return false;
    }
    const auto errore = risposta.error();
    if (errore == QNetworkReply::ContentReSendError) {
        return false;
    }
    return errore == QNetworkReply::ProtocolInvalidOperationError || // 400
           (errore >= QNetworkReply::ContentAccessDenied &&
            errore <= QNetworkReply::UnknownContentError) ||
           (errore >= QNetworkReply::InternalServerError &&
            errore <= QNetworkReply::UnknownServerError);
}

QNetworkRequest Richiesta(const QUrl& indirizzo, const OpzioniScaricamento& opzioni) {
    QNetworkRequest richiesta(indirizzo);
    // Cookies are neither sent nor kept, and the connection is closed after
    // the answer: the manager outlives the lookup, nothing else of it does.
    richiesta.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    richiesta.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                           QNetworkRequest::AlwaysNetwork);
    richiesta.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    richiesta.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Every redirect is judged and followed in Scaricamento::Rimanda.
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::ManualRedirectPolicy);
    richiesta.setDecompressedSafetyCheckThreshold(-1);
    richiesta.setRawHeader("Connection", "close");
    if (opzioni.NomeIntestazione.compare("User-Agent", Qt::CaseInsensitive) != 0) {
        richiesta.setRawHeader("User-Agent", AgenteUtente());
    }
    if (!opzioni.NomeIntestazione.isEmpty()) {
        richiesta.setRawHeader(opzioni.NomeIntestazione, opzioni.ValoreIntestazione);
    }
    return richiesta;
}

// The gravest of what the client found wrong with a certificate.
EsitoScaricamento::Difetto DifettoCertificato(const QList<QSslError>& errori) {
    using Difetto = EsitoScaricamento::Difetto;
    Difetto difetto = Difetto::Nessuno;
    for (const QSslError& errore : errori) {
        Difetto questo = Difetto::Altro;
        switch (errore.error()) {
        case QSslError::HostNameMismatch:
            questo = Difetto::AltroServer;
            break;
        case QSslError::CertificateExpired:
            questo = Difetto::Scaduto;
            break;
        case QSslError::CertificateNotYetValid:
            questo = Difetto::NonAncoraValido;
            break;
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
        case QSslError::CertificateRejected:
        case QSslError::InvalidCaCertificate:
            questo = Difetto::NonFidato;
            break;
        default:
            break;
        }
        if (difetto == Difetto::Nessuno || questo < difetto) {
            difetto = questo;
        }
    }
    return difetto;
}

} // namespace

bool StessaOrigine(const QUrl& da, const QUrl& a) {
    const auto porta = [](const QUrl& indirizzo) {
        return indirizzo.port(indirizzo.scheme() == u"https" ? 443 : 80);
    };
    return a.isValid() && da.scheme() == a.scheme() &&
           da.host().compare(a.host(), Qt::CaseInsensitive) == 0 && porta(da) == porta(a);
}

QByteArray AgenteUtente() {
    return "Quotalix/" + QByteArray::fromStdString(Globale::Versione());
}

Scaricamento::Scaricamento(const QUrl& indirizzo, const OpzioniScaricamento& opzioni,
                           QObject* genitore)
    : QObject(genitore), indirizzo_(indirizzo), opzioni_(opzioni),
      limite_(std::max<qint64>(opzioni.LimiteCorpo, 0)) {
    // The reply's signals need an application object; without one the
    // request fails as a network failure would, from the event loop too.
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    // The deadline runs from the start, holds for the headers too and for
    // every redirect followed; an inactivity timer alone would let a server
    // that sends a byte a second hold the lookup for ever. A precise timer:
    // a coarse one may fire 5 % early or late.
    scadenza_.setSingleShot(true);
    scadenza_.setTimerType(Qt::PreciseTimer);
    connect(&scadenza_, &QTimer::timeout, this, [this] {
        scaduta_ = true;
        risposta_->abort();
    });
    scadenza_.start(std::max(opzioni.ScadenzaMs, 0));
    Chiedi(indirizzo);
}

void Scaricamento::Chiedi(const QUrl& indirizzo) {
    corrente_ = indirizzo;
    risposta_ = Rete().get(Richiesta(indirizzo, opzioni_));
    // Without a bound the client would buffer all that the server sends
    // between two reads; the body is taken out at every readyRead.
    risposta_->setReadBufferSize(limite_ + 1);
    connect(risposta_, &QNetworkReply::readyRead, this, &Scaricamento::Leggi);
    connect(risposta_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errori) {
        esito_.Certificato = DifettoCertificato(errori);
    });
    connect(risposta_, &QNetworkReply::finished, this, &Scaricamento::Finisci,
            Qt::QueuedConnection);
}

Scaricamento::~Scaricamento() {
    Annulla();
}

void Scaricamento::Annulla() {
    annullato_ = true;
    scadenza_.stop();
    Chiudi();
}

// Disconnected first, so that the abort's finished answers nobody; aborted
// before it is released, so that nothing of it goes on once the lookup has
// answered.
void Scaricamento::Chiudi() {
    if (risposta_ != nullptr) {
        risposta_->disconnect(this);
        risposta_->abort();
        risposta_->deleteLater();
        risposta_ = nullptr;
    }
}

void Scaricamento::Leggi() {
    esito_.Corpo += risposta_->read(limite_ + 1 - esito_.Corpo.size());
    if (esito_.Corpo.size() > limite_) {
        troppoLungo_ = true;
        risposta_->abort();
    }
}

void Scaricamento::Finisci() {
    if (annullato_ || risposta_ == nullptr) {
        return;
    }
    if (Rimanda()) {
        return;
    }
    scadenza_.stop();
    Giudica();
    Chiudi();
    annullato_ = true;
    emit Concluso(esito_);
}

// Redirects are followed here, never by Qt: Qt would follow one to any
// server and send it the extra header, often the service's key, with the
// key in the address's query; and a loop of redirects on one server ends
// its reply, now and then, as if an answer with the status 100 had come.
// Each is judged against the address first asked, so that a chain cannot
// walk off to another server one step at a time. True when the request
// goes on.
bool Scaricamento::Rimanda() {
    if (scaduta_ || troppoLungo_ || risposta_->error() != QNetworkReply::NoError) {
        return false;
    }
    const int stato = risposta_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt gives a target to a 3xx even without a Location, an empty one that
    // would resolve to the same address for ever: only a Location counts.
    const QUrl verso = risposta_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // Only the statuses that move a GET elsewhere: 304 is no move, and 305
    // would name a proxy to send the request, key and all, through.
    const bool rimando =
        stato == 301 || stato == 302 || stato == 303 || stato == 307 || stato == 308;
    if (!rimando || !risposta_->hasRawHeader("Location") || verso.isEmpty()) {
        return false;
    }
    const QUrl destinazione = corrente_.resolved(verso);
    if (!StessaOrigine(indirizzo_, destinazione)) {
        altrove_ = true;
        esito_.Destinazione = destinazione;
        return false;
    }
    if (esito_.Rimandi == MassimoRimandi) {
        troppiRimandi_ = true;
        return false;
    }
    ++esito_.Rimandi;
    // The body of the redirect itself is not the answer.
    esito_.Corpo.clear();
    Chiudi();
    Chiedi(destinazione);
    return true;
}

void Scaricamento::Giudica() {
    const QVariant stato = risposta_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    esito_.StatoHttp = stato.isValid() ? stato.toInt() : 0;
    esito_.Esito = EsitoScaricamento::Stato::Rete;
    if (altrove_) {
        esito_.Esito = EsitoScaricamento::Stato::Altrove;
        return;
    }
    if (troppiRimandi_) {
        esito_.Esito = EsitoScaricamento::Stato::TroppiRimandi;
        return;
    }
    if (scaduta_) {
        esito_.Esito = EsitoScaricamento::Stato::Scaduto;
        return;
    }
    if (troppoLungo_) {
        esito_.Esito = EsitoScaricamento::Stato::TroppoLungo;
        return;
    }
    if (risposta_->error() == QNetworkReply::SslHandshakeFailedError) {
        esito_.Esito = EsitoScaricamento::Stato::Certificato;
        if (esito_.Certificato == EsitoScaricamento::Difetto::Nessuno) {
            esito_.Certificato = EsitoScaricamento::Difetto::Altro;
        }
        return;
    }
    if (risposta_->error() != QNetworkReply::NoError && !SoloStatoHttp(*risposta_)) {
        return;
    }
    // An interim status (100 Continue), or none, is no answer.
    if (esito_.StatoHttp < 200) {
        return;
    }
    Leggi();
    if (troppoLungo_ || risposta_->bytesAvailable() > 0) {
        esito_.Esito = EsitoScaricamento::Stato::TroppoLungo;
        return;
    }
    // An error status can be reported in place of the transport error of a
    // body cut short: a body shorter than announced is incomplete either way.
    const QVariant annunciata = risposta_->header(QNetworkRequest::ContentLengthHeader);
    if (annunciata.isValid() && esito_.Corpo.size() < annunciata.toLongLong()) {
        return;
    }
    esito_.Esito = EsitoScaricamento::Stato::Completo;
}
