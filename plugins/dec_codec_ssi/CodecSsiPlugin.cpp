// The CODEC SSI decoder plug-in: its descriptor, labels and channel names, and the exports made
// from them (with the outside hosts' stream entries).
#include "plugins/dec_codec_ssi/CODEC_SSIDlg.h"
#include "plugins/dec_codec_ssi/CodecSsiSettings.h"
#include "plugins/dec_codec_ssi/VoCODEC_SSI.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>

namespace {

// Turns one record word into its label: the top four bits choose text and colour slot, the low
// bits give the value. 0xB0000155 becomes "Address:155" and 0xA000003C "Data:3C", or just "3C"
// with flag 0x400. Idle and unknown types still put "Idle" in the buffer, but return 0 with label
// style 0.
int32_t ssiDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t code = uint32_t(value);
    const bool bare = cfg->dwFlags & 0x400; // the value without its field name
    // The longest text, "Address:1FF", needs 12 bytes with its terminator.
    char t[32];
    int slot = -1;
    switch (code >> 28) {
    case CodecSsi::kData:
        std::snprintf(t, sizeof t, bare ? "%02X" : "Data:%02X", code & 0xFF);
        slot = CodecSsi::kDataColour;
        break;
    case CodecSsi::kAddress:
        std::snprintf(t, sizeof t, bare ? "%03X" : "Address:%03X", code & 0x1FF);
        slot = CodecSsi::kAddrColour;
        break;
    case CodecSsi::kTurnaround:
        std::snprintf(t, sizeof t, "Z");
        slot = CodecSsi::kZColour;
        break;
    case CodecSsi::kWrite:
        std::snprintf(t, sizeof t, "Wr");
        slot = CodecSsi::kWrColour;
        break;
    case CodecSsi::kRead:
        std::snprintf(t, sizeof t, "Rd");
        slot = CodecSsi::kRdColour;
        break;
    case CodecSsi::kSync:
        std::snprintf(t, sizeof t, "SYNC");
        slot = CodecSsi::kSyncColour;
        break;
    default:
        PutLabel(text, size, "Idle");
        cfg->dwLabelStyle = 0;
        return 0;
    }
    // The slot is a nibble number in the colour word, not a colour: with the default word the
    // address slot 2 gives palette index 3.
    SetPaletteLabel(cfg, CodecSsi::ColourOf(cfg, slot));
    return PutLabel(text, size, t);
}

// The upper bound is the last entry of kChannelNames. The number comes from the channel map, so
// input 1 moved to channel 7 reads "7 Data".
bool ssiChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index > 2 || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], CodecSsi::kChannelNames[index]);
    return true;
}

PluginDescriptor describeCodecSsi()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "CODEC_SSI";
    d.displayName = "CODEC_SSI";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1000;
    d.quickSetSampleRate = 5000000;
    d.columnTitles = &CodecSsi::ColumnTitles;
    d.writeDefaults = &CodecSsi::WriteDefaults;
    d.configDialog = &RunConfigDialog<CODEC_SSIDlg>;
    d.dataConv = &ssiDataConv;
    d.channelName = &ssiChannelName;
    return d;
}

// Filled by a function call when the module's static objects are initialised, so code that runs
// earlier must not rely on it.
PluginDescriptor kCodecSsiPlugin = describeCodecSsi();

} // namespace

JX_DECODER_PLUGIN(kCodecSsiPlugin, VoCODEC_SSI, DISPLAY_NAME, QUICK_SET, STREAMS)
