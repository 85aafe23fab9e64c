#include "Caratteri.h"

#include "Ingrandimento.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QStringList>

namespace {
const QString famiglia = QStringLiteral("Tahoma");
}

void CaricaTahoma() {
    if (QFontDatabase::families().contains(famiglia)) {
        return;
    }
    // Looked for where the desktop keeps shared data (XDG_DATA_DIRS, by
    // default /usr/local/share and /usr/share), where fonts-wine installs.
    bool caricato = false;
    for (const QLatin1String file : {QLatin1String("tahoma.ttf"), QLatin1String("tahomabd.ttf")}) {
        const QString percorso = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                        QLatin1String("wine/fonts/") + file);
        caricato =
            (!percorso.isEmpty() && QFontDatabase::addApplicationFont(percorso) >= 0) || caricato;
    }
    if (!caricato) {
        QFont::insertSubstitutions(famiglia, {QStringLiteral("DejaVu Sans"),
                                              QStringLiteral("Liberation Sans"),
                                              QStringLiteral("Sans Serif")});
    }
}

QFont Tahoma(double punti, bool grassetto, bool sottolineato) {
    QFont carattere(famiglia);
    carattere.setStyleHint(QFont::SansSerif);
    carattere.setPointSizeF(punti);
    carattere.setBold(grassetto);
    carattere.setUnderline(sottolineato);
    return carattere;
}

void ImpostaCarattereProgramma() {
    QApplication::setFont(Tahoma(8.25 * Ingrandimento::DelDesktop().Caratteri));
}
