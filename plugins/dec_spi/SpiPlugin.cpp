// The SPI decoder plug-in: its descriptor, its labels, and the exports made from them (the
// oscilloscope-side exports are in SpiDsoExports.cpp, over the same decoder object).
#include "plugins/dec_spi/SpiDecoder.h"
#include "plugins/dec_spi/SpiDlg.h"
#include "plugins/dec_spi/SpiModule.h"
#include "plugins/dec_spi/SpiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/FormatValue64.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/sdk/DaziSdk.h"

#include <string>

namespace {

// Values wider than 32 bits are split into a low and a high half for FormatValue64, while narrower
// ones pass only their low 32 bits. The flags and radix of the settings block apply to both.
std::string formatted(const _PLUGINCFG *cfg, uint64_t value, int bits)
{
    char buf[80];
    if (bits > 32)
        FormatValue64(cfg->dwFlags, uint32_t(value), uint32_t(value >> 32), cfg->dwRadix, bits, buf, sizeof buf,
                      DefaultCharNames());
    else
        FormatValueDefault(cfg->dwFlags, uint32_t(value), cfg->dwRadix, bits, buf, sizeof buf);
    return buf;
}

// Label text of one record group and its colour selector (0 data, 1 SDO/read, -1 none).
int dataConvText(_PLUGINCFG *cfg, uint64_t value, std::string *text, bool *written)
{
    *written = true;
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    // Without a record list the value itself is taken as the code. Idle gets its word, any other
    // value an empty text, and neither gets a colour.
    if (!list) {
        *text = value == SpiDecoder::kIdle ? "Idle" : "";
        return -1;
    }
    // Entry 0 holds the count and the entries start at 1: the status first, then the value words.
    const uint32_t count = list[0];
    // Entries past the group's count read as 0.
    auto at = [&](uint32_t i) -> uint64_t { return i >= 1 && i <= count ? list[i] : 0; };
    const uint32_t status = count >= 1 ? list[1] : 0;
    if (status == SpiDecoder::kIdle) {
        *text = "Idle";
        return -1;
    }
    // An unknown status leaves the caller's text buffer untouched, unlike a partial word, which
    // overwrites it with an empty text.
    if (status >= 6) {
        *written = false;
        return -1;
    }
    if (status == SpiDecoder::kPartial) {
        text->clear();
        return -1;
    }
    // Above 32 bits each value takes two entries, low half first: a 40-bit 0x123456789A arrives as
    // 0x3456789A, then 0x12. This moves SDO from entry 3 to entries 4 and 5.
    const int w = Spi::WordSize(cfg);
    const bool wide = w > 32;
    const int mode = Spi::ModeOf(cfg);
    if (Spi::TwoLines(mode)) {
        const int shown = Spi::ShownLines(cfg);
        const uint64_t sdi = wide ? (at(2) | at(3) << 32) : at(2);
        const uint64_t sdo = wide ? (at(4) | at(5) << 32) : at(3);
        switch (shown) {
        case 0: *text = formatted(cfg, sdi, w); break;
        case 1: *text = formatted(cfg, sdo, w); break;
        case 2: *text = formatted(cfg, sdi, w) + "/" + formatted(cfg, sdo, w); break;
        // The two-bit field can also hold 3, which gives an empty text in the SDO/read colour.
        default: text->clear(); return 1;
        }
        // A label with both values takes the data colour, as there is one colour per label.
        return shown == 1 ? 1 : 0;
    }
    const uint64_t v = wide ? (at(2) | at(3) << 32) : at(2);
    switch (status) {
    case SpiDecoder::kWord:
        *text = formatted(cfg, v, w);
        return 0;
    // The length field goes up to 65535, so the width is capped at the 32 bits that are passed.
    case SpiDecoder::kWrite:
        *text = "Write:" + formatted(cfg, uint32_t(v), std::min(Spi::WriteLength(cfg), 32));
        return 0;
    case SpiDecoder::kLatency:
        *text = "-Lantecy-";
        return -1;
    default:
        *text = "Read:" + formatted(cfg, uint32_t(v), std::min(Spi::ReadLength(cfg), 32));
        return 1;
    }
}

// Builds names such as "2 SDA" from the mapped channel number and the input's name. With the
// default map 0, 2, 1 that is input 1 of mode 1.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    // This lookup has to come before the channel map is read: its null result also rejects a
    // negative index.
    const char *name = Spi::InputName(Spi::ModeOf(cfg), index);
    // Inputs past the mode's count have no name.
    if (!name) {
        text[0] = 0;
        return false;
    }
    PutText(text, size, std::to_string(cfg->iChannelMap[index]) + " " + name);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 4;
    d.secondary = -1;
    d.name = "SPI";
    d.quickSetChannels = 4;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 0;
    d.columnTitles = &Spi::ColumnTitles;
    // The report sets the widths for the columns it writes (Spi::SetColumnWidths).
    d.widths = {160, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40};
    d.writeDefaults = &cJxDlgSPI::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgSPI>;
    d.dataConv = &SpiDataConv;
    d.channelName = &channelName;
    return d;
}

// Not const, because each report stores its own column widths in it through SpiPlugin().
PluginDescriptor kSpiPlugin = describe();

} // namespace

PluginDescriptor &SpiPlugin()
{
    return kSpiPlugin;
}

SpiDecoder *SpiModuleDecoder()
{
    return PluginObject<SpiDecoder>();
}

int32_t SpiAnalysis(_PLUGINCFG *cfg)
{
    return RunAnalysis(kSpiPlugin, *SpiModuleDecoder(), cfg);
}

// Turns one record value into label text and colours, returning 1 when a fill and text colour were
// set and 0 when the label is plain. The upgrade runs first because mode, word size and colours
// are all read from the block afterwards.
int32_t SpiDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    std::string label;
    bool written = true;
    // An older block is read in the current layout.
    Spi::UpgradeSpiSettings(cfg);
    if (SpiModuleDecoder())
        SpiModuleDecoder()->Remember(cfg);
    const int s = dataConvText(cfg, value, &label, &written);
    if (written)
        PutText(text, size, label);
    // Style 0 marks the plain label; the two colour fields keep their earlier contents.
    if (s < 0) {
        cfg->dwLabelStyle = 0;
        return 0;
    }
    const int c = s == 0 ? Spi::DataColour(cfg) : Spi::ReadColour(cfg);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(c);
    cfg->dwLabelFillColor = CColorPicker::GetColor(c);
    cfg->dwLabelStyle = 24;
    return 1;
}

JX_DECODER_PLUGIN(kSpiPlugin, SpiDecoder, QUICK_SET, STREAMS, CLEAR_DATA)

JX_DAZI_SDK_EXPORTS(GetPluginInfo)
