// The exports of the HDLC decoder plug-in and its information values.
#include "plugins/dec_hdlc/HdlcDlg.h"
#include "plugins/dec_hdlc/HdlcSettings.h"
#include "plugins/dec_hdlc/VoHDLC.h"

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

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Holds the decoder that Analysis fetches for each run. Its stores outlast a call, which is why
// Analysis resets them first.
PluginApp<VoHDLC> theApp;

// Report column widths after "Clock", ended by 0.
int32_t g_columnWidths[32] = {90, 70, 70, 65, 65, 65, 65, 65, 65, 370, 140, 90, 100,
                              50, 50, 50, 50, 50, 50, 50, 50, 50, 0};

// Only the low byte is shown, always as two digits: 0x5 gives "05" and 0x17E gives "7E".
std::string hex2(uint32_t x)
{
    char t[8];
    std::snprintf(t, sizeof t, "%02X", x & 0xFF);
    return t;
}

// Turns one decoder code into label text and colours. From the top, the code holds the marker (4
// bits), the kind (4 bits) and, for control bytes, the frame type (4 bits). A code starting 0x49F
// is marker 4, kind 9, type F: a "Ctrl:" label in the I-frame colour. Codes are 32 bits wide, so
// the upper half of the value is dropped.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const uint32_t code = uint32_t(value);
    const uint32_t x = Hdlc::ShownByte(cfg, code);
    const uint32_t marker = code >> 28;
    const uint32_t kind = (code >> 24) & 0xF;
    // Stays in force for markers the switch does not know, whose text is left alone but whose
    // colours are still set.
    int colour = 15;
    switch (marker) {
    case 0x2:
        PutText(text, size, "SYNC");
        colour = Hdlc::ColourIndex(cfg, Hdlc::kColourInformation);
        break;
    case 0x8:
        PutText(text, size, "Idle");
        // Returns before the colour lines, so idle stretches get their text but leave the block's
        // label colours as they were.
        return 0;
    case 0x4:
        switch (kind) {
        case 0x1:
            PutText(text, size, hex2(x));
            colour = 7;
            break;
        case 0xF:
        case 0x3:
            // The byte itself decides: a flag record whose byte is not 7E is labelled as an error,
            // in the same flag colour.
            PutText(text, size, x == 0x7E ? "Flag: 7E" : "Flag error");
            colour = Hdlc::ColourIndex(cfg, Hdlc::kColourFlag);
            break;
        case 0x6:
        case 0x7:
            PutText(text, size, "FCS:" + hex2(x));
            colour = Hdlc::ColourIndex(cfg, Hdlc::kColourFcs);
            break;
        case 0x9:
        case 0xA:
        case 0xB: {
            PutText(text, size, "Ctrl:" + hex2(x));
            // Any type other than F, E or D falls back to the general control colour.
            const uint32_t type = (code >> 20) & 0xF;
            colour = type == 0xF   ? Hdlc::ColourIndex(cfg, Hdlc::kColourIFrame)
                     : type == 0xE ? Hdlc::ColourIndex(cfg, Hdlc::kColourSFrame)
                     : type == 0xD ? Hdlc::ColourIndex(cfg, Hdlc::kColourUFrame)
                                   : Hdlc::ColourIndex(cfg, Hdlc::kColourControl);
            break;
        }
        case 0xC:
        case 0xD:
        case 0xE:
            PutText(text, size, "Addr:" + hex2(x));
            colour = Hdlc::ColourIndex(cfg, Hdlc::kColourAddress);
            break;
        // Every remaining kind is shown as a plain byte in the information colour.
        default:
            PutText(text, size, hex2(x));
            colour = Hdlc::ColourIndex(cfg, Hdlc::kColourInformation);
            break;
        }
        break;
    default:
        // Unknown records keep the host's text.
        break;
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return 1;
}

} // namespace

JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    return GuardedExport<int32_t>(0, [&] { return FillPluginInfo(info, {0x400000DC, 1, 1, "HDLC", g_columnWidths}); });
}

JX_PLUGIN_EXPORT int32_t GetDisplayName(char *name)
{
    return GuardedExport<int32_t>(0, [&] { return PutDisplayName(name, "HDLC"); });
}

JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *cfg)
{
    GuardedExportVoid([&] { RunConfigDialog<HDLCDlg>(cfg); });
}

JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] { return WriteDefaultSettings(cfg, &Hdlc::WriteDefaults); });
}

// Runs one decode and hands its results to the host. The order matters: the stores are reset,
// filled, padded to equal length, published, and only then used for the report. Returns the number
// of positions, or 0 without a block.
JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        VoHDLC *decoder = theApp.decoder();
        decoder->ResetStores();
        decoder->RunDecode(cfg);
        const int64_t count = decoder->Positions().Count();
        // Taken before the padding below. With 5 positions and 4 codes, one idle code is appended
        // for the host, while the report is still limited to the 4 real ones.
        const int64_t codes = decoder->Codes().Count();
        // The host copies as many codes as positions: a trailing idle code spans nothing.
        if (count > 0)
            while (decoder->Codes().Count() < count)
                decoder->Codes().Append(VoHDLC::kMarkerIdle);
        decoder->SetReportCodeCount(codes);
        // After the padding, so that the host is given a code for every position.
        decoder->PublishStores(cfg);
        // A report needs both results and a file name in the block.
        if (count != 0 && cfg->szReportName[0]) {
            decoder->BuildReport(cfg);
            // A stopped run does not report its progress as complete.
            if (!PluginStopRequested(cfg))
                PluginStoreProgress(cfg, 1000);
        }
        // Takes the limit off again, because the decoder object is kept for later runs.
        decoder->SetReportCodeCount(-1);
        return int32_t(count);
    });
}

JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    // The helper writes through both pointers without checking them, so a null block or text
    // buffer ends here with 0.
    return GuardedExport<int32_t>(0, [&] { return cfg && text ? dataConv(cfg, code, text, size) : 0; });
}

JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] { return DataChannelName(cfg, index, text, size) ? 1 : 0; });
}

JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        return PutReportColumns(cfg, text, size, [](_PLUGINCFG *) {
            // The titles have to keep the order of g_columnWidths, which lists the widths of the
            // columns after "Clock". The block is not consulted, so the header line is the same
            // for all settings.
            std::string line = "Clock";
            for (const char *title : Hdlc::kColumnTitles)
                line += std::string(",") + title;
            return line;
        });
    });
}

JX_PLUGIN_MSG_AND_DRAW_EXPORTS()

JX_PLUGIN_STREAM_EXPORTS(VoHDLC)
