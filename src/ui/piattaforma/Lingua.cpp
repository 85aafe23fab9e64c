// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lingua.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

bool Inglese(const QString& locale) {
    // "en", or "en" before the territory, the encoding or the modifier.
    return locale == QLatin1String("en") || locale.startsWith(QLatin1String("en_")) ||
           locale.startsWith(QLatin1String("en.")) || locale.startsWith(QLatin1String("en@"));
}

bool Carica(QCoreApplication& applicazione, const QString& nome, const QString& cartella) {
    auto* traduttore = new QTranslator(&applicazione);
    if (!traduttore->load(nome, cartella) || !QCoreApplication::installTranslator(traduttore)) {
        delete traduttore;
        return false;
    }
    return true;
}

} // namespace

Lingua LinguaUtente(const std::function<QString(const char*)>& variabile) {
    // LANGUAGE is a list of preferences, "en_GB:en:it"; its first counts.
    const QStringList scelte = variabile("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!scelte.isEmpty()) {
        return Inglese(scelte.first()) ? Lingua::Inglese : Lingua::Italiano;
    }
    for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString valore = variabile(nome);
        if (!valore.isEmpty()) {
            return Inglese(valore) ? Lingua::Inglese : Lingua::Italiano;
        }
    }
    return Lingua::Italiano;
}

Lingua LinguaUtente() {
    return LinguaUtente([](const char* nome) { return qEnvironmentVariable(nome); });
}

QString TestoPrimaDelProgramma(const char* contesto, const char* sorgente) {
    if (LinguaUtente() == Lingua::Inglese) {
        QTranslator traduttore;
        if (traduttore.load(QStringLiteral("quotalix_en"), QStringLiteral(":/traduzioni"))) {
            const QString testo = traduttore.translate(contesto, sorgente);
            if (!testo.isEmpty()) {
                return testo;
            }
        }
    }
    return QString::fromUtf8(sorgente);
}

QString Tradotta(const Frase& frase) {
    return QString::fromStdString(frase.Testo([](const char* contesto, const char* sorgente) {
        return QCoreApplication::translate(contesto, sorgente).toStdString();
    }));
}

bool InstallaTraduzioni(QCoreApplication& applicazione, Lingua lingua) {
    if (lingua == Lingua::Inglese) {
        // Qt's own texts are English already.
        return Carica(applicazione, QStringLiteral("quotalix_en"), QStringLiteral(":/traduzioni"));
    }
    return Carica(applicazione, QStringLiteral("qtbase_it"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
