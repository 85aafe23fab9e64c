// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The broker's fee schedule and the tax rate: the four figures every trade is
// worked out with. The settings file gives them once at start-up and they
// stay unchanged for the rest of the run.
struct TariffaEAliquota {
    double Percentuale = 0; // fee as a percentage of the counter-value: 0.19 means 0.19 %
    double Minimo = 0;      // lowest fee, an amount
    double Massimo = 0;     // highest fee, an amount
    double Aliquota = 0;    // tax rate in percent: 26 means 26 %
};
