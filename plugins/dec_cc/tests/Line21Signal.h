#pragma once
// The closed-caption data line (line 21) sliced into one logic channel, written from its
// definition: after a low stretch, seven cycles of the clock run-in at the bit rate (half a bit
// high, half a bit low), the start bits 0, 0, 1, then two characters of seven data bits least
// significant first, each followed by its parity bit, a bit every 1.986 us; low again after. On
// capture channel `channel`.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace Line21 {

constexpr double kBitSeconds = 1.986e-6;

// The odd-parity bit of a seven-bit character.
inline int OddParity(uint8_t c)
{
    int ones = 0;
    for (int i = 0; i < 7; ++i)
        ones += (c >> i) & 1;
    return (ones & 1) ? 0 : 1;
}

class Signal
{
public:
    explicit Signal(uint64_t rate, int channel = 0) : m_rate(rate), m_channel(channel) {}
    // Low for `seconds`.
    Signal &Quiet(double seconds);
    // One line: run-in, start bits, the two characters with their parity bits (a given parity
    // of -1 is the right one).
    Signal &Line(uint8_t first, uint8_t second, int parity1 = -1, int parity2 = -1);
    // A level held for `seconds` (for pulses outside the line's format).
    Signal &Level(bool high, double seconds);
    double Now() const { return m_now; }
    int64_t SampleAt(double seconds) const { return int64_t(seconds * double(m_rate) + 0.5); }
    // The sample of each bit's start in the last line: start bit 3 first, then the 16 bits.
    const std::vector<int64_t> &BitStarts() const { return m_bits; }
    int64_t RunInStart() const { return m_runIn; }
    Capture ToCapture(double tailSeconds = 40e-6) const;

private:
    void set(bool high);

    uint64_t m_rate;
    int m_channel;
    double m_now = 0;
    bool m_level = false;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_bits;
    int64_t m_runIn = 0;
};

} // namespace Line21
