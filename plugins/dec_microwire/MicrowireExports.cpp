// The exports of the Microwire decoder plug-in, its information values and its labels.
#include "plugins/dec_microwire/MicrowireDlg.h"
#include "plugins/dec_microwire/MicrowireSettings.h"
#include "plugins/dec_microwire/VoMicrowire.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/OutsideHost.h"
#include "plugins/framework/export/PluginApp.h"
#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DefaultSettingsShell.h"
#include "plugins/framework/export/PluginInfo.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/export/StandardExports.h"

#include "common/plugin/PluginExports.h"

#include <cstring>
#include <string>

namespace {

// One decoder serves all calls, so its stores outlive an Analysis and have to be reset at the
// start of the next.
PluginApp<VoMicrowire> theApp;

// Report column widths after "Clock" (32 entries), filled by each Analysis.
int32_t g_columnWidths[32] = {};

// Turns one code into its label text and colours. The top byte is the kind and the low bits are
// the value, cut to the address or data width of the chosen part. Returns 0 for idle, with text
// but without label colours, and 1 for everything else.
int32_t dataConv(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    using namespace Microwire;
    const EepromPart &part = Part(PartNumber(cfg));
    const bool shortForm = cfg->dwFlags & kCfgValueOnly;
    const uint32_t kind = code >> 24;
    auto formatted = [&](uint32_t value, int bits) {
        char t[128];
        // Removes the kind byte and any bits above the field: 0xDE0000A5 with 8 data bits shows
        // 0xA5. A width of 32 is handled apart because shifting a 32-bit value by 32 is undefined.
        const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        FormatValueDefault(cfg->dwFlags, value & mask, cfg->dwRadix, bits, t, sizeof t);
        return std::string(t);
    };
    auto named = [&](const char *longText, const char *shortText) {
        PutText(text, size, shortForm ? shortText : longText);
    };
    auto valued = [&](const char *longPrefix, const char *shortPrefix, uint32_t value, int bits) {
        PutText(text, size, std::string(shortForm ? shortPrefix : longPrefix) + formatted(value, bits));
    };
    int colour = 0;
    // The upper digit of a kind names the command and so the colour: D read, C write, B erase, A
    // write all. The lower digit 0 is the command itself, F its address and E its data.
    switch (kind) {
    case 0xF0:
        PutText(text, size, "Idle");
        return 0;
    case 0xD0: named("Read", "R"); colour = ColourIndex(cfg, kColourRead); break;
    case 0xDF: valued("Address: ", "A: ", code, part.addressBits); colour = ColourIndex(cfg, kColourRead); break;
    case 0xDE: valued("Data: ", "", code, part.dataBits); colour = ColourIndex(cfg, kColourRead); break;
    case 0xC0: named("Write", "W"); colour = ColourIndex(cfg, kColourWrite); break;
    case 0xCF: valued("Address: ", "A: ", code, part.addressBits); colour = ColourIndex(cfg, kColourWrite); break;
    case 0xCE: valued("Data: ", "", code, part.dataBits); colour = ColourIndex(cfg, kColourWrite); break;
    case 0xB0: named("Erase", "E"); colour = ColourIndex(cfg, kColourErase); break;
    case 0xBF: valued("Address: ", "A: ", code, part.addressBits); colour = ColourIndex(cfg, kColourErase); break;
    case 0xA0: named("Write All", "WRAL"); colour = ColourIndex(cfg, kColourWriteAll); break;
    // The exception to the digits above: write all has no address, and here F is the data.
    case 0xAF: valued("Data: ", "", code, part.dataBits); colour = ColourIndex(cfg, kColourWriteAll); break;
    case 0x90: named("Erase All", "ERAL"); colour = ColourIndex(cfg, kColourEraseAll); break;
    case 0x80: named("Erase / Write Disable", "EWDS"); colour = ColourIndex(cfg, kColourEwds); break;
    case 0x70: named("Erase / Write Enable", "EWEN"); colour = ColourIndex(cfg, kColourEwen); break;
    case 0x6E:
    case 0x6F:
        valued("Dummy: ", "", code & 1, 1);
        // A dummy bit of kind 0x6F that is 1 gets colour 14, the one used for unknown and
        // incomplete codes; a 0, or either value of kind 0x6E, gets 15.
        colour = kind == 0x6F && (code & 1) ? 14 : 15;
        break;
    case 0x60: valued("Dummy: ", "", code & 0xFF, 8); colour = 15; break;
    case 0x50: named("Unknown", "U"); colour = 14; break;
    case 0x40: valued("Uncomplete Byte: ", "", code, part.dataBits); colour = 14; break;
    default: break; // text left as passed
    }
    // A kind without a case arrives here with colour 0, so its label is still coloured although
    // its text was not touched.
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    cfg->dwLabelStyle = 24;
    return 1;
}

} // namespace

JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    return GuardedExport<int32_t>(0, [&] { return FillPluginInfo(info, {0x4000009C, 4, 64, "MICROWIRE", g_columnWidths}); });
}

JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *cfg)
{
    GuardedExportVoid([&] { RunConfigDialog<CMicrowireDlg>(cfg); });
}

JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] { return WriteDefaultSettings(cfg, &Microwire::WriteDefaults); });
}

// Resets, decodes, publishes and, if asked, writes the report, in that order. The result is the
// number of positions the decoder holds, or 0 without a block.
JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        VoMicrowire *decoder = theApp.decoder();
        decoder->ResetStores();
        if (decoder->RunDecode(cfg))
            decoder->PublishStores(cfg);
        // Refreshed even when the decode did not succeed, so the widths match the current settings
        // and not those of an earlier run.
        Microwire::ColumnWidths(cfg, g_columnWidths);
        const int64_t count = decoder->Positions().Count();
        // A report needs at least one position and a file name; an empty name means none was asked
        // for.
        if (count != 0 && cfg->szReportName[0]) {
            decoder->BuildReport(cfg);
            // The final progress value is stored only if no stop was requested, so a stopped run
            // does not look finished.
            if (!PluginStopRequested(cfg))
                PluginStoreProgress(cfg, 1000);
        }
        return int32_t(count);
    });
}

JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    // Both pointers are tested here because dataConv() uses the block without checking it. Only
    // the low 32 bits of the code are passed on, which hold the kind and the value.
    return GuardedExport<int32_t>(0, [&] { return cfg && text ? dataConv(cfg, uint32_t(code), text, size) : 0; });
}

JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        // Same order as the dialog's Channel enum, since both index the block's channel map.
        static const char *const names[4] = {"Chip Select", "CLK", "Data In", "Data Out"};
        return cfg && FormatChannelName(cfg->iChannelMap, names, 4, index, text, size) ? 1 : 0;
    });
}

JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        return PutReportColumns(cfg, text, size, [](_PLUGINCFG *block) {
            std::string line = "Clock";
            // Titles are joined by commas behind the fixed first column: two titles A and B give
            // "Clock,A,B".
            for (const std::string &title : Microwire::ColumnTitles(block))
                line += "," + title;
            return line;
        });
    });
}

JX_PLUGIN_MSG_AND_DRAW_EXPORTS()

JX_PLUGIN_STREAM_EXPORTS(VoMicrowire)
