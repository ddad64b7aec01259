#pragma once
// Loads dec_3wire from build/plugin/x64 into the test decode host with the plug-in's defaults
// (LED mode, CS 0 active low, WR 1 rising, DATA 2, RD 3 in use).

#include "plugins/dec_3wire/tests/ThreeWireBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Record = std::pair<uint32_t, int64_t>;

class ThreeWireHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_3wire"))) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
    }

    // EEPROM mode with part (0 HT93LC46, 1 HT93LC66) and organisation (0 x8, 1 x16); CS active
    // high as the dialog sets it.
    void EepromMode(uint32_t part, uint32_t organisation)
    {
        host.Cfg().dwSettings[0] = 0x400 | part << 18;
        host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~0xF0000u) | organisation << 16;
        host.Cfg().dwSettings[2] = 1 | 2 | 8;
    }

    std::vector<Record> Decode(const Capture &capture, uint64_t rate = 1000000)
    {
        m_capture = capture;
        host.SetCapture(&m_capture, rate);
        const int n = host.Analysis();
        std::vector<Record> records;
        for (int i = 0; i < n; ++i)
            records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
        return records;
    }

    static std::vector<uint32_t> CodesOf(const std::vector<Record> &records)
    {
        std::vector<uint32_t> codes;
        for (const Record &r : records)
            codes.push_back(r.first);
        return codes;
    }

    DecodeHost host;
    Capture m_capture;
};
