// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatoProva.h"

#include <QTest>

void FissaFormato(const QString& decimale) {
    const std::string separatore = decimale.toStdString();
    ImpostaFormatoNumeri({separatore, separatore == "," ? "." : ","});
}

QString Nel(const char* testo) {
    QString risultato = QString::fromUtf8(testo);
    risultato.replace(QLatin1Char('.'), QString::fromStdString(FormatoUtente().Decimale));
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
