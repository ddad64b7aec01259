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

#include <algorithm>
#include <iterator>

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
    // A line's cells, made once a report: the segment states, the point and the value of each of
    // the 32 digit codes, set as one run.
    ReportWriter::LineCell bit[2], value[32];
    char valueText[32][3];
    bit[0].Make("0", 1);
    bit[1].Make("1", 1);
    const ReportWriter::LineCell *line[32][9];
    // Without the point its column shows a blank cell: a kept blank makes the whole line one run.
    const ReportWriter::LineCell *unlit[32][9];
    ReportWriter::LineCell blank;
    bool oneRun = blank.Make(" ", 1);
    for (int c = 0; c < 32; ++c) {
        const SegmentPattern &shape = kSegmentPatternTable[c % 16];
        char *text = valueText[c];
        text[0] = shape.character;
        text[1] = c >= 16 ? '.' : '\0';
        text[2] = '\0';
        oneRun = value[c].Make(text, c >= 16 ? 2 : 1) && oneRun;
        for (int k = 0; k < kSegments; ++k)
            line[c][k] = &bit[(shape.lit >> k) & 1];
        line[c][7] = &bit[c >= 16 ? 1 : 0];
        line[c][8] = &value[c];
        std::copy(std::begin(line[c]), std::end(line[c]), std::begin(unlit[c]));
        unlit[c][7] = &blank;
    }
    ProgressGate progress = ProgressGate::Records(cfg, n, 750);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return codes.Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = codes.Get(i);
        if (code > 31)
            return true;
        w.SetClock(positions.Get(i));
        // Without the point its column stays empty.
        if (point) {
            w.SetColumnsLineCells(0, 9, line[code]);
        } else if (oneRun) {
            w.SetColumnsLineCells(0, 9, unlit[code]);
        } else {
            w.SetColumnsLineCells(0, kSegments, line[code]);
            w.SetColumnPlain(8, valueText[code], code >= 16 ? 2 : 1);
        }
        w.FlushLine();
        return true;
    });
}

} // namespace SevenSeg
