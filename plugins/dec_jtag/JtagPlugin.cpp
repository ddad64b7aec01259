// The JTAG plug-in on the generic export layer: identity, defaults, analysis, channel names and
// the dialog entry; labels and report are in JtagReport.cpp.
#include "plugins/dec_jtag/JtagDecoder.h"
#include "plugins/dec_jtag/JtagDeviceFile.h"
#include "plugins/dec_jtag/JtagDlg.h"
#include "plugins/dec_jtag/JtagReport.h"
#include "plugins/dec_jtag/JtagSettings.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstdio>
#include <cstring>

namespace {

// Report column widths, ended by 0.
int32_t g_widths[4] = {150, 150, 600, 0};

// The module's one decoder; the stores' spill files go with it at unload.
jtag::JtagDecoder &decoder()
{
    static jtag::JtagDecoder d;
    return d;
}

} // namespace

int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "JTAG");
    *columnWidths = reinterpret_cast<uint64_t>(g_widths);
    return jtag::kInputs;
}

int32_t DecoderDisplayName(char *text)
{
    text[0] = 0;
    return 1;
}

int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 6;
    *threshold = 1600;
    *rate = 0;
    return 1;
}

bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { jtag::ApplyDefaults(*settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    // The host's instruction-file switch (+168).
    if (settings->u64Reserved != 0)
        jtag::JtagDeviceFile::EnsureInDataFolder();
    jtag::JtagDecoder &d = decoder();
    d.Decode(*settings);
    d.Positions().Finish();
    d.Codes().Finish();
    *positions = d.Positions().View();
    *codes = d.Codes().View();
    if (!*positions || !*codes)
        return 0;
    return int32_t(d.Positions().Count());
}

int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    static const char *const kFourWire[5] = {"TCK", "TMS", "TDI", "TDO", "TRST"};
    static const char *const kTwoWire[3] = {"TCKC", "TMSC", "TRST"};
    const auto *s = reinterpret_cast<const PluginSettingsV2 *>(settings);
    const bool two = jtag::Has(*s, jtag::kCJtag);
    int32_t count = two ? 3 : 5;
    if (s->dwInputCount > 0 && int32_t(s->dwInputCount) < count)
        count = int32_t(s->dwInputCount);
    // Past the inputs in use there is no name, and never another settings word read as a channel.
    if (index < 0 || index >= count) {
        if (size > 0)
            text[0] = 0;
        return 0;
    }
    std::snprintf(text, size_t(size), "%s", two ? kTwoWire[index] : kFourWire[index]);
    return 1;
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunJtagDialog(settings); }

JX_EXPORT_LAYER_PLUGIN()
