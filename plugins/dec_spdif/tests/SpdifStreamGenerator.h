#pragma once
// Writes IEC 60958 streams as a capture: biphase-mark time slots (a level change at every slot
// start, a second one in the middle of a 1), the B, M and W preambles, and for every subframe
// the 4 auxiliary bits, the 20-bit audio field (least significant bit first), V, U, C and the
// parity bit. Times run in unit intervals of any (non-integer) number of samples.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace SpdifStream {

struct Subframe {
    int preamble = 1;      // 0 B, 1 M, 2 W
    uint32_t aux = 0;      // 4 bits
    uint32_t field = 0;    // the 20-bit audio field as sent
    int v = 0, u = 0, c = 0;
    bool badParity = false; // the parity bit made odd
};

struct Signal {
    std::vector<Subframe> subframes;
    double unit = 8.0;     // samples per unit interval
    int64_t lead = 20;     // idle samples before the first preamble
    int64_t tail = 20;     // idle samples after the last subframe
    int channel = 0;
    bool startHigh = false;
    int cutSlots = 0;      // slots left out of the last subframe (0: whole)
};

struct SubframeTimes {
    int64_t preamble, aux, audio, v, u, c, p, end;
};

struct Generated {
    Capture capture;
    std::vector<SubframeTimes> times; // one per subframe written whole or cut
};

Generated Generate(const Signal &signal);

// A stream of frames from frame `firstFrame` of a block of `framesPerBlock`: channel A's and
// (stereo) channel B's samples as words of `bits` (16, 20 or 24; 24-bit samples carry their low
// four bits in aux), user bits from `user`, channel-status bits from `status` (bit n of frame n
// mod 64, both channels alike), V = 0.
std::vector<Subframe> Frames(const std::vector<int32_t> &a, const std::vector<int32_t> &b, int bits, bool stereo,
                             int firstFrame, int framesPerBlock, uint64_t user, uint64_t status);

// The audio value the decoder reports for a sample of `bits` (the 20-bit field scaled).
uint32_t FieldOf(int32_t sample, int bits, uint32_t *aux);

} // namespace SpdifStream
