#include "Scaricamento.h"

#include "Globale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace {

// Drops the user's input while a lookup waits. Running the wait with
// QEventLoop::ExcludeUserInputEvents would only hold the input back, and a
// click or a key made while waiting would then be applied afterwards.
class SenzaInput : public QObject {
  public:
    SenzaInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~SenzaInput() override { QCoreApplication::instance()->removeEventFilter(this); }
    SenzaInput(const SenzaInput&) = delete;
    SenzaInput& operator=(const SenzaInput&) = delete;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::NativeGesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            // The window's close button; a close the program asks for is
            // not the user's input.
            return evento->spontaneous();
        default:
            return QObject::eventFilter(oggetto, evento);
        }
    }
};

// One manager for the whole run. A manager destroyed at the end of each
// lookup waits up to 5 s for Qt's HTTP thread, and a server that sends header
// lines without end keeps that thread from ever answering: the window froze
// for those 5 s after the deadline. It goes with the application object.
QNetworkAccessManager& Rete() {
    static QPointer<QNetworkAccessManager> rete;
    if (rete.isNull()) {
        rete = new QNetworkAccessManager(QCoreApplication::instance());
    }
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
    // Qt would follow a redirect to any server and send it the extra header,
    // often the service's key, and the key in the address's query goes along
    // too. Each redirect is judged in Scarica.
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::UserVerifiedRedirectPolicy);
    richiesta.setMaximumRedirectsAllowed(5);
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

EsitoScaricamento Scarica(const QUrl& indirizzo, const OpzioniScaricamento& opzioni) {
    EsitoScaricamento esito;
    // The reply's signals need an event loop to be delivered.
    if (QCoreApplication::instance() == nullptr) {
        return esito;
    }
    const qint64 limite = std::max<qint64>(opzioni.LimiteCorpo, 0);

    const std::unique_ptr<QNetworkReply> risposta(Rete().get(Richiesta(indirizzo, opzioni)));
    // Without a bound the client would buffer all that the server sends
    // between two reads; the body is taken out at every readyRead.
    risposta->setReadBufferSize(limite + 1);

    bool scaduta = false;
    bool troppoLungo = false;
    bool altrove = false;
    const auto leggi = [&] {
        esito.Corpo += risposta->read(limite + 1 - esito.Corpo.size());
        if (esito.Corpo.size() > limite) {
            troppoLungo = true;
            risposta->abort();
        }
    };

    QEventLoop attesa;
    // The deadline runs from the start and holds for the headers too; an
    // inactivity timer alone would let a server that sends a byte a second
    // hold the window for ever. A precise timer: a coarse one may fire 5 %
    // early or late.
    QTimer scadenza;
    scadenza.setSingleShot(true);
    scadenza.setTimerType(Qt::PreciseTimer);
    QObject::connect(&scadenza, &QTimer::timeout, &attesa, [&] {
        scaduta = true;
        risposta->abort();
    });
    QObject::connect(risposta.get(), &QNetworkReply::readyRead, &attesa, leggi);
    // Judged against the address first asked, so that a chain of redirects
    // cannot walk off to another server one step at a time.
    QObject::connect(risposta.get(), &QNetworkReply::redirected, &attesa, [&](const QUrl& verso) {
        const QUrl destinazione = indirizzo.resolved(verso);
        if (StessaOrigine(indirizzo, destinazione)) {
            // The body of the redirect itself is not the answer.
            esito.Corpo.clear();
            emit risposta->redirectAllowed();
            return;
        }
        altrove = true;
        esito.Destinazione = destinazione;
        risposta->abort();
    });
    QObject::connect(risposta.get(), &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    scadenza.start(std::max(opzioni.ScadenzaMs, 0));
    if (!risposta->isFinished()) {
        const SenzaInput senzaInput;
        attesa.exec();
    }
    scadenza.stop();

    const QVariant stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    esito.StatoHttp = stato.isValid() ? stato.toInt() : 0;
    if (altrove) {
        esito.Esito = EsitoScaricamento::Stato::Altrove;
        return esito;
    }
    if (scaduta) {
        esito.Esito = EsitoScaricamento::Stato::Scaduto;
        return esito;
    }
    if (troppoLungo) {
        esito.Esito = EsitoScaricamento::Stato::TroppoLungo;
        return esito;
    }
    if (risposta->error() == QNetworkReply::SslHandshakeFailedError) {
        esito.Esito = EsitoScaricamento::Stato::Certificato;
        return esito;
    }
    if (risposta->error() != QNetworkReply::NoError && !SoloStatoHttp(*risposta)) {
        return esito;
    }
    leggi();
    if (troppoLungo || risposta->bytesAvailable() > 0) {
        esito.Esito = EsitoScaricamento::Stato::TroppoLungo;
        return esito;
    }
    // An error status can be reported in place of the transport error of a
    // body cut short: a body shorter than announced is incomplete either way.
    const QVariant annunciata = risposta->header(QNetworkRequest::ContentLengthHeader);
    if (annunciata.isValid() && esito.Corpo.size() < annunciata.toLongLong()) {
        return esito;
    }
    esito.Esito = EsitoScaricamento::Stato::Completo;
    return esito;
}
