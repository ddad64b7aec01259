// What PSI5 shows of its records: labels and colours, the report table and its column widths.
#include "plugins/dec_psi5/Psi5Decoder.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <cstdio>
#include <cstring>

namespace psi5 {

namespace {

// Starts as the layout without regions: data, check, information. Eight slots are enough, since
// five regions and the two fixed columns need seven at most; a zero marks an unused slot.
uint32_t g_widths[8] = {150, 120, 200, 0, 0, 0, 0, 0};
const uint32_t kRegionWidths[kRegions] = {50, 75, 55, 70, 80};
const int32_t kRegionLabelColours[kRegions] = {3, 4, 5, 6, 1};
// Colour pair numbers as WriteReport sets them up: pairs 5 to 8 hold palette colours 3 to 6, which
// matches kRegionLabelColours, and region A shares pair 1 with the plain data column.
const int32_t kRegionPairs[kRegions] = {5, 6, 7, 8, 1};

// A negative result from FwFormatValue becomes an empty string, so callers can pass the result on
// without checking it.
std::string formatted(uint32_t value, uint32_t radix, int32_t bits)
{
    char text[64] = {};
    if (FwFormatValue(value, radix, bits, text, sizeof text) < 0)
        text[0] = 0;
    return text;
}

} // namespace

uint32_t *VoPSI5::ColumnWidths()
{
    return g_widths;
}

// The order here must stay that of the columns in WriteReport, or widths land on the wrong
// columns. With 10 data bits, 2 messaging bits and 4 frame control bits, region A keeps 4, and the
// array becomes 50, 75, 80, 120, 200, 0, 0, 0.
void VoPSI5::RebuildWidths(const Options &o)
{
    const Regions r = GetRegions(o, ClampedDataBits(o.dataBits));
    int n = 0;
    if (r.inUse) {
        for (int i = 0; i < kRegions; ++i)
            if (r.width[i] > 0)
                g_widths[n++] = kRegionWidths[i];
    } else {
        g_widths[n++] = 150;
    }
    g_widths[n++] = 120;
    g_widths[n++] = 200;
    while (n < 8)
        g_widths[n++] = 0;
}

// Writes the label into text and returns its colour number, or -1 when there is no buffer or the
// code is of no known kind. The regions come from the settings passed in, not from those in force
// when the record was made.
int32_t VoPSI5::DataConv(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size)
{
    if (!text || size <= 0)
        return -1;
    text[0] = 0;
    const size_t room = size_t(size);
    const Options o = psi5::ReadOptions(s.dwSettings);
    const int32_t l = ClampedDataBits(o.dataBits);
    // Idle is compared as a whole word before anything is masked, because its code has all bits
    // set and would otherwise look like a failed record.
    if (code == kIdle) {
        std::snprintf(text, room, "Idle");
        return 15;
    }
    const bool failed = (code & kFailed) != 0;
    switch (code & kKindMask) {
    case kStart:
        std::snprintf(text, room, "Start");
        return 0;
    case kData:
        std::snprintf(text, room, "Data:%s", formatted(code & 0x0FFFFFFF, s.dwRadix, l).c_str());
        return 1;
    case kRegion: {
        // Bits 25 to 27 hold the region index and the low 25 bits its value: 0x580000A9 is index
        // 4, region A, with value 0xA9. Three bits can also hold 5 to 7, which would run past the
        // region tables.
        const uint32_t i = (code >> 25) & 7;
        if (i >= uint32_t(kRegions))
            return -1;
        const Regions r = GetRegions(o, l);
        // A region that has no width under these settings is still formatted as one bit, so the
        // formatter is not asked for zero bits.
        std::snprintf(text, room, "%s:%s", kRegionShortNames[i],
                      formatted(code & 0x1FFFFFF, s.dwRadix, std::max(r.width[i], 1)).c_str());
        return kRegionLabelColours[i];
    }
    case kParity:
        std::snprintf(text, room, failed ? "Parity:ERR (%d)" : "Parity:OK (%d)", int(code & 1));
        return failed ? 14 : 2;
    case kCrc:
        std::snprintf(text, room, failed ? "CRC:ERR (%s)" : "CRC:OK (%s)", formatted(code & 7, s.dwRadix, 3).c_str());
        return failed ? 14 : 2;
    default:
        return -1;
    }
}

// Sets up names, colours and header first, even for an empty record list, then builds one row per
// frame. A start record opens a row, later records fill its cells, and the row is written when the
// next start arrives or the loop ends.
void VoPSI5::WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n)
{
    const PluginSettingsV2 &s = *pSettings;
    const Options o = psi5::ReadOptions(s.dwSettings);
    const int32_t l = ClampedDataBits(o.dataBits);
    const Regions r = GetRegions(o, l);
    // -1 marks a region without a column; the data column uses the same mark when regions are in
    // use.
    int32_t regionColumn[kRegions] = {-1, -1, -1, -1, -1};
    int32_t column = 0, dataColumn = -1;
    if (r.inUse) {
        for (int i = 0; i < kRegions; ++i)
            if (r.width[i] > 0) {
                regionColumn[i] = column;
                FwReportSetColumnName(column++, kRegionTitles[i]);
            }
    } else {
        dataColumn = column;
        FwReportSetColumnName(column++, "Data");
    }
    const int32_t checkColumn = column++, infoColumn = column++;
    FwReportSetColumnName(checkColumn, "CRC/Parity");
    FwReportSetColumnName(infoColumn, "Information");
    for (int k = 0; k < 3; ++k)
        FwReportSetColorPair(k, CColorPicker::GetTextColor(int(o.colours[k])), CColorPicker::GetColor(int(o.colours[k])));
    // Pair 3 is the normal look of the information column and pair 4 the look of a failed check.
    // Pairs 0 to 2 above come from the user's colour choices.
    FwReportSetColorPair(3, 0x000000, 0xFFFFFF);
    FwReportSetColorPair(4, 0xFFFFFF, 0x0000FF);
    for (int k = 0; k < 4; ++k)
        FwReportSetColorPair(5 + k, CColorPicker::GetTextColor(3 + k), CColorPicker::GetColor(3 + k));
    FwReportWriteHeader();
    if (dataColumn >= 0)
        FwReportSetColumnColor(dataColumn, 1);
    for (int i = 0; i < kRegions; ++i)
        if (regionColumn[i] >= 0)
            FwReportSetColumnColor(regionColumn[i], kRegionPairs[i]);
    FwReportSetColumnColor(checkColumn, 2);
    FwReportSetColumnColor(infoColumn, 3);
    if (n <= 0)
        return;
    FwSetProgressRange(750, 1000, n);
    bool pending = false;
    for (int32_t k = 0; k < n; ++k) {
        if ((k & 63) == 0) {
            // The stop request is polled once per 64 records. Breaking out still reaches the flush
            // below, so the row begun last is written.
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(k);
        }
        const uint32_t code = codes[k];
        if (code == kIdle)
            continue;
        const bool failed = (code & kFailed) != 0;
        switch (code & kKindMask) {
        // The texts and the information colour are reset for each frame; otherwise a frame without
        // a check record would show the previous frame's result, and a failure colour would stay
        // on for the rows after it.
        case kStart:
            if (pending)
                FwReportFlushLine();
            FwReportSetClock(positions[k]);
            for (int32_t c = 0; c < column; ++c)
                FwReportSetColumnText(c, "");
            FwReportSetColumnColor(infoColumn, 3);
            pending = true;
            break;
        case kData:
            if (dataColumn >= 0)
                FwReportSetColumnText(dataColumn, formatted(code & 0x0FFFFFFF, s.dwRadix, l).c_str());
            break;
        case kRegion: {
            const uint32_t i = (code >> 25) & 7;
            // The lookup can find no column if the codes were made under other region settings;
            // such a value is dropped.
            if (i < uint32_t(kRegions) && regionColumn[i] >= 0)
                FwReportSetColumnText(regionColumn[i],
                                      formatted(code & 0x1FFFFFF, s.dwRadix, std::max(r.width[i], 1)).c_str());
            break;
        }
        case kParity:
            FwReportSetColumnText(checkColumn, (code & 1) ? "1" : "0");
            FwReportSetColumnText(infoColumn, failed ? "Parity ERR" : "Parity OK");
            if (failed)
                FwReportSetColumnColor(infoColumn, 4);
            break;
        case kCrc:
            FwReportSetColumnText(checkColumn, formatted(code & 7, s.dwRadix, 3).c_str());
            FwReportSetColumnText(infoColumn, failed ? "CRC ERR" : "CRC OK");
            if (failed)
                FwReportSetColumnColor(infoColumn, 4);
            break;
        default:
            break;
        }
    }
    // The last frame has no start record after it, so its row is written here.
    if (pending)
        FwReportFlushLine();
}

} // namespace psi5
