#pragma once
// A BT.656 (or four-lane interleaved) parallel stream as a transmitter drives it, written from
// ITU-R BT.656: one word a clock period (data set while the clock is low, taken at its rising
// edge), timing references FF 00 00 XY (3FF 000 000 XY in 10 bits) with XY = 1 F V H P3 P2 P1 P0,
// 4:2:2 active lines Cb Y Cr Y ..., blanking at 80 10 (200 040). Clock on capture channel 0, Data
// 0 .. Data 9 on channels 1 .. 10.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace Itu656Stream {

// The XY word of a reference: the protection bits from F, V and H; 10 bits: shifted up by two.
uint32_t Xy(bool f, bool v, bool h, int bits = 8);

class Stream
{
public:
    // `period` samples a word (at least 2); `firstChannel` the clock's channel, data after it.
    explicit Stream(int bits = 8, int period = 4, int firstChannel = 0);
    Stream &Word(uint32_t w);
    Stream &Words(const std::vector<uint32_t> &words);
    // FF 00 00 XY (all ones, zero, zero, XY at this width).
    Stream &Reference(uint32_t xy);
    Stream &Sav(bool f = false, bool v = false) { return Reference(Xy(f, v, false, m_bits)); }
    Stream &Eav(bool f = false, bool v = false) { return Reference(Xy(f, v, true, m_bits)); }
    // `pairs` Cb Y Cr Y groups of a ramp; returns their words through `words` when given.
    Stream &Active(int words, std::vector<uint32_t> *out = nullptr, uint32_t seed = 0x21);
    // Blanking words 80 10 80 10 ... (200 040 in 10 bits).
    Stream &Blanking(int words);
    Stream &Idle(int samples);
    int64_t Now() const { return m_now; }
    // The rising edge of every word sent so far.
    const std::vector<int64_t> &Edges() const { return m_edges; }
    Capture ToCapture(int64_t tail = 16) const;
    int Bits() const { return m_bits; }

private:
    int m_bits, m_period, m_first;
    uint32_t m_last = 0;
    int64_t m_now = 8;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_edges;
};

// Four lanes word-interleaved: the words of lane 0, 1, 2, 3, 0, ... on one bus.
std::vector<uint32_t> Interleave(const std::vector<std::vector<uint32_t>> &lanes);

} // namespace Itu656Stream
