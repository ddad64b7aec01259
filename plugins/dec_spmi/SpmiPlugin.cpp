// The MIPI SPMI decoder plug-in: its descriptor and the exports made from it, directly on the
// host's block.
#include "plugins/dec_spmi/SpmiDecoder.h"
#include "plugins/dec_spmi/SpmiDlg.h"
#include "plugins/dec_spmi/SpmiLabels.h"
#include "plugins/dec_spmi/SpmiSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

using namespace spmi;

namespace {

// Writes the mapped channel number and the signal name: with iChannelMap[0] at 3, index 0 gives "3
// SCLK". A null or empty buffer, or an index other than 0 and 1, is refused, and longer text is
// cut to the buffer.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0 || index < 0 || index > 1)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], index == 0 ? "SCLK" : "SDAT");
    return true;
}

// GetReportColumnStr names the summary titles whatever the layout or the column file say.
std::vector<std::string> columnTitles(const _PLUGINCFG *cfg)
{
    // Gives seven titles, or eight when the split flag turns the register address into two
    // columns.
    std::vector<std::string> t = {"Arbitration", "Command", "Addr. (h)"};
    if (cfg->dwSettings[0] & kSplitAddress) {
        t.push_back("Reg. Addr. - High (h)");
        t.push_back("Reg. Addr. - Low (h)");
    } else {
        t.push_back("Reg. Addr. (h)");
    }
    for (const char *s : {"Byte Count", "Data (h)", "Error"})
        t.push_back(s);
    return t;
}

// Takes the widths from the current layout, column file included. An end mark at position 5 keeps
// the first five widths.
std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    const ColumnLayout l = LayoutFor(cfg);
    std::vector<int32_t> w = l.widths;
    if (l.endMarked && size_t(l.endAt) < w.size())
        w.resize(size_t(l.endAt));
    return w;
}

void writeDefaults(_PLUGINCFG *cfg) { WriteDefaults(cfg); }

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = -1;
    d.name = "MIPI SPMI";
    d.displayName = "MIPI SPMI";
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    // The same eleven widths that DefaultLayout gives for detailed arbitration with a split
    // address.
    d.widths = ColumnWidthList{60, 60, 60, 300, 100, 130, 130, 100, 300, 100, 150};
    d.writeDefaults = &writeDefaults;
    d.channelName = &channelName;
    d.dataConv = &SpmiLabel;
    d.configDialog = &RunConfigDialog<cJxMipiSpmiDlg>;
    return d;
}

// Filled during static initialisation, so static initialisers in other files must not count on it.
PluginDescriptor kSpmiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSpmiPlugin, SpmiDecoder, NO_OPTIONS)
