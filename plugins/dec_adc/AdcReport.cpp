// The A/D converter's report: one line per value record of the published pair, clocked at its
// position, the value in the report's radix ("%d" in signed mode); idle records and, without a
// clock, records behind a later position already shown are left out.
#include "plugins/dec_adc/AdcSettings.h"
#include "plugins/dec_adc/JxADCAnalysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstring>
#include <string>
#include <vector>

namespace Adc {

namespace {

constexpr size_t kKeptValues = 4096;

struct KeptValue {
    ReportWriter::LineCell cell;
    uint32_t value = 0;
    bool made = false;
    bool usable = false; // false: the text is set as a line's text (long, or needs escaping)
};

} // namespace

void CJxADCAnalysis::BuildReport(_PLUGINCFG *cfg)
{
    if (cfg->dwFlags & kCfgNoReport)
        return;
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, PositionsOf(cfg).Count(), true))
        writeLines(w, cfg);
    KeepReport(w.Finish());
}

void CJxADCAnalysis::writeLines(ReportWriter &w, _PLUGINCFG *cfg)
{
    const int colour = LabelColour(cfg);
    w.SetColorPair(0, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    w.SetColumnName(0, ColumnTitles(cfg)[0].c_str());
    w.SetColumnColor(0, 0);
    w.WriteHeader();
    MendDisplayFormat(cfg);
    CodeStore &codes = ValueStore(cfg);
    PositionStore &positions = PositionsOf(cfg);
    const bool clocked = Clocked(cfg);
    const uint32_t idle = IdleMarker(cfg);
    // 500 + k / (2 x (count / 1000)), and no steps for fewer than a thousand records.
    const int64_t divisor = 2 * (codes.Count() / 1000);
    ProgressGate progress(cfg, 0, 1, divisor > 0 ? divisor : 1, 500);
    int64_t latest = -1;
    // The value cells lines have shown, made the first time a value is reported (a value's text is
    // the same for every line of a report): a direct-mapped table of the narrow widths' values,
    // each entry with the value it holds.
    const bool keep = Width(cfg) <= 16;
    std::vector<KeptValue> kept(keep ? kKeptValues : 0);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return codes.Count(); }, [&](int64_t k) {
        if (divisor > 0)
            progress.At(k);
        const int64_t position = positions.Get(k);
        if (!clocked) {
            if (position < latest)
                return true;
            latest = position;
        }
        const uint32_t value = codes.Get(k);
        if (value == idle)
            return true;
        w.SetClock(position);
        if (keep) {
            KeptValue &entry = kept[value & (kKeptValues - 1)];
            if (!entry.made || entry.value != value) {
                const std::string text = ValueText(cfg, value);
                entry.made = true;
                entry.value = value;
                entry.usable = entry.cell.Make(text.c_str(), int(std::strlen(text.c_str())));
            }
            if (entry.usable) {
                const ReportWriter::LineCell *cell = &entry.cell;
                w.SetColumnsLineCells(0, 1, &cell);
                w.FlushLine();
                return true;
            }
        }
        w.SetColumnText(0, ValueText(cfg, value).c_str());
        w.FlushLine();
        return true;
    });
}

} // namespace Adc
