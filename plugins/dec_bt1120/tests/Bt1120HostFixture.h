#pragma once
// dec_bt1120 loaded as a host loads it, with its defaults (CLK on channel 0, Data 0 .. Data 7 on
// channels 1 .. 8), and its published records read back, the closing one included.

#include "plugins/dec_bt1120/tests/Bt1120Stream.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cstdint>
#include <vector>

class Bt1120HostFixture : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 100000000;
    Bt1120HostFixture() : PluginHostFixture("dec_bt1120", kRate) {}

    void SetColourDifference(bool cd) { host.Cfg().dwSettings[1] = cd ? 1 : 0; }

    // Every published record, the closing one too (Analysis reports one fewer).
    std::vector<Record> All(const Bt1120Stream::Stream &s, int64_t tail = 16)
    {
        m_count = Run(s.ToCapture(tail), kRate);
        std::vector<Record> out;
        const _PLUGINCFG &cfg = host.Cfg();
        if (!cfg.pCodes)
            return out;
        for (int i = 0; i <= m_count; ++i)
            out.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return out;
    }
    static uint32_t Kind(const Record &r) { return r.first >> 28; }
    static uint32_t Counter(const Record &r) { return (r.first >> 16) & 0xFFF; }

    int m_count = 0;
};
