// SPDX-License-Identifier: GPL-3.0-or-later
#include "Frase.h"

namespace {

// The source with each %n replaced by the n-th value, in one pass, so that a
// value holding "%1" (a path, a value as read) stays as it is. A %n with no
// value stays too.
std::string Riempi(const std::string& sorgente, const std::vector<std::string>& valori) {
    std::string testo;
    testo.reserve(sorgente.size());
    for (std::size_t i = 0; i < sorgente.size(); ++i) {
        const char carattere = sorgente[i];
        if (carattere == '%' && i + 1 < sorgente.size() && sorgente[i + 1] >= '1' &&
            sorgente[i + 1] <= '9') {
            const std::size_t numero = std::size_t(sorgente[i + 1] - '0');
            if (numero <= valori.size()) {
                testo += valori[numero - 1];
                ++i;
                continue;
            }
        }
        testo += carattere;
    }
    return testo;
}

} // namespace

Frase::Frase(std::string letterale) {
    if (!letterale.empty()) {
        parti_.push_back({nullptr, std::move(letterale), {}});
    }
    Aggiorna();
}

Frase::Frase(const char* letterale) : Frase(std::string(letterale == nullptr ? "" : letterale)) {}

Frase Frase::DaTradurre(const char* contesto, const char* sorgente) {
    Frase frase;
    frase.parti_.push_back({contesto, sorgente, {}});
    frase.Aggiorna();
    return frase;
}

Frase& Frase::Arg(const Frase& valore) {
    if (!parti_.empty()) {
        parti_.back().Valori.push_back(valore);
        Aggiorna();
    }
    return *this;
}

Frase& Frase::operator+=(const Frase& seguito) {
    parti_.insert(parti_.end(), seguito.parti_.begin(), seguito.parti_.end());
    Aggiorna();
    return *this;
}

std::string Frase::Testo(const Traduttore& traduci) const {
    std::string testo;
    for (const Parte& parte : parti_) {
        std::vector<std::string> valori;
        valori.reserve(parte.Valori.size());
        for (const Frase& valore : parte.Valori) {
            valori.push_back(valore.Testo(traduci));
        }
        const std::string sorgente = parte.Contesto == nullptr
                                         ? parte.Sorgente
                                         : traduci(parte.Contesto, parte.Sorgente.c_str());
        testo += parte.Valori.empty() ? sorgente : Riempi(sorgente, valori);
    }
    return testo;
}

void Frase::Aggiorna() {
    italiano_ = Testo([](const char*, const char* sorgente) { return std::string(sorgente); });
}

Frase operator+(Frase primo, const Frase& secondo) {
    primo += secondo;
    return primo;
}

std::string operator+(const std::string& primo, const Frase& secondo) {
    return primo + secondo.Italiano();
}
