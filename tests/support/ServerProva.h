// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTcpSocket;

// A small HTTP server on 127.0.0.1, on a free port, for the tests of the quote
// client and of the windows that look quotes up. It reads each request up to
// its blank line, records the request line and answers as the test has
// asked: an exact answer, at once or after a while, silence, a connection
// dropped unanswered, an answer dripped a byte at a time, or a flood far
// longer than any body we accept. Given a TLS configuration it speaks HTTPS.
class ServerProva : public QObject {
    Q_OBJECT
  public:
    explicit ServerProva(QObject* parent = nullptr);
    /// Plain HTTP on another loopback address, such as 127.0.0.2: another
    /// host as far as the client can tell.
    explicit ServerProva(const QHostAddress& indirizzo, QObject* parent = nullptr);
    /// HTTPS with that certificate and key.
    explicit ServerProva(const QSslConfiguration& tls, QObject* parent = nullptr);

    quint16 Porta() const;
    QString Indirizzo() const; // "http://127.0.0.1:<port>", or https, or its own address

    /// Answers with these exact bytes, then closes the connection.
    void Rispondi(QByteArray risposta);
    /// The same, once ritardoMs have passed since the request came.
    void RispondiDopo(QByteArray risposta, int ritardoMs);
    /// Answers with a status line, a Content-Length header and this body.
    void RispondiCorpo(QByteArray corpo, int stato = 200);
    /// Reads the request and never answers.
    void Taci();
    /// Reads the request and drops the connection unanswered.
    void Rifiuta();
    /// Sends the head at once, then the body one byte every intervalloMs.
    void Gocciola(QByteArray testa, QByteArray corpo, int intervalloMs);
    /// Sends inizio, then filler bytes up to totale in all, as fast as the
    /// peer takes them.
    void Inonda(QByteArray inizio, qint64 totale);

    /// The request line of every request received, in order.
    const QList<QByteArray>& RigheRichiesta() const { return m_RigheRichiesta; }
    /// The full head (request line and headers) of the last request.
    const QByteArray& UltimaTesta() const { return m_UltimaTesta; }
    int Connessioni() const { return m_Connessioni; }
    /// Bytes of the flood handed to the system before the peer went away.
    qint64 ByteInondati() const { return m_ByteInondati; }
    /// True once the peer of a flood has closed the connection.
    bool InondazioneChiusa() const { return m_InondazioneChiusa; }

    static QByteArray Testa(int stato, qint64 lunghezza);

    /// Runs when a request has come in, before it is answered.
    std::function<void()> AllaRichiesta;

  private:
    enum class Modo { Risposta, Silenzio, Rifiuto, Goccia, Piena };

    void Ascolta();

    void NuovaConnessione();
    void Leggi(QTcpSocket* socket, QByteArray* ricevuto);
    void Servi(QTcpSocket* socket);
    void ContinuaPiena(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> m_Server;
    bool m_Tls = false;
    QHostAddress m_Ascolto = QHostAddress(QHostAddress::LocalHost);
    Modo m_Modo = Modo::Risposta;
    int m_Ritardo = 0;
    QByteArray m_Testa;
    QByteArray m_Risposta;
    int m_Intervallo = 1000;
    qint64 m_Totale = 0;

    QList<QByteArray> m_RigheRichiesta;
    QByteArray m_UltimaTesta;
    int m_Connessioni = 0;
    qint64 m_ByteInondati = 0;
    qint64 m_ByteAccodati = 0;
    bool m_InondazioneChiusa = false;
};

/// A port on 127.0.0.1 where nobody listens: a connection to it is refused.
quint16 PortaChiusa();
