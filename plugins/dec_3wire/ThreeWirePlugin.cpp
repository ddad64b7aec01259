// The 3-Wire decoder plug-in: its descriptor, its labels, its dialog's rules, and the exports made
// from them (with the stream exports for outside hosts).
#include "plugins/dec_3wire/Jx3WireAnalysis.h"
#include "plugins/dec_3wire/Jx3WireDlg.h"
#include "plugins/dec_3wire/ThreeWireSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// Turns one record code into label text, and into colours stored in the block. Idle answers 0,
// other codes 1. cfg must point to a block; a null text answers 0 before the block is touched.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t raw, char *text, int32_t size)
{
    if (!text)
        return 0;
    const uint32_t code = uint32_t(raw);
    using A = Jx3WireAnalysis;
    const bool shortForm = cfg->dwFlags & kCfgValueOnly;
    const bool eeprom = ThreeWire::EepromMode(cfg);
    // Renders a value in the radix of the settings at the given bit width; the local buffer limits
    // the result to 127 characters.
    auto formatted = [&](uint32_t value, int bits) {
        char t[128];
        FormatValueDefault(cfg->dwFlags, value, ThreeWire::ValueRadix(cfg), bits, t, sizeof t);
        return std::string(t);
    };
    auto pick = [&](const char *longText, const char *shortText) { return std::string(shortForm ? shortText : longText); };
    int colour = 0;
    int32_t result = 1;
    // Unknown and idle are settled first, in both modes. Further down, operations must come before
    // extended instructions: 0x01800005 is a driver read-modify-write, while 0x00800001 in EEPROM
    // mode is EWEN, and both carry 0x00800000.
    if (code & A::kUnknown) {
        PutText(text, size, pick("UNKNOWN", "UNKN"));
        colour = 15;
    } else if (code & A::kIdle) {
        PutText(text, size, "IDLE");
        colour = 15;
        result = 0;
    } else if (eeprom && (code & 0x80000)) {
        // This bit counts as a start bit only in EEPROM mode, so the driver path does not test it.
        PutText(text, size, "START");
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourStart);
    } else if (code & A::kOperation) {
        std::string name;
        if (code & A::kRead)
            name = pick("OPER.(READ): ", "RD: ");
        else if (code & A::kWrite)
            name = pick("OPER.(WRITE): ", "WR: ");
        else if (!eeprom && (code & A::kReadModifyWrite))
            name = pick("OPER.(READ-MODIFY-WRITE): ", "RD-MDFY-WR: ");
        else if (code & A::kCommandOrErase)
            name = eeprom ? pick("OPER.(ERASE): ", "ERS: ") : pick("OPER.(COMMAND): ", "CMD: ");
        // In driver mode 0x01400005 is a write with value 5: the mask 7 removes 0x01400000 and
        // leaves the three operation bits.
        PutText(text, size, name + (eeprom ? formatted(code & 3, 2) : formatted(code & 7, 3)));
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourOperation);
    } else if (eeprom && (code & A::kExtended)) {
        PutText(text, size, code & 1 ? "EWEN" : code & 2 ? "EWDS" : code & 4 ? "ERAL" : "WRAL");
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourOperation);
    } else if (code & A::kAddress) {
        // With a driver chip 0x02000045 gives address 0x45, shown in 7 bits. In EEPROM mode the
        // width follows the selected part.
        const uint32_t address = eeprom ? code & 0xFFFF : code & 0x7F;
        PutText(text, size, pick("ADDR: ", "A: ") + formatted(address, eeprom ? ThreeWire::AddressBits(cfg) : 7));
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourAddress);
    } else if (!eeprom && (code & A::kCommand)) {
        // Nine bits are kept for the number, and the same value is used to look up the name
        // appended after it.
        const uint32_t command = code & 0x1FF;
        PutText(text, size, "CMD.: " + formatted(command, 9) + ThreeWire::CommandName(cfg, command));
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourCommand);
    } else if (code & A::kData) {
        // Keeps 4 bits for driver chips, so both halves of a read-modify-write get the same kind
        // of label.
        const uint32_t data = eeprom ? code & 0xFFFF : code & 0xF;
        PutText(text, size, pick("DATA: ", "D: ") + formatted(data, eeprom ? ThreeWire::DataBits(cfg) : 4));
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourData);
    }
    // Reached by all branches; a code that none of them matched gets colour 0.
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    cfg->dwLabelStyle = 24;
    return result;
}

// The index selects a line in iChannelMap order: CS, clock, data, then RD or DO. Only the names
// change with the mode.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const eeprom[4] = {"CS", "SK", "DI", "DO"};
    static const char *const driver[4] = {"CS", "WR", "DATA", "RD"};
    return FormatChannelName(cfg->iChannelMap, ThreeWire::EepromMode(cfg) ? eeprom : driver, 4, index, text, size);
}

// Gathers the callbacks and fixed values that the export macro at the end works from.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    // CS, WR, DATA and RD, matching the four names in channelName.
    d.inputs = 4;
    d.secondary = 64;
    d.name = "3-Wire";
    d.columnTitles = &ThreeWire::ColumnTitles;
    d.columnWidths = &ThreeWire::ColumnWidths;
    // The widths are computed from the settings block, so they are refreshed with each decode.
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.writeDefaults = &ThreeWire::WriteDefaults;
    // Without a display: a block of this layout is cancelled, another left as it was. The dialog
    // refuses a block of another layout itself, with a message, and leaves it alone.
    d.configDialog = &RunCheckingConfigDialog<Jx3WireDlg, NoDisplayRule::kCancelOwnLayout>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built during static initialisation, from literals, constants and function addresses.
PluginDescriptor kThreeWirePlugin = describe();

} // namespace

// Ties the descriptor to the decoder class, whose overrides supply the decoding, publishing and
// reporting.
JX_DECODER_PLUGIN(kThreeWirePlugin, Jx3WireAnalysis, STREAMS, SEARCH_PATTERN)
