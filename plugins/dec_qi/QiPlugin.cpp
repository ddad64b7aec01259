// The Qi decoder plug-in: its descriptor, the labels of its records and the exports made from
// them.
#include "plugins/dec_qi/QiDecoder.h"
#include "plugins/dec_qi/QiDlg.h"
#include "plugins/dec_qi/QiPackets.h"
#include "plugins/dec_qi/QiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

using namespace Qi;

namespace {

constexpr int kErrorIndex = 14, kIdleIndex = 15;

// A record arrives as the list (2, type, value); the records of one position as a longer list,
// of which the last record is drawn. A single entry (the decode's closing one) keeps the host's
// text.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    if (!list || list[0] < 2) {
        if ((cfg->dwFlags & kCfgRecordList) && !list)
            return NoLabel(text, size);
        SetPaletteLabel(cfg, 0);
        return 1;
    }
    const uint32_t count = list[0];
    if (count > kMaxListedCodes)
        return NoLabel(text, size);
    const uint32_t type = list[count - 1], v = list[count];
    std::string label = TypeName(type);
    if (type >= kHeader && type <= kCheckSumError) {
        char digits[64];
        const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
        FormatValueDefault(cfg->dwFlags, v & 0xFF, radix, 8, digits, sizeof digits);
        label += digits;
    }
    int index = SlotColour(cfg, TypeSlot(type));
    if (type == kCheckSumError || (type == kStart && v != 0) || ((type == kParity || type == kStop) && v == 0))
        index = kErrorIndex;
    if (type >= kIdle)
        index = kIdleIndex;
    SetPaletteLabel(cfg, index);
    PutLabel(text, size, label);
    return type == kIdle ? 0 : 1;
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0 || index < 0 || index >= 256)
        return false;
    const std::string name = InputChannelLabel(cfg, cfg->iChannelMap[index]) + " QI";
    CopyText(text, size_t(size), name.c_str());
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "QI";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 10000000;
    d.columnTitles = &ColumnTitles;
    d.wholeColumnTitles = true;
    d.clockTitle = "clock";
    // A fixed table: the host keeps its address.
    d.widths = ColumnWidthList{200, 400, 100, 400};
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<QiDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kQiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kQiPlugin, QiDecoder, QUICK_SET, STREAMS)
