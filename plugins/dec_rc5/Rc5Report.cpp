// The RC-5 report: a line per frame, clocked at its S1 cell and written when its command
// arrives, and a line per idle stretch unless the settings leave them out.
#include "plugins/dec_rc5/JxRC5Analysis.h"
#include "plugins/dec_rc5/Rc5Settings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>

namespace {

// The pair after the six label colours, which take pairs 0 to 5 by their Rc5::Colour value.
constexpr int kPairPlain = 6;
// Report columns (named apart from the record codes of the decoder class).
enum Column { kColStatus, kColS1, kColS2, kColToggle, kColAddress, kColCommand, kColCommandExt };

} // namespace

void JxRC5Analysis::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void JxRC5Analysis::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // The position store opens with the range start, so a count of 1 means there are no records.
    // Unless u64Continue is set, the report then stays without even a header.
    if (Positions().Count() == 1 && cfg->u64Continue == 0)
        return;
    const bool extended = Rc5::Extended(cfg);
    for (int c = 0; c < Rc5::kColourCount; ++c) {
        const int index = Rc5::ColourIndex(cfg, Rc5::Colour(c));
        w.SetColorPair(c, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    const std::vector<std::string> titles = Rc5::ColumnTitles(cfg);
    // Seven columns in extended mode, otherwise six; kColCommandExt may be used only in the first
    // case.
    const int columns = int(titles.size());
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    for (int c = 0; c < columns; ++c)
        w.SetColumnColor(c, kPairPlain);
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    const bool noIdle = cfg->wDecoderFlags & Rc5::kNoIdle;

    // Whether the current line holds a cell that is not yet flushed. It keeps finishLine from
    // writing empty lines when it is called twice in a row, as after a command and again at the
    // next S1.
    bool written = false;
    auto finishLine = [&] {
        if (!written)
            return;
        w.FlushLine();
        for (int c = 0; c < columns; ++c)
            w.SetColumnColor(c, kPairPlain);
        written = false;
    };
    auto cell = [&](int column, int pair, const std::string &text) {
        w.SetColumnColor(column, pair);
        w.SetColumnText(column, text.c_str());
        written = true;
    };
    auto formatted = [&](uint32_t value, int bits) {
        char text[80];
        FormatValueDefault(cfg->dwFlags, value, radix, bits, text, sizeof text);
        return std::string(text);
    };

    // The field texts, made once a report rather than at every frame.
    std::string addressText[32], commandText[64], commandExtText[128];
    // Address 5, for example, gives the formatted number followed by " (VCR1)".
    for (uint32_t v = 0; v < 32; ++v)
        addressText[v] = formatted(v, 5) + Rc5::SystemName(v);
    for (uint32_t v = 0; v < 64; ++v)
        commandText[v] = formatted(v, 6);
    // The seventh bit is the complement of S2: command 5 in a frame with S2 = 0 has the index
    // 0x45, with S2 = 1 it has 0x05.
    if (extended)
        for (uint32_t v = 0; v < 128; ++v)
            commandExtText[v] = formatted(v, 7);

    // Record i runs from position i to i + 1, so there is one record less than positions. The
    // closing unknown code has no position and is not counted.
    const int64_t records = Positions().Count() - 1;
    ProgressGate progress = ProgressGate::Records(cfg, records, 750, ProgressGate::kUnbounded, 1000);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Positions().Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        // The top byte holds the kind and the low bits the value: 0x08000005 is an address record
        // with the value 5.
        switch (code & 0xFF000000) {
        case kS1:
            finishLine();
            w.SetClock(position);
            cell(kColStatus, kPairPlain, extended ? "Extended RC-5" : "RC-5");
            cell(kColS1, Rc5::kS1, code & 1 ? "1" : "0");
            break;
        case kS2: cell(kColS2, Rc5::kS2, code & 1 ? "1" : "0"); break;
        case kToggle:
            cell(kColToggle, code & 1 ? Rc5::kToggle1 : Rc5::kToggle0, code & 1 ? "1" : "0");
            break;
        case kAddress:
            cell(kColAddress, Rc5::kAddress, addressText[code & 0x1F]);
            break;
        case kCommand:
            cell(kColCommand, Rc5::kCommand, commandText[code & 0x3F]);
            if (extended)
                cell(kColCommandExt, Rc5::kCommand, commandExtText[code & 0x7F]);
            finishLine();
            break;
        // An idle line is flushed here directly and leaves `written` alone, so any open frame line
        // has to be finished first or the two would mix.
        case kIdle:
            if (!noIdle) {
                finishLine();
                w.SetClock(position);
                w.SetColumnText(kColStatus, "Idle");
                w.FlushLine();
                for (int c = 0; c < columns; ++c)
                    w.SetColumnColor(c, kPairPlain);
            }
            break;
        // A broken frame still gets its line, with the cells that arrived before the break.
        case kUnknown: finishLine(); break;
        default: break;
        }
        return true;
    });
    // The records may end inside a frame, before its command; this writes the cells gathered so
    // far.
    finishLine();
}
