#pragma once
// cJxQEIAnalysis: an incremental encoder's quadrature channels A and B (every level change of
// either is one count, four a line; direction is not decoded) and, in index mode, its index
// channel. Plain mode: a leading record, then one period (the samples since the count before) at
// each count. Index mode: the first index pulse as record 0, then at each count a count record
// (counts since the last pulse ended) and its period, both at the count's position twice, so
// that each pair spans the interval its period measures. Short periods (1 sample, or a tenth of
// the last one or less) are dropped. The plug-in draws the speed and, with the index, the angle
// as curves from these records (Draw).

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include "common/plugin/PluginExports.h"

#include <cstdint>

struct GraphicsList;

class cJxQEIAnalysis : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Published when both stores hold records: every code the host reads then has the position
    // where it ends (the codes, at most the positions less one).
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override;

    // The speed and angle plot of the draw record's `records` codes and positions (offsets 1936
    // and 1944) into the list, for the view [first, last] in the rectangle, with the list's
    // sample-to-x scale set; nothing unless this decoder holds records and the plot is asked for.
    void Draw(const _PLUGINCFG *drawRecord, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t last,
              int64_t records);
    // The count Analysis returned for the last decode.
    int64_t PublishedCount() const { return m_count; }

private:
    bool plainPass(_PLUGINCFG *cfg, class SampleCursor &cursor, int64_t start, int64_t end);
    bool indexPass(_PLUGINCFG *cfg, class SampleCursor &cursor, int64_t start, int64_t end);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    bool m_published = false;
    int64_t m_count = 0;
};
