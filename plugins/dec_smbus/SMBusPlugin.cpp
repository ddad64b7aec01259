// The SMBus decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_smbus/SMBusLabels.h"
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/dialog/CSMBusDlg.h"
#include "plugins/dec_smbus/frame/VoSMBus.h"
#include "plugins/dec_smbus/report/SMBusReport.h"

#include "plugins/framework/export/ConfigDialogShell.h"

#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

const char *const kLineNames[2] = {"SMBCLK", "SMBDATA"};

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // The 64-bit record value is first reduced to the 32-bit code that LabelOf reads; a value
    // without a valid code ends in NoLabel and never reaches the bit tests.
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    return SMBus::LabelOf(cfg, label.code, text, size);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The index is used on both iChannelMap and kLineNames, which has two entries, so anything but
    // 0 or 1 is refused and the text buffer is left untouched.
    if (!text || size <= 0 || index < 0 || index > 1)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], kLineNames[index]);
    return true;
}

// Collects the callbacks and fixed properties in one descriptor. The text callbacks are the local
// functions above, while report columns and defaults come from the SMBus namespace.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 64;
    d.name = "SMBus";
    d.displayName = "SMBus (SBS SPD)";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &SMBus::ReportTitles;
    d.columnWidths = &SMBus::ReportWidths;
    // Before the first decode the list holds the byte-level report's widths without PEC.
    d.widths = {60, 80, 80, 120, 40, 40, 40, 40, 40, 40, 40, 40, 80, 100, 350};
    d.writeDefaults = &SMBus::WriteDefaults;
    d.channelName = &channelName;
    d.dataConv = &dataConv;
    d.configDialog = &RunConfigDialog<CSMBusDlg>;
    return d;
}

// Filled by running describe() when the module's statics are initialised; the export macro below
// is given this object.
PluginDescriptor kSMBusPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSMBusPlugin, VoSMBus, DISPLAY_NAME, QUICK_SET)
