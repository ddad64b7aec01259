// A small capture of 16 channels and its label table, as the report tests build them.
#pragma once

#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/transitions/LaTransitionReport.h"
#include "common/labels/CHINFO.h"

#include <cstring>
#include <utility>
#include <vector>

namespace transitiontest {

inline CHINFO Label(const char *name, int32_t kind, std::vector<int32_t> channels, uint32_t radix = kValueHex)
{
    CHINFO l;
    std::strncpy(l.szName, name, sizeof l.szName - 1);
    l.iType = kind;
    l.uiValueType = radix;
    if (!channels.empty())
        l.SetChannels(channels.data(), int32_t(channels.size()));
    return l;
}

struct Capture
{
    // (time stamp ps, 16-bit sample) per entry.
    explicit Capture(const std::vector<std::pair<uint64_t, uint16_t>> &entries)
    {
        lists.UseRamLists();
        lists.SetChannelBits(16);
        for (const auto &[t, v] : entries) {
            const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
            lists.AppendEntry(t, b);
        }
        lists.PrepareForRead();
    }
    CaptureLists lists;
};

} // namespace transitiontest
