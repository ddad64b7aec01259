/*
 * Turns characters into the level changes of one channel by moving a clock, kept in bit times,
 * through gap, start, data, parity and stop bits. Calls to Add and AddBreak append in time order,
 * and Build merges the result with changes of other lines into a capture. RawBytes expands that
 * same capture to one byte per sample.
 */
#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <algorithm>
#include <cmath>

UartLineGenerator::UartLineGenerator(const UartLineFormat &format, int32_t channel, double startBits)
    : m_format(format), m_channel(channel), m_time(startBits), m_current(format.idleHigh)
{
}

int64_t UartLineGenerator::sample(double bits) const
{
    // Rounding the absolute time keeps errors from adding up: at 1 MHz and 9600 bit/s the
    // boundaries 1, 2 and 3 fall on samples 104, 208 and 313.
    return int64_t(std::llround(bits * double(m_format.sampleRate) / m_format.bitRate));
}

// Holds the line at a logical level (active = start-bit level) for a number of bit times.
void UartLineGenerator::level(bool active, double bits)
{
    const bool physical = active ? !m_format.idleHigh : m_format.idleHigh;
    // Equal neighbouring bits give no change, but the time still moves on below.
    if (physical != m_current) {
        m_changes.push_back({sample(m_time), m_channel, physical});
        m_current = physical;
    }
    m_time += bits;
}

void UartLineGenerator::Add(const UartChar &c)
{
    level(false, c.gapBits);
    m_starts.push_back(sample(m_time));
    level(true, 1);
    int ones = 0;
    for (int i = 0; i < m_format.dataBits; ++i) {
        const int bit = m_format.msbFirst ? m_format.dataBits - 1 - i : i;
        const bool one = (c.value >> bit) & 1;
        ones += one;
        level(!one, 1);
    }
    if (m_format.parity) {
        bool p = false;
        switch (m_format.parity) {
        // For 0x07, with three ones, odd parity sends 0 and even parity sends 1.
        case 1: p = ones % 2 == 0; break;
        case 2: p = ones % 2 == 1; break;
        case 3: p = true; break;
        default: p = false; break;
        }
        if (c.badParity)
            p = !p;
        level(!p, 1);
    }
    // A bad stop bit leaves the line active, so the next character needs a gap above 0 to get a
    // start edge.
    level(c.badStop, m_format.stopBits);
}

void UartLineGenerator::AddBytes(const std::vector<uint32_t> &values, double gapBits)
{
    for (uint32_t v : values) {
        UartChar c;
        c.value = v;
        c.gapBits = gapBits;
        Add(c);
    }
}

void UartLineGenerator::AddBreak(double bits, double gapBits)
{
    level(false, gapBits);
    m_starts.push_back(sample(m_time));
    level(true, bits);
}

Capture UartLineGenerator::Build(double tailBits, const std::vector<LevelChange> &more) const
{
    std::vector<LevelChange> all = m_changes;
    all.insert(all.end(), more.begin(), more.end());
    // Idle-high lines start high: their level before the first change is set at sample 0.
    if (m_format.idleHigh)
        all.push_back({0, m_channel, true});
    std::stable_sort(all.begin(), all.end(), [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    int64_t end = sample(m_time + tailBits);
    // The end is moved out if needed, so that it lies past the last change of the other lines.
    for (const LevelChange &c : more)
        end = std::max(end, c.index + 1);
    return Capture::FromLevels(all, end);
}

std::vector<uint8_t> UartLineGenerator::RawBytes(double tailBits, const std::vector<LevelChange> &more) const
{
    const Capture capture = Build(tailBits, more);
    std::vector<uint8_t> bytes(size_t(capture.End() + 1));
    uint8_t word[16];
    int64_t i = 0;
    while (i <= capture.End()) {
        const int64_t next = capture.Sample(i, word);
        // A negative answer means no further change, so the run reaches the last sample, End()
        // itself included.
        const int64_t stop = next < 0 ? capture.End() + 1 : std::min(next, capture.End() + 1);
        std::fill(bytes.begin() + i, bytes.begin() + stop, word[0]);
        i = stop;
    }
    return bytes;
}
