// The BiSS plug-in on the generic export layer: identity, quick set-up, defaults, analysis,
// report, labels, channel names and the dialog entry.
#include "plugins/dec_biss/BissDecoder.h"
#include "plugins/dec_biss/BissDlg.h"
#include "plugins/dec_biss/BissLabels.h"
#include "plugins/dec_biss/BissReport.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The module's one decoder; its stores go with it at unload.
cJxBiSSDecoder &decoder()
{
    // Built on the first call and shared by later ones, so loading the module constructs no
    // decoder.
    static cJxBiSSDecoder d;
    return d;
}

} // namespace

// Hands out the address of the width table, not a copy. The table is one static array rewritten in
// place, so the address stays valid when the layout changes.
int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "BiSS-C");
    *columnWidths = reinterpret_cast<uint64_t>(Biss::ColumnWidthTable());
    return 2;
}

int32_t DecoderDisplayName(char *text)
{
    CopyText(text, 32, "BiSS");
    return 1;
}

// The two channels match the MA and SLO names that DecoderChannelName gives to indexes 0 and 1.
int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 2;
    *threshold = 1600;
    *rate = 200000000;
    return 1;
}

bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { cJxBiSSSettings(settings).SetDefaults(); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    return decoder().Analysis(settings, positions, codes);
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    BuildBissReport(settings, positions, codes, n);
}

// ConvertLabel's 1 or 0 goes back unchanged. The settings are dereferenced here, so they must not
// be null.
int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    return ConvertLabel(*settings, list, text, size, colour);
}

// Indexes 2 to 255 show the number mapped in iChannelMap; an index outside 0 to 255 gives an empty
// text, which keeps the array access in range. The result is 1 in every case.
int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    const auto *s = reinterpret_cast<const PluginSettingsV2 *>(settings);
    if (index == 0)
        std::snprintf(text, size_t(size), "MA");
    else if (index == 1)
        std::snprintf(text, size_t(size), "SLO");
    else if (index >= 0 && index < 256)
        std::snprintf(text, size_t(size), "%d", s->iChannelMap[index]);
    else if (size > 0)
        text[0] = 0;
    return 1;
}

// A comma follows each name, the last one too: BiSS-B with combined data gives
// "Data,nError,nWarning,CRC,CDM,Information,".
bool DecoderReportColumns(PluginSettingsV2 *settings, char *text)
{
    std::string line;
    for (const std::string &name : Biss::ColumnNames(*settings))
        line += name + ",";
    std::strcpy(text, line.c_str());
    return true;
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunBissDialog(settings); }

JX_EXPORT_LAYER_PLUGIN()
