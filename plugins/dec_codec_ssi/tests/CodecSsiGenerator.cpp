/*
 * Turns register transfers into a list of DATA bits, one per clock, and notes beside them the
 * records a decoder should give. Idle, Read and Write append to the same list, so the order of the
 * calls is the order on the line. An expected record stores the list's length before the next bit
 * is added, which is the index of that bit's rising edge. Build makes level changes from the bits
 * and Records makes positions from the indices, both with the same lead and period, so the two
 * agree.
 */
#include "plugins/dec_codec_ssi/tests/CodecSsiGenerator.h"

namespace SsiGen {

void Traffic::Idle(int clocks)
{
    for (int i = 0; i < clocks; ++i)
        bit(0);
}

// Sends the highest of the n bits first; bits of the value above n are dropped.
void Traffic::bits(uint32_t value, int n)
{
    for (int i = n - 1; i >= 0; --i)
        bit(int((value >> i) & 1));
}

void Traffic::Read(uint32_t address, uint32_t data, int turnaround)
{
    m_expected.push_back({0x90000000u, m_bits.size()}); // Idle, at the sync bit
    bit(1);
    m_expected.push_back({0xF0000000u, m_bits.size()});
    bit(1); // read
    m_expected.push_back({0xE0000000u, m_bits.size()});
    bits(address, 9);
    m_expected.push_back({0xB0000000u | (address & 0x1FF), m_bits.size()});
    bit(0); // the tenth address edge
    for (int i = 0; i < turnaround; ++i)
        bit(0);
    m_expected.push_back({0xC0000000u, m_bits.size()});
    bit(1); // the turnaround ends
    m_expected.push_back({0xF0000000u, m_bits.size()});
    bits(data, 8);
    m_expected.push_back({0xA0000000u | (data & 0xFF), m_bits.size()});
    // The data record closes on the edge after its last bit, so this low bit must follow to
    // provide that edge.
    bit(0);
}

void Traffic::Write(uint32_t address, uint32_t data)
{
    m_expected.push_back({0x90000000u, m_bits.size()});
    bit(1);
    m_expected.push_back({0xF0000000u, m_bits.size()});
    bit(0); // write
    m_expected.push_back({0xD0000000u, m_bits.size()});
    bits(address, 9);
    m_expected.push_back({0xB0000000u | (address & 0x1FF), m_bits.size()});
    // A write has no turnaround: the first data bit sits on the very edge that closes the address
    // record.
    bits(data, 8); // from the tenth address edge on
    m_expected.push_back({0xA0000000u | (data & 0xFF), m_bits.size()});
    bit(0);
}

Capture Traffic::Build(int64_t tail) const
{
    std::vector<LevelChange> changes;
    int data = 0;
    for (size_t k = 0; k < m_bits.size(); ++k) {
        const int64_t start = m_lead + int64_t(k) * m_period; // CLK falls, DATA is set, CLK rises
        changes.push_back({start, 0, false});
        // DATA counts as low before the first bit, and a change is written only when the level
        // differs. With the default period of 10, bit 0 has CLK falling at 10, DATA set at 12 and
        // CLK rising at 15, which is also what EdgeAt(0) returns.
        if (m_bits[k] != data) {
            data = m_bits[k];
            changes.push_back({start + m_period / 4, 1, data != 0});
        }
        changes.push_back({start + m_period / 2, 0, true});
    }
    return Capture::FromLevels(changes, End(tail));
}

std::vector<std::pair<uint32_t, int64_t>> Traffic::Records() const
{
    std::vector<std::pair<uint32_t, int64_t>> r;
    for (const Expected &e : m_expected)
        r.emplace_back(e.code, EdgeAt(e.edge));
    return r;
}

} // namespace SsiGen
