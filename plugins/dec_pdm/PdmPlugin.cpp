// The PDM decoder plug-in: its descriptor, its labels and channel names, its own row drawing,
// and the exports made from them.
#include "plugins/dec_pdm/PDMDlg.h"
#include "plugins/dec_pdm/PdmSettings.h"
#include "plugins/dec_pdm/VoPDM.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/AudioRow.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstring>
#include <string>

namespace {

// Builds the label of one record from its code: the top four bits are the channel tag, 1 for left
// and 2 for right, and bit 0 is the data bit. 0x10000001 gives "L:1" and 0x20000000 gives "R:0".
// Records with another tag get no label and a return of 0.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t code = uint32_t(value);
    const uint32_t tag = code >> 28;
    if (tag != 1 && tag != 2) {
        cfg->dwLabelStyle = 0;
        return 0;
    }
    std::string label;
    // strnlen bounds the read to the buffer's size, so text without a terminator is not overrun. A
    // buffer holding "1" and a set bit give "11".
    if (cfg->dwFlags & Pdm::kNoPrefix) {
        // Without the prefix the bit goes after what the host's buffer already holds.
        if (text && size > 0)
            label.assign(text, strnlen(text, size_t(size)));
    } else {
        label = tag == 1 ? "L:" : "R:";
    }
    label += (code & 1) ? "1" : "0";
    SetPaletteLabel(cfg, tag == 1 ? Pdm::LeftColour(cfg) : Pdm::RightColour(cfg));
    return PutLabel(text, size, label);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The order matches iChannelMap as the dialog stores it, with the clock at 0 and the data at
    // 1.
    static const char *const names[2] = {"CLK", "DATA"};
    FormatChannelName(cfg->iChannelMap, names, 2, index, text, size);
    return true;
}

// The row's waveform; the framework puts the ruler under it.
void drawLanes(_PLUGINCFG *cfg, const AudioRowRecords &r, GraphicsList *list, const PluginRect &box, int64_t first,
               int64_t last)
{
    // Uses the plug-in's VoPDM object because DrawWaveform keeps the band height and scale choice
    // in its members.
    PluginObject<VoPDM>()->DrawWaveform(cfg, r.codes, r.positions, r.count, list, box.left, box.top, box.right,
                                        box.bottom, first, last);
}

// Both drawing entries wrap the same drawLanes, so a change there affects both.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "PDM";
    d.displayName = "PDM";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 900;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &Pdm::ColumnTitles;
    d.columnWidths = &Pdm::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Pdm::WriteDefaults;
    d.configDialog = &RunConfigDialog<PDMDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    d.drawItQ = &AudioDrawItQ<&drawLanes>;
    d.drawIt = &AudioDrawIt<&drawLanes, &AudioLastDecode<VoPDM>>;
    return d;
}

// Filled during static initialisation, so describe should not rely on objects of other source
// files already being constructed.
PluginDescriptor kPdmPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kPdmPlugin, VoPDM, DISPLAY_NAME, QUICK_SET, STREAMS, DRAWING)
JX_AUDIO_TEST_EXPORTS
