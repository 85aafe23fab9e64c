// SPDX-License-Identifier: GPL-3.0-or-later
#include "OraQuotazione.h"

#include "CaratteriUnicode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quotazione {

namespace {

constexpr std::int64_t MsAlGiorno = 24 * 60 * 60 * 1000;

// Days since 1970-01-01 of a Gregorian date, and back (H. Hinnant's
// algorithms, exact for every year).
std::int64_t GiorniDaData(std::int64_t anno, int mese, int giorno) {
    anno -= mese <= 2;
    const std::int64_t era = (anno >= 0 ? anno : anno - 399) / 400;
    const auto annoEra = static_cast<std::int64_t>(anno - era * 400);
    const std::int64_t giornoAnno = (153 * (mese > 2 ? mese - 3 : mese + 9) + 2) / 5 + giorno - 1;
    const std::int64_t giornoEra = annoEra * 365 + annoEra / 4 - annoEra / 100 + giornoAnno;
    return era * 146097 + giornoEra - 719468;
}

DataOra DataDaGiorni(std::int64_t giorni) {
    giorni += 719468;
    const std::int64_t era = (giorni >= 0 ? giorni : giorni - 146096) / 146097;
    const std::int64_t giornoEra = giorni - era * 146097;
    const std::int64_t annoEra =
        (giornoEra - giornoEra / 1460 + giornoEra / 36524 - giornoEra / 146096) / 365;
    const std::int64_t giornoAnno = giornoEra - (365 * annoEra + annoEra / 4 - annoEra / 100);
    const std::int64_t mp = (5 * giornoAnno + 2) / 153;
    DataOra data;
    data.Giorno = static_cast<int>(giornoAnno - (153 * mp + 2) / 5 + 1);
    data.Mese = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    data.Anno = static_cast<int>(annoEra + era * 400 + (data.Mese <= 2));
    return data;
}

bool Bisestile(int anno) {
    return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

int GiorniDelMese(int anno, int mese) {
    static constexpr int giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mese == 2 && Bisestile(anno) ? 29 : giorni[mese - 1];
}

std::int64_t Millisecondi(const DataOra& ora) {
    return GiorniDaData(ora.Anno, ora.Mese, ora.Giorno) * MsAlGiorno +
           ((std::int64_t(ora.Ora) * 60 + ora.Minuto) * 60 + ora.Secondo) * 1000 + ora.Millisecondo;
}

std::int64_t DivisioneInGiu(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Qt's reading of the parts of an ISO 8601 text, in UTF-16 units as Qt
// indexes them: a whole number of ASCII digits only, up to 2^64 - 1.
std::optional<std::uint64_t> Cifre(std::u16string_view testo) {
    if (testo.empty()) {
        return std::nullopt;
    }
    std::uint64_t valore = 0;
    for (const char16_t c : testo) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const std::uint64_t cifra = c - u'0';
        if (valore > (std::numeric_limits<std::uint64_t>::max() - cifra) / 10) {
            return std::nullopt;
        }
        valore = valore * 10 + cifra;
    }
    return valore;
}

// A whole number as Qt's toInt reads it: blanks around it, a sign.
std::optional<std::int64_t> Intero(std::u16string_view testo) {
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!testo.empty() && blank(testo.front())) {
        testo.remove_prefix(1);
    }
    while (!testo.empty() && blank(testo.back())) {
        testo.remove_suffix(1);
    }
    bool negativo = false;
    if (!testo.empty() && (testo.front() == u'+' || testo.front() == u'-')) {
        negativo = testo.front() == u'-';
        testo.remove_prefix(1);
    }
    const auto cifre = Cifre(testo);
    if (!cifre || *cifre > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return negativo ? -std::int64_t(*cifre) : std::int64_t(*cifre);
}

// "yyyy-MM-dd", any punctuation in place of the dashes.
std::optional<DataOra> Data(std::u16string_view testo) {
    if (testo.size() < 10 || !Punteggiatura(testo[4]) || !Punteggiatura(testo[7]) ||
        (testo.size() > 10 && testo[10] >= u'0' && testo[10] <= u'9')) {
        return std::nullopt;
    }
    const auto anno = Cifre(testo.substr(0, 4));
    const auto mese = Cifre(testo.substr(5, 2));
    const auto giorno = Cifre(testo.substr(8, 2));
    if (!anno || !mese || !giorno || *anno < 1 || *anno > 9999 || *mese < 1 || *mese > 12 ||
        *giorno < 1 || int(*giorno) > GiorniDelMese(int(*anno), int(*mese))) {
        return std::nullopt;
    }
    DataOra data;
    data.Anno = int(*anno);
    data.Mese = int(*mese);
    data.Giorno = int(*giorno);
    return data;
}

// "+hh:mm", "+hhmm", "+hh", "+h", in seconds.
std::optional<std::int64_t> Scarto(std::u16string_view testo) {
    if (testo.size() < 2 || testo.size() > 6 || (testo[0] != u'+' && testo[0] != u'-')) {
        return std::nullopt;
    }
    const std::int64_t segno = testo[0] == u'+' ? 1 : -1;
    const std::u16string_view ora = testo.substr(1);
    const auto duePunti = ora.find(u':');
    const std::size_t lunghezzaOre = duePunti == std::u16string_view::npos ? 2 : duePunti;
    const std::size_t inizioMinuti = duePunti == std::u16string_view::npos ? 2 : duePunti + 1;
    const auto ore = Intero(ora.substr(0, std::min(lunghezzaOre, ora.size())));
    if (!ore || *ore < 0 || *ore > 23) {
        return std::nullopt;
    }
    const std::u16string_view testoMinuti = ora.substr(std::min(inizioMinuti, ora.size()));
    const auto minuti = testoMinuti.empty() ? std::optional<std::int64_t>(0) : Intero(testoMinuti);
    if (!minuti || *minuti < 0 || *minuti > 59) {
        return std::nullopt;
    }
    return segno * (*ore * 60 + *minuti) * 60;
}

// "HH[:mm[:ss]]" with a fraction of the last part after "." or ",", in
// the units of that part; 24:00 as the end of the day.
struct OraDelGiorno {
    DataOra Ora;
    bool FineDelGiorno = false;
};
std::optional<OraDelGiorno> Orario(std::u16string_view testo) {
    std::u16string_view coda;
    const auto punto = testo.find(u'.');
    const auto virgola = testo.find(u',');
    const bool frazione =
        punto != std::u16string_view::npos || virgola != std::u16string_view::npos;
    if (punto != std::u16string_view::npos) {
        coda = testo.substr(punto + 1);
        if (coda.find(u'.') != std::u16string_view::npos) {
            return std::nullopt;
        }
        testo = testo.substr(0, punto);
    } else if (virgola != std::u16string_view::npos) {
        coda = testo.substr(virgola + 1);
        testo = testo.substr(0, virgola);
    }
    if (coda.find(u',') != std::u16string_view::npos) {
        return std::nullopt;
    }
    const auto cifreFrazione = Cifre(coda);
    if (coda.empty() ? frazione : !cifreFrazione) {
        return std::nullopt;
    }
    double parte =
        cifreFrazione ? double(*cifreFrazione) * std::pow(0.1, double(coda.size())) : 0.0;
    if (testo.size() < 2 || testo.size() > 8) {
        return std::nullopt;
    }
    const auto ore = Cifre(testo.substr(0, 2));
    if (!ore || *ore > 24) {
        return std::nullopt;
    }
    std::uint64_t ora = *ore;
    std::uint64_t minuto = 0;
    std::uint64_t secondo = 0;
    if (testo.size() > 2) {
        const auto minuti =
            testo[2] == u':' && testo.size() > 4 ? Cifre(testo.substr(3, 2)) : std::nullopt;
        if (!minuti || *minuti >= 60) {
            return std::nullopt;
        }
        minuto = *minuti;
    } else if (cifreFrazione) {
        parte *= 60;
        minuto = std::uint64_t(parte);
        parte -= double(minuto);
    }
    if (testo.size() > 5) {
        const auto secondi =
            testo[5] == u':' && testo.size() == 8 ? Cifre(testo.substr(6, 2)) : std::nullopt;
        if (!secondi || *secondi >= 60) {
            return std::nullopt;
        }
        secondo = *secondi;
    } else if (cifreFrazione) {
        parte *= 60;
        secondo = std::uint64_t(parte);
        parte -= double(secondo);
    }
    // Milliseconds to the nearest, and carried into the seconds.
    std::uint64_t millisecondo = cifreFrazione ? std::uint64_t(std::floor(1000 * parte + 0.5)) : 0;
    if (millisecondo == 1000) {
        millisecondo = 0;
        if (++secondo == 60) {
            secondo = 0;
            if (++minuto == 60) {
                minuto = 0;
                ++ora;
            }
        }
    }
    OraDelGiorno orario;
    if (ora == 24 && minuto == 0 && secondo == 0 && millisecondo == 0) {
        orario.FineDelGiorno = true;
        ora = 0;
    }
    if (ora > 23) {
        return std::nullopt;
    }
    orario.Ora.Ora = int(ora);
    orario.Ora.Minuto = int(minuto);
    orario.Ora.Secondo = int(secondo);
    orario.Ora.Millisecondo = int(millisecondo);
    return orario;
}

} // namespace

std::optional<std::int64_t> SecondiUnix(double numero) {
    if (!std::isfinite(numero) || numero <= 0 || numero > 1e11) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(numero);
}

std::optional<std::int64_t> MillisecondiLocali(const DataOra& ora, const ScartoLocale& scarto) {
    // The local clock's reading taken as UTC, less each offset the zone has
    // around it: an instant that has that offset is a reading of that time.
    const std::int64_t locale = Millisecondi(ora);
    const std::int64_t secondi = DivisioneInGiu(locale, 1000);
    std::optional<std::int64_t> trovato;
    for (const std::int64_t intorno : {secondi - 86400, secondi, secondi + 86400}) {
        const std::int64_t offset = scarto(intorno);
        const std::int64_t istante = locale - offset * 1000;
        if (scarto(DivisioneInGiu(istante, 1000)) == offset && (!trovato || istante > *trovato)) {
            trovato = istante;
        }
    }
    return trovato;
}

std::int64_t InizioDelGiorno(const DataOra& giorno, const ScartoLocale& scarto) {
    DataOra mezzanotte = giorno;
    mezzanotte.Ora = mezzanotte.Minuto = mezzanotte.Secondo = mezzanotte.Millisecondo = 0;
    if (const auto istante = MillisecondiLocali(mezzanotte, scarto)) {
        return *istante;
    }
    // Midnight skipped: the day starts when the clock jumps, at the instant
    // the offset before it would read midnight.
    const std::int64_t locale = Millisecondi(mezzanotte);
    return locale - scarto(DivisioneInGiu(locale, 1000) - 86400) * 1000;
}

DataOra DataOraUtc(std::int64_t millisecondi) {
    const std::int64_t giorni = DivisioneInGiu(millisecondi, MsAlGiorno);
    const std::int64_t resto = millisecondi - giorni * MsAlGiorno;
    DataOra ora = DataDaGiorni(giorni);
    ora.Ora = int(resto / 3600000);
    ora.Minuto = int(resto / 60000 % 60);
    ora.Secondo = int(resto / 1000 % 60);
    ora.Millisecondo = int(resto % 1000);
    return ora;
}

DataOra DataOraLocale(std::int64_t millisecondi, const ScartoLocale& scarto) {
    return DataOraUtc(millisecondi + scarto(DivisioneInGiu(millisecondi, 1000)) * 1000);
}

std::int64_t EtaInSecondi(std::int64_t millisecondiQuota, std::int64_t millisecondiAdesso) {
    return (millisecondiAdesso - millisecondiQuota) / 1000;
}

GiudizioEta GiudicaEta(std::int64_t etaSecondi, std::int64_t etaMassimaSecondi) {
    return {etaSecondi > etaMassimaSecondi, etaSecondi < -AnticipoTollerato};
}

OraLetta OraDaTesto(std::string_view testoUtf8, const ScartoLocale& scarto) {
    OraLetta letta;
    letta.Esito = OraLetta::Tipo::Illeggibile;
    const std::u16string testo = InUtf16(Ripulito(testoUtf8));
    // Unix seconds in digits.
    std::u16string_view numero = testo;
    bool negativo = false;
    if (!numero.empty() && (numero.front() == u'+' || numero.front() == u'-')) {
        negativo = numero.front() == u'-';
        numero.remove_prefix(1);
    }
    if (const auto cifre = Cifre(numero);
        cifre && *cifre <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        const double secondi = negativo ? -double(*cifre) : double(*cifre);
        if (const auto inSecondi = SecondiUnix(secondi)) {
            letta.Esito = OraLetta::Tipo::Momento;
            letta.Millisecondi = *inSecondi * 1000;
        }
        return letta;
    }
    auto data = Data(testo);
    if (!data) {
        return letta;
    }
    if (testo.size() == 10) {
        letta.Esito = OraLetta::Tipo::Giorno;
        letta.Data = *data;
        letta.Millisecondi = InizioDelGiorno(*data, scarto);
        return letta;
    }
    std::u16string_view resto = std::u16string_view(testo).substr(10);
    if (resto.size() < 2 || (resto[0] != u'T' && resto[0] != u't' && resto[0] != u' ')) {
        return letta;
    }
    resto.remove_prefix(1);
    enum class Riferimento { Locale, Utc, Scarto } riferimento = Riferimento::Locale;
    std::int64_t scartoSecondi = 0;
    if (resto.back() == u'Z' || resto.back() == u'z') {
        riferimento = Riferimento::Utc;
        resto.remove_suffix(1);
    } else {
        const auto segno = resto.find_last_of(u"+-");
        if (segno != std::u16string_view::npos) {
            const auto letto = Scarto(resto.substr(segno));
            if (!letto) {
                return letta;
            }
            riferimento = Riferimento::Scarto;
            scartoSecondi = *letto;
            resto = resto.substr(0, segno);
        }
    }
    const auto orario = Orario(resto);
    if (!orario) {
        return letta;
    }
    DataOra ora = orario->Ora;
    std::int64_t giorni = GiorniDaData(data->Anno, data->Mese, data->Giorno);
    if (orario->FineDelGiorno) {
        ++giorni;
    }
    const DataOra giorno = DataDaGiorni(giorni);
    ora.Anno = giorno.Anno;
    ora.Mese = giorno.Mese;
    ora.Giorno = giorno.Giorno;
    if (riferimento == Riferimento::Locale) {
        const auto istante = MillisecondiLocali(ora, scarto);
        if (!istante) {
            return letta;
        }
        letta.Millisecondi = *istante;
    } else {
        letta.Millisecondi = Millisecondi(ora) - scartoSecondi * 1000;
    }
    letta.Esito = OraLetta::Tipo::Momento;
    return letta;
}

std::string QuattroCifre(std::string formato) {
    if (formato.find("yyyy") != std::string::npos) {
        return formato;
    }
    std::string quattro;
    for (std::size_t i = 0; i < formato.size(); ++i) {
        if (formato.compare(i, 2, "yy") == 0) {
            quattro += "yyyy";
            ++i;
        } else {
            quattro += formato[i];
        }
    }
    return quattro;
}

std::string FormattaData(std::string_view formato, const DataOra& ora, std::string_view am,
                         std::string_view pm) {
    const auto dueCifre = [](int n) {
        std::string testo = std::to_string(n);
        return testo.size() < 2 ? "0" + testo : testo;
    };
    const auto maiuscolo = [](std::string_view testo, bool grande) {
        std::string t(testo);
        for (char& c : t) {
            if (grande && c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            } else if (!grande && c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return t;
    };
    std::string testo;
    for (std::size_t i = 0; i < formato.size();) {
        const char c = formato[i];
        std::size_t quante = 1;
        while (i + quante < formato.size() && formato[i + quante] == c) {
            ++quante;
        }
        if (c == '\'') {
            // 'text', and '' for a quote.
            if (formato.compare(i, 2, "''") == 0) {
                testo += '\'';
                i += 2;
                continue;
            }
            std::size_t fine = i + 1;
            while (fine < formato.size()) {
                if (formato[fine] == '\'' && formato.compare(fine, 2, "''") != 0) {
                    break;
                }
                if (formato.compare(fine, 2, "''") == 0) {
                    testo += '\'';
                    fine += 2;
                    continue;
                }
                testo += formato[fine++];
            }
            i = fine + 1;
            continue;
        }
        const int dodici = ora.Ora % 12 == 0 ? 12 : ora.Ora % 12;
        std::size_t presi = std::min<std::size_t>(quante, 2);
        switch (c) {
        case 'd':
            testo += presi == 2 ? dueCifre(ora.Giorno) : std::to_string(ora.Giorno);
            break;
        case 'M':
            testo += presi == 2 ? dueCifre(ora.Mese) : std::to_string(ora.Mese);
            break;
        case 'y':
            if (quante >= 4) {
                presi = 4;
                std::string anno = std::to_string(ora.Anno);
                testo += std::string(anno.size() < 4 ? 4 - anno.size() : 0, '0') + anno;
            } else if (quante >= 2) {
                testo += dueCifre(ora.Anno % 100);
            } else {
                testo += c;
            }
            break;
        case 'H':
            testo += presi == 2 ? dueCifre(ora.Ora) : std::to_string(ora.Ora);
            break;
        case 'h':
            testo += presi == 2 ? dueCifre(dodici) : std::to_string(dodici);
            break;
        case 'm':
            testo += presi == 2 ? dueCifre(ora.Minuto) : std::to_string(ora.Minuto);
            break;
        case 's':
            testo += presi == 2 ? dueCifre(ora.Secondo) : std::to_string(ora.Secondo);
            break;
        case 'A':
        case 'a': {
            const bool coppia =
                i + 1 < formato.size() && (formato[i + 1] == 'P' || formato[i + 1] == 'p');
            testo += maiuscolo(ora.Ora < 12 ? am : pm, c == 'A');
            presi = coppia ? 2 : 1;
            break;
        }
        default:
            testo += c;
            presi = 1;
            break;
        }
        i += presi;
    }
    return testo;
}

} // namespace quotazione
