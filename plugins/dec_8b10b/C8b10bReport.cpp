// The 8b/10b report: a line per symbol with its name and disparity, its ten bits as sent, its
// value and, for a code not in the table, the error; bits that belong to no symbol make no line.
#include "plugins/dec_8b10b/C8b10bSettings.h"
#include "plugins/dec_8b10b/CodeTable8b10b.h"
#include "plugins/dec_8b10b/Vo8b10b.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>
#include <vector>

namespace C8b10b {

namespace {

// Positions in the list ColumnTitles returns; the lines below fill columns by these numbers, so
// both must keep one order.
constexpr int kColCharacter = 0, kColSymbol = 1, kColData = 2, kColError = 3, kColumns = 4;
constexpr int kPlainPair = 7, kErrorPair = 14;

// Writes the highest of the ten bits first, so 0x0FA becomes "0011111010". The buffer needs 11
// bytes, for the digits and the closing zero.
void bits10(uint32_t code, char *out)
{
    for (int i = 0; i < 10; ++i)
        out[i] = char('0' + ((code >> (9 - i)) & 1));
    out[10] = 0;
}

} // namespace

void Vo8b10b::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeLines(w, cfg); });
}

// Titles and colour pairs are set before the header, then each record is taken from the code and
// position stores by the same index. m_first and m_last come from RunDecode, which therefore has
// to run first.
void Vo8b10b::writeLines(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < int(titles.size()); ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    for (int pair = 0; pair < 16; ++pair)
        w.SetColorPair(pair, CColorPicker::GetTextColor(pair), CColorPicker::GetColor(pair));
    w.WriteHeader();
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    // With no records the report ends after its header.
    const int64_t n = codes.Count();
    if (n == 0)
        return;
    w.SetColumnsColor(0, kColumns, kPlainPair);
    const int control = ControlColour(cfg), data = DataColour(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 1);
    // Every entry's texts, made once a report: its name with either mark, its two codes as bits
    // and its value.
    struct EntryTexts {
        char name[2][12];
        char bits[2][12];
        char hex[4];
        int nameLength[2];
    };
    // Records repeat the same 268 entries many times, so formatting each entry once leaves little
    // work per line. Index 1 of each pair is the minus form. A name may have at most 10
    // characters: the mark and the closing zero take the rest of the 12, and nameLength would
    // otherwise exceed the stored text.
    std::vector<EntryTexts> texts(kCodeCount);
    for (int i = 0; i < kCodeCount; ++i) {
        const CodeEntry &e = kCodeTable[i];
        EntryTexts &t = texts[size_t(i)];
        for (int minus = 0; minus < 2; ++minus) {
            t.nameLength[minus] = std::snprintf(t.name[minus], sizeof t.name[minus], minus ? "%s-" : "%s+", e.name);
            bits10(minus ? e.minus : e.plus, t.bits[minus]);
        }
        std::snprintf(t.hex, sizeof t.hex, "%02X", unsigned(e.value));
    }
    ReportWalk::ForEachRecord(cfg, 0, [&] { return codes.Count(); }, [&](int64_t j) {
        const int64_t position = positions.Get(j);
        // Returning false ends the walk when the progress gate refuses to go on.
        if (!progress.Step(position))
            return false;
        const uint32_t code = codes.Get(j);
        // The result doubles as the index into the name and bits pairs, 1 being RD-.
        const bool minus = ((code >> 16) & 3) != 0;
        char bits[16];
        auto symbolLine = [&](int entry, int colour) {
            const EntryTexts &t = texts[size_t(entry)];
            w.SetClock(position);
            w.SetColumnPlain(kColCharacter, t.name[minus], t.nameLength[minus]);
            w.SetColumnPlain(kColSymbol, t.bits[minus], 10);
            w.SetColumnPlain(kColData, t.hex, 2);
            // The colour covers the whole line and goes back to plain after the flush, so it does
            // not carry over to the next record.
            w.SetColumnsColor(0, kColumns, colour);
            w.FlushLine();
            w.SetColumnsColor(0, kColumns, kPlainPair);
        };
        switch (code & kKindMask) {
        case kControl:
            if ((code & 0xFF) < uint32_t(kControlCount))
                symbolLine(int(code & 0xFF), control);
            break;
        // Data symbols follow the twelve control symbols in the table: value B5h, 181, is entry
        // 193.
        case kData: symbolLine(kControlCount + int(code & 0xFF), data); break;
        case kNotInTable:
            w.SetClock(position);
            // There is no table entry to copy from, so the bits come from the record itself and
            // the character and data columns are not set.
            bits10(code & 0x3FF, bits);
            w.SetColumnPlain(kColSymbol, bits, 10);
            w.SetColumnText(kColError, "Not In Table");
            w.SetColumnsColor(0, kColumns, kErrorPair);
            w.FlushLine();
            w.SetColumnsColor(0, kColumns, kPlainPair);
            break;
        case kUnknown:
            w.SetClock(position);
            w.SetColumnText(kColCharacter, "Unknown");
            w.SetColumnsColor(0, kColumns, kErrorPair);
            w.FlushLine();
            w.SetColumnsColor(0, kColumns, kPlainPair);
            break;
        default: break;
        }
        return true;
    });
    w.FlushLine();
}

} // namespace C8b10b
