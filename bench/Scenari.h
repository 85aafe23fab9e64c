// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keystrokes the benchmarks time: a typical trade, and the inputs whose
// searches plain stepping takes longest over. Each trade is typed in full,
// sale price included, so that a keystroke runs the whole recalculation; the
// timed keystrokes then type one digit at the end of one field and take it
// away again, so that every key is a change.

#include <cstddef>

struct Scenario {
    const char* Nome;
    const char* Descrizione;
    // The settings file's fee minimum and maximum; the fee is 0,19 % and the
    // tax 26 % throughout.
    const char* Minimo;
    const char* Massimo;
    // The four inputs as typed ("" leaves the field empty).
    const char* Quantita;
    const char* PrezzoAcquisto;
    const char* ImportoObiettivo;
    const char* PrezzoVendita;
    // The field that takes the timed keys, by its name in the window, and the
    // digit typed at its end.
    const char* CampoBattuto;
    char Cifra;
};

inline constexpr Scenario Scenari[] = {
    {"tipico", "100 a 10, vendita 10,5, obiettivo 50: una cifra nel prezzo di vendita", "2,95",
     "19", "100", "10", "50", "10,5", "txtPrezzoVendita", '1'},
    {"parita_38000",
     "commissioni 0,19 % / 19 / 19, 1 a 1, vendita 1,5: una cifra nel prezzo d'acquisto "
     "(38.000 candidati)",
     "19", "19", "1", "1,000", "", "1,5", "txtPrezzoAcquisto", '1'},
    {"obiettivo_100", "obiettivo 100, 1 a 0,2, vendita 0,25 (1.059.000 candidati)", "2,95", "19",
     "1", "0,2", "100,0", "0,25", "txtImportoObiettivo", '1'},
    {"obiettivo_10000", "obiettivo 10.000, 1 a 0,2, vendita 0,25 (circa 10^8 candidati)", "2,95",
     "19", "1", "0,2", "10000,0", "0,25", "txtImportoObiettivo", '1'},
    {"obiettivo_milione", "obiettivo 10^6, 100 a 10, vendita 10,5", "2,95", "19", "100", "10",
     "1000000,0", "10,5", "txtImportoObiettivo", '1'},
};

// The fields a recalculation writes, in the order it writes them: the sale
// quantity (the copy of the purchase quantity) and the twelve results.
inline constexpr const char* CampiScritti[] = {
    "txtQuantitaVendita",      "txtCommissioniAcquisto", "txtControvaloreAcquisto",
    "txtValoreParita",         "txtPrezzoObiettivo",     "txtCommissioniVendita",
    "txtControvaloreVendita",  "txtRisultatoLordo",      "txtRisultatoLordoPerc",
    "txtRisultatoNetto",       "txtRisultatoNettoPerc",  "txtTassazione",
    "txtRisultatoAssolutoPerc"};
inline constexpr std::size_t NumeroCampiScritti = sizeof CampiScritti / sizeof *CampiScritti;
