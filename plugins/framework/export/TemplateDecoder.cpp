/*
 * Runs a plug-in's decode and report steps in a fixed order around the virtual methods it
 * supplies. DecAnalysis fills the two parallel stores and publishes their views, and DecReport
 * turns records into a report whose handle stays in the object until the next report or
 * destruction.
 */
#include "plugins/framework/export/TemplateDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tmpl {

void ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last)
{
    // With To 0, a last mark of 999 gives the exclusive end 1000; INT64_MAX stays as it is because
    // adding one would overflow.
    const uint32_t from = FromIndex(s), to = ToIndex(s);
    *first = from >= 1 && from <= 6 ? s.i64Marks[from] : 0;
    // One past the capture's end; an end below 0 names no sample but the first.
    const int64_t end = std::max<int64_t>(s.i64Marks[0], 0);
    *last = to >= 1 && to <= 6 ? s.i64Marks[to] : end == INT64_MAX ? end : end + 1;
}

int32_t ChannelNameOf(const PluginSettingsV2 &s, const char *shortName, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return 0;
    if (index == 0)
        std::snprintf(text, size_t(size), "%s", shortName);
    else if (index > 0 && index < 256)
        std::snprintf(text, size_t(size), "%u", uint32_t(s.iChannelMap[index]));
    else
        text[0] = 0;
    return 1;
}

const char *RadixSuffix(uint32_t radix)
{
    switch (radix) {
    case 1: return "(d)";
    case 2: return "(o)";
    case 3: return "(b)";
    case 4: return "(a)";
    default: return "(h)";
    }
}

} // namespace tmpl

TemplateDecoder::~TemplateDecoder()
{
    hReportMap.reset();
}

bool TemplateDecoder::ChannelUsable(int32_t channel) const
{
    // A dwMaxCh of 0 sets no limit below 128; with 16, channel 15 passes and 16 does not.
    return pSettings && channel >= 0 && channel < 128 && (pSettings->dwMaxCh == 0 || uint32_t(channel) < pSettings->dwMaxCh);
}

int32_t TemplateDecoder::DecAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    RefreshWidths(*settings);
    CodeStore.Reset();
    PosStore.Reset();
    // Set before ReadOptions, since ChannelUsable refuses every channel while pSettings is null.
    pSettings = settings;
    if (!(FwCheckStop() & 1) && ReadOptions(*settings)) {
        ResolveRange(*settings, &i64RangeStart, &i64RangeEnd);
        if (FwCursorOpen(i64RangeStart, i64RangeEnd))
            Run();
        FwCursorClose();
    }
    // Reached after a refused or stopped decode too, so the caller gets the views of empty stores.
    PosStore.Finish();
    CodeStore.Finish();
    *positions = PosStore.View();
    *codes = CodeStore.View();
    return int32_t(PosStore.Count());
}

void TemplateDecoder::DecReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    pSettings = settings;
    // The previous report's handle is released before a new report is opened.
    hReportMap.reset();
    if (FwReportOpen(n, true))
        WriteReport(positions, codes, n);
    hReportMap = FwReportFinish();
    PosStore.Finish();
    CodeStore.Finish();
}
