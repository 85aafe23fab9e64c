// SPDX-License-Identifier: GPL-3.0-or-later
#include "CertificatoProva.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

bool Openssl(const QStringList& argomenti) {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), argomenti);
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        qWarning("openssl: %s", openssl.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool Scrivi(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(contenuto) == contenuto.size();
}

const QStringList ChiaveEc = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes"};

} // namespace

QSslConfiguration CertificatoProva::Server() const {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(Certificato);
    tls.setPrivateKey(Chiave);
    return tls;
}

std::optional<CertificatoProva> NuovoCertificato(const QTemporaryDir& cartella, const QString& nome,
                                                 CertificatoProva::Tipo tipo) {
    const QString chiave = cartella.filePath(nome + ".key");
    const QString certificato = cartella.filePath(nome + ".pem");
    bool fatto = false;
    switch (tipo) {
    case CertificatoProva::Tipo::Valido:
    case CertificatoProva::Tipo::AltroServer: {
        const bool altro = tipo == CertificatoProva::Tipo::AltroServer;
        fatto = Openssl(
            QStringList{"req", "-x509"} + ChiaveEc +
            QStringList{"-days", "2", "-subj", altro ? "/CN=altro.example" : "/CN=127.0.0.1",
                        "-addext",
                        altro ? "subjectAltName=DNS:altro.example" : "subjectAltName=IP:127.0.0.1",
                        "-keyout", chiave, "-out", certificato});
        break;
    }
    case CertificatoProva::Tipo::Scaduto: {
        // "req -x509" makes no certificate that ended in the past; "ca"
        // takes any dates, from a database of its own.
        const QDir base(cartella.filePath(nome + ".ca"));
        const QString richiesta = cartella.filePath(nome + ".csr");
        const QString configurazione = base.filePath(QStringLiteral("ca.cnf"));
        fatto =
            QDir().mkpath(base.path()) && Scrivi(base.filePath(QStringLiteral("index.txt")), {}) &&
            Scrivi(base.filePath(QStringLiteral("serial")), "01\n") &&
            Scrivi(configurazione, "[ca]\ndefault_ca = prova\n[prova]\ndatabase = " +
                                       QFile::encodeName(base.filePath("index.txt")) +
                                       "\nnew_certs_dir = " + QFile::encodeName(base.path()) +
                                       "\nserial = " + QFile::encodeName(base.filePath("serial")) +
                                       "\ndefault_md = sha256\npolicy = tutto\n"
                                       "x509_extensions = estensioni\n[tutto]\n"
                                       "commonName = supplied\n[estensioni]\n"
                                       "subjectAltName = IP:127.0.0.1\n") &&
            Openssl(QStringList{"req", "-new"} + ChiaveEc +
                    QStringList{"-subj", "/CN=127.0.0.1", "-keyout", chiave, "-out", richiesta}) &&
            Openssl({"ca", "-batch", "-config", configurazione, "-selfsign", "-keyfile", chiave,
                     "-in", richiesta, "-out", certificato, "-startdate", "20200101000000Z",
                     "-enddate", "20200102000000Z"});
        break;
    }
    }
    if (!fatto) {
        return std::nullopt;
    }
    QFile fileChiave(chiave);
    QFile fileCertificato(certificato);
    if (!fileChiave.open(QIODevice::ReadOnly) || !fileCertificato.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    CertificatoProva prova{QSslCertificate(fileCertificato.readAll()),
                           QSslKey(fileChiave.readAll(), QSsl::Ec)};
    if (prova.Certificato.isNull() || prova.Chiave.isNull()) {
        return std::nullopt;
    }
    return prova;
}
