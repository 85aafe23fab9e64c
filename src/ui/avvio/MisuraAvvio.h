// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

/// For measuring the start-up (the benchmarks and the install test): when the
/// environment variable QUOTALIX_MISURA_AVVIO is set, the program prints
/// "primo-fotogramma" on its standard output once the window's first frame
/// has been painted, and ends. Without it, nothing changes.
void MisuraPrimoFotogramma(QWidget* finestra);
