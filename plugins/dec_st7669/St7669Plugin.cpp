// The ST7669 serial-interface plug-in: its descriptor, the exports made from it and the outside
// host's two streams (positions, codes).
#include "plugins/dec_st7669/CST7669Dlg.h"
#include "plugins/dec_st7669/CVoST7669.h"
#include "plugins/dec_st7669/St7669Commands.h"
#include "plugins/dec_st7669/St7669Settings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace {

using namespace St7669;

// The colours go back to the host through cfg, so they are set for each label along with its text.
int32_t label(_PLUGINCFG *cfg, int palette, char *text, int32_t size, const std::string &t)
{
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(palette);
    cfg->dwLabelFillColor = CColorPicker::GetColor(palette);
    return PutLabel(text, size, t);
}

// The flag bits of the code choose the label and the low eight bits carry the byte. A D/C record
// has no byte of its own and shows only its letter.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t code = uint32_t(value);
    cfg->dwLabelStyle = 24;
    char byte[64];
    // Formatted before the branches because both the data label and the command label use it; in
    // hexadecimal 0x4000002A becomes "CASET ( 2A )".
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, byte, sizeof byte);
    if (code & kDcData)
        return label(cfg, ColourOf(cfg, kDcColour), text, size, "D");
    if (code & kDcCommand)
        return label(cfg, ColourOf(cfg, kDcColour), text, size, "C");
    if (code & (kDataByte | kReadByte))
        return label(cfg, ColourOf(cfg, kDataColour), text, size, byte);
    if (code & kCommandByte) {
        const int opcode = int(code & 0xFF);
        // An opcode outside the table reads "NOP" without its value and in the fixed palette entry
        // 14, which sets it apart from the real opcode 0x00, labelled "NOP ( 00 )".
        if (!IsKnownCommand(opcode))
            return label(cfg, 14, text, size, "NOP");
        char named[128];
        std::snprintf(named, sizeof named, "%s ( %s )", CommandName(opcode), byte);
        return label(cfg, ColourOf(cfg, kCommandColour), text, size, named);
    }
    if (code & kCutShort)
        return label(cfg, 0, text, size, "UNKNOWN");
    // Reached by the records made while /CS is high: kDeselected matches none of the tests above.
    return NoLabel(text, size);
}

// Slot 3 changes its meaning with the interface type: it is A0 for type 0 and LCD SI for type 1,
// where A0 moves to slot 4. An index without a name empties the text and returns false; without a
// usable buffer nothing is written.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    const int type = TypeOf(cfg);
    const char *name = index == 0   ? "Chip Select"
                       : index == 1 ? "SCL"
                       : index == 2 ? "MPU SI"
                       : index == 3 ? (type == 0 ? "A0" : "LCD SI")
                       : index == 4 && type != 0 ? "A0"
                                                 : nullptr;
    if (!name) {
        text[0] = 0;
        return false;
    }
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], name);
    return true;
}

// A null cfg gets the titles of the 8-bit layout. The report writer sets the same titles itself,
// so a change here has to be made there too.
std::vector<std::string> columnTitles(const _PLUGINCFG *cfg)
{
    if (cfg && NineBit(TypeOf(cfg)))
        return {"Data / Command", "Data / Parameter"};
    return {"Command", "Data / Read"};
}

// The descriptor's own width list repeats these five numbers; keep the two equal.
std::vector<int32_t> columnWidths(const _PLUGINCFG *) { return {180, 220, 150, 100, 0}; }

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 3;
    d.secondary = 64;
    d.name = "ST7669";
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widths = ColumnWidthList{180, 220, 150, 100, 0};
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunCheckingConfigDialog<CST7669Dlg, NoDisplayRule::kCancelOwnLayout>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled during static initialisation; the export macro below takes it by name.
PluginDescriptor kSt7669Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSt7669Plugin, CVoST7669, STREAMS)
