// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatoProva.h"

#include <QTest>

namespace {

FormatoNumeri& formatoDellaProva() {
    static FormatoNumeri formato;
    return formato;
}

} // namespace

void FissaFormato(const QString& decimale) {
    const std::string separatore = decimale.toStdString();
    formatoDellaProva() = FormatoDaSegni(separatore, separatore == "," ? "." : ",");
}

const FormatoNumeri& FormatoFissato() {
    return formatoDellaProva();
}

QString Nel(const char* testo) {
    QString risultato = QString::fromUtf8(testo);
    risultato.replace(QLatin1Char('.'), QString::fromStdString(FormatoFissato().Decimale));
    return risultato;
}

void ProvaNeiDueFormati::initTestCase_data() {
    QTest::addColumn<QString>("decimale");
    QTest::newRow("virgola") << QStringLiteral(",");
    QTest::newRow("punto") << QStringLiteral(".");
}

void ProvaNeiDueFormati::init() {
    QFETCH_GLOBAL(QString, decimale);
    FissaFormato(decimale);
}
