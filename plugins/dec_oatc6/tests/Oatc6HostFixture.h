#pragma once
// Loads dec_oatc6 from build/plugin/x64 into the test decode host with its defaults.

#include "plugins/dec_oatc6/tests/Tc6LinkGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <algorithm>

class Oatc6HostTest : public PluginHostFixture
{
protected:
    Oatc6HostTest() : PluginHostFixture("dec_oatc6", 200000000) {}

    // The records the plug-in published, the closing record included.
    std::vector<Record> DecodeAll(const Capture &capture)
    {
        const int n = Run(capture, kRate);
        std::vector<Record> records;
        for (int i = 0; i <= n; ++i)
            records.emplace_back(host.Cfg().pCodes[i], host.Cfg().pPositions[i]);
        return records;
    }
public:
    static size_t CountOf(const std::vector<Record> &records, uint32_t code)
    {
        return size_t(std::count_if(records.begin(), records.end(), [&](const Record &r) { return r.first == code; }));
    }
    // The value record that follows the first record with this code (-1: none).
    static int64_t ValueAfter(const std::vector<Record> &records, uint32_t code)
    {
        for (size_t i = 0; i + 1 < records.size(); ++i)
            if (records[i].first == code)
                return records[i + 1].first;
        return -1;
    }

protected:
    static constexpr uint64_t kRate = 200000000;
};
