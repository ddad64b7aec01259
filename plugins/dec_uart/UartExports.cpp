// The exports of the UART decoder plug-in and its information values.
#include "plugins/dec_uart/UartDlg.h"
#include "plugins/dec_uart/UartPasses.h"
#include "plugins/dec_uart/UartSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/PluginApp.h"
#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DefaultSettingsShell.h"
#include "plugins/framework/export/DialogResult.h"
#include "plugins/framework/export/PluginInfo.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/export/StandardExports.h"

#include "common/plugin/PluginExports.h"

#include <cstring>
#include <string>

namespace {

// The decoder outlives each Analysis call, which it must, as the block is left pointing into its
// stores. The next Analysis resets them, so those pointers serve only until then.
PluginApp<VoUart> theApp;

// Report column widths after "Clock", ended by 0; rewritten by every Analysis.
int32_t g_columnWidths[40] = {65, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 150, 220, 0};

// Turns one record code into its label and sets the label colours to those of the decoded line.
// The result is 0 for idle and break records and 1 for the others; a type not listed gets no text
// but still returns 1.
int32_t dataConv(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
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
        // Bits 20 to 23 hold the number of data bits less 4, and the value starts at bit 4. A
        // field of 4 means 8 data bits, so the mask is FF and bits 4 to 11 are the value.
        const int n = int((code >> 20) & 0xF) + 4;
        const uint32_t value = (code >> 4) & ((1u << n) - 1);
        char formatted[64];
        FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, Uart::DigitWidth(n), formatted, sizeof formatted);
        std::string label = formatted;
        // A nonzero value in the low four bits marks the character with a star.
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

} // namespace

JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    return GuardedExport<int32_t>(0, [&] { return FillPluginInfo(info, {0x4000009C, 2, 2, "UART(RS232)", g_columnWidths}); });
}

JX_PLUGIN_EXPORT int32_t GetQuickSetInfo(DECODE_QUICKSET *quick)
{
    return GuardedExport<int32_t>(0, [&] { return FillQuickSetInfo(quick, {1, 1600, 50000000}); });
}

JX_PLUGIN_EXPORT int32_t GetDisplayName(char *name)
{
    return GuardedExport<int32_t>(0, [&] { return PutDisplayName(name, "UART(RS232)"); });
}

JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *cfg)
{
    GuardedExportVoid([&] {
        if (!cfg)
            return;
        // Without a running Qt application (a host without a display) there is no dialog.
        if (!DialogHostRunning()) {
            cfg->iDlgResult = kDlgResultCancel;
            return;
        }
        CUartDlg dialog(cfg);
        // The constructor has already shown its message by now, so a refused block ends here
        // without the form.
        if (dialog.Refused())
            return;
        dialog.exec();
    });
}

JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] { return WriteDefaultSettings(cfg, &Uart::WriteDefaults); });
}

// Runs a whole analysis: column widths, format, decode, published views, report. The result is the
// number of records of the decoded line, and 0 without a block.
JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        VoUart *decoder = theApp.decoder();
        decoder->ResetStores();
        const std::vector<int32_t> widths = Uart::ColumnWidths(cfg);
        // The array is cleared first, so that a shorter list than last time is still ended by 0.
        // At most 39 widths leave room for that end.
        std::memset(g_columnWidths, 0, sizeof g_columnWidths);
        std::memcpy(g_columnWidths, widths.data(), widths.size() * sizeof(int32_t));

        UartFrameParams params = Uart::FrameParams(cfg);
        // Detection works on params itself, so it comes before the decode, and the report then
        // describes the same format that was decoded with.
        decoder->AutoDetect(cfg, &params, !(cfg->wDecoderFlags & Uart::kFlagNoAutoDetect));
        // The result is not needed: after a failed decode the stores are still finished and the
        // report is still written.
        UartDecodePass(decoder, cfg, params);
        // Finishing comes before View, as a store may have no view until it is finished.
        for (int ch = 1; ch >= 0; --ch) {
            decoder->Codes(ch).Finish();
            decoder->Positions(ch).Finish();
        }
        cfg->pCodes = decoder->Codes(0).View();
        cfg->pPositions = decoder->Positions(0).View();
        const int64_t count = decoder->Codes(0).Count();
        UartReportPass(decoder, cfg, params);
        return int32_t(count);
    });
}

JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    // Record codes are 32 bits wide, so the upper half of the host's value is dropped.
    return GuardedExport<int32_t>(0, [&] { return cfg ? dataConv(cfg, uint32_t(code), text, size) : 0; });
}

JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg || !text || size <= 0)
            return 0;
        // Only the entries of the channel table exist.
        if (index < 0 || index >= int32_t(sizeof cfg->iChannelMap / sizeof cfg->iChannelMap[0])) {
            text[0] = 0;
            return 0;
        }
        // Entry 0 is the decoded line, so Rx comes first only when it is both on and chosen.
        const bool rxFirst = Uart::RxOn(cfg) && Uart::DecodeRx(cfg);
        // Comparing the two conditions swaps the names: with Rx first, index 0 is "Rx" and index 1
        // "Tx"; otherwise index 0 is "Tx" and later ones "Rx". A map entry of 5 then reads "5 Rx".
        const char *name = (index == 0) == rxFirst ? "Rx" : "Tx";
        PutText(text, size, std::to_string(cfg->iChannelMap[index]) + " " + name);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        return PutReportColumns(cfg, text, size, [](_PLUGINCFG *block) {
            // "Clock" is the column that the widths array leaves out, so this line has one title
            // more than there are widths.
            std::string line = "Clock";
            for (const std::string &title : Uart::ColumnTitles(block))
                line += "," + title;
            return line;
        });
    });
}

JX_PLUGIN_MSG_AND_DRAW_EXPORTS()
