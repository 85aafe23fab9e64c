// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the number texts and the model need of the standard library beyond
// what every library they are built with offers. The desktop's library has
// it all and is used as it is; the one the browser build is compiled with
// (Emscripten's libc++ 13) has neither the floating-point to_chars and
// from_chars nor bit_cast, and gets them here from C's exact conversions.
// Both ways give the same bits and the same texts: a desktop test compares
// the C way with the standard's, and the web room's test the browser's
// build with the desktop's.

#include <version>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace portabile {

template <class A, class Da> A bit_cast(const Da& da) noexcept {
    static_assert(sizeof(A) == sizeof(Da) && std::is_trivially_copyable_v<A> &&
                  std::is_trivially_copyable_v<Da>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<A>(da);
#else
    A a;
    std::memcpy(&a, &da, sizeof a);
    return a;
#endif
}

// The C way, on every library; the functions below take it only where the
// standard's is missing.
namespace daC {

inline std::to_chars_result ScientificoInCaratteri(char* first, char* last, double x,
                                                   int precisione) noexcept {
    // C's printf is exact where the standard's to_chars is (musl's and
    // glibc's are): the same digits, the exponent with at least two digits.
    char testo[512];
    const int n = std::snprintf(testo, sizeof testo, "%.*e", precisione, x);
    if (n < 0 || n >= static_cast<int>(sizeof testo) || n > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, testo, static_cast<std::size_t>(n));
    return {first + n, std::errc()};
}

inline std::from_chars_result NumeroDaCaratteri(const char* first, const char* last,
                                                double& valore) noexcept {
    // strtod wants a terminated text, and reads more forms than the standard's
    // reader ("inf", hexadecimals, blanks first): only the decimal form the
    // callers write is taken.
    const std::size_t lunghezza = static_cast<std::size_t>(last - first);
    if (lunghezza == 0 || lunghezza > 4096) {
        return {first, std::errc::invalid_argument};
    }
    char testo[4097];
    std::memcpy(testo, first, lunghezza);
    testo[lunghezza] = '\0';
    const char* p = testo;
    if (*p == '-') {
        ++p;
    }
    if (!((*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9'))) {
        return {first, std::errc::invalid_argument};
    }
    bool cifraNonZero = false;
    for (const char* c = p; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
        cifraNonZero = cifraNonZero || (*c >= '1' && *c <= '9');
    }
    char* fine = nullptr;
    const double letto = std::strtod(testo, &fine);
    const char* dopo = first + (fine - testo);
    if (std::isinf(letto) || (letto == 0 && cifraNonZero)) {
        return {dopo, std::errc::result_out_of_range};
    }
    valore = letto;
    return {dopo, std::errc()};
}

} // namespace daC

/// x in the scientific form "d.ddde±XX" with that many decimals, correctly
/// rounded, as std::to_chars(first, last, x, std::chars_format::scientific,
/// precisione) writes it.
inline std::to_chars_result ScientificoInCaratteri(char* first, char* last, double x,
                                                   int precisione) noexcept {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, x, std::chars_format::scientific, precisione);
#else
    return daC::ScientificoInCaratteri(first, last, x, precisione);
#endif
}

/// A decimal text ([-]digits[.digits][e[±]digits]) as the nearest binary64,
/// as std::from_chars reads it: a value beyond the range, or one that rounds
/// to zero though a digit is not zero, is result_out_of_range and leaves
/// valore as it was.
inline std::from_chars_result NumeroDaCaratteri(const char* first, const char* last,
                                                double& valore) noexcept {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, valore);
#else
    return daC::NumeroDaCaratteri(first, last, valore);
#endif
}

} // namespace portabile
