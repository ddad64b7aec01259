// The serialized IRQ report: a line per IRQ/data frame (Advance), or a line per cycle with a
// column per frame (Normal), where Show Repeat Frame off leaves out cycles that changed nothing.
#include "plugins/dec_serirq/SerirqDecoder.h"
#include "plugins/dec_serirq/SerirqSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"

#include <algorithm>
#include <string>

using namespace Serirq;

namespace {

// The first four values equal those of enum Colour, so the loop in reportPass can use one number
// as colour slot and as pair. A new colour needs its pair in the same place, ahead of kPairMode.
enum Pair { kPairStart, kPairStop, kPairAssert, kPairDessert, kPairMode, kPairNumber };

} // namespace

void SerirqDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { reportPass(w, cfg); });
}

// Walks the decoded pairs once. Advance writes a line as soon as it meets a frame; Normal gathers
// the frames of a cycle and writes the line at the Stop. The running state is local, so each call
// starts again at cycle 1.
void SerirqDecoder::reportPass(ReportWriter &w, _PLUGINCFG *cfg)
{
    const uint32_t o = Options(cfg);
    const bool advance = o & kAdvance, showRepeat = o & kShowRepeat;
    // Frame n goes to column n + 1, after No. and Mode; the cap also keeps n inside the arrays of
    // 34.
    const int highest = std::min(m_highest, 33);
    if (advance) {
        int c = 0;
        for (const std::string &title : ColumnTitles(cfg))
            w.SetColumnName(c++, title.c_str());
    } else {
        w.SetColumnName(0, "No.");
        w.SetColumnName(1, "Mode");
        for (int i = 0; i < highest; ++i)
            w.SetColumnName(i + 2, FrameColumnTitle(i).c_str());
    }
    for (int pair = 0; pair < kColourCount; ++pair) {
        const int index = ColourIndex(cfg, pair);
        w.SetColorPair(pair, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairMode, CColorPicker::GetTextColor(4), CColorPicker::GetColor(4));
    w.SetColorPair(kPairNumber, CColorPicker::GetTextColor(5), CColorPicker::GetColor(5));
    w.WriteHeader();
    if (!advance) {
        w.SetColumnColor(0, kPairNumber);
        w.SetColumnColor(1, kPairMode);
    }

    const int64_t count = Positions().Count();
    // Below 1000 entries this is 0, and the test in the loop then skips the division. With 10000
    // entries it is 20, so i = 5000 reports 500 + 2500 / 20 = 625.
    const int64_t divisor = (count / 1000) * 2;
    int lastPattern[34];
    bool asserted[34] = {};
    // No three-bit pattern equals -1, so a frame's first appearance counts as a change.
    std::fill(std::begin(lastPattern), std::end(lastPattern), -1);
    int cycle = 0;
    int64_t lineClock = 0;
    std::string mode;
    bool first = true, changed = true;
    char text[32];
    // The pairs: an identifier at an even index, its value after it; the closing code is left out.
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        if (i % 2 != 0)
            return true;
        if (count >= 1000 && divisor != 0)
            PluginStoreProgress(cfg, int32_t(500 + (i / 2) / divisor));
        const uint32_t id = Codes().Get(i);
        const uint32_t value = Codes().Get(i + 1);
        const int64_t at = Positions().Get(i);
        if (id >= 1 && id <= 32) {
            const int n = int(id);
            const bool on = Asserted(value, m_highActive);
            if (advance) {
                w.SetClock(at);
                for (int c = 0; c < 3; ++c)
                    w.SetColumnColor(c, on ? kPairAssert : kPairDessert);
                std::snprintf(text, sizeof text, "%d", n);
                w.SetColumnText(0, text);
                w.SetColumnText(1, FrameName(n));
                // Three clocks per frame: frame 1 gives 2, frame 3 gives 8.
                std::snprintf(text, sizeof text, "%d", 3 * n - 1);
                w.SetColumnText(2, text);
                w.FlushLine();
                return true;
            }
            if (!showRepeat && int(value & 7) != lastPattern[n]) {
                lastPattern[n] = int(value & 7);
                changed = true;
            }
            asserted[n] = on;
            w.SetColumnColor(n + 1, on ? kPairAssert : kPairDessert);
            return true;
        }
        if (advance)
            return true;
        if (id == kSerirqStart) {
            // Counted even when the line is later left out, so the numbers shown can skip.
            ++cycle;
            lineClock = at;
            mode = first ? "---" : (value & 0x100) ? "Continue mode" : "Quiet mode";
            // Frames that the new cycle does not reach get this colour instead of the one left by
            // the cycle before.
            for (int c = 2; c <= highest + 1; ++c)
                w.SetColumnColor(c, kPairDessert);
        } else if (id == kSerirqStop) {
            if (showRepeat || changed) {
                w.SetClock(lineClock);
                std::snprintf(text, sizeof text, "%d", cycle);
                w.SetColumnText(0, text);
                w.SetColumnText(1, mode.c_str());
                for (int n = 1; n <= highest; ++n)
                    w.SetColumnText(n + 1, n <= 32 && asserted[n] ? "A" : " ");
                w.FlushLine();
                changed = false;
            }
            // Cleared at the Stop, since the mode is known only once a stop frame was seen; a
            // cycle without one leaves the next at "---" as well.
            first = false;
        }
        return true;
    });
    w.FlushLine();
}
