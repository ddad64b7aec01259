#pragma once
// The J1850 plug-in loaded from build/plugin/x64 with its defaults, and the settings helpers its
// tests share.

#include "plugins/dec_j1850/tests/J1850Bus.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace J1850Test {

constexpr uint32_t kPwmBit = 0x200, kLsbBit = 0x100;
const int32_t kPwmTiming[9] = {8000, 16000, 24000, 48000, 72000, 96000, 32000, 40000, 120000};

inline std::string Dump(const std::vector<Record> &records)
{
    std::ostringstream s;
    for (const Record &r : records)
        s << std::hex << std::setw(8) << std::setfill('0') << r.first << std::dec << " @" << r.second << "\n";
    return s.str();
}

} // namespace J1850Test

class J1850HostFixture : public PluginHostFixture
{
protected:
    J1850HostFixture() : PluginHostFixture("dec_j1850") {}

    void UsePwm()
    {
        host.Cfg().dwSettings[1] |= J1850Test::kPwmBit;
        for (int k = 0; k < 9; ++k)
            host.Cfg().dwSettings[3 + k] = uint32_t(J1850Test::kPwmTiming[k]);
    }
    // Every stored record, the closing boundary included (Analysis reports one fewer).
    std::vector<Record> All(const PulseTrain &t, int64_t tail = 1000, int *reported = nullptr)
    {
        const int n = Run(t.ToCapture(0, tail), t.Rate());
        if (reported)
            *reported = n;
        std::vector<Record> out;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; cfg.pCodes && n > 0 && i <= n; ++i)
            out.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return out;
    }
    int64_t RangeEnd() const { return m_capture.End() - 1; }
    // The writer's records as samples, between the two boundaries of the whole range.
    std::vector<Record> Framed(const J1850Bus::Expected &records, const PulseTrain &t) const
    {
        std::vector<Record> out{{0xE0000000u, 0}};
        for (const auto &r : records)
            out.emplace_back(r.first, t.SampleAt(r.second));
        out.emplace_back(0xE0000000u, RangeEnd());
        return out;
    }
};
