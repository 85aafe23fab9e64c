// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QPainter;
class QRectF;

/// Paints the program's icon (DisegnoIcona) into the largest square that the
/// rectangle holds, centred. The window's icon and the build's icon files
/// are painted by this same function.
void DisegnaIcona(QPainter& pittore, const QRectF& spazio);

/// The icon painted on a transparent square of the given side in pixels.
QImage IconaDisegnata(int lato);
