#pragma once
// RC-5 frames from the protocol's public bit timing: 14 Manchester bits of 1.778 ms, most
// significant first (S1, S2, toggle, 5 address bits, 6 command bits); a 1 is a space then a
// mark, a 0 a mark then a space. On a receiver's output the marks are its active level; on a
// transmitter's line each mark is a burst of the 36 kHz carrier (PulseTrain::Carrier).

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>

// 32 periods of the 36 kHz carrier.
constexpr uint64_t kRc5HalfBitNs = 888889;

struct Rc5Frame {
    uint32_t s2 = 1;
    uint32_t toggle = 0;
    uint32_t address = 0; // 5 bits
    uint32_t command = 0; // 6 bits
};

// The frame's 14 bits, S1 first.
uint32_t Rc5Bits(const Rc5Frame &f);
// Appends the frame; returns the time its S1 cell begins.
uint64_t AppendRc5Frame(PulseTrain &train, const Rc5Frame &f);
// Appends Manchester cells of the given bits (most significant of `count` first).
void AppendManchester(PulseTrain &train, uint32_t bits, int count, uint64_t halfNs = kRc5HalfBitNs);
