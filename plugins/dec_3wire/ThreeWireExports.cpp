// The exports of the 3-Wire decoder plug-in, its information values and its labels.
#include "plugins/dec_3wire/Jx3WireAnalysis.h"
#include "plugins/dec_3wire/Jx3WireDlg.h"
#include "plugins/dec_3wire/ThreeWireSettings.h"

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

// Lives beyond a single call, so records of an earlier pass stay in its stores until Analysis
// resets them.
PluginApp<Jx3WireAnalysis> theApp;

// Report column widths after "Clock" (32 entries), filled by each Analysis.
int32_t g_columnWidths[32] = {};

// Writes the label of one record code into text and its colours into cfg. The result is 0 for idle
// and 1 otherwise. A code matching no branch leaves text as it was and takes colour 0.
int32_t dataConv(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    using A = Jx3WireAnalysis;
    // Selects the short prefixes. Labels written without pick, such as IDLE, START and CMD., read
    // the same in both forms.
    const bool shortForm = cfg->dwFlags & kCfgValueOnly;
    const bool eeprom = ThreeWire::EepromMode(cfg);
    auto formatted = [&](uint32_t value, int bits) {
        char t[128];
        FormatValueDefault(cfg->dwFlags, value, ThreeWire::ValueRadix(cfg), bits, t, sizeof t);
        return std::string(t);
    };
    auto pick = [&](const char *longText, const char *shortText) { return std::string(shortForm ? shortText : longText); };
    int colour = 0;
    int32_t result = 1;
    // The order of the tests matters because bits are shared. 0x00800000 means read-modify-write
    // inside an operation but an extended instruction on its own, so kOperation is tested before
    // kExtended.
    if (code & A::kUnknown) {
        PutText(text, size, pick("UNKNOWN", "UNKN"));
        colour = 15;
    } else if (code & A::kIdle) {
        PutText(text, size, "IDLE");
        colour = 15;
        result = 0;
    } else if (eeprom && (code & 0x80000)) {
        PutText(text, size, "START");
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourStart);
    } else if (code & A::kOperation) {
        // Stays empty if no kind bit matches; the label is then the value alone.
        std::string name;
        if (code & A::kRead)
            name = pick("OPER.(READ): ", "RD: ");
        else if (code & A::kWrite)
            name = pick("OPER.(WRITE): ", "WR: ");
        else if (!eeprom && (code & A::kReadModifyWrite))
            name = pick("OPER.(READ-MODIFY-WRITE): ", "RD-MDFY-WR: ");
        else if (code & A::kCommandOrErase)
            name = eeprom ? pick("OPER.(ERASE): ", "ERS: ") : pick("OPER.(COMMAND): ", "CMD: ");
        // The mask drops the kind bits and leaves the operation bits: two for an EEPROM, three for
        // a driver chip. For example, 0x01200006 in driver mode is a read with value 6, shown in 3
        // bits after "OPER.(READ): ".
        PutText(text, size, name + (eeprom ? formatted(code & 3, 2) : formatted(code & 7, 3)));
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourOperation);
    } else if (eeprom && (code & A::kExtended)) {
        // One bit stands for each instruction: 1, 2 and 4 are tested, and what is left, 8, is
        // WRAL.
        PutText(text, size, code & 1 ? "EWEN" : code & 2 ? "EWDS" : code & 4 ? "ERAL" : "WRAL");
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourOperation);
    } else if (code & A::kAddress) {
        // Driver addresses have 7 bits. For EEPROMs the mask keeps 16 bits and the selected part
        // gives the width shown.
        const uint32_t address = eeprom ? code & 0xFFFF : code & 0x7F;
        PutText(text, size, pick("ADDR: ", "A: ") + formatted(address, eeprom ? ThreeWire::AddressBits(cfg) : 7));
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourAddress);
    } else if (!eeprom && (code & A::kCommand)) {
        const uint32_t command = code & 0x1FF;
        PutText(text, size, "CMD.: " + formatted(command, 9) + ThreeWire::CommandName(cfg, command));
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourCommand);
    } else if (code & A::kData) {
        // A driver data item is 4 bits, so the mask also removes the write-half mark: 0x0804000A
        // and 0x0800000A both show the value 0xA.
        const uint32_t data = eeprom ? code & 0xFFFF : code & 0xF;
        PutText(text, size, pick("DATA: ", "D: ") + formatted(data, eeprom ? ThreeWire::DataBits(cfg) : 4));
        colour = ThreeWire::ColourIndex(cfg, ThreeWire::kColourData);
    }
    // The colours travel back in the block, not through the result, and are set for idle and
    // unknown records too.
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    cfg->dwLabelStyle = 24;
    return result;
}

} // namespace

JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    // g_columnWidths holds zeros until the first Analysis fills it for the settings in use.
    return GuardedExport<int32_t>(0, [&] { return FillPluginInfo(info, {0x400000DC, 4, 64, "3-Wire", g_columnWidths}); });
}

JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *cfg)
{
    GuardedExportVoid([&] {
        if (!cfg)
            return;
        // Without a running Qt application (a host without a display) there is no dialog.
        if (!DialogHostRunning()) {
            // iDlgResult is written only when the size matches; in a block of another layout that
            // offset could belong to something else.
            if (cfg->dwSize == kPluginCfgSize)
                cfg->iDlgResult = kDlgResultCancel;
            return;
        }
        Jx3WireDlg dialog(cfg);
        // The constructor has already compared the block's size and shown its message, so the
        // outcome is known before the dialog runs.
        if (!dialog.Incompatible())
            dialog.exec();
    });
}

JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    // Writes the defaults into the block itself, whereas the dialog's Default button only shows
    // them.
    return GuardedExport<int32_t>(0, [&] { return WriteDefaultSettings(cfg, &ThreeWire::WriteDefaults); });
}

// Runs one complete pass: reset, decode, publish, optional report, final progress. The answer is
// the number of positions recorded, or 0 for no block or no records.
JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        Jx3WireAnalysis *decoder = theApp.decoder();
        // Must precede the decode, or the counts tested below would include records of the
        // previous pass.
        decoder->ResetStores();
        ThreeWire::ColumnWidths(cfg, g_columnWidths);
        // The result is not used: a pass stopped by the host returns false yet may have left
        // records, so the stores decide what follows.
        decoder->RunDecode(cfg);
        // Leaves before publishing, so an empty pass neither writes a report nor sets the progress
        // to 1000.
        if (decoder->Codes().Count() == 0 || decoder->Positions().Count() == 0)
            return 0;
        decoder->PublishStores(cfg);
        // An empty report name means that no report is wanted.
        if (cfg->szReportName[0])
            decoder->BuildReport(cfg);
        PluginStoreProgress(cfg, 1000);
        return int32_t(decoder->Positions().Count());
    });
}

JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    // The codes fit in the low 32 bits, the highest class bit being 0x08000000.
    return GuardedExport<int32_t>(0, [&] { return cfg && text ? dataConv(cfg, uint32_t(code), text, size) : 0; });
}

JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg)
            return 0;
        // Both lists follow the order of iChannelMap, with the data line at 2 and RD or DO at 3,
        // not the row order of the dialog.
        static const char *const eeprom[4] = {"CS", "SK", "DI", "DO"};
        static const char *const driver[4] = {"CS", "WR", "DATA", "RD"};
        const char *const *names = ThreeWire::EepromMode(cfg) ? eeprom : driver;
        return FormatChannelName(cfg->iChannelMap, names, 4, index, text, size) ? 1 : 0;
    });
}

JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        // The titles depend on the mode: four fixed columns for driver chips; instruction, address
        // and eight data columns for EEPROMs, with an ASCII column added when Wide is false.
        return PutReportColumns(cfg, text, size, [](_PLUGINCFG *block) {
            std::string line = "Clock,";
            if (!ThreeWire::EepromMode(block)) {
                line += "Operation,Command,Address,Data";
            } else {
                line += "Instruction,Address,";
                for (int d = 0; d < 8; ++d)
                    line += "D" + std::to_string(d) + ",";
                if (!ThreeWire::Wide(block))
                    line += "ASCII(D0-D1)";
            }
            return line;
        });
    });
}

JX_PLUGIN_MSG_AND_DRAW_EXPORTS()

// No pattern search of its own: always success.
JX_PLUGIN_EXPORT int32_t SearchPattern()
{
    return 1;
}

JX_PLUGIN_STREAM_EXPORTS(Jx3WireAnalysis)
