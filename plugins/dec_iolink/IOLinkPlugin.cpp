// The IO-Link decoder plug-in: its descriptor, the labels of the character records and the
// channel names, and the exports made from them.
#include "plugins/dec_iolink/IOLinkDecoder.h"
#include "plugins/dec_iolink/IOLinkDlg.h"
#include "plugins/dec_iolink/IOLinkSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// Picks the label for one record by the kind bits of its code. A data record shows its octet in
// the display radix, while the other kinds have fixed texts; a value without a valid code goes to
// NoLabel().
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    // Set before the switch, so the same palette entry applies to every valid record whatever its
    // kind.
    SetPaletteLabel(cfg, 7, 0);
    switch (code & VoIOLink::kKindMask) {
    case VoIOLink::kStart:
        return PutLabel(text, size, "S");
    case VoIOLink::kParity:
        return PutLabel(text, size, "PARITY");
    case VoIOLink::kStop:
        return PutLabel(text, size, "P");
    case VoIOLink::kDataRecord: {
        char formatted[64];
        // The octet occupies bits 4 to 11, so 0x5A0 in those bits yields 0x5A. The report's Run()
        // extracts it by the same shift.
        FormatValue(cfg->dwFlags, (code >> 4) & 0xFF, cfg->dwRadix, 8, formatted, sizeof formatted, nullptr);
        std::string shown = formatted;
        if (code & VoIOLink::kStopError)
            shown += "*";
        return PutLabel(text, size, shown);
    }
    case VoIOLink::kLongIdle:
    case VoIOLink::kIdle:
        PutLabel(text, size, "IDLE");
        return 0;
    default:
        return PutLabel(text, size, "");
    }
}

// Names an input by its mapped channel and a suffix, so iChannelMap[1] = 5 gives "5 Rx"; index 0
// alone is Tx.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    // The bound comes from the array's own size and follows it if that changes. An index outside
    // it still leaves an empty, terminated string, whereas a null or zero-sized buffer is not
    // touched.
    if (index < 0 || index >= int32_t(sizeof cfg->iChannelMap / sizeof cfg->iChannelMap[0])) {
        text[0] = 0;
        return false;
    }
    PutLabel(text, size, std::to_string(cfg->iChannelMap[index]) + (index == 0 ? " Tx" : " Rx"));
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "IOLink";
    d.displayName = "IOLink";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = [](const _PLUGINCFG *cfg) { return IOLink::ColumnTitles(cfg); };
    // A decode copies its mode's widths in; one without a mode bit leaves them as they were.
    d.ownWidths = &IOLink::ReportWidths;
    d.writeDefaults = &IOLink::WriteDefaults;
    d.configDialog = &RunConfigDialog<CIOLinkDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kIOLinkPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kIOLinkPlugin, IOLinkDecoder, DISPLAY_NAME, QUICK_SET, STREAMS)
