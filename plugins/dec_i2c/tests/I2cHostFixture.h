#pragma once
// Loads dec_i2c from build/plugin/x64 into the test decode host with the plug-in's defaults.

#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Record = std::pair<uint32_t, int64_t>;

class I2cHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_i2c"))) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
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
