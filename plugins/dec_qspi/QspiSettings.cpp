/*
 * Fills the settings block with defaults, turns its range selectors into sample positions, and
 * gives the titles and widths of the report columns. FixedColumns also sets the column order that
 * the report's cell indexes rely on, so the two must change together.
 */
#include "plugins/dec_qspi/QspiSettings.h"

#include <algorithm>

namespace qspi {

// The three words are cleared first, so bits outside the field table start as 0.
void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kSlots;
    for (int32_t i = 0; i < kSlots; ++i)
        cfg->iChannelMap[i] = i;
    RangeWord(cfg) = OptionsWord(cfg) = ColoursWord(cfg) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

void DecodeRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last)
{
    const uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    // Selectors past cursor E name no position: read as the buffer's ends.
    int64_t start = from >= 1 && from <= 6 ? cfg->i64Marks[from] : 0;
    int64_t end = to >= 1 && to <= 6 ? cfg->i64Marks[to] : cfg->i64Marks[0];
    // Cursors may stand in either order: from 900 to 100 becomes 100 to 900. Equal ends stay
    // equal, which the report treats as nothing to list.
    if (end <= start) {
        const int64_t t = start;
        start = end;
        end = t;
    }
    // Cursors outside the capture (or the host's range) name its ends: records stay inside it.
    // The host's last sample of 0 or below is the capture's end.
    const int64_t captureEnd = std::max<int64_t>(cfg->i64Marks[0], 0);
    // lo never exceeds hi, as std::clamp requires. With a capture end of 1000, a first of 200 and
    // a last of 0, the limits are 200 and 1000.
    const int64_t lo = std::clamp<int64_t>(cfg->i64First, 0, captureEnd);
    const int64_t hi = std::max(cfg->i64Last <= 0 ? captureEnd : std::min(cfg->i64Last, captureEnd), lo);
    *first = std::clamp(start, lo, hi);
    *last = std::clamp(end, lo, hi);
}

std::vector<std::string> FixedColumns(uint32_t mode, bool wide)
{
    std::vector<std::string> names;
    if (mode != kData)
        names.push_back("Command");
    if (mode == kCmdAddr)
        names.push_back("Address");
    const int bytes = wide ? 16 : 8;
    for (int j = 0; j < bytes; ++j)
        names.push_back("D" + std::to_string(j));
    names.push_back("ASCII");
    names.push_back("Information");
    return names;
}

// For the fixed modes the widths follow the order of FixedColumns: 100 for command and address, 40
// a byte, then 120 and 150.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    const uint32_t o = Options(cfg);
    std::vector<int32_t> widths;
    if (UserFormat(o)) {
        widths.assign(16, 80);
        widths.insert(widths.end(), {40, 40, 120, 150});
        return widths;
    }
    const uint32_t mode = ModeOf(o);
    if (mode == kCmdAddr)
        widths = {100, 100};
    else if (mode == kCmd)
        widths = {100};
    widths.insert(widths.end(), Wide(o) ? 16 : 8, 40);
    widths.insert(widths.end(), {120, 150});
    return widths;
}

} // namespace qspi
