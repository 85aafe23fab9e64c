// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestiRicerca.h"

#include "DescrizioneFonte.h"

#include <cstdio>

namespace quotazione {

namespace {

Frase DiTesti(const char* sorgente) {
    return Frase::DaTradurre("TestiQuotazione", sorgente);
}

Frase DiJson(const char* sorgente) {
    return Frase::DaTradurre("QuotazioneJson", sorgente);
}

Frase DiRicerca(const char* sorgente) {
    return Frase::DaTradurre("RicercaQuotazione", sorgente);
}

const Frase ACapo("\r\n");

// A figure of a message as Qt's QString::number writes it, "," for ".".
std::string Numero(double valore) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%g", valore);
    std::string numero = testo;
    for (char& c : numero) {
        c = c == '.' ? ',' : c;
    }
    return numero;
}

} // namespace

Frase MessaggioErrore(OrigineRicerca origine, const Frase& motivo, CausaErrore causa) {
    if (causa == CausaErrore::Altra && !motivo.empty()) {
        return motivo;
    }
    if (causa == CausaErrore::Codice && !motivo.empty()) {
        return motivo + ACapo +
               (origine == OrigineRicerca::Elenco
                    ? DiTesti(TESTO_DA_TRADURRE(
                          "TestiQuotazione", "Verificare il codice titolo nella lista dei titoli"))
                    : DiTesti(TESTO_DA_TRADURRE("TestiQuotazione",
                                                "Verificare correttezza codice inserito")));
    }
    Frase messaggio = DiTesti(TESTO_DA_TRADURRE(
        "TestiQuotazione",
        "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet"));
    messaggio += ACapo;
    messaggio +=
        origine == OrigineRicerca::Elenco
            ? DiTesti(TESTO_DA_TRADURRE("TestiQuotazione",
                                        "Verificare la connessione ad Internet e il codice titolo"))
            : DiTesti(
                  TESTO_DA_TRADURRE("TestiQuotazione", "Verificare correttezza codice inserito"));
    if (!motivo.empty()) {
        messaggio += ACapo;
        messaggio += motivo;
    }
    return messaggio;
}

Frase MotivoNonConfigurata(const std::string& fileImpostazioni) {
    Frase motivo = DiTesti(TESTO_DA_TRADURRE(
        "TestiQuotazione", "Nessun servizio di quotazioni impostato: va descritto nella "
                           "sezione [QUOTAZIONI] del file delle impostazioni"));
    if (!fileImpostazioni.empty()) {
        motivo += ACapo;
        motivo += Frase(fileImpostazioni);
    }
    return motivo;
}

Frase ImpostazioneNonUtilizzabile(const Frase& problema) {
    return Frase::DaTradurre("ModuloQuotazioni",
                             TESTO_DA_TRADURRE("ModuloQuotazioni", "Impostazione non "
                                                                   "utilizzabile: ")) +
           problema;
}

Frase IndirizzoNonUtilizzabile(const Frase& problema) {
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson",
                                    "Impostazione non utilizzabile: [QUOTAZIONI] indirizzo: ")) +
           problema;
}

Frase MotivoStato(int stato, bool senzaChiave) {
    Frase motivo = DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "Il servizio ha risposto %1"))
                       .Arg(std::to_string(stato));
    if (stato == 429) {
        // A service that takes no key has no per-user limit to wait out: it
        // turns programs away.
        motivo +=
            senzaChiave
                ? DiJson(TESTO_DA_TRADURRE(
                      "QuotazioneJson", ": questo servizio senza chiave rifiuta le richieste dei "
                                        "programmi"))
                : DiJson(
                      TESTO_DA_TRADURRE("QuotazioneJson", ": troppe richieste: riprova tra poco"));
    } else if (stato == 401 || stato == 403) {
        motivo += DiJson(TESTO_DA_TRADURRE("QuotazioneJson",
                                           ": chiave non valida o dati non inclusi nel piano"));
    } else if (stato == 402) {
        motivo += DiJson(TESTO_DA_TRADURRE("QuotazioneJson", ": limite del piano esaurito"));
    } else if (stato == 404) {
        motivo += DiJson(TESTO_DA_TRADURRE("QuotazioneJson", ": indirizzo o codice sconosciuto"));
    } else if (stato >= 500 && stato <= 599) {
        motivo += DiJson(TESTO_DA_TRADURRE("QuotazioneJson", ": errore del servizio"));
    }
    return motivo;
}

CausaErrore CausaStato(int stato) {
    return stato == 404 ? CausaErrore::Codice : CausaErrore::Altra;
}

Frase Secondi(int millisecondi) {
    if (millisecondi == 1000) {
        return DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "1 secondo"));
    }
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "%1 secondi"))
        .Arg(Numero(millisecondi / 1000.0));
}

Frase MotivoScaduta(int millisecondi) {
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "Nessuna risposta entro %1"))
        .Arg(Secondi(millisecondi));
}

Frase MotivoIncompleta(const std::string& indirizzoMostrabile) {
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "Nessuna risposta completa da %1"))
        .Arg(indirizzoMostrabile);
}

Frase MotivoTroppoLunga(std::int64_t limiteByte) {
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "La risposta del servizio supera %1 KiB"))
        .Arg(Numero(double(limiteByte) / 1024.0));
}

Frase MotivoTroppiRimandi(int rimandi) {
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson", "Il servizio rimanda la richiesta troppe "
                                                      "volte: nessuna risposta dopo %1 rimandi"))
        .Arg(std::to_string(rimandi));
}

Frase MotivoAltrove(const std::string& destinazione) {
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson",
                                    "Il servizio rimanda la richiesta a un altro server, %1: non "
                                    "seguito, perché la chiave resti al servizio"))
        .Arg(destinazione);
}

Frase MotivoRimandoNonSeguito() {
    return DiJson(TESTO_DA_TRADURRE("QuotazioneJson",
                                    "Il servizio rimanda la richiesta a un altro indirizzo: non "
                                    "seguito, perché la chiave resti al servizio"));
}

std::optional<Frase> RifiutoValuta(double prezzo, const std::string& valuta,
                                   const std::string& puntatoreValuta,
                                   const std::string& valutaOperazione,
                                   const FormatoNumeri& formato) {
    const std::string testo = NumeroInTesto(prezzo, formato);
    if (valuta.empty() && !puntatoreValuta.empty()) {
        return DiRicerca(TESTO_DA_TRADURRE("RicercaQuotazione",
                                           "Il prezzo %1 non è stato scritto: la risposta non "
                                           "dice in che valuta è (in %2 non c'è un codice di "
                                           "valuta)"))
            .Arg(testo)
            .Arg(puntatoreValuta);
    }
    if (!valuta.empty() && ValutaNormale(valuta) != ValutaNormale(valutaOperazione)) {
        // "GBp (pence di sterlina)": the code as it came, and what pence are.
        Frase nome(valuta);
        if (ValutaNormale(valuta) == "GBX") {
            nome += DiRicerca(TESTO_DA_TRADURRE("RicercaQuotazione", " (pence di sterlina)"));
        }
        std::string operazione = valutaOperazione;
        for (char& c : operazione) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return DiRicerca(TESTO_DA_TRADURRE("RicercaQuotazione",
                                           "Il prezzo %1 è in %2, non in %3: non è stato scritto"))
            .Arg(testo)
            .Arg(nome)
            .Arg(operazione);
    }
    return std::nullopt;
}

Frase TestoEta(std::int64_t secondi) {
    const std::int64_t minuti = secondi / 60;
    const std::int64_t ore = secondi / 3600;
    const std::int64_t giorni = secondi / 86400;
    if (ore < 1) {
        return minuti == 1 ? DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "di 1 minuto fa"))
                           : DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "di %1 minuti fa"))
                                 .Arg(std::to_string(minuti));
    }
    if (giorni < 1) {
        return ore == 1 ? DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "di 1 ora fa"))
                        : DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "di %1 ore fa"))
                              .Arg(std::to_string(ore));
    }
    return giorni == 1 ? DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "di 1 giorno fa"))
                       : DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "di %1 giorni fa"))
                             .Arg(std::to_string(giorni));
}

TestiProvenienza TestiDellaProvenienza(const Provenienza& p) {
    TestiProvenienza testi;
    const Frase valuta = p.Valuta.empty()
                             ? DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "valuta non indicata"))
                             : Frase(p.Valuta);
    const bool conOra = p.Tipo == Provenienza::Ora::Giorno || p.Tipo == Provenienza::Ora::Momento;
    // The line under the sale frame has room for about 35 letters: what
    // does not fit there, the time of day of a warning, a time that cannot
    // be read, is in the tooltip.
    Frase ora;
    Frase oraInBreve;
    if (p.Tipo == Provenienza::Ora::Nessuna) {
        ora = DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "ora non indicata"));
        oraInBreve = ora;
    } else if (p.Tipo == Provenienza::Ora::Illeggibile) {
        ora = DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "ora non leggibile: «%1»"))
                  .Arg(p.OraIlleggibile);
        oraInBreve = DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "ora non leggibile"));
    } else {
        ora = DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "del %1"))
                  .Arg(p.Tipo == Provenienza::Ora::Giorno ? p.Giorno : p.GiornoEOra);
        oraInBreve = ora;
    }
    testi.Servizio = DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "Da %1")).Arg(p.Servizio);
    testi.Descrizione =
        DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "Prezzo da %1, %2, quotazione %3"))
            .Arg(p.Servizio)
            .Arg(valuta)
            .Arg(ora);
    if (conOra && p.Futura) {
        testi.Quando = DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "%1, del %2, nel futuro"))
                           .Arg(valuta)
                           .Arg(p.Giorno);
        testi.Descrizione +=
            DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", ": attenzione, quotazione nel futuro"));
        testi.Avviso = true;
    } else if (conOra && p.Vecchia) {
        const Frase eta = TestoEta(p.EtaSecondi);
        testi.Quando = DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "%1, del %2, %3"))
                           .Arg(valuta)
                           .Arg(p.Giorno)
                           .Arg(eta);
        testi.Descrizione +=
            DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", ": attenzione, quotazione %1")).Arg(eta);
        testi.Avviso = true;
    } else {
        testi.Quando = valuta + Frase(", ") + oraInBreve;
    }
    return testi;
}

std::optional<Frase> DomandaPrezzoImprobabile(double prezzo, std::optional<double> acquisto,
                                              const FormatoNumeri& formato) {
    if (!acquisto || !(*acquisto > 0) || !(prezzo > 0)) {
        return std::nullopt;
    }
    const std::string scaricato = NumeroInTesto(prezzo, formato);
    const std::string pagato = NumeroInTesto(*acquisto, formato);
    Frase perche;
    if (prezzo > *acquisto * FattoreImprobabile) {
        perche = DiTesti(TESTO_DA_TRADURRE(
                             "TestiQuotazione",
                             "Il prezzo scaricato, %1, è più di mille volte il prezzo di acquisto, "
                             "%2."))
                     .Arg(scaricato)
                     .Arg(pagato);
    } else if (prezzo * FattoreImprobabile < *acquisto) {
        perche = DiTesti(TESTO_DA_TRADURRE("TestiQuotazione",
                                           "Il prezzo scaricato, %1, è meno di un millesimo del "
                                           "prezzo di acquisto, %2."))
                     .Arg(scaricato)
                     .Arg(pagato);
    } else {
        return std::nullopt;
    }
    return perche + ACapo +
           DiTesti(TESTO_DA_TRADURRE("TestiQuotazione", "Scriverlo come prezzo di vendita?"));
}

} // namespace quotazione
