/*
 * Builds SVI2 and SVI1.x frames as runs of bits and plays them as level changes on three lines.
 * The frame builders spell numbers through Field, highest bit first; Writer::Frames wraps such
 * runs in a start and a stop cycle and passes them to cycle, where alone time advances and clock
 * rises are recorded. Changes are therefore appended in time order, and Finish hands them to
 * Capture with the levels the lines had before the first one.
 */
#include "plugins/dec_svi2/tests/Svi2Bus.h"

namespace Svi2Bus {

Bits Field(uint32_t value, int n)
{
    Bits b;
    for (int i = n - 1; i >= 0; --i)
        b.push_back(int((value >> i) & 1));
    return b;
}

static void add(Bits &out, const Bits &b)
{
    out.insert(out.end(), b.begin(), b.end());
}

Bits SvdCommand(uint32_t vdd1, uint32_t vdd2, uint32_t psi0, uint32_t vid, uint32_t psi1, uint32_t tfn,
                uint32_t llTrim, uint32_t offsetTrim)
{
    Bits b = Field(0x18, 5); // 11000
    add(b, {int(vdd1), int(vdd2), 0, 0});
    add(b, {int(psi0)});
    // The acknowledge splits the VID: 0x5B goes out as the seven bits of 0x2D, then as a 1 after
    // the acknowledge.
    add(b, Field(vid >> 1, 7));
    add(b, {0});
    add(b, {int(vid & 1), int(psi1), int(tfn)});
    add(b, Field(llTrim, 3));
    add(b, Field(offsetTrim, 2));
    add(b, {0});
    return b;
}

Bits SvtFrame(uint32_t svt1, uint32_t svt0, const std::vector<uint32_t> &fields)
{
    Bits b = {int(svt1), int(svt0)};
    for (uint32_t f : fields)
        add(b, Field(f, 9));
    return b;
}

Bits Svi1Frame(uint32_t vdd1, uint32_t vdd0, uint32_t vddnb, uint32_t psi, uint32_t vid)
{
    Bits b = {1, 1, 0, 0, int(vdd1), int(vdd0), int(vddnb), 0, 0};
    add(b, {int(psi)});
    add(b, Field(vid, 7));
    add(b, {0});
    return b;
}

Writer::Writer(uint64_t rate, int64_t quarter) : m_rate(rate), m_q(quarter) {}

void Writer::set(int channel, bool level)
{
    if (m_level[channel] != level) {
        m_level[channel] = level;
        m_changes.push_back({m_t, channel, level});
    }
}

void Writer::cycle(int svd, int svt, int svdAfter, int svtAfter)
{
    set(1, svd != 0);
    set(2, svt != 0);
    m_t += m_q;
    set(0, true);
    m_rises.push_back(m_t);
    m_t += m_q;
    set(1, svdAfter != 0);
    set(2, svtAfter != 0);
    m_t += m_q;
    set(0, false);
    m_t += m_q;
}

void Writer::Idle(int cycles)
{
    for (int i = 0; i < cycles; ++i)
        cycle(1, 1, 1, 1);
}

void Writer::Frames(const Bits *svd, const Bits *svt, int svtDelay)
{
    const int nd = svd ? int(svd->size()) : 0, nt = svt ? int(svt->size()) + svtDelay : 0;
    const int n = std::max(nd, nt);
    // Start cycle(s): the lines fall while SVC is high.
    for (int k = -1; k < n + 1; ++k) {
        // Gives one line's level in cycle i, before (after = false) or within the high phase of
        // SVC; a null run stays high throughout. With first = 3 and 20 bits, the line falls in
        // cycle 2, carries data in 3 to 22 and rises in 23.
        auto level = [&](const Bits *bits, int first, int count, int i, bool after) -> int {
            if (!bits)
                return 1;
            if (i == first - 1)
                return after ? 0 : 1; // start
            if (i < first - 1)
                return 1;
            if (i < first + count)
                return (*bits)[size_t(i - first)];
            if (i == first + count)
                return after ? 1 : 0; // stop
            return 1;
        };
        const int d = level(svd, 0, nd, k, false), da = level(svd, 0, nd, k, true);
        const int t = level(svt, svtDelay, svt ? int(svt->size()) : 0, k, false),
                  ta = level(svt, svtDelay, svt ? int(svt->size()) : 0, k, true);
        cycle(d, t, da, ta);
    }
}

Capture Writer::Finish(int64_t tail)
{
    uint8_t initial[16] = {};
    // Bits 1 and 2 high and SVC low, the same as m_level starts with; set records differences
    // only, so the two must agree.
    initial[0] = 0x06;
    return Capture::FromLevels(m_changes, m_t + tail, initial);
}

} // namespace Svi2Bus
