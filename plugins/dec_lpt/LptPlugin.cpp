// The LPT (EPP) decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_lpt/LptDecoder.h"
#include "plugins/dec_lpt/LptDlg.h"
#include "plugins/dec_lpt/LptSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace {

// Indexed by LptKind, so the order must follow that enum.
constexpr const char *kPrefixes[kLptKindCount] = {"R/A:", "W/A:", "R/D:", "W/D:", "IDLE", "ERR"};
constexpr const char *kSignalNames[Lpt::kSignals] = {"Data0",   "Data1",  "Data2",   "Data3",   "Data4",
                                                     "Data5",   "Data6",  "Data7",   "/nWrite", "/nWait",
                                                     "/nDStrb", "/nAStrb", "/nInit", "/nIntr"};

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // Every record is a single code.
    const uint32_t code = uint32_t(value);
    // For example 0x5A0001 splits into kind 1 and byte 0x5A, giving "W/A:" followed by the byte in
    // the configured radix.
    const uint32_t k = code & 0xFFFF;
    if (k >= kLptKindCount) {
        // No label: the label word says so, whatever the previous label left in it.
        cfg->dwLabelStyle = 0;
        return 0;
    }
    std::string label = kPrefixes[k];
    if (k <= kLptWriteData) {
        char digits[40];
        FormatValueDefault(cfg->dwFlags, code >> 16, cfg->dwRadix, 8, digits, sizeof digits);
        label += digits;
    }
    // An idle marker returns the same 0 and zero label word as the case above, though its text is
    // still written.
    if (k == kLptIdle) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, label);
        return 0;
    }
    // For the four byte kinds the kind number is also the colour slot, so kind 2 takes the Read
    // Data colour; errors have a fixed palette index.
    SetPaletteLabel(cfg, k == kLptError ? 14 : LptSettings(cfg).Color(int(k)));
    return PutLabel(text, size, label);
}

bool channelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    // Must come before the fallback below, which indexes iChannelMap with input directly.
    if (input < 0 || input >= 256) {
        NoLabel(text, size);
        return false;
    }
    // Inputs that carry no signal show their mapped channel number. With only /nIntr enabled,
    // input 12 is named "/nIntr" and input 13 falls back to the number.
    const int signal = LptSettings::SignalOfInput(cfg, input);
    if (signal >= 0) {
        PutLabel(text, size, kSignalNames[signal]);
    } else {
        char t[32];
        std::snprintf(t, sizeof t, "%d", cfg->iChannelMap[input]);
        PutLabel(text, size, t);
    }
    return true;
}

std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    // The same titles in the same order as defineColumns gives the byte table; the widths in
    // describe follow this order too.
    std::vector<std::string> titles = {"R/W", "Addr/Data"};
    for (int n = 0; n < 16; ++n)
        titles.push_back("D" + std::to_string(n));
    titles.push_back("ASCII");
    return titles;
}

void writeDefaults(_PLUGINCFG *cfg)
{
    LptSettings(cfg).SetDefaults();
    // SetDefaults leaves the stored flag alone, so it is set here. The whole word is assigned,
    // which clears its other bits.
    cfg->wDecoderFlags = Lpt::kStored;
    cfg->iDlgResult = 1;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = Lpt::kSignals;
    d.secondary = -1;
    d.name = "LPT";
    d.columnTitles = &columnTitles;
    // Fixed widths: Analysis never changes them.
    d.widths = ColumnWidthList{80, 80, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 130};
    d.writeDefaults = &writeDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgLPT>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kLptPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kLptPlugin, LptDecoder, STREAMS)
