// The A/D converter's report: one line per value record of the published pair, clocked at its
// position, the value in the report's radix ("%d" in signed mode); idle records and, without a
// clock, records behind a later position already shown are left out.
#include "plugins/dec_adc/AdcSettings.h"
#include "plugins/dec_adc/JxADCAnalysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

namespace Adc {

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
        w.SetColumnText(0, ValueText(cfg, value).c_str());
        w.FlushLine();
        return true;
    });
}

} // namespace Adc
