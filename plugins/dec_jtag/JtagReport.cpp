/*
 * Turns decoded JTAG records into text, one record at a time for the host's label and a whole run
 * for the report. A record is a TAP state word, followed for the Shift states by data words and
 * then their bit counts. The option flags decide which streams the data words hold, so both paths
 * check the flags together with the word count to pick the layout. Both also take their colours
 * through the state's slot, and a finished report stays in a static handle until the next one
 * starts.
 */
#include "plugins/dec_jtag/JtagReport.h"
#include "plugins/dec_jtag/JtagDecoder.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace jtag;

namespace {

// The bit count sets the padding: in hex, 4 over 8 bits prints as 04, while 3 over 4 bits prints
// as 3.
std::string value(uint32_t v, uint32_t radix, uint32_t bits)
{
    char text[50] = {};
    FwFormatValue(v, radix, int32_t(bits), text, sizeof text);
    return text;
}

// With selected false the TDO flag is ignored and the TDI side is named. In cJTAG that side is
// nTDI, as the wire carries TDI inverted.
const char *streamLabel(const PluginSettingsV2 &s, bool selected)
{
    if (selected && Has(s, kTdoStream))
        return "TDO:";
    return Has(s, kCJtag) ? "nTDI:" : "TDI:";
}

// A report cell's text put together in a fixed buffer, as long as the writer keeps a cell.
struct TextLine {
    char text[256];
    size_t length = 0;
    TextLine() { text[0] = 0; }
    void Put(const char *part)
    {
        // A part that does not fit is cut: 255 characters and the terminator are the limit. Since
        // length stays at 255 or less, the unsigned subtraction cannot wrap.
        const size_t k = std::min(std::strlen(part), sizeof text - 1 - length);
        std::memcpy(text + length, part, k);
        length += k;
        text[length] = 0;
    }
    void Value(uint32_t v, uint32_t radix, uint32_t bits)
    {
        char part[50] = {};
        FwFormatValue(v, radix, int32_t(bits), part, sizeof part);
        Put(part);
    }
};

// Created on first use; it is empty before the first report and after an open that failed.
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
    // An empty record or an unknown state leaves the text empty and the caller's colour unchanged.
    if (n < 1 || state > 15)
        return 1;
    *colour = SlotColour(s, ColourSlot(state));
    if (state != kShiftDr && state != kShiftIr) {
        std::snprintf(text, size_t(size), "%s", kStateNames[state]);
        return 1;
    }
    // w(0) is the state, so data starts at w(1). The list {5, 6, 0x12345678, 0x3, 32, 4} has
    // values in w(1) and w(2), their counts in w(3) and w(4).
    const auto w = [&](int i) { return uint32_t(list[1 + i]); };
    const bool both = Has(s, kBothStreams);
    const char *label = streamLabel(s, true);
    std::string t;
    // n includes the state word. A Shift record that fits none of the four layouts, such as one
    // with the state alone, gives an empty label.
    if (!both && n == 3)
        t = std::string(label) + " " + value(w(1), s.dwRadix, w(2));
    else if (!both && n == 5)
        t = std::string(label) + " " + value(w(1), s.dwRadix, w(3)) + "   " + value(w(2), s.dwRadix, w(4));
    else if (both && n == 4)
        t = std::string(label) + " " + value(Has(s, kTdoStream) ? w(2) : w(1), s.dwRadix, w(3));
    else if (both && n == 7) {
        // TDI takes w(1) and w(2), TDO w(3) and w(4); the counts in w(5) and w(6) serve both
        // streams.
        const int first = Has(s, kTdoStream) ? 3 : 1;
        t = std::string(label) + " " + value(w(first), s.dwRadix, w(5)) + "   " + value(w(first + 1), s.dwRadix, w(6));
    }
    std::snprintf(text, size_t(size), "%s", t.c_str());
    return 1;
}

// The names and their order have to match the three columns DecoderReport sets up. The buffer
// needs 39 bytes with the terminator.
bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    std::strcpy(text, "TAP state,Instruction reg,TDI/TDO Data");
    return true;
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    const PluginSettingsV2 &s = *settings;
    // The previous report is let go before the new one opens, so a failed open leaves none behind.
    keptReport().reset();
    if (!FwReportOpen(n, true))
        return;
    FwReportSetColumnName(0, "TAP state");
    FwReportSetColumnName(1, "Instruction reg");
    FwReportSetColumnName(2, "TDI/TDO Data");
    // The pair number is the colour slot, which is why rows can be coloured by ColourSlot(c)
    // below.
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
    const char *label = streamLabel(s, true);
    // The state names' lengths once: they go in as plain cells, no byte of them escaped.
    int32_t nameLength[16];
    for (int j = 0; j < 16; ++j)
        nameLength[j] = int32_t(std::strlen(kStateNames[j]));
    if (n > 0) {
        FwSetProgressRange(750, 1000, n);
        uint64_t total = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(i);
            const int64_t p = positions[i];
            const uint32_t c = codes[i];
            // Words of one record share a position, so an entry at its predecessor's position is a
            // data or count word already read with its state.
            if ((i > 0 && positions[i - 1] == p) || c > 15)
                continue;
            // Hidden states still run through the branches below, because their bits have to reach
            // the total.
            const bool shown = Reported(s, c);
            if (shown) {
                FwReportSetColumnsColor(0, 3, ColourSlot(c));
                FwReportSetClock(p);
            }
            if (c == kShiftDr || c == kShiftIr) {
                // The longest record has six words after the state with both streams, four with
                // one. k counts those really present, and stops at the end of the arrays.
                const int ahead = both ? 6 : 4;
                int k = 0;
                while (k < ahead && i + 1 + k < n && positions[i + 1 + k] == p)
                    ++k;
                const uint32_t *w = codes + i + 1;
                // The line's text built in place: labels and values one after the other.
                TextLine t;
                const auto v = [&](int word, int count) { t.Value(w[word], s.dwRadix, w[count]); };
                if (!both && k == 4) {
                    t.Put(label);
                    v(0, 2);
                    t.Put(" ");
                    v(1, 3);
                    // Only the counts are summed: a 100-bit shift split into 32 + 32 and 32 + 4
                    // gives 100.
                    total += uint64_t(w[2]) + w[3];
                } else if (!both && k == 2) {
                    t.Put(label);
                    v(0, 1);
                    total += w[1];
                } else if (both && k == 6) {
                    t.Put(tdi);
                    v(0, 4);
                    t.Put(" ");
                    v(1, 5);
                    t.Put(" TDO:");
                    v(2, 4);
                    t.Put(" ");
                    v(3, 5);
                    // Both streams shift on the same clocks, so the counts are added once, not per
                    // stream.
                    total += uint64_t(w[4]) + w[5];
                } else if (both && k == 3) {
                    t.Put(tdi);
                    v(0, 2);
                    t.Put(" TDO:");
                    v(1, 2);
                    total += w[2];
                }
                if (shown) {
                    FwReportSetColumnPlain(0, kStateNames[c], nameLength[c]);
                    FwReportSetColumnText(2, t.text);
                }
            } else if (c == kExit1Dr || c == kExit1Ir) {
                if (shown) {
                    TextLine t;
                    t.Put("Data Count = ");
                    t.Value(uint32_t(total), 1, 32);
                    t.Put(" bit(s)");
                    FwReportSetColumnPlain(0, kStateNames[c], nameLength[c]);
                    FwReportSetColumnText(2, t.text);
                }
                // Cleared even when the Exit1 row is hidden, or the next shift's count would
                // include this one.
                total = 0;
            } else if (shown) {
                FwReportSetColumnPlain(0, kStateNames[c], nameLength[c]);
            }
            FwReportFlushLine();
        }
    }
    keptReport() = FwReportFinish();
}
