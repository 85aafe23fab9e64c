// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schermo.h"

#include "Lingua.h"

#include <QList>
#include <QMessageLogContext>

#include <cstdio>
#include <cstdlib>

namespace {

struct Messaggio {
    QtMsgType Tipo;
    QByteArray Categoria;
    QString Testo;
};

QtMessageHandler precedente = nullptr;
QList<Messaggio>* trattenuti = nullptr;

// While the platform loads: its complaints are held back, since a failure
// ends in one line of our own, and a fatal message ends the program before
// Qt aborts.
void Trattieni(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    if (tipo == QtFatalMsg) {
        std::fputs(MotivoSenzaSchermo().toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    trattenuti->append({tipo, QByteArray(contesto.category), testo});
}

QString Variabile(const char* nome) {
    return qEnvironmentVariable(nome);
}

} // namespace

QString MotivoSenzaSchermo() {
    const QString piattaforma = Variabile("QT_QPA_PLATFORM");
    const QString display = Variabile("DISPLAY");
    if (!piattaforma.isEmpty() && !piattaforma.startsWith(QLatin1String("xcb")) &&
        !piattaforma.startsWith(QLatin1String("wayland"))) {
        return TestoPrimaDelProgramma(
                   "Schermo", QT_TRANSLATE_NOOP("Schermo", "quotalix: impossibile aprire la "
                                                           "finestra con la piattaforma grafica "
                                                           "«%1» (QT_QPA_PLATFORM).\n"))
            .arg(piattaforma);
    }
    if (display.isEmpty() && Variabile("WAYLAND_DISPLAY").isEmpty()) {
        return TestoPrimaDelProgramma(
            "Schermo",
            QT_TRANSLATE_NOOP("Schermo", "quotalix: nessuno schermo su cui aprire la finestra "
                                         "(DISPLAY e WAYLAND_DISPLAY non sono impostate): "
                                         "avviare Quotalix da una sessione grafica.\n"));
    }
    return TestoPrimaDelProgramma(
               "Schermo", QT_TRANSLATE_NOOP("Schermo", "quotalix: impossibile collegarsi allo "
                                                       "schermo «%1» per aprire la finestra.\n"))
        .arg(display.isEmpty() ? Variabile("WAYLAND_DISPLAY") : display);
}

std::unique_ptr<QApplication> CreaApplicazione(int& argc, char** argv) {
    QList<Messaggio> messaggi;
    trattenuti = &messaggi;
    precedente = qInstallMessageHandler(Trattieni);
    auto programma = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(precedente);
    trattenuti = nullptr;
    for (const Messaggio& messaggio : messaggi) {
        const QMessageLogContext contesto(nullptr, 0, nullptr, messaggio.Categoria.constData());
        if (precedente != nullptr) {
            precedente(messaggio.Tipo, contesto, messaggio.Testo);
        } else {
            qt_message_output(messaggio.Tipo, contesto, messaggio.Testo);
        }
    }
    return programma;
}
