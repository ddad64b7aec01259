// The Wiegand report: a line per frame (and further lines of eight bytes for a long one), clocked
// at its first data byte, with both parity results; a line per unknown stretch.
#include "plugins/dec_wiegand/VoWiegand.h"
#include "plugins/dec_wiegand/WiegandSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstring>
#include <string>

namespace Wiegand {

namespace {

// Indexes of the colour pairs that writeLines registers before it colours any column.
enum Pair { kPairData, kPairParity, kPairPlain, kPairError };
constexpr int kColEven = 8, kColOdd = 9, kColInformation = 10;

} // namespace

void VoWiegand::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeLines(w, cfg); });
}

// Walks the records once and fills one pending line, which a trailing parity, an idle or unknown
// stretch, or a ninth byte flushes.
void VoWiegand::writeLines(ReportWriter &w, _PLUGINCFG *cfg)
{
    const int data = DataColour(cfg), parity = ParityColour(cfg);
    w.SetColorPair(kPairData, CColorPicker::GetTextColor(data), CColorPicker::GetColor(data));
    w.SetColorPair(kPairParity, CColorPicker::GetTextColor(parity), CColorPicker::GetColor(parity));
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    // Palette 14 marks errors here as it does in the labels.
    w.SetColorPair(kPairError, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < int(titles.size()); ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    w.SetColumnsColor(0, 8, kPairData);
    w.SetColumnsColor(kColEven, 3, kPairPlain);
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    // Without records the report is just its header.
    if (n == 0)
        return;
    // The 256 byte texts and the two bit texts, made once a report.
    char byteText[256][64];
    for (int v = 0; v < 256; ++v)
        FormatValueDefault(cfg->dwFlags, uint32_t(v), cfg->dwRadix, 8, byteText[v], sizeof byteText[v]);
    // First index the parity bit, second 1 for a failed check.
    std::string parityText[2][2];
    for (int bit = 0; bit < 2; ++bit) {
        char t[64];
        FormatValueDefault(cfg->dwFlags, uint32_t(bit), cfg->dwRadix, 1, t, sizeof t);
        parityText[bit][0] = std::string(t) + ": OK";
        parityText[bit][1] = std::string(t) + ": Error";
    }
    // Called after a flush, since setParity may have left a column in the error colour, which
    // would otherwise carry into the next line.
    auto plainParity = [&] { w.SetColumnsColor(kColEven, 3, kPairPlain); };
    auto setParity = [&](int column, uint32_t code) {
        const bool error = (code & kParityError) != 0;
        w.SetColumnText(column, parityText[code & 1][error ? 1 : 0].c_str());
        w.SetColumnColor(column, error ? kPairError : kPairPlain);
    };
    int i = 0;
    ProgressGate progress = ProgressGate::Records(cfg, n, 750);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return codes.Count(); }, [&](int64_t j) {
        progress.At(j);
        const uint32_t code = codes.Get(j);
        // Drops the parity bit, byte index and byte value but keeps the error flag, hence two
        // cases for each parity kind: 0x08080001 becomes 0x08080000.
        switch (code & 0xFFFF0000u) {
        case kLeadingParity:
        case kLeadingParity | kParityError:
            // Provisional: the first data byte sets the clock again, so this one stays only for a
            // frame without data.
            w.SetClock(positions.Get(j));
            setParity(kColEven, code);
            i = 0;
            break;
        case kTrailingParity:
        case kTrailingParity | kParityError:
            setParity(kColOdd, code);
            w.FlushLine();
            plainParity();
            break;
        case kData:
            // Flushes on the ninth byte, not after the eighth, so a frame of exactly eight bytes
            // keeps its trailing parity on the same line. Eleven bytes give a line of eight and a
            // line of three.
            if (i >= 8 && i % 8 == 0) {
                w.FlushLine();
                plainParity();
            }
            if (i % 8 == 0)
                w.SetClock(positions.Get(j));
            {
                const char *text = byteText[code & 0xFF];
                w.SetColumnText(i % 8, text);
            }
            ++i;
            break;
        case kIdle:
            // A cut-off frame has no trailing parity record to flush its line.
            w.FlushLine();
            plainParity();
            break;
        case kUnknown:
            // Writes out a frame that this stretch cut off before the stretch gets a line of its
            // own.
            w.FlushLine();
            plainParity();
            w.SetClock(positions.Get(j));
            w.SetColumnText(kColInformation, "unknown");
            w.SetColumnColor(kColInformation, kPairError);
            w.FlushLine();
            plainParity();
            break;
        default: break;
        }
        return true;
    });
    // Writes what the last record may have left pending.
    w.FlushLine();
}

} // namespace Wiegand
