// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Frase.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The securities list: "listatitoli.txt" beside the program, the name matched
// without regard to letter case, one entry a line.
struct ListaTitoli {
    enum class Stato { Assente, Illeggibile, Letta };
    Stato Esito = Stato::Assente;
    std::string Percorso;          // the file found, "" when none
    std::vector<std::string> Voci; // UTF-8, in file order, empty lines included
    Frase Motivo;                  // when Illeggibile: "permesso negato"
};

/// Reads the list in the given directory, up to LimiteListaTitoli bytes.
/// A list that cannot be read, is larger or is no text is Illeggibile, with
/// no entries and the reason in Motivo. Never throws.
ListaTitoli LeggiListaTitoli(const std::string& cartella);

/// Splits a file's bytes into entries: CR LF, lone LF and lone CR end a line;
/// a line end at the very end adds no empty entry. Bytes that are valid UTF-8
/// are taken as such, otherwise the whole file is read as Windows-1252.
std::vector<std::string> VociListaTitoli(std::string_view contenuto);

// Messages name the file on a line of its own, so that it is never broken.
struct CreazioneListaTitoli {
    std::string Percorso; // the list file to open (existing or just created)
    bool Creato = false;
    Frase Errore; // the reason when it could not be created, else empty
};

/// Called with the directory after the search has found no list and before
/// the empty one is created: the moment at which a list that the user saves
/// meanwhile races the creation, which tests reach through it.
using PrimaDiCreareLista = std::function<void(const std::string& cartella)>;

/// Finds the list in any letter case; when there is none, creates an empty
/// "listaTitoli.txt" there. Never empties or replaces a file that exists, even
/// one that appears meanwhile, and always gives the file that the next
/// LeggiListaTitoli reads.
CreazioneListaTitoli CreaListaTitoliSeAssente(const std::string& cartella,
                                              const PrimaDiCreareLista& primaDiCreare = {});

/// The message for a list found at start-up that cannot be read: its
/// path on a line of its own and the reason.
Frase AvvisoListaIlleggibile(const ListaTitoli& lista);

/// The message for a list the desktop has no application to open:
/// the file's path, so that the user can open it by hand.
Frase AvvisoListaNonAperta(const CreazioneListaTitoli& lista);
