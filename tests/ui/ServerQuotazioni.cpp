#include "ServerQuotazioni.h"

#include <QTcpSocket>

ServerQuotazioni::ServerQuotazioni() {
    if (!server_.listen(QHostAddress::LocalHost)) {
        qFatal("the test's quote service cannot listen");
    }
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* connessione = server_.nextPendingConnection()) {
            connect(connessione, &QTcpSocket::disconnected, connessione, &QObject::deleteLater);
            connect(connessione, &QTcpSocket::readyRead, this,
                    [this, connessione] { Servi(connessione); });
        }
    });
}

QString ServerQuotazioni::Indirizzo() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void ServerQuotazioni::Servi(QTcpSocket* connessione) {
    // What the connection has sent so far is kept on the connection itself.
    const QByteArray finora =
        connessione->property("ricevuto").toByteArray() + connessione->readAll();
    connessione->setProperty("ricevuto", finora);
    if (!finora.contains("\r\n\r\n")) {
        return;
    }
    richieste_.append(finora.left(finora.indexOf("\r\n")));
    if (AllaRichiesta) {
        AllaRichiesta();
    }
    if (rifiuta_) {
        connessione->abort();
        return;
    }
    connessione->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                       QByteArray::number(corpo_.size()) + "\r\nConnection: close\r\n\r\n" +
                       corpo_);
    connessione->disconnectFromHost();
}
