// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A quote service's own words as a message may show them, and the secrets
// they must never show: the key a request carries, however the service
// writes it back.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quotazione {

/// The secrets a request carries: the extra header's value (and its last
/// word, "Bearer abc", "apikey abc"), and the values of the address's query
/// parameters whose names speak of a key or a token, as written and
/// percent-encoded. Only those of four characters or more.
std::vector<std::string> Segreti(std::string_view valoreIntestazione, std::string_view indirizzo);

/// The service's text on one line of plain text: control characters and
/// blanks become one blank, bidirectional and zero-width characters go
/// (they would reorder or hide what the user reads), every secret becomes
/// "***" however the service wrote it back (percent-encoded in either case,
/// form-encoded, in another letter case, broken across lines, backwards),
/// and at most massimo UTF-16 units stay, the last one "…".
std::string TestoMostrabile(std::string_view testo, const std::vector<std::string>& segreti,
                            std::size_t massimo = 200);

} // namespace quotazione
