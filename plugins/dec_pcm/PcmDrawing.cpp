// The PCM row drawn by the plug-in: one lane per channel (1..8), each over a value grid with its
// samples as a polyline (all channels of a frame at the x of its first slot), the largest and
// smallest value, the lane separators and a value scale at the right edge.
#include "plugins/dec_pcm/PcmSettings.h"
#include "plugins/dec_pcm/VoPCM.h"

#include "plugins/framework/audio/AudioLanes.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The grids by data width: 16, 20, 24 and 32 bits their own, every other width the 8-bit one.
LaneGrid pcmGridFor(int bits)
{
    // The 32-bit numbers stay below 2147483647, as SampleToY reads a 32-bit word as signed.
    switch (bits) {
    case 16: return {7, 30000, 10000};
    case 20: return {11, 500000, 100000};
    case 24: return {15, 8000000, 1000000};
    case 32: return {21, 2000000000, 200000000};
    default: return {5, 250, 50};
    }
}

enum PcmPenSlot { kPcmGridPen, kPcmWavePen, kPcmSeparatorPen, kPcmScalePen };

// Converting a double outside the int32_t range is undefined, so such values are clamped. The
// negated comparison also catches NaN, which becomes INT32_MIN. Other values are cut toward zero:
// 99.6 gives 99.
int32_t toPixel(double y)
{
    if (!(y > -2147483648.0))
        return INT32_MIN;
    if (y >= 2147483647.0)
        return INT32_MAX;
    return int32_t(y);
}

// Widths up to 8 bits stay unsigned. For wider ones the bits above the width are dropped and the
// top bit is the sign: at 16 bits 0x7FFF gives 32767 and 0xFFFF gives 65535 - 65536 = -1. Width 32
// is handled apart because shifting a 32-bit value by 32 is undefined.
int64_t signExtended(uint32_t value, int bits)
{
    if (bits <= 8)
        return int64_t(value);
    if (bits >= 32)
        return int64_t(int32_t(value));
    const uint32_t mask = (uint32_t(1) << bits) - 1;
    const uint32_t v = value & mask;
    return (v >> (bits - 1)) ? int64_t(v) - (int64_t(1) << bits) : int64_t(v);
}

} // namespace

// Gives the offset from the lane's top, with larger values higher up. It depends on m_laneHeight,
// so DrawWaveform must set that first. With a lane height of 102, H is 100, and at 16 bits 32767
// maps to 0 and -32768 to 65535 * 100 / 65535 = 100.
int32_t VoPCM::SampleToY(uint32_t value, int bits) const
{
    const double H = double(m_laneHeight - 2);
    switch (bits) {
    case 8: return toPixel(H / 255.0 * (255.0 - double(value)));
    case 16:
    case 20:
    case 24: {
        const double v = double(signExtended(value, bits));
        const double top = std::ldexp(1.0, bits - 1) - 1.0;
        return toPixel((top - v) * H / (std::ldexp(1.0, bits) - 1.0));
    }
    case 32: return toPixel(H / 4294967295.0 * (2147483647.0 - double(int32_t(value))));
    default: return toPixel((127.0 - double(int32_t(value))) * H / 255.0);
    }
}

// Reads codes as groups: a header word with the channel slot in bits 24 to 26 and the number of
// value words in its low 4 bits, then those words. The positions array runs parallel to codes, and
// a group's place is taken from its header. One pass finds the extremes, a second collects the
// visible points, and the labels and scale are drawn over them.
void VoPCM::DrawWaveform(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
                         GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t first,
                         int64_t last)
{
    const uint32_t format = Pcm::Format(cfg);
    const int n = Pcm::Channels(format);
    // The channel count is checked before it divides the height below; more than 8 would also
    // overrun the arrays of extremes.
    if (!codes || !positions || count <= 0 || first == last || n < 1 || n > 8)
        return;
    const int bits = Pcm::DataBits(format);
    const bool fullScale = Pcm::Options(cfg) & Pcm::kFullScale;
    // For a row 408 high with 2 channels, h is 204 - 4 = 200, the lanes start at top + 2 and top +
    // 202, and the last one runs on to bottom.
    const int32_t h = (bottom - top) / n - 4;
    // Must precede the first SampleToY call, which scales by this height.
    m_laneHeight = h;
    std::vector<int32_t> tops(static_cast<size_t>(n)), bottoms(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        tops[size_t(i)] = top + h * i + 2;
    for (int i = 0; i < n; ++i)
        bottoms[size_t(i)] = i + 1 < n ? tops[size_t(i + 1)] : bottom;
    const LaneGrid grid = pcmGridFor(bits);

    JxG_Object *kept = list->SetPen(LanePen(kPcmGridPen, 0x006000));
    for (int k = 0; k < grid.levels; ++k) {
        const int32_t y = SampleToY(uint32_t(grid.Level(k)), bits);
        for (int i = 0; i < n; ++i)
            list->AddLine(left, tops[size_t(i)] + y, right, tops[size_t(i)] + y);
    }
    list->SetPen(kept);

    // A value word as drawn: sign-extended above 8 bits, times the channel's factor when asked.
    auto drawn = [&](uint32_t raw, int slot) {
        const int64_t v = signExtended(raw, bits);
        return fullScale ? int64_t(std::trunc(double(v) * m_scale[slot])) : v;
    };
    // Eight entries whatever n is, because the 3-bit slot can be 0 to 7 in any header.
    int64_t largest[8], smallest[8];
    std::fill(largest, largest + 8, int64_t(-17000000));
    std::fill(smallest, smallest + 8, int64_t(17000000));
    // Covers all the codes and not just the visible range, so the Max and Min labels stay the same
    // while scrolling. The test i + k < count stops at the end of the data if the last group is
    // cut short.
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t code = codes[i];
        const int slot = int((code >> 24) & 7);
        const int64_t words = code & 0xF;
        for (int64_t k = 1; k <= words && i + k < count; ++k) {
            const int64_t v = drawn(codes[i + k], slot);
            largest[slot] = std::max(largest[slot], v);
            smallest[slot] = std::min(smallest[slot], v);
        }
        // Together with the loop's ++i this lands on the next header: from 0 with 2 words to 3.
        i += words;
    }

    std::vector<TracePoints> lanes(static_cast<size_t>(n));
    for (TracePoints &lane : lanes)
        lane.Init(right - left);
    const SampleScale &scale = SampleScale::Instance();
    int64_t i = 0;
    // Skips whole groups, so i stays on a header; single steps could take a value word for one.
    while (i < count && positions[i] < first)
        i += 1 + (codes[i] & 0xF);
    // The first visible group may belong to a later channel, so the frame position starts from
    // that group until a slot 0 header replaces it.
    int64_t frame = i < count ? positions[i] : 0;
    for (; i < count; ++i) {
        const uint32_t code = codes[i];
        const int slot = int((code >> 24) & 7);
        const int64_t words = code & 0xF;
        // The end of the range is tested at slot 0 alone, so a frame that starts at or before last
        // is drawn with all its channels.
        if (slot == 0) {
            frame = positions[i];
            if (frame > last)
                break;
        }
        // A slot at or above the channel count has no lane.
        if (slot < n) {
            for (int64_t k = 1; k <= words && i + k < count; ++k)
                lanes[size_t(slot)].AddColumn(scale.ToX(frame),
                                              tops[size_t(slot)] + SampleToY(uint32_t(drawn(codes[i + k], slot)), bits));
        }
        i += words;
    }
    JxG_Object *beforeWave = list->SetPen(LanePen(kPcmWavePen, 0xA8FF30));
    for (TracePoints &lane : lanes)
        if (lane.Count() > 1)
            list->AddPolyline(lane.Points(), lane.Count());

    // Undoes the full-scale factor so that labels show the decoded value: 100 drawn as 400 with
    // factor 4 reads 100 again. A zero factor is not divided by.
    auto shown = [&](int64_t v, int slot) {
        return fullScale && m_scale[slot] != 0 ? int64_t(double(v) / m_scale[slot]) : v;
    };
    list->SetTextColor(0x00FFFF);
    char t[64];
    int len = std::snprintf(t, sizeof t, "Max: %lld(CH%d)", static_cast<long long>(shown(largest[0], 0)), 1);
    list->AddText(left, tops[0], t, len);
    // CH1's maximum is already written at any height; the other maxima need lanes of at least 21
    // pixels, and the minima 36, to leave room for both texts.
    for (int l = 0; l < n; ++l) {
        if (h >= 21 && l > 0) {
            len = std::snprintf(t, sizeof t, "Max: %lld(CH%d)", static_cast<long long>(shown(largest[l], l)), l + 1);
            list->AddText(left, tops[size_t(l)], t, len);
        }
        if (h >= 36) {
            len = std::snprintf(t, sizeof t, "Min: %lld(CH%d)", static_cast<long long>(shown(smallest[l], l)), l + 1);
            list->AddText(left, bottoms[size_t(l)] - 15, t, len);
        }
    }
    list->SetTextColor(0xFFFFFF);
    list->SetPen(beforeWave);

    JxG_Object *beforeLines = list->SetPen(LanePen(kPcmSeparatorPen, 0xC8C8C8));
    // Starts at 1 because separators lie between lanes; two adjacent lines make each 2 pixels
    // thick.
    for (int l = 1; l < n; ++l) {
        list->AddLine(left, tops[size_t(l)], right, tops[size_t(l)]);
        list->AddLine(left, tops[size_t(l)] - 1, right, tops[size_t(l)] - 1);
    }

    // The returned pen is not kept, since beforeLines already holds the one to restore at the end.
    list->SetPen(LanePen(kPcmScalePen, 0xFFFFFF));
    // A fifth of the distance between two grid levels, cut to whole pixels: levels 32 apart give
    // 6, so the four short ticks sit 6, 12, 18 and 24 below the long one.
    const int32_t minor =
        (SampleToY(uint32_t(grid.Level(1)), bits) - SampleToY(uint32_t(grid.Level(0)), bits)) / 5;
    std::vector<int32_t> labelBottom(static_cast<size_t>(n), 0);
    for (int k = 0; k < grid.levels; ++k) {
        const int64_t v = grid.Level(k);
        const int32_t y = SampleToY(uint32_t(v), bits);
        const int64_t label = fullScale && m_scale[0] != 0 ? int64_t(double(v) / m_scale[0]) : v;
        len = std::snprintf(t, sizeof t, "%lld", static_cast<long long>(label));
        int32_t w = 0, th = 0;
        list->MeasureText(t, len, &w, &th);
        for (int l = 0; l < n; ++l) {
            const int32_t ty = tops[size_t(l)] + y;
            list->AddLine(right, ty, right - 8, ty);
            for (int m = 1; m <= 4; ++m) {
                const int32_t my = ty + m * minor;
                if (my < bottoms[size_t(l)])
                    list->AddLine(right, my, right - 4, my);
            }
            // A label is written if it starts below the end of the previous level's text and ends
            // above the lane's bottom; the ticks are drawn without this test.
            if (ty > labelBottom[size_t(l)] && ty + th < bottoms[size_t(l)])
                list->AddText(right - w - 10, ty, t, len);
            labelBottom[size_t(l)] = ty + th;
        }
    }
    list->SetPen(beforeLines);
}
