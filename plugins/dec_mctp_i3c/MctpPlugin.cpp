// The MCTP-over-I3C plug-in on the generic export layer: identity, quick set, channel names, the
// analysis over the shared I3C frame decoder with the MCTP layer on top, record texts and
// ClearDataArray.
#include "plugins/dec_mctp_i3c/MctpAnalysis.h"
#include "plugins/dec_mctp_i3c/MctpDlg.h"
#include "plugins/dec_mctp_i3c/MctpSettings.h"
#include "plugins/framework/engines/i3c/I3cLayerExports.h"
#include "plugins/framework/export/MsgStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace mctp;

namespace {

// Report column titles and widths after the clock column; each list ends in an empty entry.
const char *const kColumnTitles[] = {"SlaveAddr", "HeaderVer", "DEID", "SEID", "SOM", "EOM", "PktSeq.",
                                     "TO", "MsgTag", "IC", "MsgType", "MsgBody", "PEC", ""};
int32_t g_widths[14] = {60, 70, 40, 40, 40, 40, 50, 40, 50, 40, 170, 410, 100, 0};

cJxMCTPAnalysis *&decoderSlot()
{
    static cJxMCTPAnalysis *d = nullptr;
    return d;
}

// The module's one decoder, made at the first export that needs it; ClearDataArray before any
// decode finds none.
cJxMCTPAnalysis &decoder()
{
    cJxMCTPAnalysis *&d = decoderSlot();
    if (!d) {
        static std::unique_ptr<cJxMCTPAnalysis> owner(new cJxMCTPAnalysis);
        d = owner.get();
    }
    return *d;
}

} // namespace

JX_I3C_LAYER_IDENTITY("MCTPoverI3C", "MCTP over I3C", g_widths)
JX_I3C_LAYER_EXPORTS(decoder)

void DecoderDefaults(PluginSettingsV2 *settings) { ApplyMctpDefaults(settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    cJxMCTPAnalysis &d = decoder();
    if (!d.DecodeMctp(*settings)) {
        // A capture without MCTP records still gives the host one record to draw.
        d.MctpCodes().Reset();
        d.MctpPositions().Reset();
        d.EmitMctpRecord(std::max<int64_t>(cJxI3CAnalysis::RangeStart(*settings), 0), kEndOfPacket, 0, 0, 0);
    }
    d.MctpPositions().Finish();
    d.MctpCodes().Finish();
    *positions = d.MctpPositions().View();
    *codes = d.MctpCodes().View();
    if (!*positions || !*codes)
        return 0;
    return int32_t(d.MctpPositions().Count());
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *, const uint32_t *, int32_t n)
{
    cJxMCTPAnalysis &d = decoder();
    d.UseSettings(*settings);
    if (settings->dwFlags & kCfgNoReport)
        return;
    d.ReportKept().reset();
    if (d.MctpCodes().Count() == 0 || !FwReportOpen(n, true))
        return;
    d.BuildReport();
    d.ReportKept() = FwReportFinish();
}

bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    char joined[4096] = {};
    size_t used = 0;
    for (int k = 0; kColumnTitles[k][0] != 0; ++k)
        used += size_t(std::snprintf(joined + used, sizeof joined - used, k ? ",%s" : "%s", kColumnTitles[k]));
    std::strcpy(text, joined);
    return true;
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunMctpDialog(settings); }

JX_EXPORT_LAYER_PLUGIN()

JX_PLUGIN_EXPORT void ClearDataArray()
{
    GuardedExportVoid([] {
        if (cJxMCTPAnalysis *d = decoderSlot())
            d->ReleaseStores();
    });
}
