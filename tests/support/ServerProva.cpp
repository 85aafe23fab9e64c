// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerProva.h"

#include <QHostAddress>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr qint64 Blocco = 64 * 1024;

QByteArray Motivo(int stato) {
    switch (stato) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

quint16 PortaChiusa() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

ServerProva::ServerProva(QObject* parent)
    : QObject(parent), m_Server(std::make_unique<QTcpServer>()) {
    Ascolta();
}

ServerProva::ServerProva(const QHostAddress& indirizzo, QObject* parent)
    : QObject(parent), m_Server(std::make_unique<QTcpServer>()), m_Ascolto(indirizzo) {
    Ascolta();
}

ServerProva::ServerProva(const QSslConfiguration& tls, QObject* parent)
    : QObject(parent), m_Tls(true) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    m_Server = std::move(server);
    Ascolta();
}

// A TLS connection is handed over once its handshake is done.
void ServerProva::Ascolta() {
    m_Server->listen(m_Ascolto, 0);
    connect(m_Server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &ServerProva::NuovaConnessione);
}

quint16 ServerProva::Porta() const {
    return m_Server->serverPort();
}

QString ServerProva::Indirizzo() const {
    return QStringLiteral("%1://%2:%3")
        .arg(m_Tls ? "https" : "http", m_Ascolto.toString())
        .arg(Porta());
}

QByteArray ServerProva::Testa(int stato, qint64 lunghezza) {
    return "HTTP/1.1 " + QByteArray::number(stato) + ' ' + Motivo(stato) +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(lunghezza) +
           "\r\nConnection: close\r\n\r\n";
}

void ServerProva::Rispondi(QByteArray risposta) {
    m_Modo = Modo::Risposta;
    m_Risposta = std::move(risposta);
    m_Ritardo = 0;
}

void ServerProva::RispondiDopo(QByteArray risposta, int ritardoMs) {
    Rispondi(std::move(risposta));
    m_Ritardo = ritardoMs;
}

void ServerProva::RispondiCorpo(QByteArray corpo, int stato) {
    Rispondi(Testa(stato, corpo.size()) + corpo);
}

void ServerProva::Taci() {
    m_Modo = Modo::Silenzio;
}

void ServerProva::Rifiuta() {
    m_Modo = Modo::Rifiuto;
}

void ServerProva::Gocciola(QByteArray testa, QByteArray corpo, int intervalloMs) {
    m_Modo = Modo::Goccia;
    m_Testa = std::move(testa);
    m_Risposta = std::move(corpo);
    m_Intervallo = intervalloMs;
}

void ServerProva::Inonda(QByteArray inizio, qint64 totale) {
    m_Modo = Modo::Piena;
    m_Risposta = std::move(inizio);
    m_Totale = totale;
}

void ServerProva::NuovaConnessione() {
    while (QTcpSocket* socket = m_Server->nextPendingConnection()) {
        ++m_Connessioni;
        socket->setParent(this);
        // What has come of the request so far; null once it has been served.
        auto* ricevuto = new QByteArray("");
        connect(socket, &QObject::destroyed, socket, [ricevuto] { delete ricevuto; });
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, ricevuto] { Leggi(socket, ricevuto); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        Leggi(socket, ricevuto);
    }
}

void ServerProva::Leggi(QTcpSocket* socket, QByteArray* ricevuto) {
    if (ricevuto->isNull()) {
        // Already served: a GET has no body, nothing more is expected.
        socket->readAll();
        return;
    }
    *ricevuto += socket->readAll();
    const auto fineTesta = ricevuto->indexOf("\r\n\r\n");
    if (fineTesta < 0) {
        return;
    }
    m_UltimaTesta = ricevuto->left(fineTesta);
    m_RigheRichiesta.append(ricevuto->left(ricevuto->indexOf("\r\n")));
    *ricevuto = QByteArray();
    if (AllaRichiesta) {
        AllaRichiesta();
    }
    Servi(socket);
}

void ServerProva::Servi(QTcpSocket* socket) {
    switch (m_Modo) {
    case Modo::Risposta:
        if (m_Ritardo > 0) {
            QTimer::singleShot(m_Ritardo, socket, [socket, risposta = m_Risposta] {
                socket->write(risposta);
                socket->disconnectFromHost();
            });
            break;
        }
        socket->write(m_Risposta);
        socket->disconnectFromHost();
        break;
    case Modo::Silenzio:
        break;
    case Modo::Rifiuto:
        socket->abort();
        break;
    case Modo::Goccia: {
        socket->write(m_Testa);
        auto* orologio = new QTimer(socket);
        auto prossimo = std::make_shared<qsizetype>(0);
        connect(orologio, &QTimer::timeout, socket, [this, socket, orologio, prossimo] {
            if (*prossimo >= m_Risposta.size()) {
                orologio->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(m_Risposta.mid((*prossimo)++, 1));
        });
        orologio->start(m_Intervallo);
        break;
    }
    case Modo::Piena:
        m_ByteInondati = 0;
        m_ByteAccodati = m_Risposta.size();
        m_InondazioneChiusa = false;
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket](qint64 scritti) {
            m_ByteInondati += scritti;
            ContinuaPiena(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this] { m_InondazioneChiusa = true; });
        connect(socket, &QTcpSocket::errorOccurred, this, [this] { m_InondazioneChiusa = true; });
        socket->write(m_Risposta);
        ContinuaPiena(socket);
        break;
    }
}

void ServerProva::ContinuaPiena(QTcpSocket* socket) {
    // Queue a little at a time, so that what the system has taken tells how
    // much the peer read.
    while (socket->state() == QAbstractSocket::ConnectedState && m_ByteAccodati < m_Totale &&
           socket->bytesToWrite() < 2 * Blocco) {
        const qint64 quanto = std::min(Blocco, m_Totale - m_ByteAccodati);
        socket->write(QByteArray(quanto, 'x'));
        m_ByteAccodati += quanto;
    }
    if (m_ByteAccodati >= m_Totale && socket->bytesToWrite() == 0) {
        socket->disconnectFromHost();
    }
}
