#pragma once

#include <QIcon>

// The main window's icon, drawn here: a rising price line on a blue tile.
QIcon IconaProgramma();
