// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Frase.h"

#include <cstdint>
#include <string>

// Whole-file reads and the wording of system errors, shared by the
// settings file and the securities list.

struct LetturaFile {
    enum class Stato { Assente, Illeggibile, TroppoGrande, Letta };
    Stato Esito = Stato::Assente;
    std::string Contenuto; // the file's bytes when Letta
    int Errore = 0;        // errno of the failure when Illeggibile, or NonFileRegolare
};

// The most each file is read to: far above any file a user writes by hand,
// and low enough that no start-up waits on, or runs out of memory for, a
// file that only claims to be large (a sparse file, a wrong copy).
inline constexpr std::int64_t LimiteImpostazioni = 16 * 1024 * 1024;
inline constexpr std::int64_t LimiteListaTitoli = 64 * 1024;

// Errore for a path that holds a pipe, a device or a socket: no errno says it.
inline constexpr int NonFileRegolare = -1;

/// Reads a whole regular file. A path where nothing exists (ENOENT, ENOTDIR)
/// is Assente; anything else that stops the read, a directory, a device or a
/// pipe included, is Illeggibile. A file longer than limite bytes, or one
/// that grows past it while it is read, is TroppoGrande: nothing is kept of
/// it, and no memory is set aside from the size the file claims. Never
/// blocks on a pipe, never throws.
LetturaFile LeggiFile(const std::string& percorso, std::int64_t limite);

/// The bound in words for a message: "16 MB", "1 MB", "512 KB".
Frase DescrizioneLimite(std::int64_t limite);

/// A short phrase, in Italian before translation, for an errno value, lower case, without a final
/// full stop: "permesso negato". Values without a phrase of their own give their number, never
/// the C library's English.
Frase DescrizioneErrore(int errore);
