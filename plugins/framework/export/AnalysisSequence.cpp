#include "plugins/framework/export/AnalysisSequence.h"

#include "plugins/framework/export/PluginInfo.h"
#include "plugins/framework/export/PutText.h"

namespace {

void updateWidths(PluginDescriptor &descriptor, const _PLUGINCFG *cfg)
{
    if (descriptor.columnWidths)
        descriptor.widths.Assign(descriptor.columnWidths(cfg));
}

} // namespace

int32_t RunAnalysis(PluginDescriptor &descriptor, PluginDecoder &decoder, _PLUGINCFG *cfg)
{
    if (!cfg)
        return 0;
    decoder.ResetStores();
    const bool decoded = decoder.RunDecode(cfg);
    const int64_t records = decoder.PublishRecords(cfg, decoded);
    if (descriptor.widthsUpdate == ColumnWidthsUpdate::kEveryDecode || records != 0)
        updateWidths(descriptor, cfg);
    const bool report = decoder.WantsReport(cfg, records);
    if (report)
        decoder.BuildReport(cfg);
    if (decoder.CompletesProgress(cfg, records, report))
        PluginStoreProgress(cfg, 1000);
    return int32_t(records);
}

int32_t DescribePlugin(const PluginDescriptor &descriptor, _JXPLUGIN *info)
{
    return FillPluginInfo(info, {descriptor.flags, descriptor.inputs, descriptor.secondary, descriptor.name,
                                 descriptor.ownWidths ? descriptor.ownWidths() : descriptor.widths.Data()});
}

int32_t DescribeDisplayName(const PluginDescriptor &descriptor, char *name)
{
    return PutDisplayName(name, descriptor.displayName);
}

int32_t DescribeQuickSet(const PluginDescriptor &descriptor, DECODE_QUICKSET *quick)
{
    return FillQuickSetInfo(quick, {descriptor.quickSetChannels, descriptor.quickSetThreshold,
                                    descriptor.quickSetSampleRate});
}

int32_t WriteDescriptorDefaults(const PluginDescriptor &descriptor, _PLUGINCFG *cfg)
{
    if (!cfg || !descriptor.writeDefaults)
        return 0;
    descriptor.writeDefaults(cfg);
    return 1;
}

void RunDescriptorDialog(const PluginDescriptor &descriptor, _PLUGINCFG *cfg)
{
    if (descriptor.configDialog)
        descriptor.configDialog(cfg);
}

int32_t DescriptorDataConv(const PluginDescriptor &descriptor, _PLUGINCFG *cfg, uint64_t code, char *text,
                           int32_t size)
{
    if (!cfg || !descriptor.dataConv)
        return 0;
    return descriptor.dataConv(cfg, code, text, size);
}

int32_t DescriptorChannelName(const PluginDescriptor &descriptor, _PLUGINCFG *cfg, int32_t index, char *text,
                              int32_t size)
{
    if (!cfg || !descriptor.channelName)
        return 0;
    return descriptor.channelName(cfg, index, text, size) ? 1 : 0;
}

int32_t DescriptorReportColumns(const PluginDescriptor &descriptor, _PLUGINCFG *cfg, char *text, int32_t size)
{
    return PutReportColumns(cfg, text, size, [&](_PLUGINCFG *block) {
        std::string line = descriptor.clockTitle ? descriptor.clockTitle : "Clock";
        if (descriptor.columnTitles)
            for (const std::string &title : descriptor.columnTitles(block)) {
                // The title, its comma and the closing NUL must fit.
                if (descriptor.wholeColumnTitles && line.size() + 1 + title.size() + 1 > size_t(size))
                    break;
                line += "," + title;
            }
        return line;
    });
}
