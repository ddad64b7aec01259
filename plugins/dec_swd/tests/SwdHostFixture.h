#pragma once
// The SWD plug-in loaded as a host loads it, with its records read back as the host groups them:
// three codes (kind, first value, second value) at one position.

#include "plugins/dec_swd/tests/SwdSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <ostream>
#include <vector>

enum : uint32_t {
    kStartK = 0, kSelectK, kModeK, kAddrK, kParityK, kStopK, kParkK, kAckK, kDataK, kTurnK, kDataParityK,
    kUnknownK, kIdleK, kSequenceK, kLineResetK
};

struct SwdRecord {
    uint32_t kind;
    uint32_t first;
    uint32_t second;
    int64_t position;
    bool operator==(const SwdRecord &o) const
    {
        return kind == o.kind && first == o.first && second == o.second && position == o.position;
    }
};

inline std::ostream &operator<<(std::ostream &os, const SwdRecord &r)
{
    return os << "[" << r.kind << " " << int32_t(r.first) << " 0x" << std::hex << r.second << std::dec << " @"
              << r.position << "]";
}

class SwdHostTest : public PluginHostFixture
{
protected:
    enum Option : uint32_t {
        kMsb = 1u << 8, kCtrlSel = 1u << 9, kKnown = 1u << 14, kShowDp = 1u << 15, kLittle = 1u << 18,
        kShowAp = 1u << 19, kLanes = 1u << 24
    };

    SwdHostTest() : PluginHostFixture("dec_swd", 1000000) {}

    // The options word with an AP kind, a bank and an access size index; the filter shows all.
    void SetOptions(uint32_t options, int kind = 2, int bank = 0, int sizeIndex = 2, int autoInc = 0)
    {
        host.Cfg().dwSettings[0] = options | uint32_t(kind) << 16 | uint32_t(bank) << 10 |
                                   uint32_t(sizeIndex) << 22 | uint32_t(autoInc) << 20 | (1u << 25);
        host.Cfg().dwSettings[2] |= 0xFFFFF000u;
    }

    std::vector<SwdRecord> Records(const Capture &capture)
    {
        const int n = Run(capture, 1000000);
        std::vector<SwdRecord> out;
        for (int i = 0; i + 2 < n; i += 3)
            out.push_back({host.Codes()[size_t(i)], host.Codes()[size_t(i) + 1], host.Codes()[size_t(i) + 2],
                           host.Positions()[size_t(i)]});
        return out;
    }

    // The records without IDLE and TURN: the fields a reader looks at.
    static std::vector<SwdRecord> Fields(const std::vector<SwdRecord> &records)
    {
        std::vector<SwdRecord> out;
        for (const SwdRecord &r : records)
            if (r.kind != kIdleK && r.kind != kTurnK)
                out.push_back(r);
        return out;
    }
    static std::vector<SwdRecord> OfKind(const std::vector<SwdRecord> &records, uint32_t kind)
    {
        std::vector<SwdRecord> out;
        for (const SwdRecord &r : records)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
};
