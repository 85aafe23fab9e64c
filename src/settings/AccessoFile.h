#pragma once

#include <string>

// Whole-file reads and the Italian wording of system errors, shared by the
// settings file and the securities list.

struct LetturaFile {
    enum class Stato { Assente, Illeggibile, Letta };
    Stato Esito = Stato::Assente;
    std::string Contenuto; // the file's bytes when Letta
    int Errore = 0;        // errno of the failure when Illeggibile, or NonFileRegolare
};

// Errore for a path that holds a pipe, a device or a socket: no errno says it.
inline constexpr int NonFileRegolare = -1;

/// Reads a whole regular file. A path where nothing exists (ENOENT, ENOTDIR)
/// is Assente; anything else that stops the read, a directory, a device or a
/// pipe included, is Illeggibile. Never blocks on a pipe, never throws.
LetturaFile LeggiFile(const std::string& percorso);

/// A short Italian phrase for an errno value, lower case, without a final
/// full stop: "permesso negato". Unknown values fall back to the system's text.
std::string DescrizioneErrore(int errore);
