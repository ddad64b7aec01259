// The RT SWI report: a line per transaction with the two command bytes and up to 16 data bytes;
// longer transactions go on in lines of data bytes alone, each stamped at its first data byte.
#include "plugins/dec_rt_swi/RtSwiDecoder.h"
#include "plugins/dec_rt_swi/RtSwiSettings.h"
#include "plugins/dec_rt_swi/VoRT_SWI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// C1, C2 and D0 to D15; it must match the number of titles ColumnTitles returns, because
// writeReport indexes them by column.
constexpr int kColumns = 18;
constexpr int kPairs[7] = {3, 5, 1, 9, 11, 7, 14};
// An index into kPairs, not a colour: pair 5 holds picker colour 7.
constexpr int kColumnPair = 5;

// "%02X" of every byte, made once.
struct HexBytes {
    // Two digits and the terminating null for each byte value.
    char text[256][3];
    HexBytes()
    {
        for (int v = 0; v < 256; ++v)
            std::snprintf(text[v], sizeof text[v], "%02X", v);
    }
};
const HexBytes kHex;

} // namespace

void VoRT_SWI::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void VoRT_SWI::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    using namespace RtSwi;
    for (int p = 0; p < 7; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(kPairs[p]), CColorPicker::GetColor(kPairs[p]));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnColor(c, kColumnPair);

    // True while the current line holds a byte not yet written, so a flush with nothing gathered
    // adds no blank line.
    bool pending = false;
    const auto flush = [&] {
        if (pending)
            w.FlushLine();
        // Gives every column its colour again for the next line, whether or not one was written.
        for (int c = 0; c < kColumns; ++c)
            w.SetColumnColor(c, kColumnPair);
        pending = false;
    };
    const SampleRange range = Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    // The walk is bounded by the code count, since the position store holds one entry more than
    // there are records.
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t start = Positions().Get(i);
        if (!progress.Step(start))
            return false;
        const uint32_t code = Codes().Get(i);
        if ((code >> 28) != 0x8)
            return true;
        const uint32_t n = ByteIndexOf(code);
        const char *text = kHex.text[code & 0xFF];
        // Index 0 opens a transaction, so whatever the previous one left is written first. This
        // clock stands only if no data byte follows.
        if (n == 0) {
            flush();
            w.SetClock(start);
            w.SetColumnPlain(0, text, 2);
        } else if (n == 1) {
            w.SetColumnPlain(1, text, 2);
        } else {
            // True for bytes 2, 18, 34 and so on, the first data byte of each line. On the first
            // line it replaces the clock set at C1.
            if (n % 16 == 2)
                w.SetClock(start);
            // Byte 17 lands in column 17 (D15), and byte 18 wraps to column 2 (D0), leaving the
            // command columns unset.
            w.SetColumnPlain(2 + int((n - 2) % 16), text, 2);
        }
        pending = true;
        // Column D15 has just been filled (byte 17, 33, ...). The n >= 2 test keeps C2, whose
        // index 1 also gives remainder 1, from ending the line.
        if (n >= 2 && n % 16 == 1)
            flush();
        return true;
    });
    // The last line has no following transaction to push it out.
    flush();
}
