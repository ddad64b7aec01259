#pragma once
// A generator of PDM captures (clock and data on two capture channels) from known bit streams:
// the clock toggles every `halfPeriod` samples; the data line takes the bit of the next edge
// halfway before it, so that every edge reads the bit meant for it. In stereo the two streams
// take turns, the left one on the edges the settings give it.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace PdmGen {

struct Signal {
    int clockChannel = 0, dataChannel = 1;
    int halfPeriod = 4;
    bool clockStartsHigh = false;
    bool stereo = false;
    bool leftOnFalling = false; // stereo; in mono, latching on the falling edge
    std::vector<int> left, right; // mono: left only
};

struct Generated {
    Capture capture;
    std::vector<int64_t> leftEdges, rightEdges; // where each bit was latched
};

Generated Generate(const Signal &s);

// A first-order sigma-delta modulator of a sine of the given amplitude (of full scale) and cycles
// per bit.
std::vector<int> SigmaDelta(int bits, double amplitude, double cyclesPerBit, double phase = 0);

} // namespace PdmGen
