#pragma once
// Loads dec_microwire from build/plugin/x64 into the test decode host with the plug-in's
// defaults (CS 0, CLK 1, DI 2, DO 3, CS active high, rising edges, part 93xx46A).

#include "plugins/dec_microwire/tests/MicrowireBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Record = std::pair<uint32_t, int64_t>;

class MicrowireHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_microwire"))) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
    }

    void SetPart(uint32_t part)
    {
        host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~(0xFFu << 15)) | part << 15;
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
