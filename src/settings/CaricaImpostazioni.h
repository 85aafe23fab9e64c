#pragma once

#include <string>
#include <vector>

// One setting that cannot be used, with what the file holds for it.
struct ProblemaImpostazione {
    std::string Sezione; // "COMMISSIONI"
    std::string Chiave;  // "percentuale"
    std::string Testo;   // the value as read, "" when missing or empty
    std::string Motivo;  // Italian: why it cannot be used
};

struct EsitoImpostazioni {
    std::string Percorso;     // full path of the settings file
    bool FileTrovato = false; // false: no settings file at that path
    std::vector<ProblemaImpostazione> Problemi;

    bool Valido() const { return FileTrovato && Problemi.empty(); }
    /// One Italian text naming the file and every unusable key with its text,
    /// for the single message the start-up shows before ending.
    std::string Messaggio() const;
};

/// Reads the four settings from "Quotalix.ini" beside the program and, only
/// when all four are numbers that make sense (percentuale and aliquota from 0
/// to 100, minimo and massimo not negative), stores them in
/// Globale::Impostazioni. Otherwise Globale::Impostazioni is left untouched
/// and the result lists every problem.
EsitoImpostazioni CaricaImpostazioni();
