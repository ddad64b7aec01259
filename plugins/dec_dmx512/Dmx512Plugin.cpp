// The DMX512 plug-in: its descriptor, its labels, and the exports made from them. The outside
// host's entries carry the baud rate from the decode to the report in a third stream.
#include "plugins/dec_dmx512/DMX512Dlg.h"
#include "plugins/dec_dmx512/Dmx512Settings.h"
#include "plugins/dec_dmx512/VoDMX512.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <memory>

namespace {

constexpr uint32_t kLabelText = 0x3333E1;

// Turns one record's code into label text, style and colours. A slot is tested first and carries
// its data byte in the low eight bits; the other records are named by the first flag that matches.
int32_t dmxLabel(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    if (code & VoDMX512::kSlot) {
        const uint32_t byte = code & 0xFF;
        char formatted[16] = {};
        FormatValueDefault(cfg->dwFlags, byte, cfg->dwRadix, 8, formatted, sizeof formatted);
        // Repeats the byte in all three colour channels, giving a grey of the same level: 0x80
        // becomes 0x808080.
        cfg->dwLabelFillColor = byte * 0x010101;
        cfg->dwLabelTextColor = kLabelText;
        return PutLabel(text, size, std::string("Data: ") + formatted);
    }
    const char *name = "Unknown";
    if (code & VoDMX512::kBreak)
        name = "BREAK";
    else if (code & VoDMX512::kMbb)
        name = "MBB";
    else if (code & VoDMX512::kMab)
        name = "MAB";
    else if (code & VoDMX512::kUnknown)
        name = "unknown";
    else if (code & VoDMX512::kIdle) {
        // Idle leaves early: its text is written, but 0 is returned in place of PutLabel's result
        // and the label colours are left as they were.
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    }
    cfg->dwLabelStyle = 0;
    cfg->dwLabelFillColor = 0;
    cfg->dwLabelTextColor = kLabelText;
    return PutLabel(text, size, name);
}

// The input index is ignored because the plug-in has a single input. The number shown is the
// capture channel mapped to it, so channel 3 reads "3 Data"; longer text is cut to the buffer.
bool dmxChannelName(const _PLUGINCFG *cfg, int32_t, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[0], "Data");
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // One input, matching the decoder, which reads only iChannelMap[0].
    d.inputs = 1;
    d.secondary = -1;
    d.name = "DMX512";
    d.columnTitles = &Dmx512::ColumnTitles;
    d.columnWidths = &Dmx512::ColumnWidths;
    // Zero until the first decode that gave records.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Dmx512::WriteDefaults;
    d.configDialog = &RunConfigDialog<DMX512Dlg>;
    d.dataConv = &dmxLabel;
    d.channelName = &dmxChannelName;
    return d;
}

PluginDescriptor kDmx512Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kDmx512Plugin, VoDMX512, NO_OPTIONS)

JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!OutsideInitProc(streams))
            return 0;
        // Entries are four bytes, the size of the uint32_t rate. DecodeRoutine appends its rate
        // while ReportRoutine reads entry 0, so the stream must be emptied before a new decode or
        // the report would show the earlier rate.
        streams->pfnDeclare(streams->user, VoDMX512::kBaudStream, 4);
        streams->pfnClear(streams->user, VoDMX512::kBaudStream);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg || !streams)
            return 0;
        // The decoder lives for this call only; what the report needs later has to go through the
        // streams. Both are bound before DecodeRoutine runs, because it appends the rate only once
        // the baud stream is bound.
        auto decoder = std::make_unique<VoDMX512>();
        decoder->BindHostStreams(streams);
        decoder->BindBaudStream(streams);
        return decoder->DecodeRoutine(cfg);
    });
}

// Works on a fresh decoder that has decoded nothing itself: the records and the rate come from the
// bound streams. If the baud stream is empty, ReportRoutine uses 0 as the rate.
JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!cfg || !streams)
            return 0;
        auto decoder = std::make_unique<VoDMX512>();
        decoder->BindHostStreams(streams);
        decoder->BindBaudStream(streams);
        decoder->ReportRoutine(cfg);
        return 1;
    });
}
