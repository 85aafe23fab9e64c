#pragma once

/// Opens the main window and runs the program until it is closed. When the
/// settings cannot be used the one message is shown, no window opens, and the
/// exit status is 1.
int EseguiQuotalix();
