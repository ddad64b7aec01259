// Waveform lists for the host tests: from (sample, record) changes or from a bus generator's
// capture, and the scope's time text.
#pragma once

#include "common/format/ScopeFormat.h"
#include "libs/scopecalc/scopecalc.h"
#include "testing/decodehost/Capture.h"

#include <memory>
#include <utility>
#include <vector>

struct WfmListDeleter {
    void operator()(WFM_LIST *l) const { DeleteWfmList(l); }
};
using WfmListPtr = std::unique_ptr<WFM_LIST, WfmListDeleter>;

// Changes at sample positions (a record each), at `periodPs` ps a sample.
inline WfmListPtr ChangeList(const std::vector<std::pair<int64_t, uint16_t>> &changes, uint64_t periodPs = 1000000)
{
    WfmListPtr list(NewWfmList());
    for (const auto &c : changes) {
        const uint8_t record[2] = {uint8_t(c.second & 0xFF), uint8_t(c.second >> 8)};
        WfmListAppend(*list, uint64_t(c.first) * periodPs, record, 2);
    }
    return list;
}

// A capture's changes (its low 16 channels), the last one at its end.
inline WfmListPtr CaptureList(const Capture &capture, uint64_t periodPs = 1000000)
{
    std::vector<std::pair<int64_t, uint16_t>> changes;
    uint8_t word[16];
    for (int64_t p = 0; p >= 0;) {
        const int64_t next = capture.Sample(p, word);
        changes.emplace_back(p, uint16_t(word[0] | (word[1] << 8)));
        p = next;
    }
    if (changes.back().first < capture.End())
        changes.emplace_back(capture.End(), changes.back().second);
    return ChangeList(changes, periodPs);
}

// Every sample of a capture's low 16 channels, 0 .. End().
inline std::vector<uint16_t> CaptureSamples(const Capture &capture)
{
    std::vector<uint16_t> out(size_t(capture.End() + 1));
    uint8_t word[16];
    for (int64_t p = 0; p >= 0 && p <= capture.End();) {
        int64_t next = capture.Sample(p, word);
        if (next < 0 || next > capture.End() + 1)
            next = capture.End() + 1;
        for (int64_t i = p; i < next; ++i)
            out[size_t(i)] = uint16_t(word[0] | (word[1] << 8));
        if (next > capture.End())
            break;
        p = next;
    }
    return out;
}

inline QString FormatSITimeText(double ps)
{
    return dso::FormatSITime(ps, 9, true);
}
