// The i8080 bus decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_i80/I80Labels.h"
#include "plugins/dec_i80/I80Settings.h"
#include "plugins/dec_i80/JxI80Analysis.h"
#include "plugins/dec_i80/JxI80Dlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return I80::LabelOf(cfg, value, text, size);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Indexed by channel slot, so the order must follow kSlotWr, kSlotRd, kSlotCs and then the
    // data lines from kSlotData.
    static const char *const kNames[I80::kSlots] = {
        "WR",  "RD",  "CS",  "D0",  "D1",  "D2",  "D3",  "D4",  "D5",  "D6",  "D7",  "D8",  "D9",  "D10",
        "D11", "D12", "D13", "D14", "D15", "D16", "D17", "D18", "D19", "D20", "D21", "D22", "D23", ""};
    // Both the name table and the channel map are indexed below, so the bounds test has to come
    // first.
    if (index < 0 || index >= I80::kSlots || !text || size <= 0)
        return false;
    // With the D/C line the last input in use is D/C (its channel sits in that slot too).
    const char *name = I80::DcUsed(cfg) && index == int32_t(cfg->dwInputCount) - 1 ? "D/C" : kNames[index];
    // The capture channel comes before the line name: with the default map, slot 3 gives "3 D0".
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], name);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // WR, RD, CS and eight data lines, the same count that WriteDefaults puts into dwInputCount.
    d.inputs = 11;
    d.secondary = 64;
    d.name = "I80";
    d.columnTitles = &I80::ColumnTitles;
    d.columnWidths = &I80::ColumnWidths;
    // Same four widths as I80::ColumnWidths returns; change both together.
    d.widths = ColumnWidthList{100, 90, 100, 70};
    d.writeDefaults = &I80::WriteDefaults;
    d.configDialog = &RunConfigDialog<JxI80Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kI80Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kI80Plugin, I80::JxI80Analysis, NO_OPTIONS)
