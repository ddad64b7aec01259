// The TDM rows drawn by the plug-in: one row per audio channel (eight at most) with a value
// grid, the channel's curve, its largest and smallest value, row separators and a value scale at
// the right edge; the time ruler below is drawn by the caller.
#include "plugins/dec_tdm/TdmSettings.h"
#include "plugins/dec_tdm/VoTDM.h"

#include "plugins/framework/audio/AudioLanes.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <cmath>
#include <cstdio>

namespace {

// 8-bit words have no case of their own and take the default grid, whose levels fit the unsigned 0
// to 255 that signedWord gives them.
LaneGrid tdmGridFor(int audioBits)
{
    switch (audioBits) {
    case 16: return {7, 30000, 10000};
    case 20: return {11, 500000, 100000};
    case 24: return {15, 8000000, 1000000};
    case 32: return {21, 2000000000, 200000000};
    default: return {5, 250, 50};
    }
}

// The pens of the TDM rows, apart from the other audio decoders' in the shared pen table.
enum TdmPenSlot { kTdmGridPen = 8, kTdmWavePen, kTdmSeparatorPen, kTdmScalePen };

// A decoded word as the signed (or, 8 bits wide, unsigned) number the rows draw.
int64_t signedWord(uint32_t value, int bits)
{
    if (bits == 8)
        return int64_t(value & 0xFF);
    // Handled before the shifts below, because shifting a uint32_t by 32 is undefined; the cast
    // alone gives the sign.
    if (bits >= 32)
        return int64_t(int32_t(value));
    const uint32_t mask = (uint32_t(1) << bits) - 1;
    const uint32_t v = value & mask;
    // Sign extension from the top bit of the width: at 16 bits 0xFFFE has bit 15 set and becomes
    // 65534 - 65536 = -2.
    return (v & (uint32_t(1) << (bits - 1))) ? int64_t(v) - (int64_t(1) << bits) : int64_t(v);
}

} // namespace

// Maps a word to a y offset from the top of its row, with the largest value at 0 and the smallest
// at h - 2; callers add rowTop themselves. It reads m_rowHeight, so DrawTdmWaveform has to set
// that before the first call.
int32_t VoTDM::TdmValueToY(int64_t value, int a) const
{
    const double h = double(m_rowHeight);
    switch (a) {
    case 8: return int32_t((h - 2) / 255.0 * double(255 - (value & 0xFF)));
    case 16:
    case 20:
    case 24: {
        const int64_t v = signedWord(uint32_t(value), a);
        const int64_t top = (int64_t(1) << (a - 1)) - 1;
        // The distance from the largest value is scaled over the full range and truncated. At 16
        // bits with h = 102, 32767 gives 0, 0 gives 32767 * 100 / 65535 = 49 and -32768 gives 100.
        return int32_t(double(top - v) * (h - 2) / double((int64_t(1) << a) - 1));
    }
    // The subtraction is done in 64 bits because the distance from the largest to the smallest
    // value, 4294967295, does not fit an int32_t.
    case 32: return int32_t((h - 2) / 4294967295.0 * double(int64_t(0x7FFFFFFF) - int64_t(int32_t(uint32_t(value)))));
    default: return int32_t(double(127 - value) * (h - 2) / 255.0);
    }
}

// Draws back to front: grid, curves, Max and Min labels, separators, then the scale. The codes are
// a run of records, each a header followed by ValueCount(header) values, and positions is indexed
// in step with them. The header holds the kind in its top four bits and the zero-based slot in
// bits 8 to 15.
void VoTDM::DrawTdmWaveform(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
                            GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom,
                            int64_t first, int64_t last)
{
    const int c = Tdm::ChannelCount(cfg);
    const int a = Tdm::AudioBits(cfg);
    // More than eight channels draw nothing, since highest and lowest below hold eight entries.
    if (!codes || !positions || count <= 0 || first == last || c > 8)
        return;
    const bool fullScale = Tdm::Options(cfg) & Tdm::kFullScale;
    const int32_t height = bottom - top;
    // Rows are stacked h apart, so the pixels taken off here collect in the last row, which runs
    // to bottom. With height 400 and two channels h is 196, the rows start at top + 2 and top +
    // 198, and the second is 202 high.
    m_rowHeight = height / c - 4;
    const int32_t h = m_rowHeight;
    std::vector<int32_t> rowTop(size_t(c) + 1);
    for (int i = 0; i < c; ++i)
        rowTop[size_t(i)] = top + h * i + 2;
    rowTop[size_t(c)] = bottom;
    auto rowEnd = [&](int i) { return i + 1 < c ? rowTop[size_t(i) + 1] : bottom; };
    auto factor = [&](int j) { return fullScale ? ScaleFactor(j) : 1.0; };
    // Full-scale values are rounded and cut back to the audio width, so TdmValueToY gets a word of
    // the width it expects.
    auto drawn = [&](uint32_t value, int j) -> int64_t {
        int64_t v = signedWord(value, a);
        if (fullScale)
            v = signedWord(uint32_t(int64_t(std::llround(double(v) * factor(j)))), a);
        return v;
    };
    const SampleScale &scale = SampleScale::Instance();
    const LaneGrid grid = tdmGridFor(a);

    JxG_Object *previous = list->SetPen(LanePen(kTdmGridPen, 0x006000));
    for (int k = 0; k < grid.levels; ++k)
        for (int i = 0; i < c; ++i) {
            const int32_t y = TdmValueToY(grid.Level(k), a) + rowTop[size_t(i)];
            list->AddLine(left, y, right, y);
        }

    int64_t highest[8], lowest[8];
    for (int j = 0; j < 8; ++j) {
        highest[j] = -17000000;
        lowest[j] = 17000000;
    }
    // This pass covers all records, not just those between first and last, so Max and Min stay the
    // same when the view is scrolled or zoomed.
    for (int64_t i = 0; i < count;) {
        const uint32_t header = codes[i];
        const int n = ValueCount(header);
        const bool skip = (header & kIncomplete) && (header >> 28) != 0;
        const int slot = int((header >> 8) & 0xFF);
        if (!skip && (header >> 28) == 0 && slot < 8)
            for (int k = 0; k < n && i + 1 + k < count; ++k) {
                const int64_t v = drawn(codes[i + 1 + k], slot);
                highest[slot] = std::max(highest[slot], v);
                lowest[slot] = std::min(lowest[slot], v);
            }
        i += 1 + n;
    }

    // The curves: one per channel, four points a pixel column at most.
    std::vector<TracePoints> traces(static_cast<size_t>(c));
    for (auto &t : traces)
        t.Init(4 * (right - left) + 16);
    list->SetPen(LanePen(kTdmWavePen, 0xA8FF30));
    int64_t i = 0;
    while (i < count && positions[i] < first)
        ++i;
    // Gives an x to slots that come before the first slot 0 in view.
    int32_t x = scale.ToX(i < count ? positions[i] : first);
    while (i < count) {
        const uint32_t header = codes[i];
        const int n = ValueCount(header);
        if ((header >> 28) == 0) {
            const int slot = int((header >> 8) & 0xFF);
            if (slot == 0) {
                // The end is tested at slot 0 only, so a frame begun inside the view is drawn for
                // all its channels. Its slots share the x of slot 0, which keeps the channels
                // aligned.
                if (positions[i] > last)
                    break;
                x = scale.ToX(positions[i]);
            }
            for (int k = 0; k < n && i + 1 + k < count; ++k) {
                const int j = slot + k;
                // At k = 0 this also rejects a slot beyond the channel count, before it can index
                // rowTop or traces.
                if (j >= c)
                    break;
                const int32_t y = TdmValueToY(drawn(codes[i + 1 + k], slot), a) + rowTop[size_t(slot)];
                traces[size_t(slot)].AddColumn(x, y);
            }
        }
        i += 1 + n;
    }
    for (auto &t : traces)
        if (t.Count() > 1)
            list->AddPolyline(t.Points(), t.Count());

    list->SetTextColor(0x00FFFF);
    auto label = [&](const char *name, int64_t value, int channel, int32_t y) {
        // Dividing by the channel's factor turns the scaled extreme back into the decoded value; a
        // factor of 0 is left out to avoid the division.
        if (fullScale && factor(channel - 1) != 0)
            value = int64_t(std::llround(double(value) / factor(channel - 1)));
        char text[64];
        const int len = std::snprintf(text, sizeof text, "%s: %lld(CH%d)", name, static_cast<long long>(value), channel);
        list->AddText(left, y, text, len);
    };
    for (int j = 0; j < c; ++j) {
        const int32_t rowHeight = rowEnd(j) - rowTop[size_t(j)];
        // The first row gets its Max at any height. Min starts 15 pixels above the row's end, so
        // from a height of 36 it lies at least 21 below the Max text's top.
        if (j == 0 || rowHeight >= 21)
            label("Max", highest[j], j + 1, rowTop[size_t(j)]);
        if (rowHeight >= 36)
            label("Min", lowest[j], j + 1, rowEnd(j) - 15);
    }
    list->SetTextColor(0xFFFFFF);
    // The caller's pen goes back first, so that the next SetPen returns it as kept for the final
    // restore.
    list->SetPen(previous);

    JxG_Object *kept = list->SetPen(LanePen(kTdmSeparatorPen, 0xC8C8C8));
    for (int j = 1; j < c; ++j) {
        list->AddLine(left, rowTop[size_t(j)], right, rowTop[size_t(j)]);
        list->AddLine(left, rowTop[size_t(j)] - 1, right, rowTop[size_t(j)] - 1);
    }
    list->SetPen(LanePen(kTdmScalePen, 0xFFFFFF));
    // A fifth of the distance between two levels, for the four short ticks between them. For
    // 16-bit levels 30000 and 20000 with h = 102, the offsets 4 and 19 give a spacing of 3.
    const int32_t minor = (TdmValueToY(grid.Level(1), a) - TdmValueToY(grid.Level(0), a)) / 5;
    std::vector<int32_t> labelBottom(size_t(c), INT32_MIN);
    for (int k = 0; k < grid.levels; ++k) {
        const int64_t g = grid.Level(k);
        const int32_t y = TdmValueToY(g, a);
        int64_t shown = g;
        if (fullScale && factor(0) != 0)
            shown = int64_t(std::llround(double(g) / factor(0)));
        char t[32];
        const int len = std::snprintf(t, sizeof t, "%lld", static_cast<long long>(shown));
        int32_t tw = 0, th = 0;
        list->MeasureText(t, len, &tw, &th);
        for (int r = 0; r < c; ++r) {
            const int32_t base = y + rowTop[size_t(r)];
            list->AddLine(right, base, right - 8, base);
            for (int s = 1; s <= 4; ++s) {
                const int32_t ty = base + s * minor;
                if (ty >= rowEnd(r))
                    break;
                list->AddLine(right, ty, right - 4, ty);
            }
            // A number is written only below the previous one in its row and if it ends above the
            // row's end, so low rows keep their ticks but drop numbers. INT32_MIN lets the first
            // one pass the overlap test.
            if (base > labelBottom[size_t(r)] && base + th < rowEnd(r)) {
                list->AddText(right - tw - 10, base, t, len);
                labelBottom[size_t(r)] = base + th;
            }
        }
    }
    list->SetPen(kept);
}
