// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The boundary between the window and the quote client. The window links only
// this side (Qt Core); the client, with Qt Network, is a plugin that
// ModuloQuotazioni loads at the first lookup, so the network libraries cost
// neither start-up time nor memory until a quote is asked for.

#include "FonteQuotazioni.h"
#include "Numeri.h"
#include "TestiRicerca.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

/// The time a lookup may take in all, from before the request is sent:
/// connection, headers and body.
inline constexpr int ScadenzaRicercaMs = quotazione::ScadenzaRicercaMs;

/// The longest body a service may send; one byte more fails the lookup.
inline constexpr qint64 LimiteCorpoRisposta = quotazione::LimiteCorpoRisposta;

enum class OrigineRicerca { Elenco, Immagine }; // cbxTitoli_Click / imgScaricaQuotazione_Click

/// What a failed lookup's message blames: the connection (the old first
/// line, then the line of where the lookup started), the code of the
/// security, or only the cause that Motivo names.
enum class CausaErrore { Rete, Codice, Altra };

/// The same, in the plain rules' terms.
inline quotazione::OrigineRicerca OriginePiana(OrigineRicerca origine) {
    return origine == OrigineRicerca::Elenco ? quotazione::OrigineRicerca::Elenco
                                             : quotazione::OrigineRicerca::Immagine;
}
inline quotazione::CausaErrore CausaPiana(CausaErrore causa) {
    switch (causa) {
    case CausaErrore::Codice:
        return quotazione::CausaErrore::Codice;
    case CausaErrore::Altra:
        return quotazione::CausaErrore::Altra;
    case CausaErrore::Rete:
        break;
    }
    return quotazione::CausaErrore::Rete;
}
inline CausaErrore CausaDalleRegole(quotazione::CausaErrore causa) {
    switch (causa) {
    case quotazione::CausaErrore::Codice:
        return CausaErrore::Codice;
    case quotazione::CausaErrore::Altra:
        return CausaErrore::Altra;
    case quotazione::CausaErrore::Rete:
        break;
    }
    return CausaErrore::Rete;
}

struct EsitoRicerca {
    enum class Tipo { Nessuna, Riuscita, Fallita };
    Tipo Esito = Tipo::Nessuna;
    double UltimoPrezzo = 0; // LastPrice, meaningful only when Riuscita
    /// Why it failed, in Italian; the message opens with it unless the
    /// cause is the connection.
    QString Motivo;
    CausaErrore Causa = CausaErrore::Rete;

    /// Where a price came from, when Riuscita: the service's host, the time
    /// of the quote (invalid when the answer gives none; a date alone when
    /// SoloData) and its currency ("" when unknown).
    QString Servizio;
    QDateTime Ora;
    bool SoloData = false;
    QString Valuta;
    /// The quote is older than the settings allow: taken all the same, and
    /// its age shown as a warning.
    bool Vecchia = false;
    /// The quote's time is ahead of the clock by more than a few minutes:
    /// taken, and shown as a warning.
    bool Futura = false;
    /// The time field as the answer wrote it, when it holds something that
    /// is no time ("ieri"); Ora is then invalid.
    QString OraIlleggibile;
};

Q_DECLARE_METATYPE(EsitoRicerca)

struct RichiestaRicerca {
    QString TestoSelettore;
    FonteQuotazioni Fonte;
    /// The format the answer's figures are read and written in: the
    /// plugin keeps no format of its own.
    FormatoNumeri Formato;
    int ScadenzaMs = ScadenzaRicercaMs;
};

/// A lookup on its way; destroying it hangs up, and its answer then never
/// comes.
class RicercaAvviata {
  public:
    virtual ~RicercaAvviata() = default;
};

/// Called once, from the event loop, never from within Avvia.
using RispostaRicerca = std::function<void(const EsitoRicerca&)>;

/// What the plugin offers.
class ClienteQuotazioni {
  public:
    virtual ~ClienteQuotazioni() = default;
    /// Nothing at all for an empty selector text (Nessuna, no request).
    /// Otherwise one request for the code of the text; the caller's event
    /// loop runs on, and the answer comes to risposta.
    virtual std::unique_ptr<RicercaAvviata> Avvia(const RichiestaRicerca& richiesta,
                                                  RispostaRicerca risposta) = 0;
};

#define ClienteQuotazioni_iid "it.quotalix.ClienteQuotazioni/5"
Q_DECLARE_INTERFACE(ClienteQuotazioni, ClienteQuotazioni_iid)
