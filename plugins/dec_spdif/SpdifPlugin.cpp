// The S/PDIF decoder plug-in: its descriptor, labels and channel name, its own row drawing, and
// the exports made from them.
#include "plugins/dec_spdif/SpdifDecoder.h"
#include "plugins/dec_spdif/SpdifSettings.h"
#include "plugins/dec_spdif/cJxDlgSPDIFSet.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/AudioRow.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstdio>

namespace {

// The kind that LabelText returns for the record chooses the outcome. Kinds 0 to 6 have a colour
// of their own and give a label; 7 or more means there is nothing to show, so the style goes back
// to 0 and the result is 0, as for the end marker.
int32_t spdifDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const int kind = PluginObject<SpdifDecoder>()->LabelText(cfg, value, text, size);
    if (kind >= 7) {
        cfg->dwLabelStyle = 0;
        return 0;
    }
    SetPaletteLabel(cfg, Spdif::ColourOf(cfg, kind));
    return 1;
}

// The bounds are those of Spdif::kNames, whose eleven entries are indexed 0 to 10. With channel 5
// mapped to input 0 the text is "5 S/PDIF"; snprintf cuts it to the buffer and ends it with a
// zero.
bool spdifChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index > 10 || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], Spdif::kNames[index]);
    return true;
}

// The row's waveform; the framework puts the ruler under it.
void drawLanes(_PLUGINCFG *cfg, const AudioRowRecords &r, GraphicsList *list, const PluginRect &box, int64_t first,
               int64_t last)
{
    PluginObject<SpdifDecoder>()->DrawWaveform(cfg, r.codes, r.positions, r.count, list, box.left, box.top,
                                               box.right, box.bottom, first, last);
}

PluginDescriptor describeSpdif()
{
    PluginDescriptor d;
    d.flags = kPluginFlagReportCallback | kPluginFlagStandard;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "S/PDIF";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 0;
    d.columnTitles = &Spdif::ColumnTitles;
    d.columnWidths = &Spdif::ColumnWidths;
    // These ten widths repeat the list in Spdif::ColumnWidths, so a change to one needs the same
    // change in the other.
    d.widths = ColumnWidthList{90, 90, 90, 90, 110, 90, 130, 90, 90, 300};
    d.writeDefaults = &Spdif::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgSPDIFSet>;
    d.dataConv = &spdifDataConv;
    d.channelName = &spdifChannelName;
    d.drawItQ = &AudioDrawItQ<&drawLanes>;
    d.drawIt = &AudioDrawIt<&drawLanes, &AudioLastDecode<SpdifDecoder>>;
    return d;
}

// Built when the plug-in is loaded, and handed to the export macro below.
PluginDescriptor kSpdifPlugin = describeSpdif();

} // namespace

JX_DECODER_PLUGIN(kSpdifPlugin, SpdifDecoder, QUICK_SET, STREAMS, DRAWING)
JX_AUDIO_TEST_EXPORTS
