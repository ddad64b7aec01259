#pragma once
// The LPC plug-in loaded as a host loads it, with its code store read back as records: a field
// is its kind, a count and that many nibbles at one position; STOP (8) and IDLE (12) are lone
// codes.

#include "plugins/dec_lpc/tests/LpcSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <ostream>
#include <vector>

enum : uint32_t {
    kStartK = 0, kCycleTypeK, kSizeK, kTarK, kAddrK, kChannelK, kDataK, kSyncK, kStopK, kIdselK, kMaddrK, kMsizeK,
    kIdleK
};

struct LpcRecord {
    uint32_t kind;
    std::vector<uint32_t> values; // empty for a marker
    int64_t position;
    bool operator==(const LpcRecord &o) const
    {
        return kind == o.kind && values == o.values && position == o.position;
    }
};

inline std::ostream &operator<<(std::ostream &os, const LpcRecord &r)
{
    os << "[" << r.kind;
    for (uint32_t v : r.values)
        os << " " << std::hex << v << std::dec;
    return os << " @" << r.position << "]";
}

// Parses a code list; a record whose entries do not share one position, or that runs past the
// end, ends the list with a record of kind 99.
inline std::vector<LpcRecord> ParseLpcRecords(const std::vector<uint32_t> &codes, const std::vector<int64_t> &positions)
{
    std::vector<LpcRecord> out;
    for (size_t i = 0; i < codes.size() && i < positions.size();) {
        const uint32_t kind = codes[i];
        if (kind == kStopK || kind == kIdleK) {
            out.push_back({kind, {}, positions[i]});
            ++i;
            continue;
        }
        if (i + 1 >= codes.size() || i + 2 + codes[i + 1] > codes.size()) {
            out.push_back({99, {}, positions[i]});
            break;
        }
        LpcRecord r{kind, {}, positions[i]};
        const size_t end = i + 2 + codes[i + 1];
        for (size_t k = i; k < end; ++k)
            if (positions[k] != r.position)
                r.kind = 99;
        r.values.assign(codes.begin() + std::ptrdiff_t(i) + 2, codes.begin() + std::ptrdiff_t(end));
        out.push_back(r);
        i = end;
    }
    return out;
}

class LpcHostTest : public PluginHostFixture
{
protected:
    LpcHostTest() : PluginHostFixture("dec_lpc", 100000000) {}

    std::vector<LpcRecord> Records(const Capture &capture)
    {
        const int n = Run(capture, 100000000);
        EXPECT_EQ(host.Codes().size(), size_t(n));
        return ParseLpcRecords(host.Codes(), host.Positions());
    }
    // The records without the opening and the closing IDLE.
    std::vector<LpcRecord> Inner(const Capture &capture)
    {
        std::vector<LpcRecord> r = Records(capture);
        EXPECT_GE(r.size(), 2u);
        if (r.size() < 2)
            return {};
        return std::vector<LpcRecord>(r.begin() + 1, r.end() - 1);
    }
    static LpcRecord Field(uint32_t kind, std::vector<uint32_t> values, int64_t at) { return {kind, values, at}; }
    static LpcRecord Marker(uint32_t kind, int64_t at) { return {kind, {}, at}; }
};
