// The APML decoder plug-in: its descriptor, the exports made from it and the outside host's two
// streams (positions, codes).
#include "plugins/dec_apml/ApmlSettings.h"
#include "plugins/dec_apml/JxAPMLAnalysis.h"
#include "plugins/dec_apml/JxAPMLDlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

// Returns 1 only when LabelText produced a label. Idle returns 0 although its text and palette
// entry are set, and an invalid or unnamed code ends in NoLabel.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    if (label.code == ApmlRecordFlag::kIdle) {
        // Named but not drawn.
        PutLabel(text, size, "Idle");
        SetPaletteLabel(cfg, 15);
        return 0;
    }
    if (!JxAPMLAnalysis::LabelText(cfg, label.code, text, size))
        return NoLabel(text, size);
    return 1;
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Tested first, because both paths below write at least a terminator into the buffer.
    if (!text || size <= 0)
        return false;
    if (index != 0 && index != 1) {
        text[0] = 0;
        return false;
    }
    // With iChannelMap[1] equal to 3, index 1 gives "3 SDA". The text is cut to fit size,
    // terminator included.
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], index == 0 ? "SCL" : "SDA");
    return true;
}

std::vector<std::string> columnTitles(const _PLUGINCFG *) { return {"Address", "Value", "Description"}; }

std::vector<int32_t> columnWidths(const _PLUGINCFG *) { return {100, 300, 550, 120, 0, 0, 0, 0, 0, 0}; }

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 64;
    d.name = "APML";
    // The descriptor stores addresses of functions, so the titles, widths and labels are worked
    // out when they are called and not here.
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Apml::WriteDefaults;
    d.configDialog = &RunCheckingConfigDialog<JxAPMLDlg, NoDisplayRule::kCancelOwnLayout>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built during static initialisation, so describe must not depend on objects initialised in other
// source files.
PluginDescriptor kApmlPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kApmlPlugin, JxAPMLAnalysis, STREAMS)
