// The JVC report: one line a frame, clocked at its first data mark, with the two bytes and, for
// repeats, their count since the leader.
#include "plugins/dec_jvc_ir/JvcSettings.h"
#include "plugins/dec_jvc_ir/VoJVC.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>

namespace {

void setPair(ReportWriter &w, int pair, int paletteIndex)
{
    w.SetColorPair(pair, CColorPicker::GetTextColor(paletteIndex), CColorPicker::GetColor(paletteIndex));
}

} // namespace

void VoJVC::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void VoJVC::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // A decode of nothing but its opening filler has no frame to show.
    if (Codes().Count() == 1 && cfg->u64Continue == 0)
        return;
    // A report of records a host holds (ReportProc) is over the range the settings name.
    const SampleRange range = Jvc::Range(cfg);
    setPair(w, 0, Jvc::ColourIndex(cfg, Jvc::kStart));
    setPair(w, 1, Jvc::ColourIndex(cfg, Jvc::kAddress));
    setPair(w, 2, Jvc::ColourIndex(cfg, Jvc::kCommand));
    setPair(w, 3, Jvc::ColourIndex(cfg, Jvc::kStop));
    setPair(w, 4, 7);
    setPair(w, 5, 14);
    int column = 0;
    for (const std::string &title : Jvc::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    w.WriteHeader();
    for (int c = 0; c < 4; ++c)
        w.SetColumnColor(c, 4);

    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    // The texts of every byte value and repeat count, made once a report: digits, hex digits and
    // brackets need no escaping, so the lines take them as they are.
    struct Text {
        char s[12];
        int length;
    };
    Text byteText[256], countText[256];
    for (unsigned v = 0; v < 256; ++v) {
        byteText[v].length = std::snprintf(byteText[v].s, sizeof byteText[v].s, "%u(%02X)", v, v);
        countText[v].length = std::snprintf(countText[v].s, sizeof countText[v].s, "%u", v);
    }
    // The closing filler is left out: it ends the last record and shows nothing.
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t position = Positions().Get(i);
        const uint32_t code = Codes().Get(i);
        if (!progress.Step(position))
            return false;
        const uint32_t byte = code & 0xFF;
        switch (code >> 28) {
        case 0x3:
            w.SetClock(position);
            w.SetColumnColor(0, 1);
            w.SetColumnPlain(0, byteText[byte].s, byteText[byte].length);
            break;
        case 0x2:
            w.SetColumnColor(1, 2);
            w.SetColumnPlain(1, byteText[byte].s, byteText[byte].length);
            break;
        case 0x6:
            if (byte != 0)
                w.SetColumnPlain(2, countText[byte].s, countText[byte].length);
            w.FlushLine();
            break;
        default:
            break;
        }
        return true;
    });
    w.FlushLine();
}
