// The TDM report: one line per audio frame with a "CHn: value" column per channel (sixteen at
// most a line), stamped with the frame's last slot, and the frame rate with the widths first.
#include "plugins/dec_tdm/TdmSettings.h"
#include "plugins/dec_tdm/VoTDM.h"
#include "plugins/framework/audio/AudioReport.h"

#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdio>
#include <string>

namespace {

// Columns 0 to 15 take channel values and this one the notes, in the order of Tdm::ColumnTitles.
constexpr int kInfoColumn = 16;
constexpr int kPlainPair = 7;
constexpr int kInvalidPair = 14;

// Picks the unit by strict comparison, so 1000 stays "1000.00 Hz" while 44100 becomes "44.10 KHz".
std::string rateLine(int32_t rate, int slotBits, int audioBits)
{
    const double r = double(rate);
    const char *unit = "Hz";
    double shown = r;
    if (r > 1e9) {
        shown = r / 1e9;
        unit = "GHz";
    } else if (r > 1e6) {
        shown = r / 1e6;
        unit = "MHz";
    } else if (r > 1e3) {
        shown = r / 1e3;
        unit = "KHz";
    }
    char text[128];
    std::snprintf(text, sizeof text, "Sample Rate: %3.2f %s - Slot %d bit - Audio %d bit ", shown, unit, slotBits,
                  audioBits);
    return text;
}

} // namespace

void VoTDM::BuildReport(_PLUGINCFG *cfg)
{
    // Set before RunReport, because buildReport takes its settings from m_cfg and not from an
    // argument.
    m_cfg = cfg;
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (cfg->u64Continue == 0)
            PublishStores(cfg);
        buildReport(w);
    });
}

void VoTDM::buildReport(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    // Must come before the widths and the channel count are read, as it fills the settings words
    // of a block without the valid flag.
    Tdm::EnsureDefaults(cfg);
    WriteAudioReportHeader(w, kInfoColumn, "D", 1);
    for (int c = 0; c <= kInfoColumn; ++c)
        w.SetColumnColor(c, kPlainPair);
    w.SetClock(0);
    w.SetColumnText(kInfoColumn,
                    rateLine(m_frameRate, Tdm::StoredSlotBits(cfg), Tdm::StoredAudioBits(cfg)).c_str());
    w.FlushLine();

    const int channels = Tdm::ChannelCount(cfg);
    int64_t first = 0, last = 0;
    const int64_t total = Codes().Count();
    // The first and last positions are the bounds for the progress display; without codes they
    // stay 0 and the loop below does not run.
    if (total > 0) {
        first = Positions().Get(0);
        last = Positions().Get(total - 1);
    }
    int column = 0;
    for (int64_t i = 0; i < total;) {
        const uint32_t header = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        if (!UpdateProgress(cfg, first, last, position, 1))
            return;
        if (PluginStopRequested(cfg))
            return;
        const int values = ValueCount(header);
        // Nothing is flushed here, so several markers in a row leave a single pending note.
        if ((header >> 28) != 0) {
            // A marker or the trailing bits: noted in the next line that is written.
            w.SetClock(position);
            w.SetColumnColor(kInfoColumn, kPlainPair);
            w.SetColumnText(kInfoColumn, "Blank");
            i += 1 + values;
            continue;
        }
        // An incomplete record replaces a pending "Blank" with its own note; a complete one resets
        // only the colour, so "Blank" still appears on its line.
        if (header & kIncomplete) {
            w.SetColumnColor(kInfoColumn, kInvalidPair);
            w.SetColumnText(kInfoColumn, "Invalid TDM Data");
        } else {
            w.SetColumnColor(kInfoColumn, kPlainPair);
        }
        const int width = int(header & 0xFF);
        const int slot = int((header >> 8) & 0xFF);
        for (int k = 0; k < values && i + 1 + k < total; ++k) {
            // Channel numbers count from 1: slot 1 with k = 0 is CH2.
            const int j = slot + k + 1;
            char value[80];
            FormatValueDefault(cfg->dwFlags, Codes().Get(i + 1 + k), kRadixHex, width, value, sizeof value);
            char text[96];
            std::snprintf(text, sizeof text, "CH%d: %s", j, value);
            w.SetColumnColor(column, (column % 2) ? 3 : 1);
            w.SetColumnText(column, text);
            ++column;
            // A line ends at the last channel or when its sixteen data columns are full. The
            // column is counted apart from the channel, so if the records start at slot 1 of a
            // two-channel stream, CH2 goes into column 0 and is flushed alone.
            if (column == 16 || j == channels) {
                w.SetClock(position);
                w.FlushLine();
                column = 0;
            }
            // Values past the configured channel count are dropped; the step below still skips
            // them by the header's count.
            if (j == channels)
                break;
        }
        i += 1 + values;
    }
    // What a last marker left pending makes no line of its own.
    w.ClearColumns();
}
