// The SPI NAND decoder plug-in: its descriptor, its labels and the exports made from them.
#include "plugins/dec_spi_nand/SpiNandSettings.h"
#include "plugins/dec_spi_nand/cJxSPI_NANDDLG.h"
#include "plugins/dec_spi_nand/VoSPINAND.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

using namespace SpiNand;

namespace {

// Labels one record from the last two entries of its list, resolved through the same part tables
// as the report. Idle returns 0 although it has a text, while the other kinds return 1.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (text && size > 0)
        text[0] = 0;
    // A record is its kind word and its value, handed over together.
    const uint32_t *list = (cfg->dwFlags & kCfgRecordList) ? RecordListOf<uint32_t>(cfg, value) : nullptr;
    if (!list || list[0] < 2 || list[0] > kMaxListedCodes) {
        cfg->dwLabelFillColor = cfg->dwLabelTextColor = 0;
        cfg->dwLabelStyle = 24;
        return PutLabel(text, size, "");
    }
    // list[0] counts the entries after it, so with 2 the kind word is list[1] and the value
    // list[2]. The check for at least 2 keeps both reads behind the count.
    const uint32_t kindWord = list[list[0] - 1], v = list[list[0]];
    const uint32_t mode = kindWord >> 16 & 0xFF, index = kindWord >> 8 & 0xFF, kind = kindWord & 0xFF;
    NandPartSelection selection;
    if (!selection.Select(Vendor(cfg), PartIndex(cfg)))
        return NoLabel(text, size);
    // The mode comes from the record and not from the settings, so the index is resolved with the
    // lookup it was stored under.
    selection.BuildLookup(mode);
    const NandCommand &c = selection.Command(int(index));
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    // Three address bytes give 24 bits, and 2 dummy bits on 4 lines give 8. A command without
    // address bytes still formats an address as 8 bits.
    int width = 8;
    if (kind == kAddress)
        width = 8 * std::max(c.addressBytes, 1);
    else if (kind == kDummy)
        width = std::min(c.addressLines * c.dummyBits, 8);
    auto formatted = [&](uint32_t x, int bits) {
        char t[128];
        // A 32-bit shift by 32 is undefined, so full-width values skip the mask. A width of 0
        // masks the value to 0 and is formatted as one bit.
        FormatValueDefault(cfg->dwFlags, bits >= 32 ? x : x & ((1u << bits) - 1), radix, std::max(bits, 1), t,
                           sizeof t);
        return std::string(t);
    };
    std::string out;
    // Stays -1 for a kind without its own case, which then gets zero colours and style 24 below.
    int colour = -1;
    int32_t result = 1;
    switch (kind) {
    case kOpcode:
        out = "(" + formatted(v, 8) + ")" + (c.shortName ? c.shortName : c.name);
        colour = ColourIndex(cfg, kColOpcode);
        break;
    case kAddress: {
        const NandFeatureRegister *r = (c.flags & kNandFeature) ? selection.FeatureRegister(int32_t(v)) : nullptr;
        out = r ? "(" + formatted(v, width) + ")" + r->name : formatted(v, width);
        colour = ColourIndex(cfg, kColAddress);
        break;
    }
    case kDummy:
        out = formatted(v, width);
        colour = ColourIndex(cfg, kColDummy);
        break;
    case kData:
    case kExtra:
    case kStream:
        out = formatted(v, 8);
        colour = ColourIndex(cfg, c.direction == 1 ? kColDataOut : kColDataIn);
        break;
    case kIdle:
        out = "Idle";
        colour = 15;
        result = 0;
        break;
    case kUnknownPair:
        // The host's byte is in the upper half and the device's in the lower: 0x9FC8 splits into
        // 0x9F and 0xC8.
        out = formatted(v >> 8, 8) + "/" + formatted(v & 0xFF, 8);
        colour = ColourIndex(cfg, kColDataOut);
        break;
    default: out = formatted(v, 8); break;
    }
    if (colour >= 0 && colour <= 15) {
        SetPaletteLabel(cfg, colour);
    } else {
        cfg->dwLabelFillColor = cfg->dwLabelTextColor = 0;
        cfg->dwLabelStyle = 24;
    }
    PutLabel(text, size, out);
    return result;
}

bool channelName(const _PLUGINCFG *, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[6] = {"CS#", "SCK", "SI/SO0", "SO/SO1", "WP/SO2", "Hold#/SO3"};
    // An index outside 0 to 5 leaves the buffer untouched, and the function still returns true.
    if (index >= 0 && index < 6 && text && size > 0)
        std::snprintf(text, size_t(size), "%s", kNames[index]);
    return true;
}

std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    // These thirteen titles pair by position with the thirteen widths in describe() and with the
    // report's column numbers, so a new column has to be added in all three places.
    return {"Op Code", "Address", "Dummy", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "ASCII", "Memo"};
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 6;
    d.secondary = -1;
    d.name = "SPI NAND";
    d.quickSetChannels = 6;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 0;
    d.columnTitles = &columnTitles;
    d.wholeColumnTitles = true;
    d.clockTitle = "clock";
    d.widths = ColumnWidthList{220, 80, 80, 50, 50, 50, 50, 50, 50, 50, 50, 120, 250};
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxSPI_NANDDLG>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built during static initialisation, since describe() runs at load time and is not a constant
// expression.
PluginDescriptor kSpiNandPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSpiNandPlugin, VoSPINAND, QUICK_SET)
