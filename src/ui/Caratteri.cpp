#include "Caratteri.h"

#include "Ingrandimento.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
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

namespace {

bool LineaContiene(const QFont& carattere, const QString& testo) {
    const QFontMetricsF metrica(carattere);
    // Half a pixel of rounding either way.
    const qreal sopra = -metrica.ascent() - 0.5;
    const qreal sotto = metrica.descent() + 0.5;
    for (const char32_t lettera : testo.toUcs4()) {
        if (QChar::isSpace(lettera) || QChar::category(lettera) == QChar::Other_Control) {
            continue;
        }
        if (!metrica.inFontUcs4(lettera)) {
            return false;
        }
        const QRectF inchiostro = metrica.tightBoundingRect(QString::fromUcs4(&lettera, 1));
        if (inchiostro.top() < sopra || inchiostro.bottom() > sotto) {
            return false;
        }
    }
    return true;
}

} // namespace

QFont CarattereCheContiene(const QFont& carattere, const QString& testo) {
    if (LineaContiene(carattere, testo)) {
        return carattere;
    }
    // The narrow ones first, so that a line (a path) that fitted still fits:
    // Nimbus Sans and Liberation Sans run no wider than Tahoma.
    const QStringList sostituti{QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans Condensed"),
                                QStringLiteral("DejaVu Sans"),
                                QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
    for (const QString& famiglia : sostituti) {
        QFont sostituto = carattere;
        sostituto.setFamilies({famiglia});
        if (QFontInfo(sostituto).family() != QFontInfo(carattere).family() &&
            LineaContiene(sostituto, testo)) {
            return sostituto;
        }
    }
    return carattere;
}
