#pragma once
// The capture lists read back as (time, value) pairs, the value from the sample's first bytes
// (at most 8), for comparing a conversion's result with what it must be.

#include "core/data/CaptureLists.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

struct ListEntry
{
    uint64_t ts;
    uint64_t value;
    bool operator==(const ListEntry &o) const { return ts == o.ts && value == o.value; }
};

inline std::ostream &operator<<(std::ostream &out, const ListEntry &e)
{
    return out << "{" << e.ts << ", 0x" << std::hex << e.value << std::dec << "}";
}

inline std::vector<ListEntry> ListEntries(const CaptureLists &lists)
{
    std::vector<ListEntry> out;
    for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
        uint64_t v = 0;
        std::memcpy(&v, lists.Sample(i), std::min<size_t>(8, lists.m_u16SampleBytes));
        out.push_back({lists.TimeStamp(i), v});
    }
    return out;
}

