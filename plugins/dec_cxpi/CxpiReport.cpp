// What CXPI shows of its records: labels and colours, the report table, its column widths.
#include "plugins/dec_cxpi/CxpiDecoder.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace cxpi {

namespace {

// The 24 slots hold the widest layout, 3 + 16 + 3 = 22 columns, with zeros after the last one in
// use. ColumnWidths hands out this array itself, so RebuildWidths changes what a caller sees
// through a pointer it already has.
uint32_t g_widths[24] = {56, 100, 60, 42, 42, 42, 42, 42, 42, 42, 42, 64, 120, 310, 0};

std::string formatted(uint32_t value, uint32_t radix, int32_t bits)
{
    char text[64] = {};
    if (FwFormatValue(value, radix, bits, text, sizeof text) < 0)
        text[0] = 0;
    return text;
}

// The texts of every value of a field of `bits` bits (at most 8) in one number base, formatted
// once per report: identifier, data and CRC-8 cells are looked up.
class FieldTexts
{
public:
    FieldTexts(uint32_t radix, int32_t bits) : m_text(size_t(1) << bits)
    {
        for (uint32_t v = 0; v < m_text.size(); ++v)
            if (FwFormatValue(v, radix, bits, m_text[v].data(), int32_t(m_text[v].size())) < 0)
                m_text[v][0] = 0;
    }
    // The size is a power of two, so the mask keeps any value inside the table. The pointer is
    // good for as long as this object lives.
    const char *operator[](uint32_t v) const { return m_text[v & (m_text.size() - 1)].data(); }

private:
    std::vector<std::array<char, 64>> m_text;
};

// A small count in decimal, as "%u" writes it.
char *decimal(uint32_t value, char *end)
{
    // Digits are written backwards from end, 205 as 5, 0, 2, and the do loop gives 0 its one
    // digit. No terminator is added, so the caller has to put in place what follows the number.
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value);
    return end;
}

// The words come in table order, not bit order, each with a space after it: 0x09 gives "Framing
// Incomplete ".
std::string errorWords(uint32_t flags)
{
    std::string t;
    const std::pair<uint32_t, const char *> words[] = {{kFraming, "Framing "}, {kIbs, "IBS "}, {kIfs, "IFS "},
                                                       {kDlcFlag, "DLC "},   {kCounter, "Counter "},
                                                       {kIncomplete, "Incomplete "}};
    for (const auto &w : words)
        if (flags & w.first)
            t += w.second;
    return t;
}

// %g drops trailing zeros, so 19200 becomes 19.2 kbps and 20000 becomes 20 kbps. At 0 or below the
// suffix is left out.
std::string rateText(double rate, const char *suffix)
{
    char t[64];
    if (rate >= 1000)
        std::snprintf(t, sizeof t, "Bit Rate: %g kbps%s", rate / 1000.0, suffix);
    else if (rate > 0)
        std::snprintf(t, sizeof t, "Bit Rate: %g bps%s", rate, suffix);
    else
        std::snprintf(t, sizeof t, "Bit Rate: Auto");
    return t;
}

} // namespace

uint32_t *VoCXPI::ColumnWidths()
{
    return g_widths;
}

// The order has to follow WriteReport: three leading columns, the data columns, then CRC, error
// and information.
void VoCXPI::RebuildWidths(bool sixteen)
{
    int n = 0;
    g_widths[n++] = 56;
    g_widths[n++] = 100;
    g_widths[n++] = 60;
    for (int k = 0; k < (sixteen ? 16 : 8); ++k)
        g_widths[n++] = 42;
    g_widths[n++] = 64;
    g_widths[n++] = 120;
    g_widths[n++] = 310;
    while (n < 24)
        g_widths[n++] = 0;
}

// Writes the label of one record and returns its colour index, or -1 for a missing buffer or a
// code it does not know; in the second case the text is left empty.
int32_t VoCXPI::DataConv(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size)
{
    if (!text || size <= 0)
        return -1;
    text[0] = 0;
    const size_t room = size_t(size);
    const Options o = cxpi::ReadOptions(s.dwSettings);
    // Idle has bit 31 and kind 15, so without this test of the whole value it would be rejected as
    // an unknown kind.
    if (code == kIdle) {
        std::snprintf(text, room, "Idle");
        return 15;
    }
    if (code == 0xFFFFFFFEu) {
        std::snprintf(text, room, "Unknown");
        return 14;
    }
    const bool error = (code & kError) != 0;
    const uint32_t v = code & 0xFFFF;
    const auto colour = [&](int kind) { return error ? 14 : int32_t(o.colours[kind]); };
    switch (KindOf(code)) {
    case kPtype:
        std::snprintf(text, room, "PTYPE:%s", formatted(v & 0xFF, s.dwRadix, 8).c_str());
        return error ? 14 : 0;
    // Bit 7 is the parity bit and is masked off, so 0x83 shows as identifier 3.
    case kId:
        std::snprintf(text, room, "ID:%s%s", formatted(v & 0x7F, s.dwRadix, 7).c_str(), error ? " Parity ERR" : "");
        return colour(0);
    case kDlc:
        std::snprintf(text, room, "DLC:%u NM:%u CT:%u", v & 0xF, (v >> 4) & 3, (v >> 6) & 3);
        return colour(1);
    case kExtLength:
        std::snprintf(text, room, "DLCEXT:%u", v & 0xFF);
        return colour(1);
    case kDataByte:
        std::snprintf(text, room, "%s", formatted(v & 0xFF, s.dwRadix, 8).c_str());
        return colour(2);
    case kCrcKind: {
        const int width = ((code >> 16) & 0xFF) == 16 ? 16 : 8;
        std::snprintf(text, room, error ? "CRC:ERR (%s)" : "CRC:OK (%s)", formatted(v, s.dwRadix, width).c_str());
        return error ? 14 : 11;
    }
    case kWakeUp:
        std::snprintf(text, room, "Wake-up Pulse");
        return int32_t(o.colours[0]);
    case kFrameErrors:
        if ((code & 0xFF000000u) == 0x88000000u) {
            std::snprintf(text, room, "ERR: %s", errorWords(code & 0xFF).c_str());
            return 14;
        }
        return -1;
    default:
        return -1;
    }
}

// Makes one row per frame, from the first record after idle to the next idle. Errors are gathered
// while the row is open and written when it ends, because closeFrame records the frame's flags
// after its other records. A frame with more data than there are data columns goes on in further
// rows.
void VoCXPI::WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n)
{
    const PluginSettingsV2 &s = *pSettings;
    const Options o = cxpi::ReadOptions(s.dwSettings);
    const uint32_t radix = s.dwRadix;
    const char *suffix = tmpl::RadixSuffix(radix);
    const int dataColumns = o.dataColumns ? 16 : 8;
    int c = 0;
    FwReportSetColumnName(c++, (std::string("ID") + suffix).c_str());
    FwReportSetColumnName(c++, "DLC");
    FwReportSetColumnName(c++, "NM/CT");
    for (int k = 0; k < dataColumns; ++k)
        FwReportSetColumnName(c++, ("D" + std::to_string(k) + suffix).c_str());
    const int crcColumn = c, errorColumn = c + 1, infoColumn = c + 2;
    FwReportSetColumnName(crcColumn, (std::string("CRC") + suffix).c_str());
    FwReportSetColumnName(errorColumn, "Error");
    FwReportSetColumnName(infoColumn, "Information");
    // Pairs 0 to 3 are the user's colours. Pair 4 is the CRC cell before a result, 5 marks an
    // error and 6 a CRC without one.
    for (int k = 0; k < 4; ++k)
        FwReportSetColorPair(k, CColorPicker::GetTextColor(int(o.colours[k])), CColorPicker::GetColor(int(o.colours[k])));
    FwReportSetColorPair(4, 0x000000, 0xFFFFFF);
    FwReportSetColorPair(5, 0xFFFFFF, 0x0000FF);
    FwReportSetColorPair(6, 0x000000, 0x00D000);
    FwReportWriteHeader();
    FwReportSetColumnColor(0, 0);
    FwReportSetColumnColor(1, 1);
    FwReportSetColumnColor(2, 1);
    FwReportSetColumnsColor(3, dataColumns, 2);
    FwReportSetColumnColor(crcColumn, 4);
    FwReportSetColumnColor(errorColumn, 3);
    FwReportSetColumnColor(infoColumn, 3);
    // The header is written before this point, so an empty decode still has its column titles.
    if (n <= 0)
        return;
    std::string rate;
    if (o.rate == kAutoRate)
        rate = dDetectedRate > 0 ? rateText(dDetectedRate, " (Auto)") : rateText(20000, " (Auto, not detected)");
    else
        rate = rateText(o.ChosenRate(), "");
    FwSetProgressRange(750, 1000, n);
    const FieldTexts idText(radix, 7), byteText(radix, 8);
    // "DLC" and "NM / CT" cells of every DLC byte.
    char dlcText[16][4], nmCtText[16][8];
    for (uint32_t k = 0; k < 16; ++k) {
        // The NM / CT index is the byte's high nibble: 0x94 gives 9, so NM is 9 & 3 = 1 and CT is
        // 9 >> 2 = 2.
        std::snprintf(dlcText[k], sizeof dlcText[k], k == 15 ? "Ext" : "%u", k);
        std::snprintf(nmCtText[k], sizeof nmCtText[k], "%u / %u", k & 3, k >> 2);
    }
    bool open = false, firstRow = true, rowError = false;
    std::string info, errors;
    int dataColumn = 0;
    const auto openRow = [&](int64_t at, bool continuation) {
        FwReportSetClock(at);
        // A frame need not fill each column, so the cells are blanked and the two colours that
        // vary from row to row are set back.
        for (int k = 0; k <= infoColumn; ++k)
            FwReportSetColumnText(k, "");
        FwReportSetColumnColor(crcColumn, 4);
        FwReportSetColumnColor(errorColumn, 3);
        dataColumn = 0;
        // A continuation row keeps the gathered errors, so they appear on the frame's last row.
        if (!continuation) {
            info.clear();
            errors.clear();
            rowError = false;
            if (firstRow) {
                info = rate;
                FwReportSetColumnText(infoColumn, info.c_str());
            }
        }
        firstRow = false;
        open = true;
    };
    const auto endRow = [&] {
        FwReportSetColumnText(errorColumn, errors.c_str());
        FwReportSetColumnColor(errorColumn, rowError ? 5 : 3);
        FwReportFlushLine();
        open = false;
    };
    for (int32_t j = 0; j < n; ++j) {
        if ((j & 63) == 0) {
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(j);
        }
        const uint32_t code = codes[j];
        if (code == kIdle || code == 0xFFFFFFFEu) {
            if (open)
                endRow();
            continue;
        }
        if (!open)
            openRow(positions[j], false);
        const bool error = (code & kError) != 0;
        const uint32_t v = code & 0xFFFF;
        switch (KindOf(code)) {
        case kId:
            FwReportSetColumnText(0, idText[v & 0x7F]);
            if (error) {
                errors += "Parity ";
                rowError = true;
            }
            break;
        case kDlc: {
            FwReportSetColumnText(1, dlcText[v & 0xF]);
            FwReportSetColumnText(2, nmCtText[(v >> 4) & 0xF]);
            break;
        }
        case kExtLength: {
            // Seven bytes hold " (Ext)" with its terminator and at most three digits go before
            // them, so 16 are enough. The text replaces the "Ext" that the DLC byte wrote.
            char t[16];
            char *end = t + sizeof t;
            std::memcpy(end - 7, " (Ext)", 7);
            FwReportSetColumnText(1, decimal(v & 0xFF, end - 7));
            break;
        }
        case kDataByte:
            // With 8 columns the ninth data byte flushes the row and opens another at its own
            // position, starting again in D0.
            if (dataColumn >= dataColumns) {
                FwReportFlushLine();
                openRow(positions[j], true);
            }
            FwReportSetColumnText(3 + dataColumn++, byteText[v & 0xFF]);
            break;
        case kCrcKind: {
            const int width = ((code >> 16) & 0xFF) == 16 ? 16 : 8;
            // The temporary string lives until the full call has returned, so its c_str() stays
            // valid for it.
            FwReportSetColumnText(crcColumn, width == 8 && v <= 0xFF ? byteText[v] : formatted(v, radix, width).c_str());
            if (error) {
                FwReportSetColumnColor(crcColumn, 5);
                errors += "CRC ";
                rowError = true;
            } else {
                FwReportSetColumnColor(crcColumn, 6);
            }
            break;
        }
        case kPtype:
        case kWakeUp:
            if (!info.empty())
                info += " / ";
            info += KindOf(code) == kPtype ? "PTYPE" : "Wake-up Pulse";
            FwReportSetColumnText(infoColumn, info.c_str());
            break;
        case kFrameErrors:
            errors += errorWords(code & 0xFF);
            rowError = true;
            break;
        default:
            break;
        }
    }
    // A row is still open here if the loop was stopped early or the last record was not idle.
    if (open)
        endRow();
}

} // namespace cxpi
