#pragma once
// The eSPI plug-in loaded as a host loads it, at 1 GS/s, with its records read back: two codes
// (record code, value) at one position.

#include "plugins/dec_espi/tests/EspiBus.h"
#include "plugins/dec_espi/EspiDecoder.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <ostream>
#include <vector>

struct EspiRecord {
    uint32_t kind;
    uint32_t value;
    uint32_t code;
    int64_t position;
};

// A record as a test expects it: kind and value (any value for kAny).
struct Field {
    static constexpr uint32_t kAny = 0xFFFFFFFF;
    uint32_t kind;
    uint32_t value = kAny;
    bool operator==(const EspiRecord &r) const { return kind == r.kind && (value == kAny || value == r.value); }
};

inline std::ostream &operator<<(std::ostream &os, const EspiRecord &r)
{
    return os << "[" << r.kind << ":" << std::hex << r.value << " code " << r.code << std::dec << " @" << r.position
              << "]";
}
inline std::ostream &operator<<(std::ostream &os, const Field &f)
{
    os << "[" << f.kind << ":";
    if (f.value == Field::kAny)
        return os << "*]";
    return os << std::hex << f.value << std::dec << "]";
}

using Espi::OpcodeOf;
using Espi::kCodeAlert;

class EspiHostTest : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 1000000000;
    EspiHostTest() : PluginHostFixture("dec_espi", kRate) {}

    _PLUGINCFG &Cfg() { return host.Cfg(); }
    // Settings word A's I/O mode: 0 single, 1 dual, 2 quad, 3 detected.
    void SetIoMode(int mode) { Cfg().dwSettings[0] = (Cfg().dwSettings[0] & ~0x30u) | uint32_t(mode) << 4; }

    std::vector<EspiRecord> Records(const Capture &capture, uint64_t rate = kRate)
    {
        const int n = Run(capture, rate);
        std::vector<EspiRecord> out;
        for (int i = 0; i + 1 < n; i += 2) {
            const uint32_t code = host.Codes()[size_t(i)];
            out.push_back({code & 0xFF, host.Codes()[size_t(i) + 1], code, host.Positions()[size_t(i)]});
        }
        return out;
    }
    // The records without idle and turn-around records.
    static std::vector<EspiRecord> Fields(const std::vector<EspiRecord> &records)
    {
        std::vector<EspiRecord> out;
        for (const EspiRecord &r : records)
            if (r.kind != 12 && r.kind != 6)
                out.push_back(r);
        return out;
    }
    static std::vector<EspiRecord> OfKind(const std::vector<EspiRecord> &records, uint32_t kind)
    {
        std::vector<EspiRecord> out;
        for (const EspiRecord &r : records)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
};

// Compares records with expected fields one by one.
inline ::testing::AssertionResult Matches(const std::vector<EspiRecord> &records, const std::vector<Field> &expected)
{
    bool same = records.size() == expected.size();
    for (size_t i = 0; same && i < records.size(); ++i)
        same = expected[i] == records[i];
    if (same)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "\n got:     ";
    for (const EspiRecord &r : records)
        failure << r << " ";
    failure << "\n expected: ";
    for (const Field &f : expected)
        failure << f << " ";
    return failure;
}
