// The I2S row drawn by the plug-in: the left channel's words in the upper box, the right
// channel's in the lower one, each over a value grid with its largest and smallest value, a value
// scale at the right edge, and the time ruler below when the row is tall enough.
#include "plugins/dec_i2s/VoI2S.h"

#include "plugins/framework/audio/AudioLanes.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <cstdio>
#include <cstring>

namespace {

// The value grids by data width: 20, 24 and 32 bits their own, any other width the 16-bit one.
LaneGrid gridFor(int bits)
{
    switch (bits) {
    case 20: return {11, 500000, 100000};
    case 24: return {15, 8000000, 1000000};
    case 32: return {21, 2000000000, 200000000};
    default: return {7, 30000, 10000};
    }
}

enum PenSlot { kGridPen, kWavePen, kScalePen };

} // namespace

// Depends on m_boxHeight, which DrawWaveform sets, so it is meaningful only after that. The result
// is relative to the top of a box; callers add the box's own offset.
int32_t VoI2S::SampleToY(uint32_t value, int dataBits) const { return LaneSampleToY(value, dataBits, m_boxHeight); }

// Goes over the records twice: once for the largest and smallest value of each channel, once to
// collect the points of the two traces. The grid is drawn before them, the labels and the value
// scale after them. Null arrays, an empty range or no records draw nothing.
void VoI2S::DrawWaveform(const uint32_t *codes, const int64_t *positions, int64_t count, int dataBits,
                         GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t first,
                         int64_t last)
{
    if (!codes || !positions || first == last || count <= 0)
        return;
    const int32_t height = bottom - top;
    // Each box gets half the row less 4 pixels. For a height of 100 that is 46: the upper box
    // starts at 0, the dividing line lies at 48 and the lower box starts at 50.
    m_boxHeight = height / 2 - 4;
    const int32_t H = m_boxHeight;
    const SampleScale &scale = SampleScale::Instance();

    int64_t j = 0;
    while (j < count && positions[j] < first)
        ++j;
    if (j >= count)
        return;
    // Steps back to the word that began before the left edge and may still be running there, so
    // that its value counts for Max and Min.
    if (positions[j] > first && j >= 1)
        --j;

    const LaneGrid grid = gridFor(dataBits);
    DrawLaneGrid(list, grid, dataBits, H, left, right, {top, top + H + 4}, LanePen(kGridPen, 0x006000));

    int64_t maxL = -17000000, maxR = -17000000, minL = 17000000, minR = 17000000;
    // 32 bits are treated apart because shifting a 32-bit value by 32 is undefined. For 24 bits
    // the mask is 0xFFFFFF and the sign bit 0x800000.
    const uint32_t mask = dataBits >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << dataBits) - 1;
    const uint32_t sign = uint32_t(1) << ((dataBits - 1) & 31);
    for (int64_t i = j; i < count; ++i) {
        const uint32_t code = codes[i];
        if (code & kIdle)
            continue;
        int64_t v;
        // This bit says that the sample is held whole in the next record. Advancing i here keeps
        // that raw value from being read as a record code; if the list ends first, the sample is
        // dropped.
        if (code & 0x04000000) {
            if (i + 1 >= count)
                break;
            const uint32_t value = codes[++i];
            v = (dataBits < 32 && (value & sign)) ? -1 - int64_t(~value & mask)
                                                  : (dataBits < 32 ? int64_t(value) : int64_t(int32_t(value)));
        } else if (code & kWord) {
            // Sign extension by complement: with 16 bits, 0xFFFE inverts to 1 within the mask and
            // gives -1 - 1 = -2.
            v = (code & sign) ? -1 - int64_t(~code & mask) : int64_t(code & mask);
        } else {
            continue;
        }
        int64_t &mx = (code & kRight) ? maxR : maxL;
        int64_t &mn = (code & kRight) ? minR : minL;
        if (v > mx)
            mx = v;
        if (v < mn)
            mn = v;
    }

    TracePoints leftTrace, rightTrace;
    leftTrace.Init(right - left);
    rightTrace.Init(right - left);
    JxG_Object *previous = list->SetPen(LanePen(kWavePen, 0xA8FF30));
    int64_t i = 0;
    while (i < count && positions[i] < first)
        ++i;
    for (; i < count && positions[i] <= last; ++i) {
        const uint32_t code = codes[i];
        if ((code & kIdle) || !(code & kWord))
            continue;
        const bool isRight = code & kRight;
        // Taken before i moves on to a value record, so the point stands where the word itself
        // stands.
        const int64_t position = positions[i];
        uint32_t value = code & 0xFFFF;
        if (code & 0x04000000) {
            if (i + 1 >= count)
                break;
            value = codes[++i];
        }
        const int32_t y = SampleToY(value, dataBits) + (isRight ? top + H + 4 : top);
        (isRight ? rightTrace : leftTrace).AddColumn(scale.ToX(position), y);
    }
    // A line needs at least two points, so a single sample leaves no trace.
    if (leftTrace.Count() > 1)
        list->AddPolyline(leftTrace.Points(), leftTrace.Count());
    if (rightTrace.Count() > 1)
        list->AddPolyline(rightTrace.Points(), rightTrace.Count());

    list->SetTextColor(0x00FFFF);
    AddLaneText(list, left, top, "Max", maxL);
    // Low rows drop labels that would run into each other: both Min labels need more than 70
    // pixels, the lower Max more than 40.
    if (height > 70)
        AddLaneText(list, left, top + H - 13, "Min", minL);
    if (height > 40)
        AddLaneText(list, left, top + H + 2, "Max", maxR);
    if (height > 70)
        AddLaneText(list, left, bottom - 15, "Min", minR);
    list->SetTextColor(0xFFFFFF);
    list->SetPen(previous);
    list->AddLine(left, top + H + 2, right, top + H + 2);

    JxG_Object *kept = list->SetPen(LanePen(kScalePen, 0xFFFFFF));
    // A fifth of the distance between two neighbouring levels, in whole pixels: levels 20 pixels
    // apart give 4, and the four small ticks lie at 4, 8, 12 and 16 below each level.
    const int32_t u =
        (SampleToY(uint32_t(grid.Level(1)), dataBits) - SampleToY(uint32_t(grid.Level(0)), dataBits)) / 5;
    int32_t labelBottom = 0;
    for (int k = 0; k < grid.levels; ++k) {
        const int64_t q = grid.Level(k);
        const int32_t x = SampleToY(uint32_t(q), dataBits);
        char t[32];
        const int len = std::snprintf(t, sizeof t, "%lld", static_cast<long long>(q));
        int32_t w = 0, th = 0;
        list->MeasureText(t, len, &w, &th);
        list->AddLine(right, top + x, right - 8, top + x);
        list->AddLine(right, top + H + 4 + x, right - 8, top + H + 4 + x);
        for (int s = 1; s <= 4; ++s) {
            const int32_t y = top + x + s * u;
            // Small ticks of the upper box end at the dividing line and do not run into the lower
            // box.
            if (y < top + H + 2)
                list->AddLine(right, y, right - 4, y);
            list->AddLine(right, y + H + 4, right - 4, y + H + 4);
        }
        // A level gets a label only below the end of the previous one. With text 12 pixels high
        // and levels at 10, 18 and 26, the first label ends at 22, so 18 is skipped and 26 is
        // labelled. One test serves both boxes, as their levels are equally spaced.
        if (labelBottom < top + x) {
            labelBottom = top + x + th;
            if (labelBottom < top + H + 2)
                list->AddText(right - w - 10, top + x, t, len);
            if (x + th + top + H + 2 < bottom)
                list->AddText(right - w - 10, top + H + 2 + x, t, len);
        }
    }
    // Gives the list back the pen it had before the scale was drawn.
    list->SetPen(kept);
}
