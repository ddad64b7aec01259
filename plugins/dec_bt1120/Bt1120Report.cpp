// The BT.1120 report: each reference on a line of its own (its four words), the line number and
// CRC of a line on one line, data and blanking words eight a line with their counter range.
#include "plugins/dec_bt1120/Bt1120Settings.h"
#include "plugins/dec_bt1120/VoBT1120.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Bt1120 {

namespace {

// Columns 0-3 hold the four reference words, and 6-13 the eight data words of a line. Column 3 is
// used again on data lines for the counter range.
enum Column { kColRef0 = 0, kColRef3 = 3, kColLn = 4, kColCrc = 5, kColD0 = 6, kColumns = 15 };
constexpr int kPlainPair = 7;

// "%02X" of every word, made once.
struct HexWords {
    char text[256][3];
    HexWords()
    {
        for (int v = 0; v < 256; ++v)
            std::snprintf(text[v], sizeof text[v], "%02X", v);
    }
};
const HexWords kHex;

// The four digits of a value below 10000 ("%04u"), at `to`.
void decimal4(char *to, uint32_t v)
{
    to[0] = char('0' + v / 1000);
    to[1] = char('0' + v / 100 % 10);
    to[2] = char('0' + v / 10 % 10);
    to[3] = char('0' + v % 10);
}

// "%04X" of a 16-bit value, with its NUL.
void hex4(char *to, uint32_t v)
{
    // The first copy leaves out the NUL and the second brings it: 0x1A2F is "1A" followed by "2F"
    // and the terminator.
    std::memcpy(to, kHex.text[(v >> 8) & 0xFF], 2);
    std::memcpy(to + 2, kHex.text[v & 0xFF], 3);
}

// A word counter range "<prefix>[mmmm : nnnn]" (the counter has 12 bits: four digits each).
int counterRange(char *text, const char *prefix, int prefixLength, uint32_t m)
{
    std::memcpy(text, prefix, size_t(prefixLength));
    char *t = text + prefixLength;
    *t++ = '[';
    decimal4(t, m);
    std::memcpy(t + 4, " : ", 3);
    decimal4(t + 7, m > 7 ? m - 7 : 0);
    std::memcpy(t + 11, "]", 2);
    // Thirteen characters follow the prefix: two brackets, two numbers of four digits and the
    // three of the separator. The NUL is not counted.
    return prefixLength + 13;
}

} // namespace

// The previous report is closed before the new one is written. Finish and KeepReport also run when
// Open fails, in which case no rows are written.
void VoBT1120::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false))
        writeReport(w, cfg);
    KeepReport(w.Finish());
}

// Walks the records in order as a small state machine: words collect in the current line until its
// kind is complete, then the line is flushed and its columns return to the plain colour. It relies
// on m_first and m_last as RunDecode left them.
void VoBT1120::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    // ColumnTitles must give at least kColumns entries, since they are indexed without a check.
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    // A colour nibble is a pair number: pairs 0..14 are the palette's first fifteen entries.
    for (int p = 0; p < 15; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(p), CColorPicker::GetColor(p));
    w.WriteHeader();
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnColor(c, kPlainPair);

    const bool cd = ColourDifference(cfg);
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    // sIndex and eIndex are the place within a reference, dataColumn the next free data column;
    // newLine makes the next data or blanking word set the line's time.
    int sIndex = 0, eIndex = 0, dataColumn = 0;
    bool newLine = true;
    uint32_t ln = 0, cr = 0, yaPhase = 0;
    char text[64];
    auto dataColumnsPlain = [&] { w.SetColumnsColor(kColD0, 8, kPlainPair); };
    // The colour word is read once for the report.
    int colour[8];
    // There are seven colours; ColourIndex gives 0 for the eighth index.
    for (int k = 0; k < 8; ++k)
        colour[k] = ColourIndex(cfg, k);
    auto put = [&](int column, int nibble, const char *t) {
        w.SetColumnColor(column, colour[nibble]);
        w.SetColumnText(column, t);
    };
    // Writes at the current data column without moving on, so each call is followed by dataDone.
    auto data = [&](uint32_t word, int nibble) {
        w.SetColumnColor(kColD0 + dataColumn, colour[nibble]);
        w.SetColumnPlain(kColD0 + dataColumn, kHex.text[word & 0xFF], 2);
    };
    // Moves to the next data column; the eighth word completes the line.
    auto dataDone = [&] {
        if (++dataColumn == 8) {
            w.FlushLine();
            dataColumnsPlain();
            dataColumn = 0;
        }
        newLine = false;
    };

    // 500 + (position - first) x 500 / (last - first), stored when higher; the gate keeps the
    // division off the walk.
    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 1);
    // The last record is left out. After a decode that ran to its end it is the closing idle
    // record, which only marks where the last word stops.
    for (int64_t i = 0; i + 1 < n; ++i) {
        const int64_t position = positions.Get(i);
        if (m_first == m_last || !progress.Step(position))
            break;
        const uint32_t code = codes.Get(i), word = code & 0xFF, m = CounterOf(code);
        switch (KindOf(code)) {
        case kSav:
        case kEav: {
            const bool sav = KindOf(code) == kSav;
            // One case serves both references. Each word advances its own index and clears the
            // other, so the next reference of the other kind begins at column 0.
            int &index = sav ? sIndex : eIndex;
            // A data line with fewer than eight words is written out before the reference starts
            // its own.
            if (dataColumn != 0) {
                w.FlushLine();
                dataColumn = 0;
            }
            // The line carries the time of the reference's first word.
            if (index == 0)
                w.SetClock(position);
            text[0] = sav ? 'S' : 'E';
            text[1] = ':';
            std::memcpy(text + 2, kHex.text[word], 2);
            std::memcpy(text + 4, " ", 2);
            if (index <= kColRef3)
                put(index, sav ? kColourSav : kColourEav, text);
            if (index == 3) {
                newLine = true;
                w.FlushLine();
                w.SetColumnsColor(kColRef0, kColRef3 - kColRef0 + 1, kPlainPair);
                if (!sav)
                    dataColumn = 0;
            }
            ++index;
            (sav ? eIndex : sIndex) = 0;
            break;
        }
        case kLn0:
            w.FlushLine();
            dataColumnsPlain();
            w.SetClock(position);
            // The high byte waits for LN1: 0x02 and then 0x74 give 0x0274, shown as "0274".
            ln = word * 256;
            break;
        case kLn1:
            ln += word;
            hex4(text, ln);
            put(kColLn, kColourLn, text);
            break;
        case kCr0: cr = word * 256; break;
        case kCr1:
            cr += word;
            hex4(text, cr);
            put(kColCrc, kColourCrc, text);
            // The second CRC word ends the line that LN0 began, so line number and CRC share one
            // row.
            w.FlushLine();
            w.SetColumnColor(kColLn, kPlainPair);
            w.SetColumnColor(kColCrc, kPlainPair);
            break;
        case kYd:
        case kCrd:
        case kCbd: {
            const bool cb = KindOf(code) == kCbd;
            if (newLine || m % 8 == 7)
                w.SetClock(position);
            data(word, cb ? kColourCbd : kColourData);
            if (dataColumn == 0) {
                if (KindOf(code) == kYd)
                    counterRange(text, "YD", 2, m);
                else
                    counterRange(text, "CRD/CBD", 7, m);
                w.SetColumnText(kColRef3, text);
            }
            dataDone();
            break;
        }
        case kAncillary:
            // The first blanking word after a reference fixes the phase. If its counter is 12 the
            // phase is 4, and the words at 20 and 28 set the time of the following lines.
            if (newLine || m % 8 == yaPhase) {
                w.SetClock(position);
                yaPhase = m % 8;
            }
            data(word, kColourAncillary);
            if (dataColumn == 0) {
                counterRange(text, cd ? "CA" : "YA", 2, m);
                w.SetColumnText(kColRef3, text);
            }
            dataDone();
            break;
        default: break;
        }
    }
    // Writes the last line when the records end before it is full.
    w.FlushLine();
}

} // namespace Bt1120
