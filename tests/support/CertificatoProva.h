// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Self-signed certificates made by openssl for a test's HTTPS server on
// 127.0.0.1: one that is valid for it, one long expired, one for another
// server. Each is trusted only where a test adds it to the client's
// certificate authorities.

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

#include <optional>

struct CertificatoProva {
    enum class Tipo {
        Valido,     // for 127.0.0.1, for two days from now
        Scaduto,    // for 127.0.0.1, expired on 2 January 2020
        AltroServer // valid, for altro.example only
    };
    QSslCertificate Certificato;
    QSslKey Chiave;

    /// The server's side: this certificate and its key.
    QSslConfiguration Server() const;
};

/// A new certificate and its key in the folder, under that name; none when
/// openssl fails.
std::optional<CertificatoProva>
NuovoCertificato(const QTemporaryDir& cartella, const QString& nome,
                 CertificatoProva::Tipo tipo = CertificatoProva::Tipo::Valido);
