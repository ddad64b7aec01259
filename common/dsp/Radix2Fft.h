// An in-place radix-2 transform over split real and imaginary arrays, with the tables its caller
// keeps between calls (they depend on the size only).
#pragma once

#include <cstdint>
#include <vector>

namespace jxdsp {

struct Radix2Tables
{
    int32_t size = 0;                // N, a power of two
    std::vector<int32_t> reversed;   // bit-reversed index of each i < N
    std::vector<double> cosine;      // cos(twoPi * i / N), i < N
    std::vector<double> sine;        // sin(twoPi * i / N), i < N
};

// True for 1, 2, 4, ...
bool IsPowerOfTwo(int64_t n);
// The largest power of two not above n; 0 for n < 1.
int64_t FloorPowerOfTwo(int64_t n);

// Fills the tables for N (a power of two); twoPi is the caller's value of 2π.
void BuildRadix2Tables(Radix2Tables &t, int32_t n, double twoPi);

// X[k] = Σ x[i]·e^(-j·2π·i·k/N): reorders re/im (N values each) by bit reversal, then runs the
// log2 N butterfly stages.
void Radix2Forward(const Radix2Tables &t, double *re, double *im);

} // namespace jxdsp
