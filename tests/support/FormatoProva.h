// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two number formats every number test runs under, so that a test never
// depends on the machine's locale: "virgola", "," with "." grouping, and
// "punto", "." with "," grouping.

#include "Numeri.h"

#include <QObject>
#include <QString>

/// The format of that name.
inline FormatoNumeri FormatoDiProva(const QString& nome) {
    if (nome == QLatin1String("virgola")) {
        return FormatoNumeri{",", "."};
    }
    return FormatoNumeri{".", ","};
}

/// Pins the format of the test: "," with "." grouping, or "." with ",".
void FissaFormato(const QString& decimale);

/// The format pinned now; "." with "," grouping until one is. The windows
/// of the test environment are handed this one.
const FormatoNumeri& FormatoFissato();

/// A hand-worked figure written with "." as the decimal mark, in the format
/// pinned now.
QString Nel(const char* testo);

/// A test whose every function runs once in each format, the format pinned
/// before each function. A test with more to set up before each function
/// writes an init() of its own that calls this one first.
class ProvaNeiDueFormati : public QObject {
    Q_OBJECT
  protected slots:
    void initTestCase_data();
    void init();
};
