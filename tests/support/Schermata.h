// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the screen shows of a control, for the tests that check pixels. A
// widget's grab() renders it once more into a picture of its own, which is
// not how the window system gets it: a drawing that reaches grab() may never
// reach the screen (a field drawn through a hidden stand-in was blank on an
// X server and whole in grab()). So the pixels are read back from the screen
// itself: on an X server (xcb) from the server, offscreen from the window's
// backing store, which is all that platform shows.

#include <QImage>

class QWidget;

/// The control's pixels on the screen, in the screen's pixels, once it is
/// painted as it is now. No tooltip or other window stands over it then.
QImage Schermata(QWidget* controllo);

/// True on a real X server (the xcb platform).
bool SuServerX();
