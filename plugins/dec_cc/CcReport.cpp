// The closed-caption report: a line per caption packet, clocked at its run-in, with the two
// characters in the host's radix (red when their parity failed) and as text.
#include "plugins/dec_cc/CcSettings.h"
#include "plugins/dec_cc/VoCC.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

namespace Cc {

namespace {

constexpr int kColAscii = 2;
enum Pair { kPairData0, kPairData1, kPairPlain, kPairFailed };

} // namespace

void VoCC::WriteReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), true))
        writeLines(w, cfg);
    KeepReport(w.Finish());
}

void VoCC::writeLines(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < 3; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    const int data = ColourIndex(cfg, kColourData);
    w.SetColorPair(kPairData0, CColorPicker::GetTextColor(data), CColorPicker::GetColor(data));
    w.SetColorPair(kPairData1, CColorPicker::GetTextColor(data), CColorPicker::GetColor(data));
    w.SetColorPair(kPairPlain, 0x000000, 0xFFFFFF);
    w.SetColorPair(kPairFailed, 0x0000FF, CColorPicker::GetColor(data));
    w.WriteHeader();
    for (int c = 0; c < 3; ++c)
        w.SetColumnColor(c, c);

    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = positions.Count();
    if (n == 0 && cfg->u64Continue == 0)
        return;
    int j = cfg->u64Continue != 0 ? 1 : 0;
    char buffer[2] = {0, 0};
    // A character's text in the report's radix, made once for each of the 128.
    char valueText[128][64];
    for (int v = 0; v < 128; ++v)
        FormatValueDefault(cfg->dwFlags, uint8_t(v), cfg->dwRadix, 7, valueText[v], sizeof valueText[v]);
    // 750 + k / ProgressDivisor(n), stored when higher and at most 1000.
    ProgressGate progress = ProgressGate::Records(cfg, n, 750, 1000);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return positions.Count(); }, [&](int64_t k) {
        progress.At(k);
        const uint32_t code = codes.Get(k);
        const uint32_t value = code >> 16;
        switch (code & 0xFFFF) {
        case kRunIn:
            w.FlushLine();
            w.SetClock(positions.Get(k));
            break;
        case kStart: j = 0; break;
        case kData:
            if (j < 2)
                buffer[j] = char(value & 0x7F);
            break;
        case kParity:
            if (j < 2) {
                w.SetColumnText(j, valueText[uint8_t(buffer[j]) & 0x7F]);
                w.SetColumnColor(j, value != 0 ? j : kPairFailed);
                if (++j == 2) {
                    // Exactly the two character bytes, whatever they are.
                    w.SetColumnByteCount(kColAscii, 2);
                    w.SetColumnText(kColAscii, buffer);
                }
            }
            break;
        default: break;
        }
        return true;
    });
    w.FlushLine();
}

} // namespace Cc
