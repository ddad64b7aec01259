#pragma once
// The SWP plug-in loaded as a host loads it, S1 on channel 0 and (with S2) S2 on channel 1, and
// the block an outside host hands DecodeProc and ReportProc.
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"

#include <iomanip>
#include <sstream>
#include <string>

class SwpHostFixture : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 10000000;
    SwpHostFixture() : PluginHostFixture("dec_swp", kRate) {}
    void UseS2(bool on)
    {
        host.Cfg().dwInputCount = on ? 2 : 1;
        host.Cfg().iChannelMap[1] = on ? 1 : 0;
    }
    void ServeOutside()
    {
        static const Capture *served = nullptr;
        served = &m_capture;
        _PLUGINCFG &cfg = host.Cfg();
        cfg.i64Marks[0] = m_capture.End();
        cfg.pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 0; };
    }
    static std::string Dump(const std::vector<Record> &records)
    {
        std::ostringstream s;
        for (const Record &r : records)
            s << std::hex << std::setw(8) << std::setfill('0') << r.first << std::dec << " @" << r.second << "\n";
        return s.str();
    }
};
