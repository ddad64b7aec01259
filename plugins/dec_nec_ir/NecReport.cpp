// The NEC report: a line per leader, repeat or idle stretch, with the fields of its frame, the
// stop burst and the frame's bytes as ASCII.
#include "plugins/dec_nec_ir/JxNECAnalysis.h"
#include "plugins/dec_nec_ir/NecSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>
#include <vector>

namespace {

// Red sits in the low byte of the colour value.
constexpr uint32_t kRed = 0xFF;
// Pairs 0 to 6 are the Nec::Colour values themselves, so the extra pairs start at 7. A new colour
// would move kColourCount onto 7 and collide with them.
constexpr int kPairMismatchAddress = 7, kPairMismatchCommand = 8, kPairPlain = 9;

// A field's bytes, low byte first, as the ASCII column shows them.
void appendAscii(std::string &ascii, uint32_t value, int bits)
{
    // One character per whole byte: the 16-bit value 0x4241 gives "AB", an 8-bit 0x41 gives "A".
    for (int b = 0; b < bits / 8; ++b) {
        const uint8_t byte = uint8_t(value >> (8 * b));
        if (byte < 30 || byte > 127)
            ascii += '.';
        else if (byte == '"')
            ascii += "\\\"";
        else
            ascii += char(byte);
    }
}

} // namespace

void JxNECAnalysis::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, true, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Walks the decoded records once and gathers cells into a pending line. A leader or repeat starts
// the line, fields and the stop burst fill it, and the next record that opens or breaks a frame
// flushes it.
void JxNECAnalysis::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const bool extended = Nec::Extended(cfg);
    const int bits = Nec::FieldBits(cfg);
    // Cuts the record's kind and mismatch bits off, leaving the field's value.
    const uint32_t mask = extended ? 0xFFFF : 0xFF;
    // The colour number doubles as the pair number, so later calls can pass Nec::kAddress and the
    // like straight as a pair.
    for (int c = 0; c < Nec::kColourCount; ++c) {
        const int index = Nec::ColourIndex(cfg, Nec::Colour(c));
        w.SetColorPair(c, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairMismatchAddress, kRed, CColorPicker::GetColor(Nec::ColourIndex(cfg, Nec::kAddress)));
    w.SetColorPair(kPairMismatchCommand, kRed, CColorPicker::GetColor(Nec::ColourIndex(cfg, Nec::kCommand)));
    w.SetColorPair(kPairPlain, 0, 0xFFFFFF);
    const std::vector<std::string> titles = Nec::ColumnTitles(cfg);
    const int columns = int(titles.size());
    for (int c = 0; c < columns; ++c) {
        w.SetColumnName(c, titles[size_t(c)].c_str());
        w.SetColumnColor(c, kPairPlain);
    }
    w.WriteHeader();
    // These three positions must follow the order in Nec::ColumnTitles. Without the inverted
    // fields Command moves from column 3 to 2 and Stop from 5 to 3.
    const int asciiColumn = columns - 1;
    const int stopColumn = extended ? 3 : 5;
    const int commandColumn = extended ? 2 : 3;
    // The bytes already have an ASCII column, so the field cells fall back to hex under that
    // radix.
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    const bool noIdle = cfg->wDecoderFlags & Nec::kNoIdle;

    std::string ascii;
    bool written = false; // a field or stop cell since the last line
    // Flushes the pending line only if a field or stop cell went into it. A leader followed by
    // neither leaves no line, and the next leader or repeat sets the clock and status again.
    auto finishLine = [&] {
        if (!written)
            return;
        w.SetColumnText(asciiColumn, ascii.c_str());
        w.FlushLine();
        ascii.clear();
        for (int c = 0; c < columns; ++c)
            w.SetColumnColor(c, kPairPlain);
        written = false;
    };
    // An 8-bit field's text is made once a report for each value it takes.
    struct Text {
        char s[80];
        bool made = false;
    };
    // Indexed by the masked value, so 256 slots cover an 8-bit field. Extended fields have 65536
    // values and are formatted each time instead.
    std::vector<Text> byteText(extended ? 0 : 256);
    auto field = [&](int column, int pair, uint32_t code, bool counts) {
        const uint32_t value = code & mask;
        char own[80];
        const char *text = own;
        if (!extended) {
            Text &t = byteText[value];
            if (!t.made) {
                FormatValueDefault(cfg->dwFlags, value, radix, bits, t.s, sizeof t.s);
                t.made = true;
            }
            text = t.s;
        } else {
            FormatValueDefault(cfg->dwFlags, value, radix, bits, own, sizeof own);
        }
        // Records arrive in frame order, so the ASCII cell follows the order of the frame's bytes.
        appendAscii(ascii, value, bits);
        w.SetColumnColor(column, pair);
        w.SetColumnText(column, text);
        written = written || counts;
    };

    ProgressGate progress = ProgressGate::Records(cfg, Positions().Count(), 750, ProgressGate::kUnbounded, 1000);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Positions().Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        // Unknown data ends the line without adding one of its own.
        if (code & kUnknown) {
            finishLine();
        } else if (code & kIdle) {
            // With idle lines off, an idle record neither prints nor ends the pending line; the
            // next leader, repeat, unknown record or the end of the walk does that.
            if (!noIdle) {
                finishLine();
                w.SetClock(position);
                w.SetColumnText(0, "Idle");
                // A command alone leaves its characters here, because finishLine returns early
                // then; they must not carry over to later lines.
                ascii.clear();
                w.FlushLine();
            }
        } else if (code & (kLeader | kRepeat)) {
            // The previous frame has to go out before the clock and status cell are overwritten
            // for this one.
            finishLine();
            w.SetClock(position);
            const bool leader = code & kLeader;
            // The plain names are bits of the record code, the Nec:: ones are colour pairs; the
            // two sets share names but not values.
            w.SetColumnColor(0, leader ? Nec::kLeader : Nec::kRepeat);
            w.SetColumnText(0, leader ? "Leader" : "Repeat");
        } else if (code & kStop) {
            w.SetColumnColor(stopColumn, Nec::kStop);
            w.SetColumnText(stopColumn, "Y");
            written = true;
        } else if (code & kAddress) {
            field(1, Nec::kAddress, code, true);
        } else if (code & kInvAddress) {
            field(2, code & kMismatch ? kPairMismatchAddress : Nec::kInvAddress, code, true);
        } else if (code & kCommand) {
            // The command alone does not make a line.
            field(commandColumn, Nec::kCommand, code, false);
        } else if (code & kInvCommand) {
            field(4, code & kMismatch ? kPairMismatchCommand : Nec::kInvCommand, code, true);
        }
        return true;
    });
    // The last frame may have no record after it to flush it.
    finishLine();
}
