// SPDX-License-Identifier: GPL-3.0-or-later
#include "Globale.h"

#include <filesystem>
#include <system_error>

namespace Globale {

std::string Versione() {
    return std::to_string(VersioneMaggiore) + "." + std::to_string(VersioneMinore) + "." +
           std::to_string(VersioneRevisione);
}

std::string CartellaProgramma() {
    std::error_code errore;
    const auto eseguibile = std::filesystem::read_symlink("/proc/self/exe", errore);
    if (errore) {
        return std::filesystem::current_path(errore).string();
    }
    return eseguibile.parent_path().string();
}

} // namespace Globale
