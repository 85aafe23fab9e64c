#pragma once

#include <QIcon>

// The main window's icon, drawn here: a rising price line on a blue tile. It
// is drawn afresh for every size and device pixel ratio asked of it, so it
// stays sharp on a screen of any density.
QIcon IconaProgramma();
