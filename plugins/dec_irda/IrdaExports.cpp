// The exports of the IrDA decoder plug-in, with the stream exports for outside hosts.
#include "plugins/dec_irda/IrdaDlg.h"
#include "plugins/dec_irda/IrdaSettings.h"
#include "plugins/dec_irda/VoIrDA.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/OutsideHost.h"
#include "plugins/framework/export/PluginApp.h"
#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/format/ChannelNames.h"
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

// The decoder inside outlives each call, so the records of one run stay in its stores until the
// next Analysis resets them.
PluginApp<VoIrDA> theApp;

// Report column widths, ended by 0; set by every Analysis for the decoded mode.
int32_t g_columnWidths[32] = {};
// Sixteen data columns, then ASCII and Information, then the ending 0: 19 entries. The framed
// lists below lead with an extra 80 and hold 20.
const int32_t kWidthsSir[] = {40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 150, 150, 0};
const int32_t kWidthsHdlc[] = {80, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 150, 150, 0};
const int32_t kWidthsFir[] = {80, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 150, 200, 0};

// The kind bits are tested in a fixed order and the first match decides label and colour, with the
// value in the low byte. Returns 0 only for a code marked unknown; a code with no tested bit
// leaves the text as it was and takes colour index 0.
int32_t dataConv(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    // Set ahead of the tests because the labelled kinds share it; the unknown branch puts it back
    // to 0.
    cfg->dwLabelStyle = 24;
    char value[64];
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, value, sizeof value);
    int colour = 0;
    if (code & VoIrDA::kData) {
        // kCfgValueOnly drops the prefix here alone: a value formatted as 41 reads "41" instead of
        // "Data: 41", while address and check labels keep theirs.
        PutText(text, size, (cfg->dwFlags & kCfgValueOnly) ? std::string(value) : std::string("Data: ") + value);
        colour = Irda::ColourIndex(cfg, Irda::kColourData);
    } else if (code & VoIrDA::kAddress) {
        PutText(text, size, std::string("Addr:") + value);
        colour = Irda::ColourIndex(cfg, Irda::kColourAddress);
    } else if (code & VoIrDA::kCheck) {
        PutText(text, size, std::string("CRC:") + value);
        colour = Irda::ColourIndex(cfg, Irda::kColourCheck);
    } else if (code & VoIrDA::kStart) {
        PutText(text, size, "Start");
        colour = Irda::ColourIndex(cfg, Irda::kColourStart);
    } else if (code & VoIrDA::kStop) {
        PutText(text, size, "Stop");
        colour = Irda::ColourIndex(cfg, Irda::kColourStop);
    } else if (code & VoIrDA::kPreamble) {
        PutText(text, size, "PA");
        colour = Irda::ColourIndex(cfg, Irda::kColourStart);
    } else if (code & 0x80000000u) {
        // Leaves before the colours are set, so the block keeps its earlier label colours.
        PutText(text, size, "unknown");
        cfg->dwLabelStyle = 0;
        return 0;
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return 1;
}

} // namespace

JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    return GuardedExport<int32_t>(0, [&] { return FillPluginInfo(info, {0x4000009C, 1, -1, "IrDA", g_columnWidths}); });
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
        // exec() returns once the dialog is closed; the outcome is in cfg, so the return value is
        // not needed.
        IrDADlg dialog(cfg);
        dialog.exec();
    });
}

JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] { return WriteDefaultSettings(cfg, &Irda::WriteDefaults); });
}

JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        VoIrDA *decoder = theApp.decoder();
        // Order matters: the pass appends to the stores, so they must be emptied first and
        // published only once it is done.
        decoder->ResetStores();
        decoder->DecodePass(cfg);
        const int64_t count = decoder->Positions().Count();
        decoder->PublishStores(cfg);
        // A lone record counts as no result: the stores are already published, but the widths and
        // the report are not touched.
        if (count == 1)
            return 0;
        const Irda::Mode mode = Irda::ModeOf(cfg);
        const int32_t *widths = mode == Irda::kModeSir ? kWidthsSir : mode == Irda::kModeHdlc ? kWidthsHdlc : kWidthsFir;
        // The HDLC size serves FIR too because both lists hold 20 entries; giving one of them
        // another length needs a size of its own here, or the copy reads past the shorter list or
        // drops its ending 0.
        const size_t bytes = mode == Irda::kModeSir ? sizeof kWidthsSir : sizeof kWidthsHdlc;
        // Clears all 32 entries so nothing of an earlier mode's list remains behind the new one.
        std::memset(g_columnWidths, 0, sizeof g_columnWidths);
        std::memcpy(g_columnWidths, widths, bytes);
        if (cfg->szReportName[0])
            decoder->ReportPass(cfg);
        PluginStoreProgress(cfg, 1000);
        return int32_t(count);
    });
}

JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] { return cfg ? dataConv(cfg, uint32_t(code), text, size) : 0; });
}

JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        static const char *const names[1] = {"Data"};
        return FormatChannelName(cfg->iChannelMap, names, 1, index, text, size) ? 1 : 0;
    });
}

JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        // The titles are the same for each mode: Clock, D0 to D15, ASCII, Information, 19 in one
        // comma-separated line.
        return PutReportColumns(cfg, text, size, [](_PLUGINCFG *) {
            std::string line = "Clock,";
            for (int i = 0; i < 16; ++i)
                line += "D" + std::to_string(i) + ",";
            line += "ASCII,Information";
            return line;
        });
    });
}

JX_PLUGIN_MSG_AND_DRAW_EXPORTS()

JX_PLUGIN_STREAM_EXPORTS(VoIrDA)
