// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The candidates of a step-by-step search: x0, x1 = x0 + step, x2 = x1 + step …,
// each sum rounded to binary64 as repeated addition rounds it. They are not
// x0 + n × step, and they drift off the step grid.
//
// Avanza(n) gives, bit for bit, what n additions give, but jumps: inside one
// binade every addition adds the same exactly representable amount (the step
// rounded to that binade's spacing), unless the step lies exactly half-way
// between two multiples of the spacing, where the rounding depends on the
// candidate's last bit. Near binade edges and on such ties it adds one by one.
class Successione {
  public:
    Successione(double inizio, double passo) : valore_(inizio), passo_(passo) {}

    double Valore() const { return valore_; }
    double Passo() const { return passo_; }
    std::uint64_t Indice() const { return indice_; }
    // The additions no longer change the candidate (or it is not finite):
    // every later candidate equals this one.
    bool Ferma() const { return ferma_; }

    void Avanza(std::uint64_t passi);

  private:
    // How many of the next additions can be made at once, and the amount each adds.
    std::uint64_t saltoEsatto(std::uint64_t massimo, double& incremento) const;

    double valore_;
    double passo_;
    std::uint64_t indice_ = 0;
    bool ferma_ = false;
};
