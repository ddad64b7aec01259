// The RC-6 report: a line per frame, clocked at its leader and written when its information
// field arrives, with the fields' bytes as ASCII; a line per idle stretch unless left out.
#include "plugins/dec_rc6/JxRC6Analysis.h"
#include "plugins/dec_rc6/Rc6Settings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>
#include <vector>

namespace {

constexpr int kPairPlain = 6;
// Report columns (named apart from the record codes of the decoder class).
enum Column { kColStatus, kColMode, kColToggle, kColControl, kColInformation, kColAscii, kColumnCount };
constexpr size_t kAsciiBytes = 128;

} // namespace

void JxRC6Analysis::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void JxRC6Analysis::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // A lone position is the range start, which means that no record was made; only a continued
    // run goes on from there.
    if (Positions().Count() == 1 && cfg->u64Continue == 0)
        return;
    for (int c = 0; c < Rc6::kColourCount; ++c) {
        // Pairs 0 to 5 follow Rc6::Colour, so a Colour value can be passed directly as a column's
        // pair; pair 6 is the plain one.
        const int index = Rc6::ColourIndex(cfg, Rc6::Colour(c));
        w.SetColorPair(c, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    int column = 0;
    for (const std::string &title : Rc6::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    w.WriteHeader();
    auto plain = [&] {
        for (int c = 0; c < kColumnCount; ++c)
            w.SetColumnColor(c, kPairPlain);
    };
    plain();
    const int bits = Rc6::FieldBits(cfg) == 16 ? 16 : 8;
    const bool noIdle = cfg->wDecoderFlags & Rc6::kNoIdle;

    std::string bytes;
    bool pending = false;
    // Ends the current line: the gathered bytes become the ASCII cell, then the colours, bytes and
    // pending flag are reset so that nothing carries over into the next frame. keepBytes stops at
    // 128 bytes, which leaves room for the terminating zero.
    auto finishLine = [&] {
        char text[kAsciiBytes + 1] = {};
        AsciiCellText(text, bytes.data(), int(bytes.size()));
        w.SetColumnColor(kColAscii, kPairPlain);
        w.SetColumnText(kColAscii, text);
        w.FlushLine();
        plain();
        bytes.clear();
        pending = false;
    };
    // The texts of the mode's values and of 8-bit fields, made once a report for each value
    // they take.
    struct Text {
        char s[80];
        bool made = false;
    };
    Text modeText[8];
    std::vector<Text> byteText(bits == 8 ? 256 : 0);
    auto field = [&](int col, int pair, uint32_t value, int width) {
        // Mode values (width 3) and 8-bit fields have a slot each; 16-bit fields have none and are
        // formatted anew into the local buffer each time.
        Text *kept = width == 3 && value < 8 ? &modeText[value] : width == 8 && bits == 8 && value < 256 ? &byteText[value] : nullptr;
        char own[80];
        const char *text = own;
        if (kept) {
            if (!kept->made) {
                FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, width, kept->s, sizeof kept->s);
                kept->made = true;
            }
            text = kept->s;
        } else {
            FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, width, own, sizeof own);
        }
        w.SetColumnColor(col, pair);
        w.SetColumnText(col, text);
    };
    auto keepBytes = [&](uint32_t value) {
        // Low byte first: the 16-bit fields 0x4142 and 0x4344 give the bytes 42 41 44 43, shown as
        // "BADC".
        for (int b = 0; b < bits / 8 && bytes.size() < kAsciiBytes; ++b)
            bytes += char(uint8_t(value >> (8 * b)));
    };

    const int64_t records = Positions().Count() - 1;
    ProgressGate progress = ProgressGate::Records(cfg, records, 750, ProgressGate::kUnbounded, 1000);
    const uint32_t mask = bits == 16 ? 0xFFFF : 0xFF;
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Positions().Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        // The mask keeps bits 20 to 31, where the kinds are, and drops the value. The start bit
        // has no case of its own and adds nothing to the line.
        switch (int32_t(code & 0xFFF00000)) {
        case int32_t(kLeader):
            // A frame that broke off before its information field is still waiting; it must be
            // written before the clock is set for the new one.
            if (pending)
                finishLine();
            w.SetClock(position);
            w.SetColumnColor(kColStatus, Rc6::kLeader);
            w.SetColumnText(kColStatus, "RC-6 Frame");
            // The leader alone does not make a line due. Only a mode, toggle or control field sets
            // pending, so a leader with nothing after it is not written by the closing steps.
            pending = false;
            break;
        case int32_t(kMode):
            field(kColMode, Rc6::kMode, code & 7, 3);
            pending = true;
            break;
        case int32_t(kToggle): {
            w.SetColumnColor(kColToggle, Rc6::kToggle);
            w.SetColumnText(kColToggle, code & 1 ? "1" : "0");
            pending = true;
            break;
        }
        case int32_t(kControl):
            field(kColControl, Rc6::kControl, code & mask, bits);
            keepBytes(code & mask);
            pending = true;
            break;
        case int32_t(kInformation):
            field(kColInformation, Rc6::kInformation, code & mask, bits);
            // The bytes must be added before finishLine, which turns them into the ASCII cell and
            // clears them.
            keepBytes(code & mask);
            finishLine();
            break;
        case int32_t(kIdle):
            // With idle lines left out, a broken frame stays pending here and is written at the
            // next leader, at an unknown record or after the walk.
            if (!noIdle) {
                if (pending)
                    finishLine();
                // A leader without fields may have left its colour on the status column.
                plain();
                w.SetClock(position);
                w.SetColumnText(kColStatus, "Idle");
                w.FlushLine();
                pending = false;
            }
            break;
        case int32_t(kUnknown):
            // An unknown stretch gets no line of its own; it only ends a frame that has fields.
            if (pending)
                finishLine();
            break;
        default: break;
        }
        return true;
    });
    // The range may end in the middle of a frame, with no later record to write its line.
    if (pending)
        finishLine();
}
