// The line decoder's report (bus mode): a line per record with its position and its byte in the
// host's radix, or "Unknown" / "No Data".
#include "plugins/dec_linedecode/LineDecodeSettings.h"
#include "plugins/dec_linedecode/VoDecode.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstring>

namespace LineDecode {

void VoDecode::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeLines(w, cfg); });
}

void VoDecode::writeLines(ReportWriter &w, _PLUGINCFG *cfg)
{
    constexpr int kPair = 7;
    w.SetColorPair(0, CColorPicker::GetTextColor(kPair), CColorPicker::GetColor(kPair));
    w.SetColumnName(0, "Data");
    w.WriteHeader();
    w.SetColumnColor(0, 0);
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    // The 256 byte texts, made once a report.
    ReportWriter::LineCell cells[256];
    char texts[256][48];
    for (int v = 0; v < 256; ++v) {
        FormatValueDefault(cfg->dwFlags, uint32_t(v), cfg->dwRadix, 8, texts[v], sizeof texts[v]);
        cells[v].Make(texts[v], int(std::strlen(texts[v])));
    }
    // The writer reads the line's cells when it writes the line: the run outlives the call.
    const ReportWriter::LineCell *run[1] = {nullptr};
    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 1);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return codes.Count(); }, [&](int64_t i) {
        const int64_t position = positions.Get(i);
        if (!progress.Step(position))
            return false;
        const uint32_t code = codes.Get(i);
        w.SetClock(position);
        if (code & 0x80000000u) {
            w.SetColumnPlain(0, "Unknown", 7);
        } else if (code & 0x40000000u) {
            w.SetColumnPlain(0, "No Data", 7);
        } else {
            run[0] = &cells[code & 0xFF];
            if (!w.SetColumnsLineCells(0, 1, run))
                w.SetColumnText(0, texts[code & 0xFF]);
        }
        w.FlushLine();
        return true;
    });
    w.FlushLine();
}

} // namespace LineDecode
