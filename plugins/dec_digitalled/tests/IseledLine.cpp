/*
 * Builds a two-level signal run by run and renders it as a capture or as text. Bits and Gap go
 * through Run, which advances the sample position and stores only level changes. ToCapture and
 * EdgeText just read that state, so more runs may follow them. The packet functions return strings
 * that Bits accepts.
 */
#include "plugins/dec_digitalled/tests/IseledLine.h"

#include <cstdio>

// The division drops fractions: 25 MHz gives 12 samples a bit, and below 2 MHz the period is 0, so
// Bits adds nothing.
IseledLine::IseledLine(uint64_t rate, int32_t channel)
    : m_rate(rate), m_channel(channel), m_p(int64_t(rate / 2000000))
{
}

IseledLine &IseledLine::Run(bool level, int64_t samples)
{
    if (samples <= 0)
        return *this;
    // The line starts low, so an opening low run moves the position without storing an edge.
    if (level != m_level) {
        m_edges.push_back({m_now, level});
        m_level = level;
    }
    m_now += samples;
    return *this;
}

IseledLine &IseledLine::Bits(const std::string &bits)
{
    for (char c : bits)
        Run(c == '1', m_p);
    return *this;
}

Capture IseledLine::ToCapture(int64_t tail) const
{
    std::vector<LevelChange> changes;
    for (const Edge &e : m_edges)
        changes.push_back({e.sample, m_channel, e.level});
    return Capture::FromLevels(changes, m_now + tail);
}

QByteArray IseledLine::EdgeText(int64_t tail) const
{
    QByteArray out;
    char line[64];
    for (const Edge &e : m_edges) {
        std::snprintf(line, sizeof line, "%lld %d\n", static_cast<long long>(e.sample), e.level ? 1 : 0);
        out += line;
    }
    std::snprintf(line, sizeof line, "end %lld\nrate %llu\n", static_cast<long long>(m_now + tail),
                  static_cast<unsigned long long>(m_rate));
    out += line;
    return out;
}

namespace {

// Bit 0 comes first: value 6 in 4 bits gives "0110". bits must not exceed 32, the width of the
// shifted value.
std::string lsbFirst(uint32_t value, int bits)
{
    std::string s;
    for (int k = 0; k < bits; ++k)
        s += ((value >> k) & 1) ? '1' : '0';
    return s;
}

const std::string kSync = "101010101010101";
const std::string kFreq = "10101";

} // namespace

std::string UpstreamBits(uint32_t address, uint32_t data, int crcBits, uint32_t crc)
{
    return kSync + kFreq + lsbFirst(address, 15) + lsbFirst(data, 15) + lsbFirst(crc, crcBits);
}

std::string DownstreamBits(uint32_t instruction, uint32_t address, uint32_t data, int crcBits, uint32_t crc)
{
    return kSync + kFreq + lsbFirst(instruction, 5) + lsbFirst(address, 15) + lsbFirst(data, 30) + lsbFirst(crc, crcBits);
}
