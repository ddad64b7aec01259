// The M-PESTI decoder plug-in: its descriptor, the exports made from it and the outside host's
// two streams (positions, codes).
#include "plugins/dec_m_pesti/MPESTIDlg.h"
#include "plugins/dec_m_pesti/MPestiDecoder.h"
#include "plugins/dec_m_pesti/MPestiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

// Host callback for one label. Only the low 32 bits of value count, since a record code is that
// wide.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    // The packet form has no labels of this decoder.
    if (cfg->dwFlags & kCfgRecordList)
        return NoLabel(text, size);
    if (!MPestiDecoder::LabelText(cfg, uint32_t(value), text, size))
        return NoLabel(text, size);
    return 1;
}

// The decoder has one input, so an index other than 0 gets an empty text and false. The buffer is
// checked first because both paths below write to it.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    if (index != 0) {
        text[0] = 0;
        return false;
    }
    const std::string label = InputChannelLabel(cfg, cfg->iChannelMap[0]);
    // Leading blanks of the channel label are skipped, and a name too long for size is cut but
    // still terminated.
    std::snprintf(text, size_t(size), "%s %s", label.c_str() + label.find_first_not_of(' '), "M-PESTI");
    return true;
}

// These match the column names writeReport sets, in the same order; change both together.
std::vector<std::string> columnTitles(const _PLUGINCFG *) { return {"Payload", "Data (h)", "Information"}; }

// The detail report puts one byte in the data column and long field lines beside it, while the
// plain report joins up to twelve bytes in one data cell. A null cfg gets the plain widths.
std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    if (cfg && MPesti::DetailReport(cfg))
        return {220, 80, 400, 180, 0};
    return {220, 280, 260, 180, 0};
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "M-PESTI";
    d.displayName = "M-PESTI";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 5000000;
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    // The widths hang on the "Detail Report" setting, which may differ from one decode to the
    // next.
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.widths.Assign({170, 260, 250, 150, 0});
    d.writeDefaults = &MPesti::WriteDefaults;
    d.configDialog = &RunConfigDialog<MPESTIDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kMPestiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kMPestiPlugin, MPestiDecoder, STREAMS, DISPLAY_NAME, QUICK_SET)
