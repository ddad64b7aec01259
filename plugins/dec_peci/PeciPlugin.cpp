// The PECI decoder plug-in: its descriptor, the exports made from it and the outside host's
// three streams (positions, codes, the data rate).
#include "plugins/dec_peci/JxPECIDlg.h"
#include "plugins/dec_peci/PeciSettings.h"
#include "plugins/dec_peci/VoPECI.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

// Connects the decoder to its callers. describe fills one PluginDescriptor with pointers to the
// functions above it, and JX_DECODER_PLUGIN takes that descriptor together with VoPECI. The
// exported procedures at the end work on HostStreams instead: InitProc declares and clears the
// streams, and DecodeProc and ReportProc run VoPECI on them. Titles and widths both follow
// Peci::FieldLayout, so they switch layout together.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    if (!VoPECI::LabelText(cfg, label.code, text, size))
        return NoLabel(text, size);
    return 1;
}

// There is one input, so index 0 alone gets a name, such as "3 PECI" when iChannelMap[0] is 3;
// another index gets an empty string and false.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    if (index != 0) {
        text[0] = 0;
        return false;
    }
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[0], "PECI");
    return true;
}

// Texts and order match the SetColumnName calls in the two report writers, so a change here has to
// be made there too, and in columnWidths, which holds one width a title.
std::vector<std::string> columnTitles(const _PLUGINCFG *cfg)
{
    if (Peci::FieldLayout(cfg))
        return {"Field", "Data(h)", "Status", "Information"};
    return {"Addr(h)", "WrLen", "RdLen", "Command(h)", "Write Data(h)", "FCS(Wr)(h)", "Read Data(h)", "FCS(Rd)(h)",
            "Information"};
}

std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    if (Peci::FieldLayout(cfg))
        return {200, 200, 150, 600};
    return {60, 70, 70, 120, 190, 75, 190, 75, 400};
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "PECI";
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Peci::WriteDefaults;
    d.configDialog = &RunConfigDialog<JxPECIDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kPeciPlugin = describe();

constexpr int32_t kStreams[3][2] = {{0, 8}, {1, 4}, {2, 8}}; // stream, element bytes

} // namespace

JX_DECODER_PLUGIN(kPeciPlugin, VoPECI, NO_OPTIONS)

JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    // Declares the whole table first and clears it in a second pass; a null streams leaves with 0
    // before either.
    return GuardedExport<int32_t>(0, [&] {
        if (!streams)
            return 0;
        for (const auto &s : kStreams)
            streams->pfnDeclare(streams->user, s[0], s[1]);
        for (const auto &s : kStreams)
            streams->pfnClear(streams->user, s[0]);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<VoPECI>(cfg, streams); });
}

JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<VoPECI>(cfg, streams); });
}
