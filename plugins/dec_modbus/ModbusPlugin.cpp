// The Modbus decoder plug-in: its descriptor, its labels and channel names, and the exports made
// from them.
#include "plugins/dec_modbus/ModbusDecoder.h"
#include "plugins/dec_modbus/ModbusDlg.h"
#include "plugins/dec_modbus/ModbusSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/LabelText.h"

#include <string>

namespace {

ModbusDecoder *decoder();

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    return decoder()->Frames().RecordText(cfg, label.code, text, size) ? 1 : 0;
}

// One line for both directions: its frames alternate.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    if (index < 0 || index >= int32_t(sizeof cfg->iChannelMap / sizeof cfg->iChannelMap[0])) {
        text[0] = 0;
        return false;
    }
    if (cfg->dwInputCount == 1)
        PutText(text, size, "Tx/Rx");
    else
        PutText(text, size, std::to_string(cfg->iChannelMap[index]) + (index == 0 ? " Tx" : " Rx"));
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "Modbus";
    d.displayName = "Modbus";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &Modbus::ColumnTitles;
    // Zeros until the first decode fills them for its mode.
    d.columnWidths = &Modbus::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.writeDefaults = &Modbus::WriteDefaults;
    // Without a display: cancelled, whatever the block. The dialog refuses a block of another
    // layout itself, with a message, and leaves only its result word.
    d.configDialog = &RunCheckingConfigDialog<CModbusDlg, NoDisplayRule::kCancelAny>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kModbusPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kModbusPlugin, ModbusDecoder, DISPLAY_NAME, QUICK_SET, STREAMS)

namespace {

ModbusDecoder *decoder() { return PluginObject<ModbusDecoder>(); }

} // namespace
