/*
 * Builds a line as level changes along a running time, from which a capture or raw bytes are then
 * made. The time is kept in microseconds as a double and rounded only when a position is taken, so
 * rounding errors do not add up over a long packet.
 */
#include "plugins/dec_dmx512/tests/DmxLine.h"

#include <algorithm>
#include <cmath>

DmxLine::DmxLine(uint64_t sampleRate, double bitUs, bool inverted, int32_t channel)
    : m_rate(sampleRate), m_bitUs(bitUs), m_inverted(inverted), m_channel(channel)
{
}

int64_t DmxLine::Sample(double us) const
{
    return int64_t(std::llround(us * double(m_rate) / 1e6));
}

DmxLine &DmxLine::level(bool mark, double us)
{
    // A stretch at the level already held stores no change and just lasts longer, so equal
    // neighbouring bits merge into one run.
    if (mark != m_mark)
        m_changes.push_back({Sample(m_time), m_channel, mark != m_inverted});
    m_mark = mark;
    m_time += us;
    return *this;
}

DmxLine &DmxLine::Slot(uint8_t value, double markBits)
{
    m_starts.push_back(Sample(m_time));
    m_values.push_back(value);
    SpaceBits(1);
    for (int k = 0; k < 8; ++k)
        level(((value >> k) & 1) != 0, m_bitUs);
    MarkBits(2 + markBits);
    return *this;
}

DmxLine &DmxLine::Packet(double breakUs, double mabUs, uint8_t startCode, const std::vector<uint8_t> &values,
                         double idleUs)
{
    SpaceUs(breakUs).MarkUs(mabUs).Slot(startCode);
    for (uint8_t v : values)
        Slot(v);
    return MarkUs(idleUs);
}

DmxLine &DmxLine::LateRise(int64_t samples)
{
    // A mark is stored as the opposite of m_inverted, so this finds the latest mark on either kind
    // of line.
    for (auto c = m_changes.rbegin(); c != m_changes.rend(); ++c)
        if (c->level != m_inverted) {
            c->index += samples;
            break;
        }
    return *this;
}

Capture DmxLine::ToCapture(double tailUs) const
{
    std::vector<LevelChange> all = m_changes;
    // The line's level before its first change is set at sample 0.
    all.insert(all.begin(), {0, m_channel, !m_inverted});
    // LateRise can move a change past later ones. The stable sort also keeps the idle level ahead
    // of a change at sample 0.
    std::stable_sort(all.begin(), all.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    return Capture::FromLevels(all, Sample(m_time + tailUs));
}

std::vector<uint8_t> DmxLine::RawBytes(double tailUs) const
{
    const Capture capture = ToCapture(tailUs);
    std::vector<uint8_t> bytes(size_t(capture.End() + 1));
    uint8_t word[16];
    int64_t i = 0;
    while (i <= capture.End()) {
        const int64_t next = capture.Sample(i, word);
        // A negative next means no further change, so the present level fills the rest; End() is
        // itself a sample, hence the + 1.
        const int64_t stop = next < 0 ? capture.End() + 1 : std::min(next, capture.End() + 1);
        std::fill(bytes.begin() + i, bytes.begin() + stop, word[0]);
        i = stop;
    }
    return bytes;
}
