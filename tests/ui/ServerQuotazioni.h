#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

#include <functional>

// A quote service on 127.0.0.1, on a free port, inside the test: it reads
// each request up to its blank line, keeps the request line, and answers
// with the body the test has set, or drops the connection unanswered.
class ServerQuotazioni : public QObject {
    Q_OBJECT
  public:
    ServerQuotazioni();

    QString Indirizzo() const; // "http://127.0.0.1:<port>"

    void Rispondi(QByteArray corpo) { corpo_ = std::move(corpo), rifiuta_ = false; }
    void Rifiuta() { rifiuta_ = true; }

    const QList<QByteArray>& Richieste() const { return richieste_; }

    /// Runs when a request has come in, before it is answered.
    std::function<void()> AllaRichiesta;

  private:
    void Servi(QTcpSocket* connessione);

    QTcpServer server_;
    QByteArray corpo_;
    bool rifiuta_ = false;
    QList<QByteArray> richieste_;
};
