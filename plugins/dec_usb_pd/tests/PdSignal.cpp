/*
 * Turns packet descriptions into timed level changes on the two CC lines, for the decoder tests to
 * read as captures. Packet assembles each field as a bit list with Push and PushNibbles, and Bits
 * plays the list out as BMC through toggle. One clock in nanoseconds serves both lines, so packets
 * follow each other in call order whichever line they use. Changes are kept in the order they were
 * made and sorted when ToCapture copies them out.
 */
#include "plugins/dec_usb_pd/tests/PdSignal.h"

#include "common/crc/Crc32.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t kSymbols[16] = {0x1E, 0x09, 0x14, 0x15, 0x0A, 0x0B, 0x0E, 0x0F,
                                  0x12, 0x13, 0x16, 0x17, 0x1A, 0x1B, 0x1C, 0x1D};

} // namespace

PdSignal::PdSignal(uint64_t sampleRate, double bitRate, double jitter, uint32_t seed)
    : m_rate(sampleRate), m_ui(1e9 / bitRate), m_jitter(jitter), m_seed(seed)
{
}

PdSignal &PdSignal::Quiet(double us)
{
    m_ns += us * 1000.0;
    return *this;
}

// Time stays fractional and is rounded down here alone, so a bit of 166.67 samples does not drift
// over a long packet.
int64_t PdSignal::sampleOf(double ns) const
{
    return int64_t(std::floor(ns * double(m_rate) / 1e9));
}

int64_t PdSignal::Now() const { return sampleOf(m_ns); }

void PdSignal::toggle(int line, double ns)
{
    m_level[line] = !m_level[line];
    m_changes.push_back({sampleOf(ns), line, m_level[line]});
}

void PdSignal::Push(std::vector<int> &bits, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bits.push_back(int((value >> i) & 1));
}

// The low nibble goes first: 0x1161 is sent as the symbols for 1, 6, 1, 1, which makes 20 bits.
void PdSignal::PushNibbles(std::vector<int> &bits, uint32_t value, int nibbles)
{
    for (int i = 0; i < nibbles; ++i)
        Push(bits, kSymbols[(value >> (4 * i)) & 0xF], 5);
}

int64_t PdSignal::Bits(int line, const std::vector<int> &bits)
{
    const int64_t first = Now();
    for (int b : bits) {
        // A small deterministic jitter on each change, within the fraction asked for.
        m_seed = m_seed * 1103515245u + 12345u;
        // Spans plus or minus half the fraction: 0.04 moves an edge by at most 2% of a bit. The
        // clock itself advances by whole bits, so the shifts do not add up.
        const double j = m_jitter * m_ui * (double((m_seed >> 8) & 0xFFFF) / 65535.0 - 0.5);
        toggle(line, m_ns + j);
        if (b)
            toggle(line, m_ns + m_ui / 2);
        m_ns += m_ui;
    }
    return first;
}

// Marks after the ordered set stay 0 for a reset, except end.
PdMarks PdSignal::Packet(const PdPacket &p)
{
    PdMarks marks;
    std::vector<int> bits;
    for (int i = 0; i < p.preambleBits; ++i)
        bits.push_back(i & 1);
    marks.preamble = Bits(p.line, bits);
    bits.clear();
    for (uint8_t k : p.kcodes)
        Push(bits, k, 5);
    marks.orderedSet = Bits(p.line, bits);
    if (!p.reset) {
        uint32_t reg = Crc32::kInitial;
        bits.clear();
        PushNibbles(bits, p.header, 4);
        reg = Crc32::UpdateBits(reg, p.header, 16);
        marks.header = Bits(p.line, bits);
        marks.data = Now();
        bits.clear();
        if (p.hasExtendedHeader) {
            PushNibbles(bits, p.extendedHeader, 4);
            reg = Crc32::UpdateBits(reg, p.extendedHeader, 16);
        }
        for (uint32_t o : p.objects) {
            PushNibbles(bits, o, 8);
            reg = Crc32::UpdateBits(reg, o, 32);
        }
        for (uint8_t b : p.bytes) {
            PushNibbles(bits, b, 2);
            reg = Crc32::UpdateBits(reg, b, 8);
        }
        Bits(p.line, bits);
        // Flipping one bit leaves valid 4b5b symbols, so only the CRC comparison can fail.
        const uint32_t crc = Crc32::Finish(reg) ^ (p.badCrc ? 1u : 0u);
        bits.clear();
        PushNibbles(bits, crc, 8);
        marks.crc = Bits(p.line, bits);
        bits.clear();
        Push(bits, p.eop, 5);
        marks.eop = Bits(p.line, bits);
    }
    // The change that ends the last bit; a line left high returns low after a bit time.
    toggle(p.line, m_ns);
    marks.end = Now();
    if (m_level[p.line]) {
        m_ns += m_ui;
        toggle(p.line, m_ns);
    }
    return marks;
}

PdSignal &PdSignal::Glitch(int line, double atNs, int64_t samples)
{
    const int64_t at = sampleOf(m_ns + atNs);
    // Two changes of the line's level at that time; the list is sorted when it is read.
    bool level = m_level[line];
    // Searches backwards for the level in force at that sample, which differs from the current one
    // when atNs is negative.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        if (it->channel == line && it->index <= at) {
            level = it->level;
            break;
        }
    m_changes.push_back({at, line, !level});
    m_changes.push_back({at + samples, line, level});
    return *this;
}

Capture PdSignal::ToCapture(int64_t tail) const
{
    std::vector<LevelChange> changes = m_changes;
    std::stable_sort(changes.begin(), changes.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    return Capture::FromLevels(changes, Now() + tail);
}

QByteArray PdSignal::ToRaw(int64_t tail) const
{
    return ToCapture(tail).ToRaw(1);
}
