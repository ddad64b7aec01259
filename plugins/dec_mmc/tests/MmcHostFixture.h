#pragma once
// The MMC plug-in loaded as a host loads it, with the settings words the tests set and the
// records of a decode picked apart by kind.

#include "MmcTraffic.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <cstdint>
#include <vector>

namespace mmctest {

// Settings words as the plug-in keeps them (mode word at 404, option word = decoder word 0,
// colour word 1, boot word 2, range word 3).
constexpr uint32_t kOptData = 1u << 18, kOptNoBootAck = 1u << 19, kOptAuto = 1u << 20, kOptAdv = 1u << 9,
                   kOptNoClock = 1u << 11, kOptDdr = 1u << 8, kOptDs = 1u << 17, kOptLayout = 0x02000000u;
constexpr uint16_t kModeData = 0x10, kModeW1 = 0x2, kModeW4 = 0x4, kModeW8 = 0x8;

class MmcHostFixture : public PluginHostFixture
{
protected:
    MmcHostFixture() : PluginHostFixture("dec_mmc", 1000000000) {}

    // Command analysis sampled on CLK, the dialog's layout (no automatic phase search unless asked).
    void CommandMode(uint32_t extra = 0)
    {
        host.Cfg().wDecoderFlags = uint16_t(0x2001 | kModeW4);
        host.Cfg().dwSettings[0] = 0x62 | kOptLayout | extra;
    }
    // Data-bus analysis with block records, boot acknowledge detection off.
    void DataMode(uint16_t width, uint32_t extra = 0, bool blocks = true)
    {
        host.Cfg().wDecoderFlags = uint16_t(0x2001 | kModeData | width);
        host.Cfg().dwSettings[0] = 0x62 | kOptLayout | kOptNoBootAck | (blocks ? kOptData : 0) | extra;
    }
    void SendIdentity()
    {
        static char identity[] = "LA Tormex";
        host.Bind().SetMsgInfo(10, identity);
    }

    static std::vector<Record> OfKind(const std::vector<Record> &r, uint32_t mask, uint32_t value)
    {
        std::vector<Record> out;
        for (const Record &x : r)
            if ((x.first & mask) == value)
                out.push_back(x);
        return out;
    }
    static size_t Count(const std::vector<Record> &r, uint32_t mask, uint32_t value)
    {
        return OfKind(r, mask, value).size();
    }
};

} // namespace mmctest
