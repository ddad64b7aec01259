// The USB PD decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_usb_pd/PdSettings.h"
#include "plugins/dec_usb_pd/UsbPdDecoder.h"
#include "plugins/dec_usb_pd/UsbPdDlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace {

using D = UsbPdDecoder;

// One kind of record and how its label is made. dataConv uses the first row whose flag is set in
// the code, so the order of the rows counts.
struct LabelRow {
    uint32_t flag;
    const char *name;
    int slot;      // colour slot; negative: the fixed colour index -slot
    uint32_t mask; // 0: no value
    int width;
};

// Padding stands before the byte-wide Data row, so a code with both flags is labelled Padding. The
// ordered set has an empty name because dataConv looks its name up from the code.
constexpr LabelRow kRows[] = {
    {D::kUnknown, "Unknown", -14, 0, 0},
    {D::kIdle, "Idle", -15, 0, 0},
    {D::kPreamble, "Preamble", PdSettings::kPreamble, 0, 0},
    {D::kOrderedSet, "", PdSettings::kOrderedSet, 0, 0},
    {D::kHeader, "Header", PdSettings::kHeader, 0xFFFF, 16},
    {D::kExtendedHeader, "Extended Header", PdSettings::kExtendedHeader, 0xFFFF, 16},
    {D::kDataHalf, "Data", PdSettings::kData, 0xFFFFFFFF, 32},
    {D::kCrcHalf, "CRC", PdSettings::kCrc, 0xFFFFFFFF, 32},
    {D::kBadCrcHalf, "InValid CRC", -14, 0xFFFFFFFF, 32},
    {D::kPadding, "Padding", PdSettings::kPadding, 0xFF, 8},
    {D::kDataByte, "Data", PdSettings::kData, 0xFF, 8},
    {D::kEop, "EOP", PdSettings::kOrderedSet, 0, 0},
};

// Formats a value of the given bit width for a label. The ASCII radix is passed on as 0. In symbol
// view the radix setting is not used at all.
std::string valueText(const _PLUGINCFG *cfg, uint32_t v, int width)
{
    char t[96];
    if (!PdSettings::SymbolView(cfg)) {
        const uint32_t radix = cfg->dwRadix == kRadixAscii ? 0 : cfg->dwRadix;
        FormatValueDefault(cfg->dwFlags, v, radix, width, t, sizeof t);
        return t;
    }
    // Each nibble as its 5-bit line symbol, most significant first.
    std::string out;
    // A width of 16 runs n from 3 to 0, with shifts of 12, 8, 4 and 0, and gives four groups
    // parted by spaces.
    for (int n = width / 4 - 1; n >= 0; --n) {
        FormatValueDefault(cfg->dwFlags, D::Encode4b5b(uint8_t(v >> (4 * n))), 0, 5, t, 9);
        if (!out.empty())
            out += ' ';
        out += t;
    }
    return out;
}

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // A list of records that share a start: the first names the row, a pair forms one 32-bit value.
    uint32_t code = uint32_t(value), full = uint32_t(value);
    if (cfg->dwFlags & kCfgRecordList) {
        const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
        // The count is checked before any code is read: a missing list, a count of 0 or one above
        // kMaxListedCodes gets no label.
        if (!list || list[0] < 1 || list[0] > kMaxListedCodes)
            return NoLabel(text, size);
        code = full = list[1];
        // The first record holds the low half and the second the high half: 0x5678 and 0x1234 give
        // 0x12345678. The shift and the mask drop the flag bits of both codes.
        if (list[0] > 1)
            full = (list[2] << 16) + (list[1] & 0xFFFF);
    }
    // Clears the style before a row is chosen; Idle returns without setting a palette label, so it
    // keeps this 0.
    cfg->dwLabelStyle = 0;
    for (const LabelRow &row : kRows) {
        if (!(code & row.flag))
            continue;
        if (row.flag == D::kIdle) {
            PutLabel(text, size, row.name);
            return 0;
        }
        std::string label = row.name;
        int index = row.slot < 0 ? -row.slot : PdSettings::ColourIndex(cfg, row.slot);
        // The low byte of the code tells which ordered set it is. The two resets use palette index
        // 8 in place of the slot's colour, as the report does.
        if (row.flag == D::kOrderedSet) {
            const uint32_t m = code & 0xFF;
            label = D::OrderedSetName(m);
            if (m == D::kHardReset || m == D::kCableReset)
                index = 8;
        }
        if (row.mask) {
            const std::string v = valueText(cfg, full & row.mask, row.width);
            label = (cfg->dwFlags & kCfgValueOnly) ? v : label + " (" + v + ")";
        }
        SetPaletteLabel(cfg, index);
        return PutLabel(text, size, label);
    }
    return PutLabel(text, size, "");
}

// Gives the mapped channel number followed by the line name, so channel 3 mapped to index 1 reads
// "3 CC2". For an index other than 0 or 1 the text is not touched.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index > 1)
        return false;
    char t[48];
    std::snprintf(t, sizeof t, "%d %s", cfg->iChannelMap[index], index == 0 ? "CC1" : "CC2");
    PutLabel(text, size, t);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = 64;
    d.name = "USB PD 2.0";
    d.displayName = "USB PD";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 500;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &PdSettings::ColumnTitles;
    d.columnWidths = &PdSettings::ColumnWidths;
    // The descriptor is built without a host block, so its initial widths are worked out from a
    // zeroed one.
    const _PLUGINCFG plain{};
    d.widths.Assign(PdSettings::ColumnWidths(&plain));
    d.writeDefaults = &PdSettings::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxUSB_PDDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built during static initialisation, whose order between source files is not fixed, so describe
// and the functions it calls must not depend on dynamically initialised globals of other files.
PluginDescriptor kUsbPdPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kUsbPdPlugin, UsbPdDecoder, DISPLAY_NAME, QUICK_SET, CLEAR_DATA)
