/*
 * Turns frames into timed level changes on three channels. Time is a running picosecond count that
 * cycle, Gap and the pauses advance; set stamps each change with the sample at that moment, and
 * Finish hands the collected changes to Capture. Calls therefore have to follow the order of
 * events on the bus.
 */
#include "plugins/dec_svid/tests/SvidBus.h"

namespace SvidBus {

namespace {
// Appends the low n bits, highest first: value 5 with n = 4 gives 0, 1, 0, 1.
void field(std::vector<int> &bits, uint32_t value, int n)
{
    for (int i = n - 1; i >= 0; --i)
        bits.push_back(int((value >> i) & 1));
}
int ones(uint32_t v)
{
    return __builtin_popcount(v);
}
} // namespace

Writer::Writer(uint64_t rate, int64_t bitNs) : m_rate(rate), m_bitPs(bitNs * 1000) {}

int64_t Writer::sample(int64_t ps) const
{
    // At 2 GS/s a 64-bit product would overflow within 10 ms, hence the wider type.
    return int64_t((__int128(ps) * m_rate) / 1000000000000LL);
}

void Writer::set(int channel, bool level)
{
    if (m_level[channel] == level)
        return;
    m_level[channel] = level;
    m_changes.push_back({sample(m_ps), channel, level});
}

void Writer::Gap(int64_t ns)
{
    m_ps += ns * 1000;
}

void Writer::Alert(bool level)
{
    set(2, level);
}

// Data at the start of the low phase, SClk high for the middle half of the bit.
void Writer::cycle(int bit, bool vrSide)
{
    const int64_t q = m_bitPs / 4;
    set(1, bit != 0);
    m_ps += q;
    set(0, true);
    if (vrSide)
        m_edges.push_back(sample(m_ps));
    m_ps += 2 * q;
    set(0, false);
    if (!vrSide)
        m_edges.push_back(sample(m_ps));
    // The last part takes the division's remainder, so a bit lasts exactly m_bitPs.
    m_ps += m_bitPs - 3 * q;
}

void Writer::Clocks(int cycles)
{
    for (int i = 0; i < cycles; ++i)
        cycle(1, false);
    set(1, true);
}

void Writer::Write(const Frame &f)
{
    for (int i = 0; i < f.preamble; ++i)
        cycle(1, false);
    // Dropping the preamble's edges makes index 0 the first start bit.
    m_edges.clear();
    std::vector<int> master = {0, 1, 0};
    field(master, f.address, 4);
    field(master, f.command, 5);
    field(master, f.payload, 8);
    // Masks match the field widths: address 3, command 1, payload 0x5A have 2 + 1 + 4 ones, parity
    // 1.
    const int parity = (ones(f.address & 15) + ones(f.command & 31) + ones(f.payload & 255)) & 1;
    master.push_back(parity ^ (f.badMasterParity ? 1 : 0));
    field(master, f.end, 3);
    master.push_back(0);
    master.push_back(1);
    std::vector<int> vr;
    field(vr, f.ack, 2);
    field(vr, f.vrPayload, 8);
    vr.push_back((ones(f.vrPayload & 255) & 1) ^ (f.badVrParity ? 1 : 0));
    vr.push_back(1);
    vr.push_back(0);
    int index = 0;
    auto pause = [&]() {
        // The index runs on across both bit lists; -1 never matches.
        if (index++ != f.pauseAfter)
            return;
        if (!f.pauseToggles) {
            m_ps += f.pauseNs * 1000;
            return;
        }
        const bool level = m_level[1];
        for (int64_t t = 0; t + 100 <= f.pauseNs; t += 100) {
            m_ps += 100 * 1000;
            set(1, !m_level[1]);
        }
        set(1, level);
    };
    for (int b : master) {
        cycle(b, false);
        pause();
    }
    for (int b : vr) {
        cycle(b, true);
        pause();
    }
    set(1, true);
}

Capture Writer::Finish(int64_t tailNs)
{
    m_ps += tailNs * 1000;
    uint8_t initial[16] = {};
    initial[0] = 0x06; // SData and Alert# high
    return Capture::FromLevels(m_changes, sample(m_ps), initial);
}

} // namespace SvidBus
