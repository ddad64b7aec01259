/*
 * Turns lists of slot words into a sampled capture in two passes. The first lays out one entry per
 * clock cycle, holding a frame-signal level and a data bit: each frame advances a shared cycle
 * position by its own length, while its data may start later and run past that length. The two
 * levels are written separately, so the next frame sets its level without erasing data bits
 * already placed there. The second pass gives each cycle two clock halves and records its latch
 * position, so latch index and cycle index match. A separate function supplies repeatable
 * pseudo-random words.
 */
#include "plugins/dec_tdm/tests/TdmBusGenerator.h"

#include <algorithm>

namespace TdmBus {

namespace {

struct Cycle {
    bool fs = false;
    bool sd = false;
};

// Puts the slot words' bits from cycle `at` on.
void putWords(std::vector<Cycle> &cycles, size_t at, const std::vector<uint32_t> &words, int bits, bool lsbFirst)
{
    for (uint32_t w : words)
        for (int b = 0; b < bits; ++b) {
            const int shift = lsbFirst ? b : bits - 1 - b;
            if (cycles.size() <= at)
                cycles.resize(at + 1);
            cycles[at++].sd = (w >> shift) & 1u;
        }
}

} // namespace

Generated Generate(const Signal &s)
{
    const int c = s.channels, bits = s.slotBits;
    const bool start = s.startHigh;
    std::vector<std::vector<uint32_t>> frames = s.frames;
    for (int k = 0; k < s.closers; ++k)
        frames.emplace_back(size_t(c), 0u);
    std::vector<Cycle> cycles;
    std::vector<bool> fsSet; // which cycles carry a frame-signal level of their own
    size_t at = 0;
    auto setFs = [&](size_t from, size_t n, bool level) {
        if (cycles.size() < from + n)
            cycles.resize(from + n);
        for (size_t i = 0; i < n; ++i)
            cycles[from + i].fs = level;
    };
    const int sent = c - s.missingSlots;
    const int firstHalf = (c + 1) / 2;
    size_t lastFrameAt = 0;
    for (const auto &frame : frames) {
        lastFrameAt = at;
        // Missing slots are cut from the end, so a frame must hold at least `sent` words.
        std::vector<uint32_t> words(frame.begin(), frame.begin() + sent);
        const size_t dataBits = size_t(sent) * size_t(bits);
        size_t length = 0;
        switch (s.mode) {
        case 0:
            length = dataBits;
            setFs(at, std::min<size_t>(bits, length), start);
            // Keeps the unsigned subtraction from wrapping when no slot is sent.
            if (length > size_t(bits))
                setFs(at + size_t(bits), length - size_t(bits), !start);
            putWords(cycles, at + size_t(s.offset), words, bits, s.lsbFirst);
            break;
        case 1:
        case 2:
        case 3: {
            const size_t lead = s.mode == 3 ? 1 : 0;
            length = lead + dataBits + size_t(s.extraBits);
            setFs(at, 1, start);
            setFs(at + 1, length - 1, !start);
            size_t dataAt = at + size_t(s.offset);
            // Right-aligned data ends offset + 1 cycles past the next frame start: with two 16-bit
            // slots, offset 2 and 3 extra bits, a frame is 35 cycles long and its data fills
            // cycles 6 to 37.
            if (s.mode == 2)
                dataAt = at + size_t(s.offset) + 1 + size_t(s.extraBits);
            if (s.mode == 3)
                dataAt = at + 1;
            putWords(cycles, dataAt, words, bits, s.lsbFirst);
            break;
        }
        default: {
            // The I2S framings: the first half at the start level, the second at the other.
            const int secondSent = std::max(0, sent - firstHalf);
            const int firstSent = std::min(sent, firstHalf);
            const size_t delay = s.mode == 4 ? 1 : 0;
            const size_t extra = s.mode == 6 ? size_t(s.extraBits) : 0;
            const size_t h1 = delay + extra + size_t(firstSent) * size_t(bits);
            const size_t h2 = delay + extra + size_t(secondSent) * size_t(bits);
            length = h1 + h2;
            setFs(at, h1, start);
            setFs(at + h1, h2, !start);
            const size_t n = s.mode == 4 ? 0 : size_t(s.offset);
            putWords(cycles, at + delay + extra + n, std::vector<uint32_t>(words.begin(), words.begin() + firstSent),
                     bits, s.lsbFirst);
            putWords(cycles, at + h1 + delay + extra + n,
                     std::vector<uint32_t>(words.begin() + firstSent, words.end()), bits, s.lsbFirst);
            break;
        }
        }
        at += length;
    }
    if (s.lastFrameCycles >= 0) {
        // The capture ends inside the last frame.
        at = lastFrameAt + size_t(s.lastFrameCycles);
        // Besides the rest of the frame, this drops data bits that an offset carried past the end.
        cycles.resize(at);
    } else {
        // The start of one more frame, long enough for the offset bits.
        const size_t tail = size_t(s.offset) + 2;
        // Right-aligned data reaches offset + 1 cycles into this tail, so offset + 2 cycles hold
        // it.
        setFs(at, 1, start);
        if (s.mode == 1 || s.mode == 2 || s.mode == 3)
            setFs(at + 1, tail - 1, !start);
        else
            setFs(at, tail, start);
        at += tail;
        if (cycles.size() < at)
            cycles.resize(at);
    }
    (void)fsSet;

    Generated g;
    std::vector<LevelChange> changes;
    const int h = s.half;
    int64_t t = s.lead;
    // The latching edge is in the middle of a cycle: with a rising latch SCK is low in the first
    // half, with a falling latch high.
    for (const Cycle &cy : cycles) {
        const bool fs = s.constantFrame ? start : cy.fs;
        changes.push_back({t, 0, !s.rising});
        changes.push_back({t, 1, fs});
        changes.push_back({t, 2, cy.sd});
        changes.push_back({t + h, 0, s.rising});
        // With a lead of 8 and a half of 2, the latches fall at samples 10, 14, 18.
        g.latch.push_back(t + h);
        t += 2 * h;
    }
    // Ending low adds no latching edge: a falling-latch clock is low already, and a rising-latch
    // clock falls here.
    changes.push_back({t, 0, false});
    g.samples = t + 4;
    g.capture = Capture::FromLevels(changes, g.samples);
    return g;
}

std::vector<std::vector<uint32_t>> RandomFrames(int frames, int channels, int slotBits, uint32_t seed)
{
    std::vector<std::vector<uint32_t>> out;
    uint32_t x = seed * 2654435761u + 1;
    // Shifting a 32-bit value by 32 is undefined, so the full width needs its own mask.
    const uint32_t mask = slotBits >= 32 ? 0xFFFFFFFFu : (1u << slotBits) - 1;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint32_t> frame;
        for (int j = 0; j < channels; ++j) {
            x = x * 1103515245u + 12345u;
            // The low bits of a linear congruential generator repeat after short periods, so
            // higher bits are mixed into them.
            const uint32_t v = (x ^ (x >> 13)) & mask;
            frame.push_back(v);
        }
        out.push_back(frame);
    }
    return out;
}

} // namespace TdmBus
