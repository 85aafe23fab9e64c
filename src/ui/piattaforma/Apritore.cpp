// SPDX-License-Identifier: GPL-3.0-or-later
#include "Apritore.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace Apritore {

void Apri(const QUrl& indirizzo, QObject* contesto, const std::function<void()>& seFallisce,
          const Funzione& sostituto) {
    if (sostituto) {
        if (!sostituto(indirizzo) && seFallisce) {
            seFallisce();
        }
        return;
    }
    const QString apritore = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (apritore.isEmpty()) {
        if (seFallisce) {
            seFallisce();
        }
        return;
    }
    // No parent: the opener may wait for the editor it starts, and a parent
    // would kill it when the window closes. It deletes itself when it ends.
    auto* processo = new QProcess;
    processo->setProgram(apritore);
    // Encoded, so that no path is taken for an option of the opener.
    processo->setArguments({QString::fromLatin1(indirizzo.toEncoded())});
    processo->setStandardInputFile(QProcess::nullDevice());
    processo->setStandardOutputFile(QProcess::nullDevice());
    processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QPointer<QObject> guardia(contesto);
    const auto fallito = [guardia, seFallisce] {
        if (guardia && seFallisce) {
            seFallisce();
        }
    };
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, fallito](int uscita, QProcess::ExitStatus stato) {
                         if (stato != QProcess::NormalExit || uscita != 0) {
                             fallito();
                         }
                         processo->deleteLater();
                     });
    QObject::connect(processo, &QProcess::errorOccurred, processo,
                     [processo, fallito](QProcess::ProcessError errore) {
                         // A crash ends in finished() as well.
                         if (errore == QProcess::FailedToStart) {
                             fallito();
                             processo->deleteLater();
                         }
                     });
    processo->start();
}

} // namespace Apritore
