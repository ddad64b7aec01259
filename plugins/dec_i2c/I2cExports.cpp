// The exports of the I2C decoder plug-in and its information values.
#include "plugins/dec_i2c/I2cDlg.h"
#include "plugins/dec_i2c/I2cSettings.h"
#include "plugins/dec_i2c/VoI2C.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/export/PluginApp.h"
#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DefaultSettingsShell.h"
#include "plugins/framework/export/PluginInfo.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/export/StandardExports.h"

#include "common/plugin/PluginExports.h"

#include <cstring>
#include <string>

namespace {

PluginApp<VoI2C> theApp;

// Report column widths after "Clock", ended by 0; empty until a decode produced records.
int32_t g_columnWidths[32] = {};
// Each 40 is one data column, eight here and sixteen below. Both lists, with their closing 0, must
// fit the 32 entries of g_columnWidths, as Analysis copies them whole.
const int32_t kWidths8[] = {90, 100, 40, 40, 40, 40, 40, 40, 40, 40, 100, 150, 0};
const int32_t kWidths16[] = {90, 100, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 150, 150, 0};

// Turns one record into label text, style and colours. A result of 0 does not mean that nothing
// was written: idle records return 0 with the text "IDLE" and colours set.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const uint32_t code = uint32_t(value);
    int colour = 15;
    int32_t result = 1;
    // The meaning of a code depends on the setting at the time of the call. With stretching on,
    // the whole code is a duration; otherwise the top four bits are the kind and the low byte the
    // value. Codes decoded under one setting are misread under the other.
    if (I2c::ClockStretch(cfg)) {
        // Leaves before any text or colour is written; only the label style has been set.
        if (code == 0)
            return 0;
        if (code == VoI2C::kIdle) {
            // The IDLE code between frames is not a duration.
            PutText(text, size, "IDLE", false);
            result = 0;
        } else {
            std::string duration = I2c::DurationText(code, cfg->u64SampleRate);
            // The largest 32-bit value is shown as a lower bound, not as an exact duration.
            if (code == 0xFFFFFFFFu)
                duration = ">= " + duration;
            PutText(text, size, duration, false);
            colour = 14;
        }
    } else {
        const uint32_t x = code & 0xFF;
        const bool valueOnly = cfg->dwFlags & kCfgValueOnly;
        char formatted[64];
        FormatValueDefault(cfg->dwFlags, x, cfg->dwRadix, 8, formatted, sizeof formatted);
        // For kinds with a prefix: a host that asks for the value alone gets the text without
        // "Addr(7b):" and the like.
        auto prefixed = [&](const char *prefix, const std::string &rest) {
            if (!valueOnly)
                PutText(text, size, prefix, false);
            PutText(text, size, rest, true);
        };
        // Worked example: 0xE0000000 is kind 0xE with value 0 and gives "S"; 0xE0000001 gives "Sr"
        // in the restart colour.
        switch (code >> 28) {
        case 0xE:
            PutText(text, size, x == 0 ? "S" : "Sr", false);
            colour = I2c::ColourIndex(cfg, x == 0 ? I2c::kColourStart : I2c::kColourRestart);
            break;
        case 0xD:
            prefixed("Addr(7b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0x7:
            prefixed("Addr(8b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        // First byte of a ten-bit address: the fixed 11110 pattern, then the value's two low bits
        // as binary digits, so x = 2 reads "11110 + 10". Kind 0x5 below labels its number in the
        // chosen radix instead.
        case 0x6:
            prefixed("Addr(10b):", "11110 + " + std::to_string((x >> 1) & 1) + std::to_string(x & 1));
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0x5:
            prefixed("Addr(10b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        // The direction takes the colour of the data it announces, the same ones kinds 0x9 and 0xA
        // use.
        case 0xC:
            PutText(text, size, x == 0 ? "Wr" : "Rd", false);
            colour = I2c::ColourIndex(cfg, x == 0 ? I2c::kColourDataWrite : I2c::kColourDataRead);
            break;
        // Acknowledge colours are fixed palette entries, not taken from the user's colour
        // settings.
        case 0xB:
            PutText(text, size, x == 0 ? "A" : "N", false);
            colour = x == 0 ? 10 : 14;
            break;
        case 0x9:
            PutText(text, size, formatted, true);
            colour = I2c::ColourIndex(cfg, I2c::kColourDataWrite);
            break;
        case 0xA:
            PutText(text, size, formatted, true);
            colour = I2c::ColourIndex(cfg, I2c::kColourDataRead);
            break;
        case 0x8:
            PutText(text, size, "P", false);
            colour = I2c::ColourIndex(cfg, I2c::kColourStop);
            break;
        default:
            PutText(text, size, "IDLE", false);
            result = 0;
            break;
        }
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return result;
}

} // namespace

JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    return GuardedExport<int32_t>(0, [&] { return FillPluginInfo(info, {0x400000DC, 2, 2, "I2C", g_columnWidths}); });
}

JX_PLUGIN_EXPORT int32_t GetQuickSetInfo(DECODE_QUICKSET *quick)
{
    return GuardedExport<int32_t>(0, [&] { return FillQuickSetInfo(quick, {2, 1600, 50000000}); });
}

JX_PLUGIN_EXPORT int32_t GetDisplayName(char *name)
{
    return GuardedExport<int32_t>(0, [&] { return PutDisplayName(name, "I2C"); });
}

JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *cfg)
{
    GuardedExportVoid([&] { RunConfigDialog<CI2cDlg>(cfg); });
}

// These defaults come from I2c::WriteDefaults, while the dialog's Default button sets most of its
// values in CI2cDlg::OnDefault. A changed default has to be made in both.
JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] { return WriteDefaultSettings(cfg, &I2c::WriteDefaults); });
}

// Runs a whole decode: clear the stores, decode, publish the records to the host's block, then set
// the column widths and build the report. Returns the number of records, or 0 without a
// configuration.
JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        VoI2C *decoder = theApp.decoder();
        decoder->ResetStores();
        decoder->RunDecode(cfg);
        const int64_t count = decoder->Positions().Count();
        decoder->PublishStores(cfg);
        // A run without records skips the report and leaves the widths of the run before.
        if (count != 0) {
            const int32_t *widths = I2c::WideReport(cfg) ? kWidths16 : kWidths8;
            const size_t n = I2c::WideReport(cfg) ? sizeof kWidths16 : sizeof kWidths8;
            // Clearing first keeps the tail of the longer list from staying behind the closing 0
            // after a change from sixteen columns to eight.
            std::memset(g_columnWidths, 0, sizeof g_columnWidths);
            std::memcpy(g_columnWidths, widths, n);
            // The report needs a file name and is skipped when the host sets the no-report flag.
            if (cfg->szReportName[0] && !(cfg->dwFlags & kCfgNoReport))
                decoder->BuildReport(cfg);
            // A stopped run still returns the records it has, but does not store the final
            // progress value.
            if (!PluginStopRequested(cfg))
                PluginStoreProgress(cfg, 1000);
        }
        return int32_t(count);
    });
}

JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] { return cfg && text ? dataConv(cfg, code, text, size) : 0; });
}

JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        return ClockDataChannelName(cfg, index, text, size) ? 1 : 0;
    });
}

// Joins "Clock" and the titles for the current settings with commas. The width lists start after
// "Clock", so a title added or moved needs the same change in kWidths8 and kWidths16.
JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        return PutReportColumns(cfg, text, size, [](_PLUGINCFG *c) {
            std::string line = "Clock";
            for (const std::string &title : I2c::ColumnTitles(c))
                line += "," + title;
            return line;
        });
    });
}

JX_PLUGIN_MSG_AND_DRAW_EXPORTS()
