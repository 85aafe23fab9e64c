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

/// One request, sent at construction. Concluso comes once, from the event
/// loop, when the whole answer has come, the request failed, the deadline
/// passed or the body grew past its limit; never after Annulla or the
/// object's end. A redirect is followed only within the same origin. Needs
/// an application object.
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
    void Leggi();
    void Finisci();
    void Giudica();

    QUrl indirizzo_;
    qint64 limite_;
    QNetworkReply* risposta_ = nullptr;
    QTimer scadenza_;
    EsitoScaricamento esito_;
    bool scaduta_ = false;
    bool troppoLungo_ = false;
    bool altrove_ = false;
    bool annullato_ = false;
};
