#pragma once
// What the D-PHY low-power plug-ins (MIPI CSI and MIPI DSI) share around their decoder: the
// descriptor but for its names and dialog, the decoder whose outside-host report also gives the
// descriptor the widths of the layout it writes, and the label export that reaches it.

#include "plugins/framework/dphy/DphyChannelNames.h"
#include "plugins/framework/dphy/DphyLpDecoder.h"
#include "plugins/framework/dphy/DphySettings.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PluginDescriptor.h"

// The descriptor of a D-PHY low-power plug-in named `name` (displayName: null keeps the
// descriptor's own); its dialog and label export are the plug-in's.
inline PluginDescriptor DphyLpDescriptor(const char *name, const char *displayName,
                                         int32_t (*dataConv)(_PLUGINCFG *, uint64_t, char *, int32_t))
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = Dphy::kInputs;
    d.secondary = -1;
    d.name = name;
    if (displayName)
        d.displayName = displayName;
    d.quickSetChannels = 2;
    d.quickSetThreshold = 600;
    d.quickSetSampleRate = 200000000;
    d.columnTitles = &Dphy::ColumnTitles;
    d.wholeColumnTitles = true;
    d.clockTitle = "clock";
    d.columnWidths = &Dphy::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.widths.Assign(Dphy::ColumnWidths(nullptr));
    d.writeDefaults = &Dphy::WriteDefaults;
    d.dataConv = dataConv;
    d.channelName = &Dphy::ChannelName;
    return d;
}

// The plug-in's decoder: the outside host's report also takes the widths of the layout it
// writes into the plug-in's descriptor.
template <class Decoder, PluginDescriptor &Descriptor>
class DphyPluginDecoder : public Decoder
{
public:
    void ReportRoutine(_PLUGINCFG *cfg) override
    {
        Descriptor.widths.Assign(Dphy::ColumnWidths(cfg));
        Decoder::ReportRoutine(cfg);
    }
};

// The label export of the plug-in whose decoder is PluginDecoder.
template <class PluginDecoder>
int32_t DphyDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return PluginObject<PluginDecoder>()->DataConv(cfg, value, text, size);
}
