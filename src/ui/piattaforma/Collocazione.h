// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a second window opens: beside the first, where the screen has room
// for it, so that neither hides the other; failing that, the largest room
// on a side of it, the window made smaller to fit; never over the part of
// the first that must stay in sight. Rectangles are frames, title bars and
// borders included, on the screen.

#include <QRect>
#include <QSize>

/// The frame of the new window.
/// @param accanto the frame of the window it opens beside
/// @param libero what it must never cover (a field of that window)
/// @param dimensione the size it asks for; minima the smallest it may take
/// @param schermo the screen's room for windows (its available geometry)
QRect PostoAccanto(const QRect& accanto, const QRect& libero, QSize dimensione, QSize minima,
                   const QRect& schermo);
