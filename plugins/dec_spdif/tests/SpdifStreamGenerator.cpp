/*
 * Turns audio samples into a simulated S/PDIF line whose field positions are known to the sample.
 * Frames packs samples, user bits and status bits into subframes, which a test may then alter, and
 * Generate draws them as level changes. One Writer carries time and level through the whole
 * stream, so each subframe starts from the level the one before it left.
 */
#include "plugins/dec_spdif/tests/SpdifStreamGenerator.h"

#include <cmath>

namespace SpdifStream {

namespace {

// Levels of B, M and W, one bit a unit interval, top bit first. The opening run of three equal
// levels is longer than a data slot can make, which sets a preamble apart.
constexpr uint8_t kPatterns[3] = {0xE8, 0xE2, 0xE4}; // after a low level

struct Writer {
    std::vector<LevelChange> changes;
    double unit;
    int64_t lead;
    int channel;
    bool level;
    double t = 0; // in unit intervals from the first preamble

    // Rounds the total time, not each step, so errors do not add up: at 7.3 samples a unit, times
    // 1, 2 and 3 fall on 7, 15 and 22.
    int64_t At(double ui) const { return lead + int64_t(std::llround(ui * unit)); }
    void Set(bool now)
    {
        if (now != level)
            changes.push_back({At(t), channel, now});
        level = now;
    }
    void Toggle() { Set(!level); }
};

} // namespace

uint32_t FieldOf(int32_t sample, int bits, uint32_t *aux)
{
    const uint32_t s = uint32_t(sample);
    *aux = 0;
    if (bits == 24) {
        *aux = s & 0xF;
        return (s >> 4) & 0xFFFFF;
    }
    if (bits == 20)
        return s & 0xFFFFF;
    // A 16-bit sample sits at the top of the 20-bit field: -1 gives 0xFFFF0.
    return (s & 0xFFFF) << 4;
}

std::vector<Subframe> Frames(const std::vector<int32_t> &a, const std::vector<int32_t> &b, int bits, bool stereo,
                             int firstFrame, int framesPerBlock, uint64_t user, uint64_t status)
{
    std::vector<Subframe> out;
    for (size_t i = 0; i < a.size(); ++i) {
        const int frame = int((size_t(firstFrame) + i) % size_t(framesPerBlock));
        for (int ch = 0; ch < (stereo ? 2 : 1); ++ch) {
            Subframe s;
            s.preamble = ch == 1 ? 2 : frame == 0 ? 0 : 1;
            s.field = FieldOf(ch == 0 ? a[i] : b[i], bits, &s.aux);
            s.u = int((user >> (frame % 64)) & 1);
            s.c = int((status >> (frame % 64)) & 1);
            out.push_back(s);
        }
    }
    return out;
}

Generated Generate(const Signal &signal)
{
    Writer w{{}, signal.unit, signal.lead, signal.channel, signal.startHigh};
    Generated g;
    for (size_t k = 0; k < signal.subframes.size(); ++k) {
        const Subframe &s = signal.subframes[k];
        const bool last = k + 1 == signal.subframes.size();
        const int slotCount = last && signal.cutSlots > 0 ? 32 - signal.cutSlots : 32;
        SubframeTimes times{};
        times.preamble = w.At(w.t);
        const bool after = w.level;
        for (int i = 7; i >= 0; --i) {
            const bool bit = (kPatterns[s.preamble] >> i) & 1;
            // The pattern is inverted after a high level, so its first bit is a change that also
            // closes the previous slot.
            w.Set(after ? !bit : bit);
            w.t += 1;
        }
        int ones = 0;
        auto slot = [&](int bit) {
            w.Toggle();
            if (bit) {
                ++ones;
                w.t += 1;
                w.Toggle();
                w.t += 1;
            } else {
                w.t += 2;
            }
        };
        int n = 4;
        // A cut slot adds no time, so the fields left out all get the position where the subframe
        // stops.
        auto run = [&](int bit) {
            if (n < slotCount)
                slot(bit);
            ++n;
        };
        times.aux = w.At(w.t);
        for (int i = 0; i < 4; ++i)
            run(int((s.aux >> i) & 1));
        times.audio = w.At(w.t);
        for (int i = 0; i < 20; ++i)
            run(int((s.field >> i) & 1));
        times.v = w.At(w.t);
        run(s.v);
        times.u = w.At(w.t);
        run(s.u);
        times.c = w.At(w.t);
        run(s.c);
        times.p = w.At(w.t);
        // Makes the count of ones from aux through parity even, unless badParity flips it.
        const int parity = (ones & 1) ^ (s.badParity ? 1 : 0);
        run(parity);
        // The closing change of the last slot: the next slot's start (or the tail's).
        times.end = w.At(w.t);
        g.times.push_back(times);
    }
    // One more change ends the last cell, as the next preamble would.
    w.Toggle();
    const int64_t end = w.At(w.t) + signal.tail;
    uint8_t initial[16] = {};
    // The capture stores only changes, so a high start must be given here, as one bit per channel.
    if (signal.startHigh)
        initial[signal.channel / 8] = uint8_t(1u << (signal.channel % 8));
    g.capture = Capture::FromLevels(w.changes, end, initial);
    return g;
}

} // namespace SpdifStream
