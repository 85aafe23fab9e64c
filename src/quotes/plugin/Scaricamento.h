// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One GET of a quote service, for both formats: the whole lookup within its
// deadline, at most so many bytes of body, answered through a signal while
// the caller's event loop runs on. Nothing of one request survives into the
// next: no cookie, no cache, no open connection.

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtGlobal>

class QNetworkReply;

struct OpzioniScaricamento {
    int ScadenzaMs = 0;
    qint64 LimiteCorpo = 0;
    /// One extra header; a User-Agent here replaces "Quotalix/<version>".
    QByteArray NomeIntestazione;
    QByteArray ValoreIntestazione;
};

/// The most redirects a request follows, all within its origin.
inline constexpr int MassimoRimandi = 5;

struct EsitoScaricamento {
    enum class Stato {
        Completo,     // a whole body came, with a final status (200 or above)
        Scaduto,      // the deadline passed first
        TroppoLungo,  // the body grew past the limit
        Certificato,  // the service's TLS certificate is not valid
        Rete,         // no connection, or it broke off
        Altrove,      // a redirect to another scheme, host or port, not followed
        TroppiRimandi // MassimoRimandi followed, and the service redirected again
    };
    /// What is wrong with a certificate, the gravest first: one for another
    /// server may mean that somebody stands between.
    enum class Difetto { Nessuno, AltroServer, Scaduto, NonAncoraValido, NonFidato, Altro };
    Stato Esito = Stato::Rete;
    int StatoHttp = 0; // 0 when no status came
    QByteArray Corpo;
    /// Altrove: where the service sent the request.
    QUrl Destinazione;
    /// The redirects followed.
    int Rimandi = 0;
    /// Certificato: why the client refused it.
    Difetto Certificato = Difetto::Nessuno;
};

/// The User-Agent every request sends unless its extra header sets one.
QByteArray AgenteUtente();

/// Whether a redirect from da to a may be followed: only to the same scheme,
/// host and port, so that a key in the address or in a header never reaches
/// another server.
bool StessaOrigine(const QUrl& da, const QUrl& a);

/// One request, sent at construction. Concluso comes once, from the event
/// loop, when the whole answer has come, the request failed, the deadline
/// passed or the body grew past its limit; never after Annulla or the
/// object's end, and no request goes out after it. A redirect is followed
/// only within the same origin, MassimoRimandi at most. Needs an
/// application object.
class Scaricamento : public QObject {
    Q_OBJECT
  public:
    Scaricamento(const QUrl& indirizzo, const OpzioniScaricamento& opzioni,
                 QObject* genitore = nullptr);
    ~Scaricamento() override;
    Scaricamento(const Scaricamento&) = delete;
    Scaricamento& operator=(const Scaricamento&) = delete;

    /// Hangs up; nothing is reported.
    void Annulla();

  signals:
    void Concluso(const EsitoScaricamento& esito);

  private:
    void Chiedi(const QUrl& indirizzo);
    void Leggi();
    void Finisci();
    bool Rimanda();
    void Giudica();
    void Chiudi();

    QUrl indirizzo_;
    // Where the request now stands, after the redirects followed.
    QUrl corrente_;
    OpzioniScaricamento opzioni_;
    qint64 limite_;
    QNetworkReply* risposta_ = nullptr;
    QTimer scadenza_;
    EsitoScaricamento esito_;
    bool scaduta_ = false;
    bool troppoLungo_ = false;
    bool altrove_ = false;
    bool troppiRimandi_ = false;
    bool annullato_ = false;
};
