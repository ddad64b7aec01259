// The eSPI decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_espi/EspiDecoder.h"
#include "plugins/dec_espi/EspiDlg.h"
#include "plugins/dec_espi/EspiLabels.h"
#include "plugins/dec_espi/EspiSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

namespace {

// Fills the descriptor that the export macro below is given. The eight inputs match the eight
// names ChannelName can return, and the callbacks tie the settings, labels and dialog to the
// plug-in.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 8;
    d.secondary = -1;
    d.name = "eSPI";
    d.displayName = "Enhanced SPI (eSPI)";
    d.quickSetChannels = 6;
    d.quickSetThreshold = 900;
    d.quickSetSampleRate = 0;
    d.columnTitles = &Espi::ColumnTitles;
    d.wholeColumnTitles = true;
    d.columnWidths = &Espi::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    // One width for each of the 17 report columns, in column order: the eight entries of 30 are
    // the data byte cells, followed by ASCII, status, CRC and memo.
    d.widths = ColumnWidthList{175, 175, 35, 40, 70, 30, 30, 30, 30, 30, 30, 30, 30, 70, 80, 50, 250};
    d.writeDefaults = &Espi::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxeSPIDLG>;
    d.dataConv = &Espi::DataConv;
    d.channelName = &Espi::ChannelName;
    return d;
}

PluginDescriptor kEspiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kEspiPlugin, EspiDecoder, QUICK_SET, STREAMS)
