// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// The command line, read before the application is made: "--help" and
// "--version" need no display, and an unknown option stops before any window.

struct EsitoRigaComando {
    bool Avvia = true; // no options: the window opens
    int Uscita = 0;    // the exit status when it does not
    QString Testo;     // for standard output
    QString Errore;    // one line for standard error
};

/// @param argomenti the program's arguments, its own name first
/// @param cartellaFile the folder of the settings file and the securities list
///        in this run, which the help names
EsitoRigaComando LeggiRigaComando(const QStringList& argomenti, const QString& cartellaFile);

/// Writes the texts of an answer that opens no window and gives the exit
/// status: the answer's own, or 1 when its text could not be written whole
/// (a full disk, a closed pipe), which is then said on errori.
int ScriviRigaComando(const EsitoRigaComando& esito, std::FILE* uscita, std::FILE* errori);
