#pragma once
// A generator of three-wire audio buses (SCK channel 0, WS channel 1, SD channel 2) from a known
// word sequence: one WS phase per word, most significant bit first, data and WS changing with
// the falling clock edge and taken on the rising one. A phase of 0 clocks is a WS phase without
// clock (the line idles for the length of a normal phase).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace I2sBus {

enum Framing { kI2s = 0, kLeftJustified = 1, kRightJustified = 2 };

struct Phase {
    uint32_t word = 0;
    int clocks = 32;
};

struct Signal {
    Framing framing = kI2s;
    int dataBits = 16;
    int halfPeriod = 2;       // samples per clock half
    bool firstRight = false;  // the first phase carries a right-channel word
    std::vector<Phase> phases;
};

struct Generated {
    Capture capture;
    // Where each phase begins: its first falling clock edge (the WS change of the justified
    // framings; for I2S the WS change comes one clock earlier).
    std::vector<int64_t> phaseStarts;
    // Whether each phase is a right-channel phase.
    std::vector<bool> right;
};

// The WS level of a channel: I2S and left-justified drive WS high for the right channel,
// right-justified low (the framings' conventions as the decoder reads them).
bool WsLevel(Framing framing, bool right);

// The signal, closed by one more phase of zero data (so that every word of the list is followed
// by a WS change) and a last low clock half.
Generated Generate(const Signal &signal);

// A signal of `words` alternating left/right words, each phase `clocks` clocks.
Signal Alternating(Framing framing, int dataBits, int clocks, const std::vector<uint32_t> &words);

} // namespace I2sBus
