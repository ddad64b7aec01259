#pragma once
// Writes the data line of an addressable LED chain as level changes of one capture channel: each
// bit a high pulse (T1H for a 1, T0H for a 0) and the low rest of its period, most significant
// bit first, and resets as low stretches; by default the public WS2812 timing (T0H 400 ns, T1H
// 800 ns, a bit 1250 ns). A "Reset High" line is the same signal inverted. Each edge lies at the
// nearest sample of its exact time.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class LedLine
{
public:
    explicit LedLine(uint64_t sampleRate, bool inverted = false, int32_t channel = 0);

    LedLine &Timing(double t0hNs, double t1hNs, double bitNs);
    // The line low (the reset level) for `us`.
    LedLine &LowUs(double us);
    // The low `count` bits of `value`, most significant first.
    LedLine &Bits(uint64_t value, int count);
    LedLine &Byte(uint8_t value) { return Bits(value, 8); }
    // A pulse of exactly `highNs`, then low for the rest of `bitNs`.
    LedLine &Pulse(double highNs, double bitNs);

    int64_t Sample(double ns) const;
    int64_t Now() const { return Sample(m_time); }
    double BitNs() const { return m_bitNs; }
    // Where each bit's pulse began, in the order written.
    const std::vector<int64_t> &BitStarts() const { return m_starts; }
    const std::vector<LevelChange> &Changes() const { return m_changes; }

    // A capture that ends `tailUs` of low after the last change.
    Capture ToCapture(double tailUs = 300) const;
    // One byte per sample (channel c = bit c), for sigrok-cli.
    std::vector<uint8_t> RawBytes(double tailUs = 300) const;

private:
    void level(bool high, double ns);

    uint64_t m_rate;
    bool m_inverted;
    int32_t m_channel;
    double m_t0h = 400, m_t1h = 800, m_bitNs = 1250;
    double m_time = 0; // ns
    bool m_high = false;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_starts;
};
