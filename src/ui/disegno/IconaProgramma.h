// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DisegnaIcona.h"

#include <QIcon>

// The main window's icon, painted from DisegnoIcona: a rising price line on a
// blue tile. The sizes offered to the window system are painted when the
// program is built; any other size and device pixel ratio asked of it is
// drawn afresh, so it stays sharp on a screen of any density.
QIcon IconaProgramma();
