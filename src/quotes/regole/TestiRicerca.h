// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a quote lookup says: why it failed, in words that fit the cause;
// whether a price in another currency is refused; where a written price
// came from; and the question before a price a thousand times off.

#include "Frase.h"
#include "Numeri.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quotazione {

/// Where the lookup started: a choice in the list, or the picture.
enum class OrigineRicerca { Elenco, Immagine };

/// What a failed lookup's message blames: the connection (the old first
/// line, then the line of where the lookup started), the code of the
/// security, or only the cause its reason names.
enum class CausaErrore { Rete, Codice, Altra };

/// The message of a failed lookup, its lines joined by "\r\n". When the
/// cause is the connection, the two lines of old, the second depending on
/// where the lookup started, and the reason, when there is one, as a third
/// line; when it is the code, the reason, then the line that sends the
/// user to the code; otherwise the reason alone.
Frase MessaggioErrore(OrigineRicerca origine, const Frase& motivo = {},
                      CausaErrore causa = CausaErrore::Rete);

/// The reason when the settings name no service: the section to write and,
/// on a line of its own, the settings file.
Frase MotivoNonConfigurata(const std::string& fileImpostazioni);

/// A key that cannot be used, as every lookup then says it.
Frase ImpostazioneNonUtilizzabile(const Frase& problema);

/// The address a code made that cannot be asked.
Frase IndirizzoNonUtilizzabile(const Frase& problema);

/// The cause of a status other than 2xx, "Il servizio ha risposto 404: ...";
/// a 429 reads differently from a service that takes no key.
Frase MotivoStato(int stato, bool senzaChiave);
CausaErrore CausaStato(int stato);

/// "15 secondi", "1 secondo", "2,5 secondi".
Frase Secondi(int millisecondi);
Frase MotivoScaduta(int millisecondi);
/// No whole answer from the address, as a message shows it.
Frase MotivoIncompleta(const std::string& indirizzoMostrabile);
Frase MotivoTroppoLunga(std::int64_t limiteByte);
Frase MotivoTroppiRimandi(int rimandi);
/// Redirected off the origin: the other server's scheme, host and port.
Frase MotivoAltrove(const std::string& destinazione);
/// Redirected where a browser does not say: not followed.
Frase MotivoRimandoNonSeguito();

/// Why a price is not written for its currency: the answer does not say it
/// where the feed points, or it is another than the trade's. Nothing when
/// it may be written.
std::optional<Frase> RifiutoValuta(double prezzo, const std::string& valuta,
                                   const std::string& puntatoreValuta,
                                   const std::string& valutaOperazione,
                                   const FormatoNumeri& formato);

/// "di 5 minuti fa", "di 13 ore fa", "di 6 giorni fa".
Frase TestoEta(std::int64_t secondi);

/// A written price's provenance, with its dates as the face writes them.
struct Provenienza {
    std::string Servizio;
    std::string Valuta; // "" when unknown
    enum class Ora { Nessuna, Illeggibile, Giorno, Momento } Tipo = Ora::Nessuna;
    std::string OraIlleggibile; // as a message shows it
    /// The day (of a time, on the local clock), and the day with the time.
    std::string Giorno;
    std::string GiornoEOra;
    bool Vecchia = false;
    bool Futura = false;
    std::int64_t EtaSecondi = 0;
};

/// Where a price came from, as the window shows it under the sale frame:
/// the service, then the currency and the time (or the day and the age of
/// an old quote); the sale price's tooltip and description; and whether it
/// is a warning (an old quote, or one from the future).
struct TestiProvenienza {
    Frase Servizio;
    Frase Quando;
    Frase Descrizione;
    bool Avviso = false;
};
TestiProvenienza TestiDellaProvenienza(const Provenienza& provenienza);

/// How far from the purchase price a fetched price may stand before the
/// user is asked: a thousand times above or below is no move of a market.
inline constexpr double FattoreImprobabile = 1000;

/// The question asked before a fetched price that stands more than
/// FattoreImprobabile times above or below the purchase price is written,
/// naming both; none when there is no purchase price above 0 or the price
/// is within that range.
std::optional<Frase> DomandaPrezzoImprobabile(double prezzo, std::optional<double> acquisto,
                                              const FormatoNumeri& formato);

} // namespace quotazione
