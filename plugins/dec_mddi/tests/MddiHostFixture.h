#pragma once
// dec_mddi loaded as a host loads it, with its defaults (STB on channel 0, D0 on channel 1), and
// its published records read back as (code word, value word, position) triples.

#include "plugins/dec_mddi/tests/MddiLink.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cstdint>
#include <vector>

struct MddiRecord {
    uint32_t word = 0, value = 0;
    int64_t position = 0;
    uint32_t kind() const { return word & 0xFF; }
    int width() const { return int((word >> 8) & 0xFF); }
};

class MddiHostFixture : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 100000000;
    MddiHostFixture() : PluginHostFixture("dec_mddi", kRate) {}

    std::vector<MddiRecord> DecodeLink(const MddiLink::Link &link, int64_t tail = 64)
    {
        m_count = Run(link.ToCapture(tail), kRate);
        std::vector<MddiRecord> out;
        for (int i = 0; i + 1 < m_count; i += 2)
            out.push_back({host.Codes()[size_t(i)], host.Codes()[size_t(i + 1)], host.Positions()[size_t(i)]});
        return out;
    }
    // The label of record r as the host asks it: the record's two codes as one group.
    DecodeLabel LabelOf(size_t r) { return host.GroupLabel(2 * r, 2 * r + 2); }

    static std::vector<uint32_t> KindsOf(const std::vector<MddiRecord> &records)
    {
        std::vector<uint32_t> kinds;
        for (const MddiRecord &r : records)
            kinds.push_back(r.kind());
        return kinds;
    }

    int m_count = 0;
};
