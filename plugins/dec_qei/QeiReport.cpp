// The quadrature encoder report: in index mode a line "0", "0" at the first index pulse, then a
// line per count with its angle and the speed of its period, stamped where its interval starts;
// in plain mode a line per period with its speed.
#include "plugins/dec_qei/QeiSettings.h"
#include "plugins/dec_qei/cJxQEIAnalysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <memory>

using namespace Qei;

void cJxQEIAnalysis::BuildReport(_PLUGINCFG *cfg)
{
    // The host's no-report flag is not this plug-in's to read: a report is written when a name
    // is given.
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false))
        writeReport(w, cfg);
    KeepReport(w.Finish());
}

void cJxQEIAnalysis::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const bool index = IndexMode(cfg);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c) {
        w.SetColumnName(int(c), titles[c].c_str());
        const int colour = index && c == 0 ? AngleColour(cfg) : SpeedColour(cfg);
        w.SetColorPair(int(c), CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    }
    w.WriteHeader();
    const int64_t codes = Codes().Count();
    if (codes == 0)
        return;
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnColor(int(c), int(c));
    const int64_t divisor = (codes / 1000) * 4;
    std::unique_ptr<ProgressGate> progress;
    if (divisor != 0)
        progress = std::make_unique<ProgressGate>(cfg, 0, 1, divisor, 750, 1000);
    const int speedColumn = index ? 1 : 0;
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
        if (progress)
            progress->At(i);
        const uint32_t code = Codes().Get(i);
        if (code == uint32_t(kLeading))
            return true;
        if (code == uint32_t(kIndexPulse)) {
            w.SetClock(Positions().Get(i));
            w.SetColumnText(0, "0");
            w.SetColumnText(1, "0");
            w.FlushLine();
        } else if (IsCount(code)) {
            w.SetClock(Positions().Get(i));
            w.SetColumnText(0, AngleText(code & kMaxPeriod, cfg).c_str());
        } else if (!(code & kCount)) {
            if (!index)
                w.SetClock(Positions().Get(i));
            w.SetColumnText(speedColumn, SpeedText(int64_t(code), cfg).c_str());
            w.FlushLine();
        }
        return true;
    });
}
