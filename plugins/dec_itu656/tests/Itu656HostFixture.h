#pragma once
// dec_itu656 loaded as a host loads it, with its defaults (clock on channel 0, Data 0 .. Data 9 on
// channels 1 .. 10), and its published records read back, the closing one included.

#include "plugins/dec_itu656/tests/Itu656Stream.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cstdint>
#include <vector>

class Itu656HostFixture : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 100000000;
    Itu656HostFixture() : PluginHostFixture("dec_itu656", kRate) {}

    void SetBits(int bits) { host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xF00u) | (bits == 10 ? 0x100u : 0); }
    void SetLanes(bool four) { host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xF000u) | (four ? 0x1000u : 0); }

    // Every published record, the closing one too (Analysis reports one fewer).
    std::vector<Record> All(const Itu656Stream::Stream &s, int64_t tail = 16)
    {
        m_count = Run(s.ToCapture(tail), kRate);
        std::vector<Record> out;
        const _PLUGINCFG &cfg = host.Cfg();
        if (!cfg.pCodes)
            return out;
        for (int i = 0; i <= m_count && m_count > 0; ++i)
            out.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return out;
    }

    int m_count = 0;
};
