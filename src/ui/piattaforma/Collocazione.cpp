// SPDX-License-Identifier: GPL-3.0-or-later
#include "Collocazione.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The gap left between the two windows.
constexpr int distacco = 8;

enum class Lato { Destra, Sinistra, Sotto, Sopra };

// The screen's room on one side of a rectangle, the gap kept.
QRect Spazio(const QRect& schermo, const QRect& rispetto, Lato lato) {
    QRect spazio = schermo;
    switch (lato) {
    case Lato::Destra:
        spazio.setLeft(rispetto.right() + 1 + distacco);
        break;
    case Lato::Sinistra:
        spazio.setRight(rispetto.left() - 1 - distacco);
        break;
    case Lato::Sotto:
        spazio.setTop(rispetto.bottom() + 1 + distacco);
        break;
    case Lato::Sopra:
        spazio.setBottom(rispetto.top() - 1 - distacco);
        break;
    }
    return spazio;
}

// The window in that room, no larger than it, next to the rectangle and
// lined up with its top (beside it) or its left edge (above or below it).
// The room holds the smallest size.
QRect Dentro(const QRect& spazio, const QRect& rispetto, Lato lato, QSize dimensione) {
    dimensione = dimensione.boundedTo(spazio.size());
    QPoint angolo;
    switch (lato) {
    case Lato::Destra:
        angolo = {spazio.left(), rispetto.top()};
        break;
    case Lato::Sinistra:
        angolo = {spazio.right() + 1 - dimensione.width(), rispetto.top()};
        break;
    case Lato::Sotto:
        angolo = {rispetto.left(), spazio.top()};
        break;
    case Lato::Sopra:
        angolo = {rispetto.left(), spazio.bottom() + 1 - dimensione.height()};
        break;
    }
    angolo.setX(std::clamp(angolo.x(), spazio.left(), spazio.right() + 1 - dimensione.width()));
    angolo.setY(std::clamp(angolo.y(), spazio.top(), spazio.bottom() + 1 - dimensione.height()));
    return {angolo, dimensione};
}

bool Entra(const QRect& spazio, QSize dimensione) {
    return spazio.width() >= dimensione.width() && spazio.height() >= dimensione.height();
}

} // namespace

QRect PostoAccanto(const QRect& accanto, const QRect& libero, QSize dimensione, QSize minima,
                   const QRect& schermo) {
    minima = minima.boundedTo(dimensione);
    constexpr std::array lati{Lato::Destra, Lato::Sinistra, Lato::Sotto, Lato::Sopra};
    // Beside the window at its full size; then, made smaller, in the
    // largest room beside it; then beside what must stay in sight.
    for (const Lato lato : lati) {
        const QRect spazio = Spazio(schermo, accanto, lato);
        if (Entra(spazio, dimensione)) {
            return Dentro(spazio, accanto, lato, dimensione);
        }
    }
    // Beside what must stay in sight, any room will do.
    for (const auto& [rispetto, minimo] :
         {std::pair{accanto, minima}, std::pair{libero, QSize(1, 1)}}) {
        QRect migliore;
        for (const Lato lato : lati) {
            const QRect spazio = Spazio(schermo, rispetto, lato);
            if (!Entra(spazio, minimo)) {
                continue;
            }
            const QRect posto = Dentro(spazio, rispetto, lato, dimensione);
            if (qint64(posto.width()) * posto.height() >
                qint64(migliore.width()) * migliore.height()) {
                migliore = posto;
            }
        }
        if (!migliore.isEmpty()) {
            return migliore;
        }
    }
    // What must stay in sight fills the screen: as much of the window as
    // the screen holds, from its corner.
    return {schermo.topLeft(), dimensione.boundedTo(schermo.size())};
}
