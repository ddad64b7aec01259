#pragma once
// The SD/SDIO plug-in loaded as a host loads it, with the settings words the tests set; SD-mode
// traffic comes from the MMC tests' bus generator (the same CLK, CMD and DAT lines).

#include "plugins/dec_mmc/tests/MmcTraffic.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <cstdint>
#include <vector>

namespace sdiotest {

using mmctest::MmcTraffic;

// Settings words as the plug-in keeps them (mode word at 404, range word = decoder word 0,
// colour word 1, option word 2).
constexpr uint16_t kModeCommand = 0x2009, kModeSpi = 0x2041;
constexpr uint32_t kOptAdv = 1u << 9, kOptNoClock = 1u << 11, kOptVersion4 = 1u << 22, kOptChipSelect = 1u << 28;

class SdioHostFixture : public PluginHostFixture
{
protected:
    SdioHostFixture() : PluginHostFixture("dec_sdio", 1000000000) {}

    // Command analysis on CLK (channel 0) and CMD (channel 1), settings of the dialog's version.
    void CommandMode(uint32_t extra = 0)
    {
        host.Cfg().wDecoderFlags = kModeCommand;
        host.Cfg().dwSettings[2] = kOptVersion4 | extra;
    }

    static std::vector<Record> OfKind(const std::vector<Record> &r, uint32_t mask, uint32_t value)
    {
        std::vector<Record> out;
        for (const Record &x : r)
            if ((x.first & mask) == value)
                out.push_back(x);
        return out;
    }
    // The first records of each command or response token (top nibble 0xF or 0xE).
    static std::vector<size_t> TokenStarts(const std::vector<Record> &r)
    {
        std::vector<size_t> out;
        for (size_t i = 0; i < r.size(); ++i)
            if ((r[i].first >> 28) == 0xF || (r[i].first >> 28) == 0xE)
                out.push_back(i);
        return out;
    }
};

} // namespace sdiotest
