// The serial-flash decoder plug-in: its descriptor, the labels of the decoded units and the
// channel names, and the exports made from them.
#include "plugins/dec_sflash/SflashCommands.h"
#include "plugins/dec_sflash/SflashBusEngine.h"
#include "plugins/dec_sflash/SflashDecoder.h"
#include "plugins/dec_sflash/SflashSettings.h"
#include "plugins/dec_sflash/cJxDlgSFlash.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

using namespace sflash;

namespace {

// The unit argument is one unit code, or with the record-list flag a group of them, whose first
// code is labelled.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // A unit code holds its kind in bits 0-7, a detail byte in bits 8-15 and its value from bit 16
    // up.
    uint32_t code = uint32_t(value);
    if (cfg->dwFlags & kCfgRecordList) {
        const LabelCode listed = LabelCodeOf(cfg, value);
        if (!listed.valid) {
            cfg->dwLabelStyle = 0;
            return NoLabel(text, size);
        }
        // Read only after LabelCodeOf has found the list valid; the group's first code stands at
        // index 1.
        code = RecordListOf<uint32_t>(cfg, value)[1];
    }
    const uint32_t kind = code & 0xFF;
    // Kinds from kIdle up have no label and must leave before the kind is used to index kPrefix.
    if (kind >= kIdle) {
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    // A dummy unit carries its width in the detail byte, so a 6 there formats six bits; the other
    // kinds are formatted as one byte.
    const int bits = kind == kDummy ? int((code >> 8) & 0xFF) : 8;
    char formatted[64] = "";
    FormatValueDefault(cfg->dwFlags, (code >> 16) & 0xFFFF, cfg->dwRadix, bits, formatted, sizeof formatted);
    std::string label;
    int colour = int(kind);
    if (kind == kCommand) {
        // For a command the detail byte is the descriptor's index in the part's table and the
        // value is the opcode. The number formatted above is not used.
        char name[96];
        FormatCommand(uint8_t(code >> 8), uint8_t(code >> 16), name, sizeof name);
        label = name;
        colour = 0;
    } else {
        static const char *const kPrefix[7] = {"", "Addr:", "DI:", "DO:", "PEM:", "DMY:", ""};
        if (!(cfg->dwFlags & kCfgValueOnly))
            label = kPrefix[kind];
        label += formatted;
        if (kind == kExtension)
            colour = 0;
    }
    // The palette index is the kind itself, except that a command and its extension share 0.
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Slots outside 0-10 and a missing or empty buffer are refused. Slot 0 on channel 3 reads "3
    // CS#", cut to the buffer if it is too short.
    if (index < 0 || index >= kChannelSlots || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", int(cfg->iChannelMap[index]), SlotName(cfg, index));
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = kInputs;
    d.secondary = -1;
    d.name = "Serial Flash";
    d.quickSetChannels = 6;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 0;
    d.columnTitles = &ColumnTitles;
    d.columnWidths = &ColumnWidths;
    // ColumnWidths ignores its argument, so null will do here, where there are no settings to
    // pass.
    d.widths.Assign(ColumnWidths(nullptr));
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgSFlash>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled by describe() during static initialisation.
PluginDescriptor kSflashPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSflashPlugin, SflashDecoder, QUICK_SET)
