/*
 * Turns clock cycles, streams and packets into one list of level changes, from which a capture is
 * built. Stream, Quiet and Packet all go through Bit, which adds the changes, records the falling
 * edge and moves the time on. Calls therefore chain in bus order, and cycle k is the k-th call of
 * Bit, counted from 0.
 */
#include "plugins/dec_sgpio/tests/SgpioBus.h"

#include <algorithm>

namespace SgpioBus {

Bus &Bus::Bit(bool load, bool out, bool in)
{
    auto set = [&](bool &now, bool level, int32_t channel) {
        if (now != level)
            m_changes.push_back({m_t, channel, level});
        now = level;
    };
    set(m_load, load, 1);
    set(m_out, out, 2);
    set(m_in, in, 3);
    // With the default half of 5, the first cycle sets its lines at sample 10, rises at 11, falls
    // at 16, and the next begins at 22.
    m_changes.push_back({m_t + 1, 0, true});
    m_changes.push_back({m_t + 1 + m_half, 0, false});
    m_falling.push_back(m_t + 1 + m_half);
    m_t += 2 + 2 * m_half;
    return *this;
}

Bus &Bus::Stream(const std::vector<std::pair<uint8_t, uint8_t>> &drives, uint8_t vendor, std::vector<int> loadHigh)
{
    const int marker = loadHigh.empty() ? -1 : *std::max_element(loadHigh.begin(), loadHigh.end());
    const int bits = std::max<int>(int(drives.size()) * 3, marker + 1);
    for (int i = 0; i < bits; ++i) {
        const size_t d = size_t(i / 3);
        const bool out = d < drives.size() && ((drives[d].first >> (i % 3)) & 1);
        const bool in = d < drives.size() && ((drives[d].second >> (i % 3)) & 1);
        // An index below 4 in loadHigh has no effect here, since vendor alone sets bits 0 to 3.
        const bool load = i <= 3 ? ((vendor >> i) & 1) != 0
                                 : std::find(loadHigh.begin(), loadHigh.end(), i) != loadHigh.end();
        Bit(load, out, in);
    }
    return *this;
}

Bus &Bus::Quiet(int n)
{
    for (int k = 0; k < n; ++k)
        Bit(m_idleLoad, false, false);
    return *this;
}

Bus &Bus::Packet(bool startLevel, const std::vector<uint32_t> &out, const std::vector<uint32_t> &in, int bits)
{
    // This outlasts the packet, so a later Quiet holds SLoad off the start level.
    m_idleLoad = !startLevel;
    const size_t words = std::max(out.size(), in.size());
    bool first = true;
    for (size_t w = 0; w < words; ++w)
        for (int b = bits - 1; b >= 0; --b) {
            Bit(first ? startLevel : !startLevel, w < out.size() && ((out[w] >> b) & 1),
                w < in.size() && ((in[w] >> b) & 1));
            first = false;
        }
    return *this;
}

Capture Bus::ToCapture(int64_t tail) const
{
    return Capture::FromLevels(m_changes, m_t + tail);
}

QByteArray Bus::ToRaw(int64_t tail) const
{
    return ToCapture(tail).ToRaw(1);
}

} // namespace SgpioBus
