#pragma once
// Loads dec_spi from build/plugin/x64 into the test decode host with the plug-in's defaults.

#include "plugins/dec_spi/tests/SpiBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <vector>

namespace SpiTest {

// Option word of a mode with its sampling edges (bit 2 data, bit 3 SDO), MSB first.
inline uint16_t Options(int mode, bool falling, bool csActiveLow = true, bool msbFirst = true)
{
    uint16_t o = uint16_t(0x1 | (mode << 4) | 0x800);
    if (mode < 2)
        o |= 0x100;
    if (csActiveLow)
        o |= 0x2;
    if (falling)
        o |= 0x4 | 0x8;
    if (msbFirst)
        o |= 0x40;
    return o;
}

// Word 1 for a word size (no cycle), 16 columns, idle rows.
inline uint32_t Word1(int bits, int columns = 16)
{
    const uint32_t s = uint32_t(bits - 4);
    return (s & 0x1F) | ((s & 0x20) << 2) | 0x20 | 0x200 | uint32_t(columns - 1) << 10 | 0x20000;
}

} // namespace SpiTest

class SpiHostTest : public PluginHostFixture
{
protected:
    SpiHostTest() : PluginHostFixture("dec_spi", 10000000) {}

    // Sets mode, edges and channels (inputs in the mode's order).
    void Configure(int mode, bool falling, std::vector<int32_t> channels, int bits = 8, bool csActiveLow = true,
                   bool msbFirst = true)
    {
        host.Cfg().wDecoderFlags = SpiTest::Options(mode, falling, csActiveLow, msbFirst);
        for (size_t i = 0; i < channels.size(); ++i)
            host.Cfg().iChannelMap[i] = channels[i];
        host.Cfg().dwSettings[1] = SpiTest::Word1(bits);
        host.Cfg().dwSettings[0] = 0x5300;
    }
};
