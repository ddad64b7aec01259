// The quadrature encoder report: in index mode a line "0", "0" at the first index pulse, then a
// line per count with its angle and the speed of its period, stamped where its interval starts;
// in plain mode a line per period with its speed.
#include "plugins/dec_qei/QeiSettings.h"
#include "plugins/dec_qei/cJxQEIAnalysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <memory>
#include <string>
#include <vector>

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
    // A count's angle depends on the count alone: each text is made once (for a rotation of up
    // to 2^18 counts; a longer one is formatted line by line).
    const uint32_t pulses = Pulses(cfg);
    const uint64_t rate = cfg->u64SampleRate;
    const uint64_t perRotation = uint64_t(pulses) * 4;
    std::vector<std::string> angles(perRotation <= (1u << 18) ? size_t(perRotation) + 2 : 0);
    // No thread-local text here: a plug-in's thread-local storage is a dynamic TLS block, which
    // the leak checker of this toolchain misreads at exit in a process that loads the plug-ins.
    std::string once;
    const auto angleText = [&](uint32_t count) -> const std::string & {
        if (count >= angles.size()) {
            once = AngleText(count, cfg);
            return once;
        }
        std::string &t = angles[count];
        if (t.empty())
            t = AngleText(count, cfg);
        return t;
    };
    // The speeds of the periods met last, by period: an encoder turning steadily repeats them.
    struct Speed {
        uint32_t period = 0;
        uint8_t length = 0;
        char digits[23];
    } speeds[64];
    const auto speedText = [&](uint32_t period) -> const Speed & {
        Speed &s = speeds[(period ^ (period >> 6)) & 63];
        if (s.period != period) {
            s.period = period;
            s.length = uint8_t(SpeedDigits(int64_t(period), pulses, rate, s.digits));
        }
        return s;
    };
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
        if (progress)
            progress->At(i);
        const uint32_t code = Codes().Get(i);
        if (code == uint32_t(kLeading))
            return true;
        if (code == uint32_t(kIndexPulse)) {
            w.SetClock(Positions().Get(i));
            w.SetColumnPlain(0, "0", 1);
            w.SetColumnPlain(1, "0", 1);
            w.FlushLine();
        } else if (IsCount(code)) {
            w.SetClock(Positions().Get(i));
            const std::string &t = angleText(code & kMaxPeriod);
            w.SetColumnPlain(0, t.data(), int(t.size()));
        } else if (!(code & kCount)) {
            if (!index)
                w.SetClock(Positions().Get(i));
            // Digits alone: nothing in them to escape.
            const Speed &s = speedText(code);
            w.SetColumnPlain(speedColumn, s.digits, s.length);
            w.FlushLine();
        }
        return true;
    });
}
