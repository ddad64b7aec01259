// The UART decoder plug-in: its descriptor, its labels and channel names, its dialog's rules, and
// the exports made from them.
#include "plugins/dec_uart/UartDecoder.h"
#include "plugins/dec_uart/UartDlg.h"
#include "plugins/dec_uart/UartSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t code = uint32_t(value);
    const int colour = Uart::DecodeRx(cfg) ? Uart::RxColour(cfg) : Uart::TxColour(cfg);
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    cfg->dwLabelStyle = 0;
    switch (code & VoUart::kTypeMask) {
    case VoUart::kStartBit:
        PutText(text, size, "S");
        return 1;
    case VoUart::kParityBit:
        PutText(text, size, std::to_string((code >> 4) & 1));
        return 1;
    case VoUart::kStopBit:
        PutText(text, size, "P");
        return 1;
    case VoUart::kData: {
        const int n = int((code >> 20) & 0xF) + 4;
        const uint32_t data = (code >> 4) & ((1u << n) - 1);
        char formatted[64];
        FormatValueDefault(cfg->dwFlags, data, cfg->dwRadix, Uart::DigitWidth(n), formatted, sizeof formatted);
        std::string label = formatted;
        if (code & 0xF)
            label += "*";
        PutText(text, size, label);
        return 1;
    }
    case VoUart::kBreak:
    case VoUart::kLongIdle:
    case VoUart::kIdle:
        PutText(text, size, "IDLE");
        return 0;
    default:
        return 1;
    }
}

// Index 0 is the decoded line, every other index the other one.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    // Only the entries of the channel table exist.
    if (index < 0 || index >= int32_t(sizeof cfg->iChannelMap / sizeof cfg->iChannelMap[0])) {
        text[0] = 0;
        return false;
    }
    const bool rxFirst = Uart::RxOn(cfg) && Uart::DecodeRx(cfg);
    const char *name = (index == 0) == rxFirst ? "Rx" : "Tx";
    PutText(text, size, std::to_string(cfg->iChannelMap[index]) + " " + name);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "UART(RS232)";
    d.displayName = "UART(RS232)";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &Uart::ColumnTitles;
    d.columnWidths = &Uart::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    // Until the first decode, the widths of the plain 16-column report.
    const _PLUGINCFG plain{};
    d.widths.Assign(Uart::ColumnWidths(&plain));
    d.writeDefaults = &Uart::WriteDefaults;
    // Without a display: cancelled, whatever the block. The dialog refuses a block of another
    // layout itself, with a message, and leaves it as it was, its result word too.
    d.configDialog = &RunCheckingConfigDialog<CUartDlg, NoDisplayRule::kCancelAny>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kUartPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kUartPlugin, UartDecoder, DISPLAY_NAME, QUICK_SET)
