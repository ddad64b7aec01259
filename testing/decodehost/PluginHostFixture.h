#pragma once
// Loads one decoder plug-in from build/plugin/x64 into the test decode host with the plug-in's
// defaults, and decodes captures into (code, position) records. A plug-in's fixture derives from
// it and adds its own settings helpers.

#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using Record = std::pair<uint32_t, int64_t>;

// Loads the plug-in and lets it write its defaults; the failure names the loader's error.
inline ::testing::AssertionResult LoadWithDefaults(DecodeHost &host, const char *plugin)
{
    if (!host.Load(DecodeHost::PluginPath(plugin)))
        return ::testing::AssertionFailure() << host.Error().toStdString();
    if (!host.DefaultSettings())
        return ::testing::AssertionFailure() << "DefaultSettings failed";
    return ::testing::AssertionSuccess();
}

class PluginHostFixture : public ::testing::Test
{
protected:
    // defaultRate is the sample rate Decode uses when the test names none.
    explicit PluginHostFixture(const char *plugin, uint64_t defaultRate = 1000000)
        : m_plugin(plugin), m_defaultRate(defaultRate)
    {
    }

    void SetUp() override { ASSERT_TRUE(LoadWithDefaults(host, m_plugin)); }

    // Serves a copy of the capture (it outlives the call) and returns the record count.
    int Run(const Capture &capture, uint64_t rate)
    {
        m_capture = capture;
        host.SetCapture(&m_capture, rate);
        return host.Analysis();
    }

    std::vector<Record> Decode(const Capture &capture, uint64_t rate)
    {
        const int n = Run(capture, rate);
        std::vector<Record> records;
        for (int i = 0; i < n; ++i)
            records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
        return records;
    }
    std::vector<Record> Decode(const Capture &capture) { return Decode(capture, m_defaultRate); }

    // For decoders that publish one position more than codes (the range start first): each
    // record as (code, the position where it ends). Codes past the positions are left out.
    std::vector<Record> DecodeWithEnds(const Capture &capture, uint64_t rate)
    {
        const int n = Run(capture, rate);
        std::vector<Record> records;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; i < n; ++i)
            records.emplace_back(cfg.pCodes[i], cfg.pPositions[i + 1]);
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

private:
    const char *m_plugin;
    uint64_t m_defaultRate;
};
