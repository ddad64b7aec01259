#pragma once
// The serialized IRQ plug-in loaded as a host loads it, its stores read back as pairs
// (identifier, value word, position) and the closing code.

#include "plugins/dec_serirq/tests/SerirqSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <ostream>
#include <vector>

enum : uint32_t { kStartId = 0, kStopId = 33, kIdleId = 34 };

struct SerirqPair {
    uint32_t id;
    uint32_t value;
    int64_t position;
    bool operator==(const SerirqPair &o) const { return id == o.id && value == o.value && position == o.position; }
};

inline std::ostream &operator<<(std::ostream &os, const SerirqPair &p)
{
    return os << "[" << p.id << " 0x" << std::hex << p.value << std::dec << " @" << p.position << "]";
}

class SerirqHostTest : public PluginHostFixture
{
protected:
    SerirqHostTest() : PluginHostFixture("dec_serirq", 100000000) {}

    // The pairs; the closing unpaired Idle is checked to sit at the range end.
    std::vector<SerirqPair> Pairs(const Capture &capture)
    {
        const int n = Run(capture, 100000000);
        const std::vector<uint32_t> &codes = host.Codes();
        const std::vector<int64_t> &positions = host.Positions();
        EXPECT_EQ(codes.size(), size_t(n));
        EXPECT_EQ(codes.size() % 2, 1u);
        std::vector<SerirqPair> out;
        if (codes.empty())
            return out;
        for (size_t i = 0; i + 2 < codes.size() + 1 && i + 1 < codes.size(); i += 2) {
            EXPECT_EQ(positions[i], positions[i + 1]) << "pair " << i / 2;
            out.push_back({codes[i], codes[i + 1], positions[i]});
        }
        EXPECT_EQ(codes.back(), uint32_t(kIdleId));
        EXPECT_EQ(positions.back(), host.Cfg().i64Marks[0]);
        return out;
    }
};
