// The DisplayPort AUX decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_dpaux/DpAuxSettings.h"
#include "plugins/dec_dpaux/DpAuxTexts.h"
#include "plugins/dec_dpaux/JxDPAuxChDlg.h"
#include "plugins/dec_dpaux/VoDPAuxCh.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace {

std::string labelValue(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    char t[96];
    FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, bits, t, sizeof t);
    return t;
}

// The IRQ pulse's width in the unit its sample count calls for.
std::string irqWidth(const _PLUGINCFG *cfg, uint32_t w)
{
    // A rate of 0 is taken as 1, which keeps the divisions defined. The unit follows the count of
    // samples and not the time: at 10 MHz, 2,000 samples give "200.000 us" but 500 give "50000.000
    // ns".
    const double rate = cfg->u64SampleRate ? double(cfg->u64SampleRate) : 1.0;
    char t[64];
    if (w >= 1000000000u)
        std::snprintf(t, sizeof t, "%3.3f s", w / rate);
    else if (w >= 1000000u)
        std::snprintf(t, sizeof t, "%3.3f ms", w * 1000.0 / rate);
    else if (w >= 1000u)
        std::snprintf(t, sizeof t, "%3.3f us", w * 1e6 / rate);
    else
        std::snprintf(t, sizeof t, "%3.3f ns", w * 1e9 / rate);
    return t;
}

// The mode decides how a code is read. The HPD and PWR modes look at its top four bits; the AUX
// mode takes the kind from the low four bits, the request and I2C flags from their own bits and
// the value from bit 12 up. A code that fits none of these is labelled "Idle".
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid) {
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    const uint32_t code = label.code;
    cfg->dwLabelStyle = 24;
    const bool shortLabels = (cfg->dwFlags & kCfgValueOnly) != 0;
    auto drawn = [&](int colour, const std::string &t) {
        SetPaletteLabel(cfg, colour);
        return PutLabel(text, size, t);
    };
    // The style was already set to 24 above, so it has to go back to 0 here; the result is 0 and
    // not that of PutLabel.
    auto idle = [&] {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    };
    const uint32_t mode = DpAux::ModeOf(cfg);
    if (mode == DpAux::kModeHpd) {
        switch (code >> 28) {
        case 13: return drawn(11, "Hot Plug/Replug Event");
        case 14: return drawn(6, "Hot Unplug Event");
        // The low 28 bits under the event number are the pulse's width in samples.
        case 15: return drawn(5, "HPD IRQ Event, " + irqWidth(cfg, code & 0x0FFFFFFF));
        default: return idle();
        }
    }
    if (mode == DpAux::kModePwr) {
        switch (code >> 28) {
        case 14: return drawn(6, "POWER_OFF");
        case 15: return drawn(11, "POWER_ON");
        default: return idle();
        }
    }
    if (mode != DpAux::kModeAux)
        return idle();
    using DpAux::ColourIndex;
    const uint32_t kind = code & 0xF;
    const bool request = (code & kAuxRequestBit) != 0;
    const bool i2c = (code & kAuxI2cBit) != 0;
    const uint32_t v = code >> 12;
    const int direction = ColourIndex(cfg, request ? DpAux::kRequest : DpAux::kReply);
    switch (kind) {
    case kAuxStop: return drawn(ColourIndex(cfg, DpAux::kStop), shortLabels ? "P" : "Stop");
    case kAuxSync:
        // Values 2 and 1 mark the two wake signals; any other value is an ordinary sync, named by
        // its direction.
        if (v == 2)
            return drawn(direction, shortLabels ? "PHY_WAKE" : "AUX_PHY_WAKE Signal");
        if (v == 1)
            return drawn(direction, shortLabels ? "PHY_WAKE_ACK" : "AUX_PHY_WAKE_ACK Signal");
        return drawn(direction, shortLabels ? "SYNC" : request ? "SYNC: Request" : "SYNC: Reply");
    case kAuxSyncEnd: return drawn(direction, shortLabels ? "E" : "SYNC End");
    case kAuxCommand: {
        // An I2C request has its command in the upper half of the value's low byte, the other
        // three kinds in the lowest four bits: 0x50 in an I2C request is command 5, and 0x09 in a
        // native request is command 9. The report splits the value in the same way.
        const uint32_t command = request && i2c ? (v >> 4) & 0xF : v & 0xF;
        const std::string value = labelValue(cfg, command, 4);
        const char *name = request ? (i2c ? DpAux::I2cRequestName(command) : DpAux::NativeRequestName(command))
                                   : (i2c ? DpAux::I2cReplyName(command) : DpAux::NativeReplyName(command));
        return drawn(ColourIndex(cfg, DpAux::kCmd), shortLabels ? value : std::string(name) + " (" + value + ")");
    }
    case kAuxAddress: {
        const std::string value = labelValue(cfg, v & 0xFFFFF, 20);
        return drawn(ColourIndex(cfg, DpAux::kAddress), shortLabels ? value + ": " : "Addr: " + value);
    }
    case kAuxLength: {
        // The stored length is one less than the byte count, so 0 reads as 1 and 15 as 16.
        const std::string n = std::to_string((v & 0xFF) + 1);
        return drawn(ColourIndex(cfg, DpAux::kData), shortLabels ? n : "Len: " + n);
    }
    case kAuxData: return drawn(ColourIndex(cfg, DpAux::kData), labelValue(cfg, v & 0xFF, 8));
    default: return idle();
    }
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    (void)index;
    // Indexed by the mode's value, so the order has to follow the mode constants.
    static const char *const names[3] = {"Aux", "HPD", "POW"};
    const uint32_t mode = DpAux::ModeOf(cfg);
    // A mode past the table gives the channel number without a name. A size of 0 or less is passed
    // as 0, with which snprintf writes nothing.
    std::snprintf(text, size_t(size > 0 ? size : 0), "%d %s", int(cfg->iChannelMap[0]), mode < 3 ? names[mode] : "");
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "DP_AuxCh";
    d.displayName = "DP_Aux";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 10000000;
    d.columnTitles = &DpAux::ColumnTitles;
    d.columnWidths = &DpAux::ColumnWidths;
    // ColumnWidths needs a configuration, so an all-zero one is used to fill the descriptor's own
    // widths.
    const _PLUGINCFG plain{};
    d.widths.Assign(DpAux::ColumnWidths(&plain));
    d.writeDefaults = &DpAux::WriteDefaults;
    d.configDialog = &RunConfigDialog<JxDPAuxChDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled by describe() during static initialisation. The order of that between source files is not
// fixed, so what describe() calls must not depend on another file's dynamically initialised
// objects.
PluginDescriptor kDpAuxPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kDpAuxPlugin, VoDPAuxCh, DISPLAY_NAME, QUICK_SET)
