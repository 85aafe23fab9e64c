#pragma once

#include "Numeri.h"

#include <QString>

// The two number formats every number test runs under, by name, so that a
// test never depends on the machine's locale.
inline FormatoNumeri FormatoDiProva(const QString& nome) {
    if (nome == QLatin1String("virgola")) {
        return FormatoNumeri{",", "."};
    }
    return FormatoNumeri{".", ","};
}
