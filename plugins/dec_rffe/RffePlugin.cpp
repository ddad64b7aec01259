// The MIPI RFFE plug-in on the generic export layer: identity, quick set, channel names, the
// analysis and report runs over the one RffeDecoder, the dialog entry.
#include "plugins/dec_rffe/RffeDecoder.h"
#include "plugins/dec_rffe/RffeDlg.h"
#include "plugins/dec_rffe/RffeLabels.h"
#include "plugins/dec_rffe/RffeSettings.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdio>
#include <cstring>

using namespace rffe;

namespace {

// Report column widths after the clock column, ended by 0.
int32_t g_widths[8] = {180, 240, 80, 60, 60, 280, 150, 0};

// One decoder serves the whole process and is built on the first call. The analysis fills its
// stores and the report reads the same object, so a report belongs to the last decode.
RffeDecoder &decoder()
{
    static RffeDecoder d;
    return d;
}

} // namespace

int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "MIPI RFFE");
    *columnWidths = reinterpret_cast<uint64_t>(g_widths);
    return 2;
}

int32_t DecoderDisplayName(char *text)
{
    std::snprintf(text, 32, "MIPI RFFE");
    return 1;
}

int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 2;
    *threshold = 900;
    *rate = 200000000;
    return 1;
}

bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { ApplyDefaults(*settings); }

// Positions and codes are parallel: entry i of both describes one record. The next analysis resets
// the stores, so the pointers must be fetched again after it.
int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    RffeDecoder &d = decoder();
    d.ResetStores();
    if (!d.Decode(*settings)) {
        // A decode that fails part way must not leave its partial records behind.
        d.ResetStores();
        return 0;
    }
    // Both stores are finished before their views and counts are taken.
    d.Positions().Finish();
    d.Codes().Finish();
    *positions = d.Positions().View();
    *codes = d.Codes().View();
    if (!*positions || !*codes)
        return 0;
    // The smaller count keeps every index valid in both stores.
    return int32_t(std::min(d.Positions().Count(), d.Codes().Count()));
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    RffeDecoder &d = decoder();
    // Closed ahead of the early returns, so the previous report goes even when no new one is made.
    d.CloseReport();
    if (n <= 0 || (settings->dwFlags & kCfgNoReport))
        return;
    if (!FwReportOpen(n, true))
        return;
    RffeReport(d, *settings, positions, codes, n);
    // The decoder holds on to the finished report until CloseReport at the next call.
    d.KeepReport(FwReportFinish());
}

int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    // Emptied first, so a list that is refused below gives an empty label instead of old text.
    if (size > 0)
        text[0] = 0;
    // A counted list names its codes in store order: the label is the last one's.
    if (!list || list[0] < 1 || list[0] > 31)
        return 1;
    // A list of {3, a, b, c} labels c.
    RffeLabel(*settings, uint32_t(list[list[0]]), text, size, colour);
    return 1;
}

int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    const auto *s = reinterpret_cast<const PluginSettingsV2 *>(settings);
    if (index == 0 || index == 1)
        std::snprintf(text, size_t(size), "%d %s", s->iChannelMap[index], index == 0 ? "SCLK" : "SDATA");
    else if (size > 0)
        text[0] = 0;
    return 1;
}

// The seven names follow the order of g_widths here and of kColumns in the report, so the three
// must change together.
bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    std::strcpy(text, "SA/MID,Command,Byte Count,Address,Mask,Data,Information,");
    return true;
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunRffeDialog(settings); }

JX_EXPORT_LAYER_PLUGIN()
