#include "Globale.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace Globale {

namespace {
std::optional<std::string>& cartellaImpostata() {
    static std::optional<std::string> cartella;
    return cartella;
}
} // namespace

std::string Versione() {
    return std::to_string(VersioneMaggiore) + "." + std::to_string(VersioneMinore) + "." +
           std::to_string(VersioneRevisione);
}

std::string CartellaProgramma() {
    if (cartellaImpostata()) {
        return *cartellaImpostata();
    }
    std::error_code errore;
    const auto eseguibile = std::filesystem::read_symlink("/proc/self/exe", errore);
    if (errore) {
        return std::filesystem::current_path(errore).string();
    }
    return eseguibile.parent_path().string();
}

void ImpostaCartellaProgramma(std::string cartella) {
    cartellaImpostata() = std::move(cartella);
}

} // namespace Globale
