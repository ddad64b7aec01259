#pragma once
// The SWIM plug-in loaded as a host loads it, with the SWIM line on channel 0 and the reset line
// on channel 1 (DefaultSettings leaves the block as it is), and the block an outside host hands
// DecodeProc and ReportProc.
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"

#include <iomanip>
#include <sstream>
#include <string>

class SwimHostFixture : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 50000000;
    SwimHostFixture() : PluginHostFixture("dec_swim", kRate) {}
    void SetUp() override
    {
        PluginHostFixture::SetUp();
        host.Cfg().iChannelMap[0] = 0;
        host.Cfg().iChannelMap[1] = 1;
        host.Cfg().dwSettings[1] = 0x0DC624E8;
    }

    // Serves the last capture Run used to the block outside Analysis.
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
