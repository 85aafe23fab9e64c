// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

// Texts for the user from the parts without Qt, kept apart from their
// language: a message is its Italian source, the context it is translated in
// and the values that fill its %1, %2 ... The window that shows it
// translates each source before the values go in, so that no translation
// ever has to match a sentence already put together.

/// Marks a text for lupdate, which reads it as QT_TRANSLATE_NOOP; it gives
/// the text back as it is.
#define TESTO_DA_TRADURRE(contesto, testo) testo

class Frase {
  public:
    /// Translates one source text in its context; UTF-8 both ways.
    using Traduttore = std::function<std::string(const char* contesto, const char* sorgente)>;

    Frase() = default;
    /// A text no language changes: a path, a value as read, a system text.
    Frase(std::string letterale);
    Frase(const char* letterale);

    /// A text to translate: the source as TESTO_DA_TRADURRE marks it.
    static Frase DaTradurre(const char* contesto, const char* sorgente);

    /// Fills the lowest %n not yet filled of the last text added.
    Frase& Arg(const Frase& valore);

    /// The text followed by another.
    Frase& operator+=(const Frase& seguito);

    /// Every text translated, then filled in.
    std::string Testo(const Traduttore& traduci) const;

    /// The text as written, in Italian.
    const std::string& Italiano() const { return italiano_; }
    operator const std::string&() const { return italiano_; }
    const char* c_str() const { return italiano_.c_str(); }
    bool empty() const { return italiano_.empty(); }

  private:
    struct Parte {
        const char* Contesto = nullptr; // nullptr: not to translate
        std::string Sorgente;
        std::vector<Frase> Valori; // for %1, %2 ... in order
    };
    std::vector<Parte> parti_;
    std::string italiano_;

    void Aggiorna();
};

Frase operator+(Frase primo, const Frase& secondo);
std::string operator+(const std::string& primo, const Frase& secondo);
