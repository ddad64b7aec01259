#pragma once
// 8b/10b lines for the tests, the benchmark and the fuzz seeds: a string of bits ('0'/'1') laid
// out on one capture channel at a number of samples per bit (not necessarily whole), each edge
// moved by up to `jitter` samples; and a small encoder of symbols (the tests check it against
// the Python model of the code) for streams of random bytes with commas.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Line8b10b {

struct Line {
    Capture capture;
    std::vector<int64_t> bitStart; // the first sample of every bit of the string
    int64_t end = 0;               // the last sample
};

// The line ends with `tailBits` bits at the level the string does not end on, so that its last
// run ends in a change.
Line ToLine(const std::string &bits, double samplesPerBit, double jitter = 0, uint32_t seed = 1,
            int32_t channel = 0, int tailBits = 20);

// The ten bits (a first, as bit 9) of a data symbol or of control symbol `value` (K28.5 is 0xBC)
// at running disparity *rd (-1 or +1), which becomes the disparity after it.
uint16_t Encode(bool control, uint8_t value, int *rd);
// The bits of one code, first sent first (bit 9 first, or bit 0 first for lsb).
std::string BitsOf(uint16_t code, bool lsb = false);

// A stream of `symbols` symbols: after an idle line, K28.5 and then random bytes with a K28.5
// every 16 symbols.
std::string RandomStream(uint32_t seed, int symbols);

} // namespace Line8b10b
