#pragma once
// Loads dec_spi from build/plugin/x64 into the test decode host with the plug-in's defaults.

#include "plugins/dec_spi/tests/SpiBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Record = std::pair<uint32_t, int64_t>;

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

class SpiHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_spi"))) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
    }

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

    std::vector<Record> Decode(const Capture &capture, uint64_t rate = 10000000)
    {
        m_capture = capture;
        host.SetCapture(&m_capture, rate);
        const int n = host.Analysis();
        std::vector<Record> records;
        for (int i = 0; i < n; ++i)
            records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
        return records;
    }

    DecodeHost host;
    Capture m_capture;
};
