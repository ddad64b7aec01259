// The SPI text report: one row per run of words of one kind and per idle stretch.
#include "plugins/dec_spi/SpiDecoder.h"
#include "plugins/dec_spi/SpiModule.h"
#include "plugins/dec_spi/SpiReportLine.h"
#include "plugins/dec_spi/SpiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <string>

// Keeps the settings block in m_cfg, which both helpers read, then either walks the records
// without writing or replaces the previous report. The writer is destroyed whether or not it
// opened.
void SpiDecoder::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (cfg->dwFlags & kCfgNoReport) {
        sdkRecordWalk();
        return;
    }
    CloseReport();
    ReportWriter writer;
    if (writer.Open(cfg, Codes().Count(), true)) {
        WriteReport(&writer);
        KeepReport(writer.Finish());
    }
    writer.Destroy();
}

void SpiDecoder::sdkRecordWalk()
{
    // An SDK host reads the records itself: only the progress moves.
    const int64_t count = Codes().Count();
    ProgressGate progress = ProgressGate::Records(m_cfg, count, 750);
    for (int64_t j = 0; j < count; ++j) {
        if (PluginStopRequested(m_cfg))
            break;
        progress.At(j);
    }
}

// Turns the record codes into rows. Each entry has a code and a position at the same index; a
// record's status code picks one of six row builders, which collects words until the status
// changes or its columns are full, and is then flushed.
void SpiDecoder::WriteReport(ReportWriter *writer)
{
    _PLUGINCFG *cfg = m_cfg;
    const int mode = Spi::ModeOf(cfg);
    const bool twoLines = Spi::TwoLines(mode);
    const int n = Spi::DataColumns(cfg);
    m_columns = n;
    m_reduced = Spi::Reduced(cfg);
    const int b = Spi::WordSize(cfg);
    const uint32_t w2 = Spi::Word(cfg, 2);
    // The write length is the upper half of word 2, capped at 32: 0x20FFFF is the largest word
    // whose upper half is still 32. The default 0x80008 gives 8 bits for both write and read.
    const int writeBits = w2 > 0x20FFFF ? 32 : int(w2 >> 16);
    const int readBits = std::min(int(w2 & 0xFFFF), 32);
    const int shown = Spi::ShownLines(cfg);

    // Whole nanoseconds: 100 MHz gives 10. A rate of 0 gives 0 instead of a division by zero.
    const int64_t nsPerSample = cfg->u64SampleRate ? int64_t(1000000000ull / cfg->u64SampleRate) : 0;
    SpiReportLine lines[6];
    // All six builders share this pair, so a row sets colours only when they differ from the last
    // row's; -1 makes the first coloured row set them.
    int rowPair = -1;
    for (SpiReportLine &l : lines)
        l.Setup(writer, n, m_reduced, nsPerSample, &rowPair);
    const uint32_t flags = cfg->dwFlags, radix = cfg->dwRadix;
    // The array is indexed by status code. The bit count also steers the stepping: 0 means a
    // record of one entry without values, 1 a latency record whose values are skipped.
    lines[kIdle].SetKind(Spi::IdleRows(cfg) ? "Idle" : "", false, 0, flags, radix, shown);
    lines[kWord].SetKind(twoLines ? "SDI" : "Data", twoLines, b, flags, radix, shown);
    lines[kWrite].SetKind("Write", false, writeBits, flags, radix, shown);
    lines[kLatency].SetKind("Lantecy", false, 1, flags, radix, shown);
    lines[kRead].SetKind("Read", false, readBits, flags, radix, shown);
    lines[kPartial].SetKind("", false, 0, flags, radix, shown);

    writer->SetColumnName(0, ("Status(" + std::to_string(b) + " bits data)").c_str());
    for (int d = 0; d < n; ++d)
        writer->SetColumnName(d + 1, ("D" + std::to_string(d)).c_str());
    if (!m_reduced) {
        writer->SetColumnName(n + 1, ("ASCII(D0-D" + std::to_string(n - 1) + ")").c_str());
        writer->SetColumnName(n + 2, "Information");
    }
    // The third pair is for rows that have only a title, such as idle and latency.
    const int colours[3] = {Spi::DataColour(cfg), Spi::ReadColour(cfg), 7};
    for (int i = 0; i < 3; ++i)
        writer->SetColorPair(i, CColorPicker::GetTextColor(colours[i]), CColorPicker::GetColor(colours[i]));
    const std::vector<int32_t> widths = Spi::ReportColumnWidths(n, b);
    if (!widths.empty())
        SpiPlugin().widths.Assign(widths);
    writer->WriteHeader();

    int64_t count = Positions().Count();
    if (count == 0)
        return;
    const bool wide = b > 32;
    auto code = [&](int64_t j) { return Codes().Get(j); };
    auto position = [&](int64_t j) { return Positions().Get(j); };
    auto builderOf = [&](uint32_t k) -> SpiReportLine * { return k < 6 ? &lines[k] : nullptr; };

    uint32_t k = code(0);
    SpiReportLine *pending = builderOf(k);
    if (pending)
        pending->Begin(position(0));
    ProgressGate progress = ProgressGate::Records(cfg, count, 750);
    // Starts the row for the entry at j. The duration is the distance to the next position, so it
    // needs a following entry.
    auto select = [&](int64_t j) {
        k = code(j);
        pending = builderOf(k);
        if (pending) {
            pending->Begin(position(j));
            if (j + 1 < Positions().Count())
                pending->SetDuration(position(j + 1) - position(j));
        }
    };
    int64_t j = 0;
    for (;;) {
        // Read again on every pass, since the host may end the continuous run while the loop waits
        // for more records.
        const bool continuous = cfg->u64Continue != 0;
        if (continuous)
            count = Positions().Count();
        // A pass reads up to j + 2, so the last two entries never start a record: with 10 entries,
        // j stops at 7.
        if (j >= count - 2) {
            if (!continuous || PluginStopRequested(cfg))
                break;
            continue; // the host is still adding records
        }
        progress.At(j);
        if (code(j) != k) {
            if (PluginStopRequested(cfg))
                break;
            // The old row must be flushed before select() begins the next, because Begin() sets
            // the clock on the writer they share.
            if (pending)
                pending->Flush();
            select(j);
        }
        if (PluginStopRequested(cfg))
            break;
        if (!pending) {
            ++j; // an unknown code: step over it
            continue;
        }
        int step = 1;
        // A wide word spans five entries: status, then low and high halves of both lines. The
        // second line reads as 0 when its entries lie past the count. Other words span three.
        const bool full = wide && k == kWord
                              ? pending->AddWideWord(code(j + 1), code(j + 2), j + 4 < count ? code(j + 3) : 0,
                                                     j + 4 < count ? code(j + 4) : 0, &step)
                              : pending->AddWord(code(j + 1), code(j + 2), &step);
        j += step;
        // A full row goes out at once and the run continues in a new one: with 8 columns, nine
        // words make a row of eight and a row of one.
        if (full) {
            pending->Flush();
            if (j < count - 2 || cfg->u64Continue != 0) {
                select(j);
            } else {
                // Cleared so that the flush after the loop does not add a row with a title and no
                // words.
                pending = nullptr;
                break;
            }
        }
    }
    // Writes the row still being collected when the records ran out or a stop was requested.
    if (pending)
        pending->Flush();
}
