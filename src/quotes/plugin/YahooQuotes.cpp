// SPDX-License-Identifier: GPL-3.0-or-later
#include "YahooQuotes.h"

#include "Numeri.h"
#include "Scaricamento.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view Percorso = "/d/quotes.csv";
constexpr std::string_view Campi = "&f=sl1d1t1c1ohgvbap&e=.csv";

// The whole field, upper-cased in ASCII, is "N/A": "n/a" is a missing value,
// " N/A" and "N/A\n" are not.
bool ValoreMancante(std::string_view campo) {
    const auto maiuscola = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return campo.size() == 3 && maiuscola(campo[0]) == 'N' && campo[1] == '/' &&
           maiuscola(campo[2]) == 'A';
}

void Sostituisci(std::string& testo, char carattere, const std::string& con) {
    for (auto pos = testo.find(carattere); pos != std::string::npos;
         pos = testo.find(carattere, pos + con.size())) {
        testo.replace(pos, 1, con);
    }
}

} // namespace

YahooQuotes::YahooQuotes(QString indirizzoBase, QByteArray nomeIntestazione,
                         QByteArray valoreIntestazione)
    : m_IndirizzoBase(std::move(indirizzoBase)), m_NomeIntestazione(std::move(nomeIntestazione)),
      m_ValoreIntestazione(std::move(valoreIntestazione)) {}

void YahooQuotes::ImpostaScadenza(int millisecondi) {
    m_Scadenza = std::max(millisecondi, 0);
}

void YahooQuotes::ImpostaLimiteCorpo(qint64 byte) {
    m_LimiteCorpo = std::max<qint64>(byte, 0);
}

std::optional<QUrl> YahooQuotes::IniziaRichiesta(const QString& EquityCode) {
    return IndirizzoRichiesta(EquityCode);
}

OpzioniScaricamento YahooQuotes::Opzioni() const {
    return {m_Scadenza, m_LimiteCorpo, m_NomeIntestazione, m_ValoreIntestazione};
}

bool YahooQuotes::LeggiEsito(const EsitoScaricamento& risposta) {
    if (risposta.Esito != EsitoScaricamento::Stato::Completo || risposta.StatoHttp < 200 ||
        risposta.StatoHttp > 299) {
        return false;
    }
    const QByteArray& corpo = risposta.Corpo;
    return LeggiRisposta(std::string_view(corpo.constData(), std::size_t(corpo.size())));
}

std::optional<QUrl> YahooQuotes::IndirizzoRichiesta(const QString& EquityCode) const {
    const QUrl base(m_IndirizzoBase, QUrl::StrictMode);
    // A query would be merged with ours.
    if (ProblemaIndirizzo(base, false)) {
        return std::nullopt;
    }
    QByteArray prefisso = base.path(QUrl::FullyEncoded).toUtf8();
    while (prefisso.endsWith('/')) {
        prefisso.chop(1);
    }

    // The code is encoded by hand as a query value: only letters, digits and
    // "-._~" stay as they are, so a blank is %20, "&" %26 and "+" %2B (left
    // literal, "+" would reach the server as a blank). The whole text is then
    // taken as already encoded, so that Qt neither encodes nor decodes it again.
    const QByteArray testo =
        base.toEncoded(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment) + prefisso +
        QByteArray(Percorso.data(), qsizetype(Percorso.size())) +
        "?s=" + QUrl::toPercentEncoding(EquityCode) +
        QByteArray(Campi.data(), qsizetype(Campi.size()));
    const QUrl indirizzo = QUrl::fromEncoded(testo, QUrl::StrictMode);
    if (!indirizzo.isValid()) {
        return std::nullopt;
    }
    return indirizzo;
}

bool YahooQuotes::LeggiRisposta(std::string_view corpo) {
    m_Lettura = Lettura::Letta;
    m_CampoNonLetto = -1;
    const auto ferma = [this](Lettura perche, std::size_t campo) {
        m_Lettura = perche;
        m_CampoNonLetto = int(campo);
        return false;
    };
    std::vector<std::string_view> campi;
    if (!corpo.empty()) {
        for (std::size_t inizio = 0;;) {
            const auto fine = corpo.find(';', inizio);
            campi.push_back(corpo.substr(inizio, fine - inizio));
            if (fine == std::string_view::npos) {
                break;
            }
            inizio = fine + 1;
        }
    }

    if (campi.size() <= 1) {
        return ferma(Lettura::Corta, campi.size());
    }
    const auto ultimo = ConvertiNumero(campi[1]);
    if (!ultimo) {
        return ferma(ValoreMancante(campi[1]) ? Lettura::PrezzoMancante : Lettura::NonNumero, 1);
    }
    m_LastPrice = *ultimo;

    const auto prezzo = [&](std::size_t numero, double& proprieta) {
        if (numero >= campi.size()) {
            return ferma(Lettura::Corta, numero);
        }
        if (ValoreMancante(campi[numero])) {
            return true;
        }
        const auto valore = ConvertiNumero(campi[numero]);
        if (!valore) {
            return ferma(Lettura::NonNumero, numero);
        }
        proprieta = *valore;
        return true;
    };
    if (!prezzo(5, m_OpenPrice) || !prezzo(6, m_HighPrice) || !prezzo(7, m_LowPrice)) {
        return false;
    }

    if (campi.size() <= 8) {
        return ferma(Lettura::Corta, campi.size());
    }
    if (!ValoreMancante(campi[8])) {
        // The volume is a whole number: its "," and ";" are not replaced.
        const auto valore = Numero(campi[8]);
        if (!valore) {
            return ferma(Lettura::NonNumero, 8);
        }
        const double intero = Arrotonda(*valore, 0); // a half goes to the even number
        if (intero < -2147483648.0 || intero > 2147483647.0) {
            return ferma(Lettura::NonNumero, 8);
        }
        m_Volume = static_cast<qint32>(intero);
    }

    return prezzo(9, m_BidPrice) && prezzo(10, m_AskPrice) && prezzo(11, m_ClosePrice);
}

std::optional<double> YahooQuotes::ConvertiNumero(std::string_view testo) const {
    // The service writes "," as its decimal mark, whatever the user's format.
    std::string numero(testo);
    Sostituisci(numero, ',', m_Formato.Decimale);
    Sostituisci(numero, ';', m_Formato.Decimale);
    return Numero(numero);
}

std::optional<double> YahooQuotes::Numero(std::string_view testo) const {
    return TestoInNumero(testo, m_Formato);
}

void YahooQuotes::ImpostaFormato(const FormatoNumeri& formato) {
    m_Formato = formato;
}
