// The SVID decoder plug-in: its descriptor, the exports made from it, the outside host's two
// streams and the SDK layer's exports.
#include "plugins/dec_svid/SvidDecoder.h"
#include "plugins/dec_svid/cJxDlgSVID.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/sdk/DaziSdk.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns one stored value into label text. The buffer is emptied before LabelText runs, so it holds
// a valid empty string whatever the decoder then decides. A null text or a size of 0 skips only
// that step.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (text && size > 0)
        text[0] = 0;
    const int slot = SvidDecoder::LabelText(cfg, value, text, size);
    // A negative slot means that the value has no label. The style word is then reset, so the
    // style of an earlier label does not carry over.
    if (slot < 0) {
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    // LabelText returns a colour slot, not a colour. ColourSlot maps it to the palette index the
    // user configured.
    SetPaletteLabel(cfg, Svid::ColourSlot(cfg, slot));
    return 1;
}

// Builds the name from the mapped channel number and the signal: with the default map, index 2
// gives "2 Alert". An index outside 0 to 2 empties the text and returns false.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[3] = {"SClk", "SData", "Alert"};
    if (!text || size <= 0)
        return false;
    if (index < 0 || index > 2) {
        text[0] = 0;
        return false;
    }
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], names[index]);
    return true;
}

std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    return {"Address(h)", "Command", "MA. Payload", "SL. Payload", "ACK", "Error", "Information"};
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 3;
    d.secondary = -1;
    d.name = "SVID";
    d.columnTitles = &columnTitles;
    // One width for each title of columnTitles, in the same order.
    d.widths = ColumnWidthList{85, 120, 230, 260, 90, 230, 500};
    d.writeDefaults = &Svid::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgSVID>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSvidPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSvidPlugin, SvidDecoder, STREAMS, CLEAR_DATA)
JX_DAZI_SDK_EXPORTS(GetPluginInfo)

// Three lines at 500 mV; a host that asks for presets gets the three rails.
JX_PLUGIN_EXPORT int32_t GetQuickSetInfo(DECODE_QUICKSET *quick)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!quick)
            return 0;
        // The request sits in the upper 16 bits of dwChannels, so it must be read before the next
        // line overwrites that field with the answer.
        const bool presets = (quick->dwChannels >> 16) == (kQuickSetExtendedRequest >> 16);
        quick->dwChannels = 3;
        quick->dwThreshold = 500;
        quick->u64SampleRate = 0;
        if (presets) {
            static const char *const rails[3] = {"VccIN", "VccSA", "VccIO"};
            quick->iRailCount = 3;
            quick->dwAnalogValue = 2000;
            for (int i = 0; i < 3; ++i) {
                // The copy below leaves out the terminator. The zero fill supplies it: "VccIN"
                // takes five of the eight bytes and three stay 0.
                std::memset(quick->szRails[i], 0, 8);
                std::memcpy(quick->szRails[i], rails[i], std::strlen(rails[i]));
            }
        }
        return 1;
    });
}
