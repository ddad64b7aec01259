// The SSI report: a line per frame of up to eight words, stamped at the frame's first word, with
// the words in D0-D7 (coloured by highlight value) and as text in ASCII; a ninth word of a frame
// starts a continuation line at its own position.
#include "plugins/dec_ssi/SSI_Analysis.h"
#include "plugins/dec_ssi/SsiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

using namespace Ssi;

namespace {

constexpr int kEventColumn = 0, kFirstWordColumn = 1, kAsciiColumn = 9, kColumns = 10;
constexpr int kPlainPair = 4;

} // namespace

void SSI_Analysis::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void SSI_Analysis::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // The last record is the closing gap, which only marks the end. A single stored record gives 0
    // and nothing is written here; empty stores give -1, and the header is still written.
    const int64_t n = Positions().Count() - 1;
    if (n == 0)
        return;
    // Pairs 0 to 3 are numbered like the results of HighlightOf, so a match serves directly as a
    // pair number; pair 4 is the plain one.
    for (int k = 0; k < kHighlights; ++k) {
        const int colour = HighlightColour(cfg, k);
        w.SetColorPair(k, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    }
    w.SetColorPair(kPlainPair, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    w.SetColumnsColor(0, kColumns, kPlainPair);

    // The 256 byte texts and their pairs, once.
    const uint32_t radix = cfg->dwRadix == 4 ? 0 : cfg->dwRadix;
    std::string byteText[256];
    int bytePair[256];
    for (int v = 0; v < 256; ++v) {
        char t[64] = {};
        FormatValueDefault(cfg->dwFlags, uint32_t(v), radix, 8, t, sizeof t);
        byteText[v] = t;
        const int k = HighlightOf(cfg, uint32_t(v));
        bytePair[v] = k >= 0 ? k : kPlainPair;
    }
    const SampleRange range = Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    char bytes[8];
    int words = 0;
    const auto writeLine = [&] {
        // Room for eight bytes and the terminating zero.
        char ascii[sizeof bytes + 1] = {};
        AsciiCellText(ascii, bytes, words);
        w.SetColumnColor(kAsciiColumn, kPlainPair);
        w.SetColumnText(kAsciiColumn, ascii);
        w.FlushLine();
        // Back to the plain pair, so that a highlighted cell of this line does not colour the next
        // one.
        w.SetColumnsColor(0, kColumns, kPlainPair);
        words = 0;
    };
    // Tells a stop from the end of the records: after a stop the line still being filled is
    // dropped.
    bool stopped = false;
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Positions().Count(); }, [&](int64_t e) {
        const int64_t at = Positions().Get(e);
        if (!progress.Step(at)) {
            stopped = true;
            return false;
        }
        const uint32_t code = Codes().Get(e);
        // The top byte is the record's kind: 0x20000034 gives 0x20, a later word, with 0x34 as its
        // byte. Gaps and idle stretches take the default and leave the open line alone; it is
        // written at the next first word, a ninth word, an Invalid record or the end.
        switch (code >> 24) {
        case kFirstWord >> 24:
            if (words)
                writeLine();
            w.SetClock(at);
            break;
        case kLaterWord >> 24:
            // D0 to D7 are full. Writing the line first brings words back to 0; otherwise the
            // ninth byte would land past bytes[7] and its text in the ASCII column.
            if (words == 8) {
                writeLine();
                w.SetClock(at);
            }
            break;
        case kInvalid >> 24:
            if (words)
                writeLine();
            w.SetClock(at);
            w.SetColumnText(kEventColumn, "Invalid");
            w.FlushLine();
            return true;
        default:
            return true;
        }
        const uint32_t v = code & 0xFF;
        w.SetColumnColor(kFirstWordColumn + words, bytePair[v]);
        w.SetColumnText(kFirstWordColumn + words, byteText[v].c_str());
        bytes[words++] = char(v);
        return true;
    });
    if (!stopped && !PluginStopRequested(cfg) && words)
        writeLine();
}
