// The IST report: a line per frame (R/W, address, data, CRC and its verdict) clocked at its
// first SYNC bit, and a line of its own per framing error.
#include "plugins/dec_ist/ISTSettings.h"
#include "plugins/dec_ist/VoIST.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

namespace Ist {

namespace {

// These positions must follow the order of ColumnTitles, because writeLines names the columns by
// their index in that list.
constexpr int kColRw = 0, kColAddress = 1, kColData = 2, kColCrc = 3, kColStatus = 4;

} // namespace

void VoIST::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeLines(w, cfg); });
}

// Collects a frame's records into one line and writes it when a record of another kind arrives.
// The pending flag is true from the frame's first SYNC until its line is flushed.
void VoIST::writeLines(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < int(titles.size()); ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    for (int pair = 0; pair < 16; ++pair)
        w.SetColorPair(pair, CColorPicker::GetTextColor(pair), CColorPicker::GetColor(pair));
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    // With a single record nothing is written, not even the header.
    if (n == 1)
        return;
    w.WriteHeader();
    const int err = ColourOf(cfg, kCrcErrColour);
    bool pending = false;
    // The value texts, made once a report.
    char hex[256][4], crcText[8][4], expected[8][20];
    // One text for each byte value, so the address and data cases below only index the table; both
    // values must stay below 256.
    for (int v = 0; v < 256; ++v)
        std::snprintf(hex[v], sizeof hex[v], "%02Xh", unsigned(v));
    // The check texts cover 0 to 7 only, so CrcOf and ExpectedCrc must not give more. A received 3
    // with 5 expected shows "3h" and "Error (Exp 5h)".
    for (int v = 0; v < 8; ++v) {
        std::snprintf(crcText[v], sizeof crcText[v], "%Xh", unsigned(v));
        std::snprintf(expected[v], sizeof expected[v], "Error (Exp %Xh)", unsigned(v));
    }
    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 1);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return codes.Count(); }, [&](int64_t j) {
        const int64_t position = positions.Get(j);
        // Returning false ends the walk early; a line already begun is still flushed after it.
        if (!progress.Step(position))
            return false;
        const uint32_t code = codes.Get(j);
        switch (code & 0xF0000000u) {
        case kSync:
            // Only the first SYNC of a frame sets the clock; later ones find the line pending and
            // change nothing.
            if (!pending) {
                w.SetClock(position);
                w.SetColumnColor(kColRw, ColourOf(cfg, kRwColour));
                w.SetColumnColor(kColAddress, ColourOf(cfg, kAddressColour));
                w.SetColumnColor(kColData, ColourOf(cfg, kDataColour));
                w.SetColumnColor(kColCrc, ColourOf(cfg, kCrcOkColour));
                // The status starts in the colour of a good check, and the error cases below
                // override it for their line.
                w.SetColumnColor(kColStatus, ColourOf(cfg, kCrcOkColour));
                pending = true;
            }
            break;
        // The last argument is the length of the text, 4 for "Read" and 5 for "Write", and has to
        // change with the wording.
        case kRw: w.SetColumnPlain(kColRw, RwOf(code) ? "Read" : "Write", RwOf(code) ? 4 : 5); break;
        case kAddress: w.SetColumnPlain(kColAddress, hex[AddressOf(code)], 3); break;
        case kDummy: break;
        case kData: w.SetColumnPlain(kColData, hex[DataOf(code)], 3); break;
        case kCrcOk:
            w.SetColumnPlain(kColCrc, crcText[CrcOf(code)], 2);
            w.SetColumnPlain(kColStatus, "OK", 2);
            break;
        case kCrcErr:
            w.SetColumnPlain(kColCrc, crcText[CrcOf(code)], 2);
            w.SetColumnText(kColStatus, expected[ExpectedCrc(code)]);
            // Check and status turn to the error colour, while the frame's other columns keep
            // theirs.
            w.SetColumnColor(kColCrc, err);
            w.SetColumnColor(kColStatus, err);
            break;
        case kFramingError:
            // A framing error closes its own line: the next frame's SYNC starts the next one.
            if (!pending)
                w.SetClock(position);
            // When a frame was under way, the cells it has already filled go out on this same
            // line, under the clock of its first SYNC.
            w.SetColumnText(kColStatus, "Framing Err");
            w.SetColumnColor(kColStatus, err);
            w.FlushLine();
            pending = false;
            break;
        default:
            // Any other kind of record ends the frame's line. Without a SYNC before it there is no
            // line to write.
            if (pending)
                w.FlushLine();
            pending = false;
            break;
        }
        return true;
    });
    // The last frame may have no record after it to end its line, so it is written here.
    if (pending)
        w.FlushLine();
}

} // namespace Ist
