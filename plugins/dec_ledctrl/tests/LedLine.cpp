/*
 * Keeps time in fractional nanoseconds and rounds to a sample index only when an edge or a pulse
 * start is recorded, so rounding errors do not build up over a long chain. LowUs and Pulse write
 * through level(), which records the flips and advances the time; Bits writes through Pulse.
 * ToCapture and RawBytes work from the recorded edges without changing them, so writing can go on
 * afterwards.
 */
#include "plugins/dec_ledctrl/tests/LedLine.h"

#include <algorithm>
#include <cmath>

LedLine::LedLine(uint64_t sampleRate, bool inverted, int32_t channel)
    : m_rate(sampleRate), m_inverted(inverted), m_channel(channel)
{
}

int64_t LedLine::Sample(double ns) const { return int64_t(std::llround(ns * double(m_rate) / 1e9)); }

void LedLine::level(bool high, double ns)
{
    // Stretches at the same level merge without an edge; m_high is the level before inversion.
    if (high != m_high)
        m_changes.push_back({Sample(m_time), m_channel, high != m_inverted});
    m_high = high;
    m_time += ns;
}

LedLine &LedLine::Timing(double t0hNs, double t1hNs, double bitNs)
{
    m_t0h = t0hNs;
    m_t1h = t1hNs;
    m_bitNs = bitNs;
    return *this;
}

LedLine &LedLine::LowUs(double us)
{
    level(false, us * 1000);
    return *this;
}

LedLine &LedLine::Pulse(double highNs, double bitNs)
{
    m_starts.push_back(Now());
    level(true, highNs);
    level(false, bitNs - highNs);
    return *this;
}

LedLine &LedLine::Bits(uint64_t value, int count)
{
    for (int k = count - 1; k >= 0; --k) {
        const bool one = ((value >> k) & 1) != 0;
        Pulse(one ? m_t1h : m_t0h, m_bitNs);
    }
    return *this;
}

Capture LedLine::ToCapture(double tailUs) const
{
    std::vector<LevelChange> all = m_changes;
    // The idle level stands at sample 0, and the stable sort keeps it ahead of a pulse that also
    // begins there.
    all.insert(all.begin(), {0, m_channel, m_inverted});
    std::stable_sort(all.begin(), all.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    return Capture::FromLevels(all, Sample(m_time + tailUs * 1000));
}

std::vector<uint8_t> LedLine::RawBytes(double tailUs) const
{
    const Capture capture = ToCapture(tailUs);
    std::vector<uint8_t> bytes(size_t(capture.End() + 1));
    uint8_t word[16];
    int64_t i = 0;
    while (i <= capture.End()) {
        const int64_t next = capture.Sample(i, word);
        const int64_t stop = next < 0 ? capture.End() + 1 : std::min(next, capture.End() + 1);
        std::fill(bytes.begin() + i, bytes.begin() + stop, word[0]);
        i = stop;
    }
    return bytes;
}
