// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The time of a quote: as a service writes it (Unix seconds, or ISO 8601
// with or without the time of day), how old that makes the quote, and the
// form of a date in the texts that show it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quotazione {

/// A day and a time of day on the Gregorian calendar.
struct DataOra {
    int Anno = 1970;
    int Mese = 1;
    int Giorno = 1;
    int Ora = 0;
    int Minuto = 0;
    int Secondo = 0;
    int Millisecondo = 0;
};

/// The local time zone as a face knows it: how far ahead of UTC the local
/// clock is, in seconds, at an instant given in seconds since the epoch.
using ScartoLocale = std::function<std::int64_t(std::int64_t secondiUtc)>;

/// The time of a quote, as read from what the answer holds there.
struct OraLetta {
    enum class Tipo {
        Nessuna,     // nothing there, or what services write for no time
        Momento,     // an instant
        Giorno,      // a date alone: that day, wherever the user is
        Illeggibile, // something that is no time
    };
    Tipo Esito = Tipo::Nessuna;
    /// Momento: milliseconds since the epoch. Giorno: the start of that
    /// day on the local clock.
    std::int64_t Millisecondi = 0;
    /// Giorno: the day.
    DataOra Data;
    /// Illeggibile: the value as written, for the message.
    std::string Testo;
};

/// Unix seconds as a number: above 0 and up to 10^11 (the year 5138), the
/// fraction dropped; milliseconds are not guessed at. Nothing otherwise.
std::optional<std::int64_t> SecondiUnix(double numero);

/// A time as a text: Unix seconds in digits (a sign allowed), a date alone
/// ("2026-12-22", any punctuation between its parts), or a date and a time
/// of day as ISO 8601 has them ("T", "t" or a blank between; hours, minutes,
/// seconds, a fraction of the last; "Z", or an offset as ±hh:mm, ±hhmm or
/// ±hh; 24:00 for the end of the day; without an offset, on the local
/// clock, where a time the clock skips is no time and one it shows twice is
/// the later). Nessuna is never given: the caller says what is no time.
OraLetta OraDaTesto(std::string_view testo, const ScartoLocale& scarto);

/// UTC milliseconds of a time on the local clock; nothing for a time the
/// clock skips, the later instant of one it shows twice.
std::optional<std::int64_t> MillisecondiLocali(const DataOra& ora, const ScartoLocale& scarto);

/// The first instant of a day on the local clock.
std::int64_t InizioDelGiorno(const DataOra& giorno, const ScartoLocale& scarto);

/// The UTC and the local clock's day and time of an instant.
DataOra DataOraUtc(std::int64_t millisecondi);
DataOra DataOraLocale(std::int64_t millisecondi, const ScartoLocale& scarto);

/// How many whole seconds lie from the quote's time to now (negative for a
/// time ahead of the clock).
std::int64_t EtaInSecondi(std::int64_t millisecondiQuota, std::int64_t millisecondiAdesso);

/// A quote time up to this far ahead of the clock is two clocks that
/// disagree; beyond it the time is wrong, or the price is not a quote.
inline constexpr std::int64_t AnticipoTollerato = 5 * 60;

struct GiudizioEta {
    /// Older than the feed allows: taken, its age shown as a warning.
    bool Vecchia = false;
    /// Ahead of the clock by more than AnticipoTollerato: taken, shown as a
    /// warning.
    bool Futura = false;
};
GiudizioEta GiudicaEta(std::int64_t etaSecondi, std::int64_t etaMassimaSecondi);

/// A date format of a locale's, as Qt writes one ("dd/MM/yy"), with the year
/// in four digits: a short format's "01/01/00" could be 1900, 2000 or 2100.
std::string QuattroCifre(std::string formato);

/// The day and time in a Qt date format: d, dd, M, MM, yy, yyyy, h, hh, H,
/// HH, m, mm, s, ss, AP, ap, A, a and 'quoted text'; any other character as
/// it is. am and pm are the locale's words for AP.
std::string FormattaData(std::string_view formato, const DataOra& ora, std::string_view am,
                         std::string_view pm);

} // namespace quotazione
