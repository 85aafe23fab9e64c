#include "YahooQuotes.h"

#include "Numeri.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view Percorso = "/d/quotes.csv";
constexpr std::string_view Campi = "&f=sl1d1t1c1ohgvbap&e=.csv";

// The whole field, upper-cased in ASCII, is "N/A": "n/a" is a missing value,
// " N/A" and "N/A\n" are not.
bool ValoreMancante(std::string_view campo) {
    const auto maiuscola = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return campo.size() == 3 && maiuscola(campo[0]) == 'N' && campo[1] == '/' &&
           maiuscola(campo[2]) == 'A';
}

void Sostituisci(std::string& testo, char carattere, const std::string& con) {
    for (auto pos = testo.find(carattere); pos != std::string::npos;
         pos = testo.find(carattere, pos + con.size())) {
        testo.replace(pos, 1, con);
    }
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
    return (errore >= QNetworkReply::ContentAccessDenied &&
            errore <= QNetworkReply::UnknownContentError) ||
           (errore >= QNetworkReply::InternalServerError &&
            errore <= QNetworkReply::UnknownServerError);
}

} // namespace

YahooQuotes::YahooQuotes(QString indirizzoBase)
    : m_IndirizzoBase(std::move(indirizzoBase)), m_Separatore(SeparatoreDecimale()) {}

void YahooQuotes::ImpostaScadenza(int millisecondi) {
    m_Scadenza = std::max(millisecondi, 0);
}

void YahooQuotes::ImpostaLimiteCorpo(qint64 byte) {
    m_LimiteCorpo = std::max<qint64>(byte, 0);
}

bool YahooQuotes::getQuotes(const QString& EquityCode) {
    // First, before anything can fail: the conversions of this fetch use the
    // separator of this moment.
    m_Separatore = SeparatoreDecimale();

    const auto indirizzo = IndirizzoRichiesta(EquityCode);
    if (!indirizzo) {
        return false;
    }
    const auto corpo = Scarica(*indirizzo);
    if (!corpo) {
        return false;
    }
    return LeggiRisposta(std::string_view(corpo->constData(), std::size_t(corpo->size())));
}

std::optional<QUrl> YahooQuotes::IndirizzoRichiesta(const QString& EquityCode) const {
    const QUrl base(m_IndirizzoBase, QUrl::StrictMode);
    // A user name would be sent as credentials, a query or a fragment would
    // be merged with ours: none of them belongs in the service's address.
    if (!base.isValid() || (base.scheme() != "http" && base.scheme() != "https") ||
        base.host().isEmpty() || !base.userInfo().isEmpty() || base.hasQuery() ||
        base.hasFragment()) {
        return std::nullopt;
    }
    QByteArray prefisso = base.path(QUrl::FullyEncoded).toUtf8();
    while (prefisso.endsWith('/')) {
        prefisso.chop(1);
    }

    // The code is encoded by hand as a query value: only letters, digits and
    // "-._~" stay as they are, so a blank is %20, "&" %26 and "+" %2B (left
    // literal, "+" would reach the server as a blank). The whole text is then
    // taken as already encoded, so that Qt neither encodes nor decodes it again.
    const QByteArray testo =
        base.toEncoded(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment) + prefisso +
        QByteArray(Percorso.data(), qsizetype(Percorso.size())) +
        "?s=" + QUrl::toPercentEncoding(EquityCode) +
        QByteArray(Campi.data(), qsizetype(Campi.size()));
    const QUrl indirizzo = QUrl::fromEncoded(testo, QUrl::StrictMode);
    if (!indirizzo.isValid()) {
        return std::nullopt;
    }
    return indirizzo;
}

std::optional<QByteArray> YahooQuotes::Scarica(const QUrl& indirizzo) const {
    // The reply's signals need an event loop to be delivered.
    if (QCoreApplication::instance() == nullptr) {
        return std::nullopt;
    }

    // A manager of its own: no connection, cookie or cache survives the call.
    QNetworkAccessManager rete;
    const std::unique_ptr<QNetworkReply> risposta(rete.get(QNetworkRequest(indirizzo)));
    // Without a bound the client would buffer all that the server sends
    // between two reads; the body is taken out at every readyRead.
    risposta->setReadBufferSize(std::min<qint64>(m_LimiteCorpo, LimiteCorpoPredefinito) + 1);

    QByteArray corpo;
    bool interrotta = false;
    const auto leggi = [&] {
        corpo += risposta->read(m_LimiteCorpo + 1 - corpo.size());
        if (corpo.size() > m_LimiteCorpo) {
            interrotta = true;
            risposta->abort();
        }
    };

    QEventLoop attesa;
    // The deadline runs from the start; an inactivity timer alone would let a
    // server that sends a byte a second hold the window for ever.
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(&scadenza, &QTimer::timeout, &attesa, [&] {
        interrotta = true;
        risposta->abort();
    });
    QObject::connect(risposta.get(), &QNetworkReply::readyRead, &attesa, leggi);
    QObject::connect(risposta.get(), &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    scadenza.start(m_Scadenza);
    if (!risposta->isFinished()) {
        // The window repaints meanwhile but takes no click and no key.
        attesa.exec(QEventLoop::ExcludeUserInputEvents);
    }
    scadenza.stop();
    if (interrotta) {
        return std::nullopt;
    }
    if (risposta->error() != QNetworkReply::NoError && !SoloStatoHttp(*risposta)) {
        return std::nullopt;
    }
    leggi();
    if (interrotta || risposta->bytesAvailable() > 0) {
        return std::nullopt;
    }
    // An error status can be reported in place of the transport error of a
    // body cut short: a body shorter than announced is incomplete either way.
    const QVariant annunciata = risposta->header(QNetworkRequest::ContentLengthHeader);
    if (annunciata.isValid() && corpo.size() < annunciata.toLongLong()) {
        return std::nullopt;
    }
    return corpo;
}

bool YahooQuotes::LeggiRisposta(std::string_view corpo) {
    std::vector<std::string_view> campi;
    if (!corpo.empty()) {
        for (std::size_t inizio = 0;;) {
            const auto fine = corpo.find(';', inizio);
            campi.push_back(corpo.substr(inizio, fine - inizio));
            if (fine == std::string_view::npos) {
                break;
            }
            inizio = fine + 1;
        }
    }

    if (campi.size() <= 1) {
        return false;
    }
    const auto ultimo = ConvertiNumero(campi[1]);
    if (!ultimo) {
        return false;
    }
    m_LastPrice = *ultimo;

    const auto prezzo = [&](std::size_t numero, double& proprieta) {
        if (numero >= campi.size()) {
            return false;
        }
        if (ValoreMancante(campi[numero])) {
            return true;
        }
        const auto valore = ConvertiNumero(campi[numero]);
        if (!valore) {
            return false;
        }
        proprieta = *valore;
        return true;
    };
    if (!prezzo(5, m_OpenPrice) || !prezzo(6, m_HighPrice) || !prezzo(7, m_LowPrice)) {
        return false;
    }

    if (campi.size() <= 8) {
        return false;
    }
    if (!ValoreMancante(campi[8])) {
        // The volume is a whole number: its "," and ";" are not replaced.
        const auto valore = TestoInNumero(campi[8]);
        if (!valore) {
            return false;
        }
        const double intero = Arrotonda(*valore, 0); // a half goes to the even number
        if (intero < -2147483648.0 || intero > 2147483647.0) {
            return false;
        }
        m_Volume = static_cast<qint32>(intero);
    }

    return prezzo(9, m_BidPrice) && prezzo(10, m_AskPrice) && prezzo(11, m_ClosePrice);
}

std::optional<double> YahooQuotes::ConvertiNumero(std::string_view testo) const {
    // The service writes "," as its decimal mark, whatever the user's format.
    std::string numero(testo);
    Sostituisci(numero, ',', m_Separatore);
    Sostituisci(numero, ';', m_Separatore);
    return TestoInNumero(numero);
}
