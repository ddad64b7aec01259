// The seven-segment report: a line per digit, clocked where its stretch begins, with the digit's
// shape (not the line levels), the point when it is decoded and the character.
#include "plugins/dec_7segment/SegmentPatternTable.h"
#include "plugins/dec_7segment/SevenSegSettings.h"
#include "plugins/dec_7segment/VoSevenSeg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

namespace SevenSeg {

void VoSevenSeg::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeLines(w, cfg); });
}

void VoSevenSeg::writeLines(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    const int colour = ColourIndex(cfg);
    w.SetColorPair(0, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    w.SetColorPair(1, 0x000000, 0xFFFFFF);
    for (int c = 0; c < int(titles.size()); ++c) {
        w.SetColumnName(c, titles[size_t(c)].c_str());
        w.SetColumnColor(c, 0);
    }
    w.WriteHeader();
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    if (n == 0)
        return;
    const bool point = PointDecoded(cfg);
    ProgressGate progress = ProgressGate::Records(cfg, n, 750);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return codes.Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = codes.Get(i);
        if (code > 31)
            return true;
        const SegmentPattern &shape = kSegmentPatternTable[code % 16];
        w.SetClock(positions.Get(i));
        for (int k = 0; k < kSegments; ++k)
            w.SetColumnPlain(k, (shape.lit >> k) & 1 ? "1" : "0", 1);
        if (point)
            w.SetColumnPlain(7, code >= 16 ? "1" : "0", 1);
        const char value[3] = {shape.character, code >= 16 ? '.' : '\0', '\0'};
        w.SetColumnPlain(8, value, code >= 16 ? 2 : 1);
        w.FlushLine();
        return true;
    });
}

} // namespace SevenSeg
