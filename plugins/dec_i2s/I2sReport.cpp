// The I2S report: n words a line (8 or 16), left and right as they came, each line stamped with
// its first word's position; a phase without clock as an "IDLE" line of its own; the audio rate
// found in the first line.
#include "plugins/dec_i2s/I2sSettings.h"
#include "plugins/dec_i2s/VoI2S.h"

#include "plugins/framework/audio/AudioRates.h"
#include "plugins/framework/audio/AudioReport.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdio>
#include <string>

namespace {

// The colour pair of cells that belong to neither channel: the rate line, the idle lines and the
// Information column.
constexpr int kPlainPair = 7;

} // namespace

void VoI2S::BuildReport(_PLUGINCFG *cfg)
{
    // Set before RunReport, because buildReport takes its configuration from m_cfg.
    m_cfg = cfg;
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        // The stores are published only when u64Continue is zero; a continued run skips this step.
        if (cfg->u64Continue == 0)
            PublishStores(cfg);
        buildReport(w);
    });
}

void VoI2S::buildReport(ReportWriter &w)
{
    _PLUGINCFG *cfg = m_cfg;
    const int n = I2s::ReportColumns(cfg);
    WriteAudioReportHeader(w, n, "D", 0);
    // The loop below stops before the last record, just as writeWav does, so a single record
    // leaves nothing to print beyond the header.
    const int64_t records = Codes().Count();
    if (records == 1)
        return;
    // Runs to n inclusive: columns 0 to n-1 hold words and column n is Information.
    for (int c = 0; c <= n; ++c)
        w.SetColumnColor(c, kPlainPair);
    w.SetClock(0);
    w.SetColumnText(n, AudioRateText(m_audioRate, int(I2s::kDataBitsField.get(cfg))).c_str());
    w.FlushLine();

    const int bits = int(I2s::kDataBitsField.get(cfg));
    const int rightColour = I2s::RightColour(cfg), leftColour = I2s::LeftColour(cfg);
    auto hex = [&](uint32_t value) {
        char text[80];
        FormatValueDefault(cfg->dwFlags, value, kRadixHex, bits, text, sizeof text);
        return std::string(text);
    };
    // Counts words, not records, and cells % n is the column: with n = 8, the word at cells = 10
    // goes to column 2.
    int64_t cells = 0;
    bool headerPending = false;
    const char *prefix = "L:";
    for (int64_t f = 0; f + 1 < records; ++f) {
        const int64_t position = Positions().Get(f);
        if (!UpdateProgress(cfg, m_first, m_last, position, 1))
            return;
        const uint32_t code = Codes().Get(f);
        // A requested stop still writes out the line begun so far.
        if (PluginStopRequested(cfg)) {
            w.FlushLine();
            return;
        }
        if ((code >> 28) == 0x4) {
            // An unfinished line of words goes out first, so the idle text gets a line and a clock
            // of its own. Resetting cells afterwards makes the next word start in column 0 and
            // stamp its line.
            if (cells % n != 0)
                w.FlushLine();
            w.SetClock(position);
            for (int c = 0; c < n; ++c)
                w.SetColumnColor(c, kPlainPair);
            w.SetColumnText(n, "IDLE");
            w.FlushLine();
            cells = 0;
            continue;
        }
        // A wide header only prepares the cell with its prefix, colour and clock. The cell count
        // stays put, so the value record that follows lands in the same column: 0x06010000 then
        // 0x00ABCDEF fill one "R:" cell.
        if ((code & 0x04000000) && !headerPending) {
            const int h = int(cells % n);
            if (h == 0)
                w.SetClock(position);
            const bool right = code & kRight;
            prefix = right ? "R:" : "L:";
            w.SetColumnColor(h, right ? rightColour : leftColour);
            headerPending = true;
            continue;
        }
        // A header's value record is a value whatever its bits hold.
        const int h = int(cells % n);
        if (headerPending) {
            // The value is passed whole, since a wide word has no flag bits to mask off, and its
            // prefix was kept from the header.
            w.SetColumnText(h, (prefix + hex(code)).c_str());
        } else {
            const bool right = code & kRight;
            prefix = right ? "R:" : "L:";
            w.SetColumnColor(h, right ? rightColour : leftColour);
            if (h == 0)
                w.SetClock(position);
            w.SetColumnText(h, (prefix + hex(code & 0xFFFF)).c_str());
        }
        if (h == n - 1)
            w.FlushLine();
        ++cells;
        headerPending = false;
    }
    // Writes out a last line that holds fewer than n words.
    w.FlushLine();
}
