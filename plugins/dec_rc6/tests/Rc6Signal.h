#pragma once
// RC-6 frames from the protocol's public timing (T = 444.4 µs, 16 periods of the 36 kHz carrier):
// a leader of a 6 T mark and a 2 T space, the start bit 1, three mode bits, the trailer (toggle)
// bit of twice the length, then control and information fields of w bits, most significant bit
// first; a 1 is a mark then a space, a 0 a space then a mark.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>

constexpr uint64_t kRc6TNs = 444444;

struct Rc6Frame {
    uint32_t mode = 0;
    uint32_t toggle = 0;
    uint32_t control = 0;
    uint32_t information = 0;
    int width = 8;
};

struct Rc6Timing {
    uint64_t leaderMarkNs = 6 * kRc6TNs;
    uint64_t leaderSpaceNs = 2 * kRc6TNs;
};

// Appends the frame; returns the time its leader begins.
uint64_t AppendRc6Frame(PulseTrain &train, const Rc6Frame &f, const Rc6Timing &t = {});
// Appends Manchester cells of the `count` low bits of `bits`, most significant first, of half
// cells `halfNs` long.
void AppendRc6Bits(PulseTrain &train, uint32_t bits, int count, uint64_t halfNs = kRc6TNs);
