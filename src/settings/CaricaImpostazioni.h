// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Frase.h"
#include "Numeri.h"
#include "TariffaEAliquota.h"

#include <string>
#include <vector>

// One setting that cannot be used, with what the file holds for it.
struct ProblemaImpostazione {
    std::string Sezione; // "COMMISSIONI"
    std::string Chiave;  // "percentuale"
    std::string Testo;   // the value as read, "" when missing or empty
    Frase Motivo;        // why it cannot be used
};

// The optional keys of [QUOTAZIONI], as the file holds them: "" when
// missing. They never stop the start-up; the quote lookup judges them.
struct ChiaviQuotazioni {
    std::string Formato;
    std::string Indirizzo;
    std::string Prezzo;
    std::string Intestazione;
    std::string Ora;
    std::string Valuta;
    std::string ValutaOperazione;
    std::string EtaMassima;
    /// A key the lookup cannot use whatever it says:
    /// "[QUOTAZIONI] indirizzo: chiave ripetuta con valori diversi ...".
    Frase Problema;
};

struct EsitoImpostazioni {
    std::string Percorso;     // full path of the settings file
    bool FileTrovato = false; // false: no settings file at that path
    std::vector<ProblemaImpostazione> Problemi;
    /// The four values, all zero unless Valido().
    TariffaEAliquota Valori;
    ChiaviQuotazioni Quotazioni;
    /// [ASPETTO] contrasto_alto: "1", "si" or "sì" (any case) turn the
    /// high-contrast colours on; anything else, or no key, leaves them off.
    /// It never stops the start-up.
    bool ContrastoAlto = false;

    bool Valido() const { return FileTrovato && Problemi.empty(); }
    /// One text naming the file and every unusable key with its text,
    /// for the single message the start-up shows before ending.
    Frase Messaggio() const;
};

/// Reads "Quotalix.ini" in the folder, once: the four settings and the
/// quote keys. The values come back only when all four are numbers that make
/// sense (percentuale and aliquota from 0 to 100, minimo and massimo not
/// negative); otherwise they stay zero and the result lists every problem.
/// A value may write its decimal mark as "," or "." whatever the format;
/// the format reads the rest. Nothing is stored anywhere else.
EsitoImpostazioni CaricaImpostazioni(const std::string& cartella, const FormatoNumeri& formato);
