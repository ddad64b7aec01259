// The HD Audio link decoder plug-in: its descriptor, labels and channel names, and the exports
// made from them.
#include "plugins/dec_hdaudio/HdaSettings.h"
#include "plugins/dec_hdaudio/cHDA_Decoder.h"
#include "plugins/dec_hdaudio/cJxDlgHDAudio.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace {

// code must be below kCodes, since it indexes kCodeSlots directly; both calls in hdaDataConv come
// after that test.
void putColours(_PLUGINCFG *cfg, uint32_t code)
{
    SetPaletteLabel(cfg, Hda::ColourOf(cfg, Hda::kCodeSlots[code]));
}

// item is read in two ways. With kCfgRecordList it is the address of a word list with the count
// first; otherwise it is one packed record, code in bits 0-15 and value in bits 16-31. So
// 0x0F00000B is code 11 with value 0xF00 and reads "VID:Get Parameter(F00)".
int32_t hdaDataConv(_PLUGINCFG *cfg, uint64_t item, char *text, int32_t size)
{
    char value[64] = {};
    uint32_t code;
    if (cfg->dwFlags & kCfgRecordList) {
        // A counted list of the records at one position: only a Response (with its raw word)
        // has a text of its own.
        const uint32_t *list = reinterpret_cast<const uint32_t *>(uintptr_t(item));
        // The count is tested before list[1] is read, so a null address or an empty list gets no
        // label.
        if (!list || list[0] < 1 || list[0] > kMaxListedCodes)
            return NoLabel(text, size);
        code = list[1] & 0xFFFF;
        if (code >= uint32_t(Hda::kCodes))
            return NoLabel(text, size);
        putColours(cfg, code);
        // The colours are set by now, so a code other than Response keeps them and gets an empty
        // text.
        if (code != Hda::kResponse || list[0] < 2)
            return PutLabel(text, size, "");
        // list[2] is the whole 32-bit response; the packed record in list[1] has room for its
        // lower 16 bits only.
        FormatValueDefault(cfg->dwFlags, list[2], cfg->dwRadix, 32, value, sizeof value);
    } else {
        code = uint32_t(item) & 0xFFFF;
        const uint32_t v = uint32_t(item >> 16) & 0xFFFF;
        const char *name = code == Hda::kVid12 ? Hda::VerbName(v) : nullptr;
        if (name)
            CopyText(value, sizeof value, name);
        else
            FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, Hda::ShownWidth(code, v), value, sizeof value);
        // A code no record of this plug-in has keeps the host's colours.
        if (code < uint32_t(Hda::kCodes))
            putColours(cfg, code);
    }
    if (cfg->dwFlags & kCfgValueOnly)
        return PutLabel(text, size, value);
    return PutLabel(text, size, std::string(Hda::CodeName(code)) + ":" + value);
}

bool hdaChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    const char *name = Hda::InputName(cfg, index);
    // A null name also means that index lies outside the name list, so the channel map below is
    // read only at a named position.
    if (!name || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], name);
    return true;
}

PluginDescriptor describeHdAudio()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 3;
    d.secondary = -1;
    d.name = "HD Audio";
    d.quickSetChannels = 3;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 0;
    d.columnTitles = &Hda::ColumnTitles;
    d.ownWidths = &Hda::ColumnWidthTable;
    d.writeDefaults = &cJxDlgHDAudio::ApplyDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgHDAudio>;
    d.dataConv = &hdaDataConv;
    d.channelName = &hdaChannelName;
    return d;
}

PluginDescriptor kHdAudioPlugin = describeHdAudio();

} // namespace

JX_DECODER_PLUGIN(kHdAudioPlugin, cHDA_Decoder, QUICK_SET)
