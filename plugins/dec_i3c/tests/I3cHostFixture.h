#pragma once
// The MIPI I3C plug-in loaded as a host loads it, with its records read back as the frame
// decoder writes them: a type entry, an error entry, then an index and value entries.

#include "plugins/dec_i3c/tests/I3cTraffic.h"
#include "plugins/framework/export/tests/ExportChecks.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <ostream>
#include <vector>

struct I3cRecord {
    uint32_t type = 0;
    uint32_t error = 0;
    int64_t position = 0;
    int index = -1;
    std::vector<uint32_t> values;
    uint32_t Value(size_t k = 0) const { return k < values.size() ? values[k] : 0xFFFFFFFFu; }
};

inline std::ostream &operator<<(std::ostream &os, const I3cRecord &r)
{
    os << "[type " << r.type << " err 0x" << std::hex << r.error << std::dec << " @" << r.position;
    for (uint32_t v : r.values)
        os << " 0x" << std::hex << v << std::dec;
    return os << "]";
}

// The records of a code and position store (lane entries are records of one type entry).
inline std::vector<I3cRecord> ParseI3cRecords(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos)
{
    std::vector<I3cRecord> out;
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint32_t c = codes[i];
        const uint32_t kind = c >> 24, low = c & 0xFFFFFF;
        if (kind == 0x01 || out.empty()) {
            I3cRecord r;
            r.type = low;
            r.position = pos[i];
            out.push_back(r);
        } else if (kind == 0x02) {
            out.back().error = low;
        } else if (kind == 0x04) {
            out.back().index = int(low);
        } else if (kind == 0x08) {
            out.back().values.push_back(low);
        }
    }
    return out;
}

inline std::vector<I3cRecord> OfType(const std::vector<I3cRecord> &records, uint32_t type)
{
    std::vector<I3cRecord> out;
    for (const I3cRecord &r : records)
        if (r.type == type)
            out.push_back(r);
    return out;
}
inline const I3cRecord *First(const std::vector<I3cRecord> &records, uint32_t type)
{
    for (const I3cRecord &r : records)
        if (r.type == type)
            return &r;
    return nullptr;
}

// The quick-set values and input names of a plug-in on the two I3C lines; an input past them
// is named by the channel it is mapped to. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ExpectI3cQuickSetAndInputs(DecodeHost &host, int otherInput)
{
    ASSERT_NO_FATAL_FAILURE(exporttest::ExpectQuickSet(host, 2u, 900u, 100000000u));
    EXPECT_EQ(host.ChannelName(0).toStdString(), "SCL");
    EXPECT_EQ(host.ChannelName(1).toStdString(), "SDA");
    host.Cfg().iChannelMap[otherInput] = 12;
    EXPECT_EQ(host.ChannelName(otherInput).toStdString(), "12");
}

class I3cHostTest : public PluginHostFixture
{
protected:
    I3cHostTest() : PluginHostFixture("dec_i3c", 100000000) {}

    // The settings as the dialog writes them (layout 1), with the start mode and options.
    void SetLayout1(int mode = 0, uint32_t word0Options = 0x60000000u, uint16_t extraFlags = 0)
    {
        _PLUGINCFG &c = host.Cfg();
        c.wDecoderFlags = uint16_t(0x1001 | extraFlags);
        c.dwSettings[0] = (c.dwSettings[0] & 0xFF) | 0x80000000u | word0Options;
        c.dwSettings[3] = (c.dwSettings[3] & ~0x00F00000u) | uint32_t(mode & 0xF) << 20;
    }

    std::vector<I3cRecord> Records(const I3cBus &bus, uint64_t rate = 100000000)
    {
        Run(bus.Build(), rate);
        return ParseI3cRecords(host.Codes(), host.Positions());
    }
};
