// The Mini/Micro LED report. Command mode: one line a command with its count and, for a driver
// family, its name. Data mode: a frame's words sixteen to a line, "D[first:last]" in the Offset
// column; the sampling delay once, in the Information column.
#include "plugins/dec_miniled/MiniLedSettings.h"
#include "plugins/dec_miniled/VoMiniLED.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

void VoMiniLED::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Sets colours and titles, then walks the records with two counters: k is the next word's place in
// the open line and c the line's number in the frame. Both restart at a separator.
void VoMiniLED::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    for (int pair = 0; pair < 15; ++pair)
        w.SetColorPair(pair, CColorPicker::GetTextColor(pair), CColorPicker::GetColor(pair));
    const std::vector<std::string> titles = MiniLed::ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    const bool commands = MiniLed::CommandMode(cfg);
    const int line1 = MiniLed::Line1Colour(cfg), line2 = MiniLed::Line2Colour(cfg);
    const int dataPair = (line1 & 1) ? line2 : line1;
    w.SetColumnColor(0, 7);
    if (!commands) {
        w.SetColumnColor(17, 7);
        w.SetColumnsColor(1, 16, line1);
    }
    // A command pass that found no command leaves just the closing separator, one record, so n is
    // 0 and the report ends after its header.
    const int64_t n = Codes().Count() - 1;
    if (n == 0)
        return;
    const int width = MiniLed::ShownWidth(MiniLed::WordSize(cfg));
    const uint32_t family = MiniLed::FamilyOf(cfg);
    const SampleRange range = MiniLed::Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    int k = 0, c = 0;
    bool delayShown = false;
    char value[64], text[200];
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t position = Positions().Get(i);
        if (!progress.Step(position))
            return false;
        const uint32_t code = Codes().Get(i), kind = code >> 28;
        if (kind == 0xB) {
            const uint32_t count = code & 0xFF;
            w.SetClock(position);
            FormatValueDefault(cfg->dwFlags, count, cfg->dwRadix, width, value, sizeof value);
            if (family == MiniLed::kIcnd)
                std::snprintf(text, sizeof text, "%u(%s)", count, value);
            else if (family == MiniLed::kMbi)
                std::snprintf(text, sizeof text, "%s(%s)", MiniLed::MbiName(count), value);
            else
                std::snprintf(text, sizeof text, "%s", value);
            w.SetColumnText(0, text);
            w.SetColumnColor(0, MiniLed::CmdColour(cfg));
            w.FlushLine();
        } else if (kind == 0xC) {
            if (delayShown)
                return true;
            delayShown = true;
            const double d = double(code & 0xFFFF);
            // A rate of 0 counts as 1, which keeps the division defined. At 200 MHz, 3 samples
            // give 3 * 1e9 / 2e8 = 15 ns.
            const double rate = double(cfg->u64SampleRate ? cfg->u64SampleRate : 1);
            double x = d * 1e9 / rate;
            // The sign is bit 16 of the code, above the 16-bit magnitude, so the upper half is
            // compared whole.
            if ((code & 0xFFFF0000u) == kNegativeDelay)
                x = -x;
            if (x > 1e9)
                std::snprintf(text, sizeof text, "Delay: %6.3fs", x / 1e9);
            else if (x > 1e6)
                std::snprintf(text, sizeof text, "Delay: %6.3fms", x / 1e6);
            else if (x > 1000)
                std::snprintf(text, sizeof text, "Delay: %6.3fus", x / 1000);
            else
                std::snprintf(text, sizeof text, "Delay: %6.3fns", x);
            w.SetClock(position);
            w.SetColumnText(17, text);
            // The decoder writes the delay before the first word, so no partly filled line is open
            // here. Colour 5 covers columns 0 to 17 for this line; columns 0 and 17 go back to 7
            // below, and the next word line sets 1 to 16.
            w.SetColumnsColor(0, 18, 5);
            w.FlushLine();
            w.SetColumnColor(0, 7);
            w.SetColumnColor(17, 7);
        } else if (kind == 0xD) {
            if (k == 0) {
                w.SetClock(position);
                // For the second line of a frame c is 1, which gives "D[16:31]".
                std::snprintf(text, sizeof text, "D[%d:%d]", c * 16, c * 16 + 15);
                w.SetColumnText(0, text);
                w.SetColumnsColor(1, 16, dataPair);
            }
            FormatValueDefault(cfg->dwFlags, MiniLed::ShownWord(cfg, code & 0xFFFF), cfg->dwRadix, width, value,
                               sizeof value);
            // Column 0 holds the offset, so word k goes into column k + 1.
            w.SetColumnText(k + 1, value);
            if (k == 15) {
                w.FlushLine();
                ++c;
                k = 0;
            } else {
                ++k;
            }
        } else {
            // A separator ends the frame, so a short line has to be written out now. With k = 5,
            // columns 6 to 16, 11 of them, get colour 7 as they hold no word.
            if (k > 0) {
                w.SetColumnsColor(k + 1, 16 - k, 7);
                w.FlushLine();
            }
            c = 0;
            k = 0;
        }
        return true;
    });
}
