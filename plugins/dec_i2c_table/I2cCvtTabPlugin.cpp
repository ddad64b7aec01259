// The I2C conversion-table decoder plug-in: its descriptor, its labels, and the exports made from
// them.
#include "plugins/dec_i2c_table/I2C_CvtTabDlg.h"
#include "plugins/dec_i2c_table/I2cCvtTabSettings.h"
#include "plugins/dec_i2c_table/VoI2C_CvtTab.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ChannelNames.h"

#include <cstdio>

namespace {

// Turns one decoded code into its label text and colours. The top four bits pick the kind and the
// low bits hold the value: 0xD0000050 becomes "Addr(7b):50", 0xB0000001 becomes "N". Returns 0
// without touching the colours when there is no text buffer, otherwise 1.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (!text)
        return 0;
    const uint32_t code = uint32_t(value);
    const uint32_t x = code & 0xFF;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", unsigned(x));
    // Stays in force for kinds the switch does not know; those also leave the text buffer as it
    // was.
    int colour = 15;
    using namespace I2cCvt;
    switch (code >> 28) {
    case 0xE:
        PutText(text, size, (code & 1) ? "Sr" : "S", false);
        colour = ColourIndex(cfg, (code & 1) ? kRestart : kStart);
        break;
    case 0xD:
        // Formatted again with seven bits, since the general form above keeps bit 7 as well.
        std::snprintf(hex, sizeof hex, "%02X", unsigned(code & 0x7F));
        if (!(cfg->dwFlags & kCfgValueOnly))
            PutText(text, size, "Addr(7b):", false);
        PutText(text, size, hex, true);
        colour = ColourIndex(cfg, kAddress);
        break;
    case 0xC:
        PutText(text, size, (code & 1) ? "Rd" : "Wr", false);
        colour = ColourIndex(cfg, (code & 1) ? kDataRead : kDataWrite);
        break;
    case 0xB:
        PutText(text, size, (code & 1) ? "N" : "A", false);
        colour = ColourIndex(cfg, (code & 1) ? kNack : kAck);
        break;
    // Kinds 9 and A print the same two digits; the kind alone carries the direction, which shows
    // in the colour.
    case 0x9:
        PutText(text, size, hex, false);
        colour = ColourIndex(cfg, kDataWrite);
        break;
    case 0xA:
        PutText(text, size, hex, false);
        colour = ColourIndex(cfg, kDataRead);
        break;
    case 0x8:
        PutText(text, size, "P", false);
        colour = ColourIndex(cfg, kStop);
        break;
    default:
        break;
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return 1;
}

// One width per title of I2cCvt::ColumnTitles, in the same order (400 belongs to "Description"); a
// column added there needs its width here.
std::vector<int32_t> columnWidths(const _PLUGINCFG *)
{
    return {90, 100, 210, 400, 150, 150, 200};
}

PluginDescriptor describe()
{
    // Only fields that this decoder needs are set. The two inputs match the dwInputCount that
    // WriteDefaults stores and the two channel rows of the dialog.
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = -1;
    d.name = "I2C_CvtTab";
    d.displayName = "I2C User-defined";
    d.columnTitles = &I2cCvt::ColumnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &I2cCvt::WriteDefaults;
    d.configDialog = &RunConfigDialog<I2C_CvtTabDlg>;
    d.dataConv = &dataConv;
    d.channelName = &ClockDataChannelName;
    return d;
}

PluginDescriptor kI2cCvtTabPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kI2cCvtTabPlugin, VoI2C_CvtTab, DISPLAY_NAME)
