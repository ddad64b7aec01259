#include "plugins/dec_jtag/JtagReport.h"
#include "plugins/dec_jtag/JtagDecoder.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace jtag;

namespace {

std::string value(uint32_t v, uint32_t radix, uint32_t bits)
{
    char text[50] = {};
    FwFormatValue(v, radix, int32_t(bits), text, sizeof text);
    return text;
}

const char *streamLabel(const PluginSettingsV2 &s, bool selected)
{
    if (selected && Has(s, kTdoStream))
        return "TDO:";
    return Has(s, kCJtag) ? "nTDI:" : "TDI:";
}

ReportHandle &keptReport()
{
    static ReportHandle handle;
    return handle;
}

} // namespace

int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    const PluginSettingsV2 &s = *settings;
    text[0] = 0;
    const int32_t n = list[0];
    const uint32_t state = uint32_t(list[1]);
    if (n < 1 || state > 15)
        return 1;
    *colour = SlotColour(s, ColourSlot(state));
    if (state != kShiftDr && state != kShiftIr) {
        std::snprintf(text, size_t(size), "%s", kStateNames[state]);
        return 1;
    }
    const auto w = [&](int i) { return uint32_t(list[1 + i]); };
    const bool both = Has(s, kBothStreams);
    const char *label = streamLabel(s, true);
    std::string t;
    if (!both && n == 3)
        t = std::string(label) + " " + value(w(1), s.dwRadix, w(2));
    else if (!both && n == 5)
        t = std::string(label) + " " + value(w(1), s.dwRadix, w(3)) + "   " + value(w(2), s.dwRadix, w(4));
    else if (both && n == 4)
        t = std::string(label) + " " + value(Has(s, kTdoStream) ? w(2) : w(1), s.dwRadix, w(3));
    else if (both && n == 7) {
        const int first = Has(s, kTdoStream) ? 3 : 1;
        t = std::string(label) + " " + value(w(first), s.dwRadix, w(5)) + "   " + value(w(first + 1), s.dwRadix, w(6));
    }
    std::snprintf(text, size_t(size), "%s", t.c_str());
    return 1;
}

bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    std::strcpy(text, "TAP state,Instruction reg,TDI/TDO Data");
    return true;
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    const PluginSettingsV2 &s = *settings;
    keptReport().reset();
    if (!FwReportOpen(n, true))
        return;
    FwReportSetColumnName(0, "TAP state");
    FwReportSetColumnName(1, "Instruction reg");
    FwReportSetColumnName(2, "TDI/TDO Data");
    for (int j = 0; j < 16; ++j) {
        const int colour = SlotColour(s, j);
        uint32_t textColour = CColorPicker::GetTextColor(colour);
        uint32_t fill = CColorPicker::GetColor(colour);
        // White on black would print as a blank line on paper.
        if (textColour == 0xFFFFFF && fill == 0) {
            textColour = 0;
            fill = 0xFFFFFF;
        }
        FwReportSetColorPair(j, textColour, fill);
    }
    FwReportWriteHeader();
    const bool both = Has(s, kBothStreams);
    const char *tdi = Has(s, kCJtag) ? "nTDI:" : "TDI:";
    if (n > 0) {
        FwSetProgressRange(750, 1000, n);
        uint64_t total = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(i);
            const int64_t p = positions[i];
            const uint32_t c = codes[i];
            if ((i > 0 && positions[i - 1] == p) || c > 15)
                continue;
            const bool shown = Reported(s, c);
            if (shown) {
                const int pair = ColourSlot(c);
                for (int col = 0; col < 3; ++col)
                    FwReportSetColumnColor(col, pair);
                FwReportSetClock(p);
            }
            if (c == kShiftDr || c == kShiftIr) {
                const int ahead = both ? 6 : 4;
                int k = 0;
                while (k < ahead && i + 1 + k < n && positions[i + 1 + k] == p)
                    ++k;
                const uint32_t *w = codes + i + 1;
                std::string t;
                const auto v = [&](int word, int count) { return value(w[word], s.dwRadix, w[count]); };
                if (!both && k == 4) {
                    t = std::string(streamLabel(s, true)) + v(0, 2) + " " + v(1, 3);
                    total += uint64_t(w[2]) + w[3];
                } else if (!both && k == 2) {
                    t = std::string(streamLabel(s, true)) + v(0, 1);
                    total += w[1];
                } else if (both && k == 6) {
                    t = std::string(tdi) + v(0, 4) + " " + v(1, 5) + " TDO:" + v(2, 4) + " " + v(3, 5);
                    total += uint64_t(w[4]) + w[5];
                } else if (both && k == 3) {
                    t = std::string(tdi) + v(0, 2) + " TDO:" + v(1, 2);
                    total += w[2];
                }
                if (shown) {
                    FwReportSetColumnText(0, kStateNames[c]);
                    FwReportSetColumnText(2, t.c_str());
                }
            } else if (c == kExit1Dr || c == kExit1Ir) {
                if (shown) {
                    char count[32] = {};
                    FwFormatValue(uint32_t(total), 1, 32, count, sizeof count);
                    FwReportSetColumnText(0, kStateNames[c]);
                    FwReportSetColumnText(2, (std::string("Data Count = ") + count + " bit(s)").c_str());
                }
                total = 0;
            } else if (shown) {
                FwReportSetColumnText(0, kStateNames[c]);
            }
            FwReportFlushLine();
        }
    }
    keptReport() = FwReportFinish();
}
