// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClienteQuotazioni.h"
#include "Scaricamento.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>

// Client of the online quote service. One GET of
//   <base>/d/quotes.csv?s=<code>&f=sl1d1t1c1ohgvbap&e=.csv
// answers one line of twelve fields split by ";":
//   0 code, 1 last, 2 date, 3 time, 4 change, 5 open, 6 high, 7 low,
//   8 volume, 9 bid, 10 ask, 11 previous close
// with "N/A" for a missing value. The object holds eight of those figures.
//
// Every failure is a false result, with the field that stopped the reading:
// no message, no log. The caller creates one object per lookup and reads
// LastPrice only after true.
class YahooQuotes {
  public:
    /// @param indirizzoBase the service's address: "http://host" or
    /// "https://host:port", optionally followed by a path that prefixes
    /// "/d/quotes.csv". Anything else makes every fetch fail.
    /// @param nomeIntestazione, valoreIntestazione one extra request header,
    /// none when the name is empty.
    explicit YahooQuotes(QString indirizzoBase, QByteArray nomeIntestazione = {},
                         QByteArray valoreIntestazione = {});

    double LastPrice() const { return m_LastPrice; }
    double OpenPrice() const { return m_OpenPrice; }
    double HighPrice() const { return m_HighPrice; }
    double LowPrice() const { return m_LowPrice; }
    qint32 Volume() const { return m_Volume; }
    double BidPrice() const { return m_BidPrice; }
    double AskPrice() const { return m_AskPrice; }
    double ClosePrice() const { return m_ClosePrice; }

    /// A fetch of the quote of EquityCode, sent as it is (an empty code too),
    /// in two halves, for a caller that does not wait: the address to ask
    /// (none when the base cannot be used: the fetch has failed); then the
    /// answer Scaricamento brought, read into the properties.
    std::optional<QUrl> IniziaRichiesta(const QString& EquityCode);
    OpzioniScaricamento Opzioni() const;
    /// False for anything but a whole body with a 2xx status: an error page
    /// is never read as a quote, however many fields it has.
    bool LeggiEsito(const EsitoScaricamento& risposta);

    /// Reads a response body into the properties, in the number format set
    /// last. A property whose
    /// field is "N/A" keeps its value; those assigned before a failure keep
    /// their new values.
    /// @return true when field 1 and every present one of fields 5 to 11
    /// converted.
    bool LeggiRisposta(std::string_view corpo);

    /// Why the last reading failed.
    enum class Lettura {
        Letta,
        Corta,          // fewer than twelve fields
        PrezzoMancante, // field 1 is "N/A": the service has no price
        NonNumero,      // a field read is no number, or the volume no 32-bit one
    };
    Lettura UltimaLettura() const { return m_Lettura; }
    /// The field that stopped the last reading, numbered from 0; -1 when it
    /// was read.
    int CampoNonLetto() const { return m_CampoNonLetto; }

    /// The overall time a fetch may take, from before the request is sent.
    void ImpostaScadenza(int millisecondi);
    int Scadenza() const { return m_Scadenza; }

    /// The user's number format, for the fetches and reads from now on;
    /// until it is set, "." with "," grouping.
    void ImpostaFormato(const FormatoNumeri& formato);

    /// The longest body accepted; one byte more fails the fetch.
    void ImpostaLimiteCorpo(qint64 byte);
    qint64 LimiteCorpo() const { return m_LimiteCorpo; }

  private:
    std::optional<double> ConvertiNumero(std::string_view testo) const;
    std::optional<QUrl> IndirizzoRichiesta(const QString& EquityCode) const;

    QString m_IndirizzoBase;
    QByteArray m_NomeIntestazione;
    QByteArray m_ValoreIntestazione;
    int m_Scadenza = ScadenzaRicercaMs;
    qint64 m_LimiteCorpo = LimiteCorpoRisposta;
    Lettura m_Lettura = Lettura::Letta;
    int m_CampoNonLetto = -1;

    double m_LastPrice = 0;
    double m_OpenPrice = 0;
    double m_HighPrice = 0;
    double m_LowPrice = 0;
    qint32 m_Volume = 0;
    double m_BidPrice = 0;
    double m_AskPrice = 0;
    double m_ClosePrice = 0;
    std::optional<double> Numero(std::string_view testo) const;

    FormatoNumeri m_Formato;
};
