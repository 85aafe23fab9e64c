// SPDX-License-Identifier: GPL-3.0-or-later
#include "Caratteri.h"

#include "Ingrandimento.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace {
const QString famiglia = QStringLiteral("Tahoma");
}

namespace {

const QLatin1String filesTahoma[] = {QLatin1String("tahoma.ttf"), QLatin1String("tahomabd.ttf")};

// Whether fontconfig lists a font of the family, installed for the machine or
// the user.
bool ElencataDaFontconfig(const QString& nome) {
    FcPattern* modello = FcPatternCreate();
    const QByteArray utf8 = nome.toUtf8();
    FcPatternAddString(modello, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
    FcObjectSet* oggetti = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* trovati = FcFontList(nullptr, modello, oggetti);
    const bool elencata = trovati != nullptr && trovati->nfont > 0;
    if (trovati != nullptr) {
        FcFontSetDestroy(trovati);
    }
    FcObjectSetDestroy(oggetti);
    FcPatternDestroy(modello);
    return elencata;
}

// A folder of the user's cache that holds only links to Tahoma's files.
// fontconfig keeps what it reads of a folder in its own cache, so from the
// second start on it finds Tahoma there without reading the fonts again; a
// font registered with Qt is read whole at every start. The links keep the
// other fonts of fonts-wine out, which Qt would otherwise take as stand-ins
// for letters that Tahoma lacks.
QString CartellaCollegamenti(const QStringList& percorsi) {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) {
        return {};
    }
    const QString cartella = cache + QLatin1String("/quotalix/caratteri");
    if (!QDir().mkpath(cartella)) {
        return {};
    }
    for (const QString& percorso : percorsi) {
        const QString collegamento = cartella + QLatin1Char('/') + QFileInfo(percorso).fileName();
        if (QFileInfo(collegamento).symLinkTarget() == percorso) {
            continue;
        }
        QFile::remove(collegamento);
        if (!QFile::link(percorso, collegamento)) {
            return {};
        }
    }
    return cartella;
}

} // namespace

void CaricaTahoma(bool cacheUtente) {
    // Asked of fontconfig before Qt reads its list of fonts, so that a folder
    // added here is in that list.
    if (ElencataDaFontconfig(famiglia)) {
        return;
    }
    // Looked for where the desktop keeps shared data (XDG_DATA_DIRS, by
    // default /usr/local/share and /usr/share), where fonts-wine installs.
    QStringList percorsi;
    for (const QLatin1String file : filesTahoma) {
        const QString percorso = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                        QLatin1String("wine/fonts/") + file);
        if (!percorso.isEmpty()) {
            percorsi << percorso;
        }
    }
    if (cacheUtente && !percorsi.isEmpty()) {
        const QString cartella = CartellaCollegamenti(percorsi);
        if (!cartella.isEmpty()) {
            FcConfigAppFontAddDir(
                nullptr, reinterpret_cast<const FcChar8*>(QFile::encodeName(cartella).constData()));
        }
    }
    // Qt's list was read before (a program that drew text already), the
    // user's cache is not to be written or the folder could not be made:
    // the files are registered with Qt.
    if (QFontDatabase::families().contains(famiglia)) {
        return;
    }
    bool caricato = false;
    for (const QString& percorso : percorsi) {
        caricato = QFontDatabase::addApplicationFont(percorso) >= 0 || caricato;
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
