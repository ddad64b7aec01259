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
    char text[32];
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
            std::snprintf(text, sizeof text, "%u(%02X)", byte, byte);
            w.SetColumnText(0, text);
            break;
        case 0x2:
            w.SetColumnColor(1, 2);
            std::snprintf(text, sizeof text, "%u(%02X)", byte, byte);
            w.SetColumnText(1, text);
            break;
        case 0x6:
            if (byte != 0) {
                std::snprintf(text, sizeof text, "%u", byte);
                w.SetColumnText(2, text);
            }
            w.FlushLine();
            break;
        default:
            break;
        }
        return true;
    });
    w.FlushLine();
}
