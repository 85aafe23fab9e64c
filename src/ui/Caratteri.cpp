#include "Caratteri.h"

#include "Ingrandimento.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {
const QString famiglia = QStringLiteral("Tahoma");
}

void CaricaTahoma() {
    if (QFontDatabase::families().contains(famiglia)) {
        return;
    }
    bool caricato = false;
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        caricato = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 || caricato;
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
