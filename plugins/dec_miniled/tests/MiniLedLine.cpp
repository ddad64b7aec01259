#include "plugins/dec_miniled/tests/MiniLedLine.h"

#include <algorithm>

MiniLedLine::MiniLedLine(int64_t period) : m_period(period) {}

void MiniLedLine::set(int channel, bool level, int64_t at)
{
    if (m_levels[channel] != level)
        m_changes.push_back({at, channel, level});
    m_levels[channel] = level;
}

MiniLedLine &MiniLedLine::Idle(int64_t samples)
{
    set(0, false, m_now);
    m_now += samples;
    return *this;
}

MiniLedLine &MiniLedLine::Command(int clocks)
{
    const int64_t half = m_period / 2;
    set(1, true, m_now);
    m_now += half;
    for (int k = 0; k < clocks; ++k) {
        set(0, true, m_now);
        m_now += half;
        set(0, false, m_now);
        m_now += half;
    }
    set(1, false, m_now);
    m_now += half;
    return *this;
}

MiniLedLine &MiniLedLine::Words(const std::vector<uint32_t> &words, int size, int perPeriod)
{
    std::vector<bool> bits;
    for (uint32_t w : words)
        for (int k = size - 1; k >= 0; --k)
            bits.push_back(((w >> k) & 1) != 0);
    const int64_t half = m_period / 2;
    const int h = perPeriod;
    // Each half period has h sub-slots (h > 1) and the sampled ones are the even sub-slots; with
    // h = 1 the bit is at the rising edge. The data level is set in the middle of the sub-slot
    // before each sampled instant, so that it is steady there.
    const int64_t slot = h > 1 ? half / h : half;
    size_t b = 0;
    // Data is set half a period ahead of the first rising edge.
    m_now += half;
    while (b < bits.size()) {
        const int64_t rise = m_now, fall = m_now + half;
        if (h == 1) {
            set(2, bits[b++], rise - half / 2);
        } else {
            // Rising interval [rise, fall) then falling interval [fall, next rise): h/2 bits each.
            for (int interval = 0; interval < 2; ++interval) {
                const int64_t base = interval == 0 ? rise : fall;
                for (int k = 0; k < h && b < bits.size(); k += 2)
                    set(2, bits[b++], base + k * slot - slot / 2);
            }
        }
        set(0, true, rise);
        set(0, false, fall);
        m_now += m_period;
    }
    // With more than one bit a period, a last rising edge ends the last falling-edge interval;
    // DCLK then stays high, so that no further interval is sampled.
    if (h > 1) {
        set(0, true, m_now);
        m_now += half;
    }
    set(2, false, m_now);
    return *this;
}

MiniLedLine &MiniLedLine::Latch(int64_t at, int64_t length)
{
    m_changes.push_back({at, 1, true});
    m_changes.push_back({at + length, 1, false});
    return *this;
}

Capture MiniLedLine::ToCapture(int64_t tail) const
{
    std::vector<LevelChange> all = m_changes;
    std::stable_sort(all.begin(), all.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    return Capture::FromLevels(all, m_now + tail);
}

std::vector<uint8_t> MiniLedLine::RawBytes(int64_t tail) const
{
    const Capture capture = ToCapture(tail);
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
