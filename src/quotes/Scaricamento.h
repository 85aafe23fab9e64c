#pragma once

// One GET of a quote service, for both formats: the whole lookup within its
// deadline, at most so many bytes of body, the window painting meanwhile but
// taking no input. Nothing of one request survives into the next: no cookie,
// no cache, no open connection.

#include <QByteArray>
#include <QUrl>
#include <QtGlobal>

struct OpzioniScaricamento {
    int ScadenzaMs = 0;
    qint64 LimiteCorpo = 0;
    /// One extra header; a User-Agent here replaces "Quotalix/<version>".
    QByteArray NomeIntestazione;
    QByteArray ValoreIntestazione;
};

struct EsitoScaricamento {
    enum class Stato {
        Completo,    // a whole body came, with whatever status
        Scaduto,     // the deadline passed first
        TroppoLungo, // the body grew past the limit
        Certificato, // the service's TLS certificate is not valid
        Rete,        // no connection, or it broke off
        Altrove,     // a redirect to another scheme, host or port, not followed
    };
    Stato Esito = Stato::Rete;
    int StatoHttp = 0; // 0 when no status came
    QByteArray Corpo;
    /// Altrove: where the service sent the request.
    QUrl Destinazione;
};

/// The User-Agent every request sends unless its extra header sets one.
QByteArray AgenteUtente();

/// Whether a redirect from da to a may be followed: only to the same scheme,
/// host and port, so that a key in the address or in a header never reaches
/// another server.
bool StessaOrigine(const QUrl& da, const QUrl& a);

/// Blocks the caller until the whole answer has come, the request failed,
/// the deadline passed or the body grew past its limit. Input that arrives
/// meanwhile (clicks, keys, wheel, touch, the window's close button) is
/// dropped, not held back for afterwards; everything else, painting
/// included, runs. A redirect is followed only within the same origin.
/// Needs an application object.
EsitoScaricamento Scarica(const QUrl& indirizzo, const OpzioniScaricamento& opzioni);
