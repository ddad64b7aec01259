#pragma once
// The JTAG plug-in loaded as a host loads it, with its records grouped as the host groups them:
// a state word and the data words and counts at its position.

#include "plugins/dec_jtag/tests/JtagSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <string>
#include <vector>

struct JtagRecord {
    uint32_t state;
    int64_t position;
    std::vector<uint32_t> words; // data words and counts
    bool operator==(const JtagRecord &o) const
    {
        return state == o.state && position == o.position && words == o.words;
    }
};

inline std::ostream &operator<<(std::ostream &os, const JtagRecord &r)
{
    os << "[" << r.state << " @" << r.position;
    for (uint32_t w : r.words)
        os << " 0x" << std::hex << w << std::dec;
    return os << "]";
}

class JtagHostTest : public PluginHostFixture
{
protected:
    enum : uint16_t { kTdo = 1 << 1, kMsb = 1 << 2, kTrst = 1 << 4, kBoth = 1 << 5, kCJtag = 1 << 7 };

    JtagHostTest() : PluginHostFixture("dec_jtag", 1000000) {}

    void SetFlags(uint16_t flags) { host.Cfg().wDecoderFlags = uint16_t(1 | flags); }

    std::vector<JtagRecord> Records(const Capture &capture)
    {
        const int n = Run(capture, 1000000);
        std::vector<JtagRecord> out;
        for (int i = 0; i < n; ++i) {
            const int64_t p = host.Positions()[size_t(i)];
            const uint32_t c = host.Codes()[size_t(i)];
            if (!out.empty() && out.back().position == p && (out.back().state == 6 || out.back().state == 7))
                out.back().words.push_back(c);
            else
                out.push_back({c, p, {}});
        }
        return out;
    }

    // The bits of every closed shift, first shifted first, from MSB-first records (TDI words, or
    // TDO words with index 1 when both streams are collected).
    static std::vector<std::string> ShiftBits(const std::vector<JtagRecord> &records, bool both, int stream)
    {
        std::vector<std::string> shifts;
        std::string current;
        for (const JtagRecord &r : records) {
            if ((r.state == 6 || r.state == 7) && !r.words.empty()) {
                const std::vector<uint32_t> &w = r.words;
                const bool two = w.size() == (both ? 6u : 4u);
                const uint32_t n1 = w[w.size() - (two ? 2 : 1)];
                const uint32_t n2 = two ? w.back() : 0;
                const size_t stride = two ? 2 : 1;
                const uint32_t first = w[size_t(stream) * stride];
                for (uint32_t i = 0; i < n1; ++i)
                    current += ((first >> (n1 - 1 - i)) & 1) ? '1' : '0';
                if (two) {
                    const uint32_t second = w[size_t(stream) * stride + 1];
                    for (uint32_t i = 0; i < n2; ++i)
                        current += ((second >> (n2 - 1 - i)) & 1) ? '1' : '0';
                }
            } else if (r.state == 8 || r.state == 9) {
                if (!current.empty())
                    shifts.push_back(current);
                current.clear();
            } else if (r.state == 0) {
                current.clear();
            }
        }
        return shifts;
    }
};
