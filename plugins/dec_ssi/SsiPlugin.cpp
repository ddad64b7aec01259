// The SSI decoder plug-in: its descriptor, labels, channel names and the exports made from them.
#include "plugins/dec_ssi/SSIDlg.h"
#include "plugins/dec_ssi/SSI_Analysis.h"
#include "plugins/dec_ssi/SsiSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

namespace {

using namespace Ssi;

// Picks the label by testing the record code's bits, words first: 0x080000A5 keeps 0xA5 as its
// byte, which is formatted as 8 bits in the host's radix and coloured when it equals a highlight
// value. The other kinds have fixed texts, and a code with none of these bits gets an empty label.
int32_t ssiDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode listed = LabelCodeOf(cfg, value);
    SetPaletteLabel(cfg, 0, 24);
    if (!listed.valid)
        return NoLabel(text, size);
    const uint32_t code = listed.code;
    if (code & (kLaterWord | kFirstWord)) {
        char t[64] = {};
        FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, t, sizeof t);
        const int k = HighlightOf(cfg, code & 0xFF);
        // 0 is a real highlight index, so only -1 means no match. With the default settings byte
        // 0x22 gives k = 1 and colour index 4.
        if (k >= 0)
            SetPaletteLabel(cfg, HighlightColour(cfg, k), 24);
        else
            SetPaletteLabel(cfg, 0, 0);
        return PutLabel(text, size, t);
    }
    if (code & kInvalid) {
        cfg->dwLabelStyle = 0;
        return PutLabel(text, size, "Invalid");
    }
    if (code & kGap) {
        cfg->dwLabelStyle = 0;
        return PutLabel(text, size, "Unknown");
    }
    if (code & kIdle) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    }
    return PutLabel(text, size, "");
}

bool ssiChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Indexed by Input, so the order has to stay SCK, FS, DATA.
    static const char *const names[kInputs] = {"SCK", "FS", "DATA"};
    return FormatChannelName(cfg->iChannelMap, names, kInputs, index, text, size);
}

// No report column width table: the host's own widths.
const int32_t *noWidths() { return nullptr; }

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = kInputs;
    d.secondary = 3;
    d.name = "SSI";
    d.columnTitles = &ColumnTitles;
    d.ownWidths = &noWidths;
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<SSIDlg>;
    d.dataConv = &ssiDataConv;
    d.channelName = &ssiChannelName;
    return d;
}

// Filled by a function call during static initialisation, so describe() must not read globals of
// other source files, whose initialisation order is not fixed.
PluginDescriptor kSsiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSsiPlugin, SSI_Analysis, STREAMS)
