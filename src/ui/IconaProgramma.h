#pragma once

#include <QIcon>

class QPainter;
class QRectF;

// The main window's icon, painted from DisegnoIcona: a rising price line on a
// blue tile. It is drawn afresh for every size and device pixel ratio asked
// of it, so it stays sharp on a screen of any density.
QIcon IconaProgramma();

/// Paints the icon into the largest square that the rectangle holds, centred.
/// The build's icon files are painted by this same function.
void DisegnaIcona(QPainter& pittore, const QRectF& spazio);
