// The SoundWire decoder plug-in: its descriptor, its channel names and the exports made from
// them, with the outside host's four streams (label positions and codes, detail positions and
// codes).
#include "plugins/dec_soundwire/SoundWireDlg.h"
#include "plugins/dec_soundwire/SoundWireLabels.h"
#include "plugins/dec_soundwire/SoundWireSettings.h"
#include "plugins/dec_soundwire/SwDrawing.h"
#include "plugins/dec_soundwire/VoSoundWire.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/AudioRow.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/graphics/DrawingSupport.h"
#include "plugins/framework/report/Utf8File.h"

#include <QPainter>

#include <cstdio>
#include <string>

namespace {

// Returns false just when a name is due and there is no buffer for it. With iChannelMap[0] equal
// to 3, index 0 gives "3 Clock"; a name too long for the buffer is cut off.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Other indexes leave the caller's text as it was.
    if (index != 0 && index != 1)
        return true;
    if (!text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], index == 0 ? "Clock" : "Data");
    return true;
}

std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    // The report repeats these seven titles in its own kColumns array, so a change here needs the
    // same change there.
    return {"OPCode", "Sync", "Control Word Information", "Slave State", "Reg. Data", "Payload Data", "Information"};
}

// One width for each entry of columnTitles, in the same order. Adding or removing a title means
// changing this list too.
std::vector<int32_t> columnWidths(const _PLUGINCFG *) { return {80, 50, 280, 200, 250, 250, 250}; }

SoundWire::WaveParams readWaveParams()
{
    // A file that cannot be opened gives default-constructed parameters, so drawing goes on
    // without it.
    const std::string path = SoundWire::WaveParamPath();
    FILE *f = nullptr;
    if (Utf8FOpen(&f, path.c_str(), "rb") != 0 || !f)
        return {};
    std::string text;
    char buffer[4096];
    // The file is a few hundred bytes; anything past 1 MiB is not ours.
    for (size_t n; text.size() < (1u << 20) && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    return SoundWire::ParseWaveParams(text);
}

// The row's waveform; the framework puts the ruler under it.
void drawLanes(_PLUGINCFG *cfg, const AudioRowRecords &r, GraphicsList *list, const PluginRect &box, int64_t first,
               int64_t last)
{
    // The parameters are read again at each draw, so a changed file takes effect at the next
    // repaint, at the cost of a file read each time.
    SoundWire::DrawAudio(cfg, r.codes, r.positions, r.count, readWaveParams(), list, box.left, box.top, box.right,
                         box.bottom, first, last);
}

PluginDescriptor describe()
{
    // Fills the descriptor that ties the free functions above to the export macros. Fields not
    // assigned here keep the defaults of PluginDescriptor.
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "Soundwire";
    d.displayName = "MIPI SoundWire";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1000;
    d.quickSetSampleRate = 200000000;
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &SoundWire::WriteDefaults;
    d.configDialog = &RunConfigDialog<SoundWireDlg>;
    d.dataConv = &SoundWire::DataConv;
    d.channelName = &channelName;
    // Both drawing entries are built on the same drawLanes, so a change there shows in both. The
    // second also names the decoder class through AudioLastDecode.
    d.drawItQ = &AudioDrawItQ<&drawLanes>;
    d.drawIt = &AudioDrawIt<&drawLanes, &AudioLastDecode<VoSoundWire>>;
    return d;
}

// Built from describe() when the module's namespace-scope objects are initialised. The export
// macro below refers to it by name.
PluginDescriptor kSoundWirePlugin = describe();

// Positions take 8 bytes and codes 4, matching the 64-bit positions and 32-bit codes the report
// reads. Stream number 2 is not used.
constexpr int32_t kStreams[4][2] = {{0, 8}, {1, 4}, {3, 8}, {4, 4}}; // stream, element bytes
// Holds the same four stream numbers as kStreams, with both position streams ahead of the code
// streams. A stream added to one table belongs in the other as well.
constexpr int32_t kClearOrder[4] = {0, 3, 1, 4};

} // namespace

JX_DECODER_PLUGIN(kSoundWirePlugin, VoSoundWire, DISPLAY_NAME, QUICK_SET, DRAWING)
JX_AUDIO_TEST_EXPORTS

JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    // Returns 0 when there are no streams and 1 once they are set up. The streams are declared
    // before the first of them is cleared.
    return GuardedExport<int32_t>(0, [&] {
        if (!streams)
            return 0;
        for (const auto &s : kStreams)
            streams->pfnDeclare(streams->user, s[0], s[1]);
        for (int32_t s : kClearOrder)
            streams->pfnClear(streams->user, s);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<VoSoundWire>(cfg, streams); });
}

JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<VoSoundWire>(cfg, streams); });
}
