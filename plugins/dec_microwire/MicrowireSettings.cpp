/*
 * Interprets and maintains the settings block that the decoder, the labels and the report share.
 * Settings from older layouts have to be converted before the part number or line options are
 * read, which is why a decoding pass migrates first and then asks for the range and the part. The
 * part table supplies the bit widths, and the layout choice drives both column titles and widths.
 */
#include "plugins/dec_microwire/MicrowireSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <cstring>

namespace Microwire {

// Each row's index equals its number, because Part indexes the table directly. Even rows are 8-bit
// and odd rows 16-bit organisations.
const EepromPart kParts[11] = {
    {0, "Microchip -- 93xx46A or 93xx46C", 8, 0, 7},  {1, "Microchip -- 93xx46B or 93xx46C", 16, 0, 6},
    {2, "Microchip -- 93xx56A or 93xx56C", 8, 1, 8},  {3, "Microchip -- 93xx56B or 93xx56C", 16, 1, 7},
    {4, "Microchip -- 93xx66A or 93xx66C", 8, 0, 9},  {5, "Microchip -- 93xx66B or 93xx66C", 16, 0, 8},
    {6, "Microchip -- 93xx76A or 93xx76C", 8, 1, 10}, {7, "Microchip -- 93xx76B or 93xx76C", 16, 1, 9},
    {8, "Microchip -- 93xx86A or 93xx86C", 8, 0, 11}, {9, "Microchip -- 93xx86B or 93xx86C", 16, 0, 10},
    {-1, "", 0, 0, 0},
};

const EepromPart &Part(uint32_t number)
{
    return number < uint32_t(kPartCount) ? kParts[number] : kParts[0];
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 4;
    // Cleared as a whole first, so that no option bit of an older layout survives.
    cfg->wDecoderFlags = 0;
    for (int i = 0; i < 4; ++i)
        cfg->iChannelMap[i] = i;
    // The other bits of words 0 and 1 stay.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

void MigrateSettings(_PLUGINCFG *cfg)
{
    const uint32_t version = Version(cfg);
    if (version > 1)
        return;
    if (version == 0) {
        // All old values are read before word 0 is masked: the old part number in bits 12-15
        // overlaps the current edge and polarity bits.
        uint32_t part = kOldPart.get(cfg);
        if (part > 9)
            part = 0;
        // Bits 0-11 stay; everything above them is the current layout's.
        const bool csHigh = !kOldCsLow.get(cfg), diRising = !kOldDiFalling.get(cfg), doRising = kOldDoRising.get(cfg);
        Word(cfg, 0) &= kRangeFrom.Mask() | kRangeTo.Mask() | kLayout.Mask();
        kCsHigh.set(cfg, csHigh);
        kDiRisingBit.set(cfg, diRising);
        kDoRisingBit.set(cfg, doRising);
        kPart.set(cfg, part);
    } else {
        // Old part 7 was kept as high 3 and low 1, giving 3 * 2 + 1 = 7. Both pieces lie inside
        // the current part field, so they are read before it is set.
        kPart.set(cfg, kOldPartHigh.get(cfg) * 2 + kOldPartLow.get(cfg));
    }
    kVersionField.set(cfg, kCurrentVersion);
}

void DecodeRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last)
{
    const uint32_t from = kRangeFrom.get(cfg);
    const uint32_t to = kRangeTo.get(cfg);
    int64_t a = from == 0 || from > 6 ? 0 : CaptureMark(cfg, from);
    // The end is inclusive, hence the 1 taken off. Choice 0 or one above 6 means the whole buffer.
    int64_t b = to == 0 || to > 6 ? CaptureEnd(cfg) - 1 : CaptureMark(cfg, to);
    // Marks may be placed in either order.
    if (b < a)
        std::swap(a, b);
    *first = a;
    *last = b;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    const int n = DataColumns(cfg);
    std::vector<std::string> titles{"Command", "Address"};
    for (int i = 0; i < n; ++i)
        titles.push_back("D" + std::to_string(i));
    // With 8 data columns this gives "ASCII (D0 - D7)".
    titles.push_back("ASCII (D0 - D" + std::to_string(n - 1) + ")");
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (WideReport(cfg))
        return {120, 80, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 130, 130, 40, 40};
    return {120, 80, 70, 70, 70, 70, 70, 70, 70, 70, 130, 130, 40, 40, 40, 40, 40, 40, 130, 200, 40, 40};
}

} // namespace Microwire
