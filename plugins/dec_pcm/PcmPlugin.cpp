// The PCM decoder plug-in: its descriptor, its labels and channel names, its own row drawing,
// and the exports made from them.
#include "plugins/dec_pcm/CPCMDlg.h"
#include "plugins/dec_pcm/PcmSettings.h"
#include "plugins/dec_pcm/VoPCM.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/AudioRow.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kNonePair = 15;

// The summary form: one code ("CH3:2000001h"); the detailed form: a group of records at one
// position, the code and its value words ("CH1:1234h").
int32_t pcmDataConv(_PLUGINCFG *cfg, uint64_t item, char *text, int32_t size)
{
    // This flag decides what item is: with it set, the address of a group of words (a count, the
    // code, then the values); without it, the code itself.
    const bool detailed = cfg->dwFlags & kCfgRecordList;
    const bool prefix = !(cfg->dwFlags & Pcm::kNoPrefix);
    const uint32_t format = Pcm::Format(cfg);
    const bool unlimited = Pcm::Unlimited(format);
    const int bits = Pcm::DataBits(format);
    uint32_t code = uint32_t(item);
    const uint32_t *values = nullptr;
    uint32_t valueCount = 0;
    if (detailed) {
        const uint32_t *group = reinterpret_cast<const uint32_t *>(uintptr_t(item));
        // The count includes the code, so a group needs at least one word. A null group, or a
        // count outside 1 to kMaxListedCodes, returns 0 before the text or the palette is touched.
        if (!group || group[0] < 1 || group[0] > kMaxListedCodes)
            return 0;
        code = group[1];
        values = group + 2;
        // The low four bits of the code give its number of value words, cut to what the group
        // holds: {2, 02000001h, 1234h} gives min(1, 2 - 1) = 1.
        valueCount = std::min(code & 0xF, group[0] - 1);
    }
    std::string label;
    int pair = kNonePair;
    char t[32];
    // Type 1 in the top four bits is a gap and belongs to no channel, so it gets no prefix and
    // keeps kNonePair.
    if ((code >> 28) == 1) {
        label = "None";
    } else {
        // This mirrors MakeCode: a counted channel sits in bits 24-26, an unlimited slot number in
        // bits 4-26. Code 02000001h gives slot 2, shown as CH3.
        const uint32_t slot = detailed && unlimited ? (code >> 4) & 0x7FFFFF : (code >> 24) & 7;
        if (prefix) {
            std::snprintf(t, sizeof t, "CH%u:", slot + 1);
            label = t;
        }
        if (!detailed) {
            std::snprintf(t, sizeof t, "%02Xh", code);
            label += t;
        } else {
            const char *form = "%2X";
            // Unlimited slots are zero-padded to the full data width, so 12h in a 16-bit word
            // reads 0012h; counted channels are padded with a space to two places.
            if (unlimited)
                form = bits == 8 ? "%02X" : bits == 16 ? "%04X" : bits == 24 ? "%06X" : bits == 32 ? "%08X" : nullptr;
            for (uint32_t k = 0; form && k < valueCount; ++k) {
                std::snprintf(t, sizeof t, form, values[k]);
                label += t;
            }
            label += "h";
        }
        // Unlimited slots alternate between pair 1 (even) and pair 3 (odd), as in the report,
        // because the colour word holds pairs for eight channels only.
        pair = unlimited ? ((slot & 1) ? 3 : 1) : Pcm::ChannelColour(Pcm::Colours(cfg), int(slot & 7));
    }
    SetPaletteLabel(cfg, pair);
    return PutLabel(text, size, label);
}

bool pcmChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The order must follow iChannelMap as RunDecode reads it: clock, CS, data.
    static const char *const names[3] = {"SCK", "CS", "DATA"};
    return FormatChannelName(cfg->iChannelMap, names, 3, index, text, size);
}

// The row's waveform; the framework puts the ruler under it.
void pcmLanes(_PLUGINCFG *cfg, const AudioRowRecords &r, GraphicsList *list, const PluginRect &box, int64_t first,
              int64_t last)
{
    PluginObject<VoPCM>()->DrawWaveform(cfg, r.codes, r.positions, r.count, list, box.left, box.top, box.right,
                                        box.bottom, first, last);
}

PluginDescriptor describePcm()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // The same three inputs that RunDecode checks and WriteDefaults stores.
    d.inputs = 3;
    d.secondary = -1;
    d.name = "PCM";
    d.displayName = "PCM";
    d.quickSetChannels = 3;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 200000000;
    d.columnTitles = &Pcm::ColumnTitles;
    d.columnWidths = &Pcm::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Pcm::WriteDefaults;
    d.configDialog = &RunConfigDialog<CPCMDlg>;
    d.dataConv = &pcmDataConv;
    d.channelName = &pcmChannelName;
    d.drawItQ = &AudioDrawItQ<&pcmLanes>;
    d.drawIt = &AudioDrawIt<&pcmLanes, &AudioLastDecode<VoPCM>>;
    return d;
}

PluginDescriptor kPcmPlugin = describePcm();

} // namespace

JX_DECODER_PLUGIN(kPcmPlugin, VoPCM, DISPLAY_NAME, QUICK_SET, STREAMS, DRAWING)
JX_AUDIO_TEST_EXPORTS
