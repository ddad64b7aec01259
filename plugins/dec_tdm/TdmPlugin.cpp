// The TDM decoder plug-in: its descriptor, its labels and channel names, its own row drawing,
// the outside-host entries with the frame-rate stream, and the exports made from them.
#include "plugins/dec_tdm/CTDMDlg.h"
#include "plugins/dec_tdm/TdmSettings.h"
#include "plugins/dec_tdm/VoTDM.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/AudioRow.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The slot value in hex by the slot width; other widths show no value.
std::string tdmSlotHex(int bits, uint32_t value)
{
    char text[16] = {};
    switch (bits) {
    case 8: std::snprintf(text, sizeof text, "%02X", value); break;
    case 16: std::snprintf(text, sizeof text, "%04X", value); break;
    case 24: std::snprintf(text, sizeof text, "%06X", value); break;
    case 32: std::snprintf(text, sizeof text, "%08X", value); break;
    default: break;
    }
    return text;
}

int32_t tdmDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const bool list = cfg->dwFlags & kCfgRecordList;
    const bool prefix = !(cfg->dwFlags & kCfgValueOnly);
    uint32_t header = uint32_t(value);
    const uint32_t *codes = nullptr;
    if (list) {
        codes = reinterpret_cast<const uint32_t *>(uintptr_t(value));
        if (!codes || codes[0] < 1 || codes[0] > kMaxListedCodes)
            return 0;
        header = codes[1];
    }
    const uint32_t kind = header >> 28;
    const int slot = int((header >> 8) & 0xFF);
    std::string label;
    int colour = (slot % 2) ? 3 : 1;
    if ((list && kind != 0) || (!list && kind == 15)) {
        label = "None";
        colour = 15;
    } else {
        if (prefix)
            label = "CH" + std::to_string(slot + 1) + ":";
        if (list) {
            if (codes[0] >= 2)
                label += tdmSlotHex(Tdm::SlotBits(cfg), codes[2]);
            label += "h";
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%02Xh", header);
            label += hex;
        }
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

bool tdmChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[3] = {"SCK", "WS", "DATA"};
    if (index < 0 || index > 2)
        return false; // only the three inputs have names: the text is left as it was
    return FormatChannelName(cfg->iChannelMap, names, 3, index, text, size);
}

// The row's waveform; the framework puts the ruler under it.
void tdmLanes(_PLUGINCFG *cfg, const AudioRowRecords &r, GraphicsList *list, const PluginRect &box, int64_t first,
              int64_t last)
{
    PluginObject<VoTDM>()->DrawTdmWaveform(cfg, r.codes, r.positions, r.count, list, box.left, box.top, box.right,
                                           box.bottom, first, last);
}

// DrawIt draws the records the block points at (those of the last decode).
AudioRowRecords tdmDrawn(const _PLUGINCFG *cfg)
{
    const int64_t count = PluginObject<VoTDM>()->Codes().Count();
    if (cfg->pHostCodes)
        return {cfg->pHostCodes, cfg->pHostPositions, count};
    return {cfg->pCodes, cfg->pPositions, count};
}

PluginDescriptor describeTdm()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 3;
    d.secondary = -1;
    d.name = "TDM";
    d.displayName = "TDM";
    d.quickSetChannels = 3;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 200000000;
    d.columnTitles = &Tdm::ColumnTitles;
    d.columnWidths = &Tdm::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Tdm::WriteDefaults;
    d.configDialog = &RunConfigDialog<CTDMDlg>;
    d.dataConv = &tdmDataConv;
    d.channelName = &tdmChannelName;
    d.drawItQ = &AudioDrawItQ<&tdmLanes>;
    d.drawIt = &AudioDrawIt<&tdmLanes, &tdmDrawn>;
    return d;
}

PluginDescriptor kTdmPlugin = describeTdm();

} // namespace

JX_DECODER_PLUGIN(kTdmPlugin, VoTDM, DISPLAY_NAME, QUICK_SET, DRAWING)

// The outside host's streams: positions, codes and the frame rate its report reads back.
JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!streams)
            return 0;
        streams->pfnDeclare(streams->user, 0, 8);
        streams->pfnDeclare(streams->user, 1, 4);
        streams->pfnDeclare(streams->user, 2, 8);
        for (int32_t s = 0; s < 3; ++s)
            streams->pfnClear(streams->user, s);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<VoTDM>(cfg, streams); });
}

JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<VoTDM>(cfg, streams); });
}

JX_AUDIO_TEST_EXPORTS
