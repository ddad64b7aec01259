// The i8080 report: a line per bus word (the closing idle record is not reported) with the word's
// class, its direction, its value and its bytes as text.
#include "plugins/dec_i80/I80Labels.h"
#include "plugins/dec_i80/I80Settings.h"
#include "plugins/dec_i80/JxI80Analysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/samples/ProgressGate.h"

namespace I80 {

namespace {

enum Column { kColClass, kColDirection, kColData, kColAscii, kColumns };
enum Pair { kPairCommand, kPairData, kPairRead, kPairWrite, kPairPlain };

} // namespace

void JxI80Analysis::WriteReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void JxI80Analysis::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    for (int p = 0; p < 4; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(ColourIndex(cfg, p)), CColorPicker::GetColor(ColourIndex(cfg, p)));
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    auto plain = [&] {
        for (int c = 0; c < kColumns; ++c)
            w.SetColumnColor(c, kPairPlain);
    };
    plain();

    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    if (n <= 1)
        return;
    const bool dcUsed = DcUsed(cfg);
    const int width = BusWidth(cfg);
    const int bytes = (width + 7) / 8;
    ProgressGate progress = ProgressGate::Records(cfg, n - 1, 750);
    for (int64_t i = 0; i + 1 < n; ++i) {
        if (!progress.Step(i))
            break;
        const uint32_t code = codes.Get(i);
        if (code & (kUnknown | kIdle | kError))
            continue;
        const bool command = (code & kCommand) != 0, read = (code & kRead) != 0;
        w.SetClock(positions.Get(i));
        w.SetColumnText(kColClass, command ? "Command" : "Data");
        const int classPair = command ? kPairCommand : kPairData;
        w.SetColumnColor(kColClass, dcUsed ? classPair : kPairPlain);
        const int wordPair = dcUsed ? classPair : (read ? kPairRead : kPairWrite);
        w.SetColumnColor(kColDirection, wordPair);
        w.SetColumnColor(kColData, wordPair);
        w.SetColumnText(kColDirection, read ? "Read" : "Write");
        w.SetColumnText(kColData, WordText(cfg, code).c_str());
        // The word's bytes, most significant first.
        char raw[4];
        for (int b = 0; b < bytes; ++b)
            raw[b] = char((code >> (8 * (bytes - 1 - b))) & 0xFF);
        char quoted[2 * 4 + 4];
        QuoteText(quoted, raw, bytes, false);
        w.SetColumnText(kColAscii, quoted);
        w.FlushLine();
        plain();
    }
}

} // namespace I80
