#pragma once
// JVC frames from the protocol's public timing, as a receiver module outputs them (idle high,
// every burst a low mark): an 8.4 ms leader mark and 4.2 ms space, 16 bits of a 526 µs mark and
// a space to the bit period (1.05 ms a 0, 2.1 ms a 1), a closing mark. The bits go out in the
// order given; the decoder takes the first as the byte's most significant.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

struct JvcTiming {
    uint64_t leaderMarkNs = 8400000;
    uint64_t leaderSpaceNs = 4200000;
    uint64_t markNs = 526000;
    uint64_t bit0Ns = 1050000;
    uint64_t bit1Ns = 2100000;
};

// Appends a frame (with or without its leader) whose bytes go out most significant bit first.
// Returns the time of the first data mark (the frame start a repeat is measured from).
uint64_t AppendJvcFrame(PulseTrain &train, uint8_t first, uint8_t second, bool leader, const JvcTiming &t = {});
// Appends marks with the given bit periods (ns), then a closing mark.
void AppendJvcBits(PulseTrain &train, const std::vector<uint64_t> &periods, const JvcTiming &t = {});
// Idle until `ns` from the start of the train (nothing when it is already later).
void IdleUntil(PulseTrain &train, uint64_t ns);
