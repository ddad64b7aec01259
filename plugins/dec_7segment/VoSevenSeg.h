#pragma once
// The seven-segment display decoder: at every change of the segment lines (and of the point, when
// it is decoded) the stretch that ended is looked up in the sixteen digit shapes. One record per
// matched stretch (the table index, + 16 with the point lit), one no-digit record for a run of
// unmatched stretches and one closing record. The position store runs one position ahead of the
// code store: each record's start waits there until its code is known.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

namespace SevenSeg {

constexpr uint32_t kNoDigit = 0x80000000u;
constexpr uint32_t kPointLit = 16;

class VoSevenSeg : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // A refused decode publishes nothing; otherwise the code count, even after a stop that left
    // the closing record out.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // The decode pass leaves the progress word to the report.
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return false; }

private:
    bool Decode(SampleCursor &cursor);
    void writeLines(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_channels[8] = {};  // A..G, DP
    bool m_point = false;        // the point is decoded
    bool m_anode = false;        // lit when low
    int64_t m_first = 0, m_last = 0;
};

} // namespace SevenSeg
