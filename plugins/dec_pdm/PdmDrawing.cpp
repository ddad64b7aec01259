// The PDM row drawn by the plug-in: the decoded samples over a value grid with the largest and
// smallest value and a value scale at the right edge, one band in mono and two in stereo (left
// above, right below).
#include "plugins/dec_pdm/PdmSettings.h"
#include "plugins/dec_pdm/VoPDM.h"

#include "plugins/framework/audio/AudioLanes.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kLevels = 7;
// Has to run from largest to smallest. The scale loop in DrawWaveform walks the levels down the
// screen and compares each label with the end of the one above it.
constexpr int32_t kLevel[kLevels] = {30000, 20000, 10000, 0, -10000, -20000, -30000};

enum PenSlot { kGridPen = 10, kWavePen, kScalePen };

void addText(GraphicsList *list, int32_t x, int32_t y, const char *name, int64_t value)
{
    // Large enough for the text never to be cut: "Max: " and a 64-bit number with its sign need at
    // most 25 characters. This matters because snprintf returns the uncut length, which is handed
    // on to AddText.
    char t[48];
    const int len = std::snprintf(t, sizeof t, "%s: %lld", name, static_cast<long long>(value));
    list->AddText(x, y, t, len);
}

} // namespace

// Maps a 16-bit sample to a row inside a band, with 32767 at 0 and -32768 at m_drawHeight - 2.
// DrawWaveform has to set m_drawHeight first. With m_drawHeight 96, the value 0 gives 32767 * 94 /
// 65535, cut to 46.
int32_t VoPDM::SampleToY(int32_t value) const
{
    const int32_t v = int16_t(uint16_t(uint32_t(value) & 0xFFFF));
    return int32_t(std::trunc(double(32767 - v) * double(m_drawHeight - 2) / 65535.0));
}

void VoPDM::DrawWaveform(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
                         GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t first,
                         int64_t last)
{
    if (!codes || !positions || first == last || !list)
        return;
    const int32_t height = bottom - top;
    // Each band gives up four rows as a margin. For a stereo box 200 high, e is 100, m_drawHeight
    // is 96, y1 lies 98 below the top and the lower band starts at 100.
    const int32_t e = m_stereo ? height / 2 : height;
    m_drawHeight = e - 4;
    const int32_t y0 = top, y1 = top + e - 2;
    m_displayFullScale = Pdm::Mode(cfg) & Pdm::kDisplayFullScale;
    // The gain is used further down to turn drawn values back into printed ones. At original scale
    // it is 1 and m_gain is reset to match.
    const double gain = m_displayFullScale ? m_gain : 1.0;
    if (!m_displayFullScale)
        m_gain = 1.0;
    const SampleScale &scale = SampleScale::Instance();

    JxG_Object *kept = list->SetPen(LanePen(kGridPen, 0x006000));
    for (int32_t v : kLevel) {
        list->AddLine(left, y0 + SampleToY(v), right, y0 + SampleToY(v));
        if (m_stereo)
            list->AddLine(left, y1 + 2 + SampleToY(v), right, y1 + 2 + SampleToY(v));
    }
    // The previous pen goes back before the searches below, because they can return early and
    // leave just the grid drawn.
    list->SetPen(kept);

    // The first sample of each channel searched at or after the first visible sample.
    auto firstSample = [&](uint32_t tag) -> int64_t {
        for (int64_t i = 0; i < count; ++i)
            if ((codes[i] >> 28) == tag && (codes[i] & kSamplePresent) && positions[i] >= first)
                return i;
        return -1;
    };
    // In mono the latch edge decides the tag looked for: 2 for falling, 1 for rising. Stereo needs
    // a sample of both channels, or no trace is drawn.
    const bool fallingLatch = Pdm::Mode(cfg) & Pdm::kFallingLatch;
    int64_t start = 0;
    if (m_stereo) {
        const int64_t l = firstSample(1), r = firstSample(2);
        if (l < 0 || r < 0)
            return;
        // Steps back one record from the earlier channel's sample: with l = 5 and r = 6, start is
        // 4. In mono start stays 0.
        const int64_t earlier = std::min(l, r);
        start = earlier > 0 ? earlier - 1 : 0;
    } else if (firstSample(fallingLatch ? 2 : 1) < 0) {
        return;
    }

    int64_t maxL = -17000000, minL = 17000000, maxR = -17000000, minR = 17000000;
    for (int64_t i = start; i < count; ++i) {
        const uint32_t code = codes[i], tag = code >> 28;
        if (!(code & kSamplePresent) || (tag != 1 && tag != 2))
            continue;
        const int64_t v = SampleValue(Field(code), m_displayFullScale);
        int64_t &mx = tag == 1 ? maxL : maxR, &mn = tag == 1 ? minL : minR;
        if (v > mx)
            mx = v;
        else if (v < mn)
            mn = v;
    }

    TracePoints upper, lower;
    upper.Init(right - left);
    lower.Init(right - left);
    list->SetPen(LanePen(kWavePen, 0xA8FF30));
    for (int64_t i = start; i < count; ++i) {
        if (positions[i] < first)
            continue;
        // Stopping here relies on the positions being in ascending order; a record out of order
        // would cut the trace short.
        if (positions[i] > last)
            break;
        const uint32_t code = codes[i], tag = code >> 28;
        if (!(code & kSamplePresent) || (tag != 1 && tag != 2))
            continue;
        const int32_t x = scale.ToX(positions[i]);
        const int32_t y = SampleToY(SampleValue(Field(code), m_displayFullScale));
        // In mono both tags go to the upper trace, as there is no second band.
        if (tag == 2 && m_stereo)
            lower.AddColumn(x, y1 + 2 + y);
        else
            upper.AddColumn(x, y0 + y);
    }
    // A line needs at least two points, so a trace with a single column is not drawn.
    if (upper.Count() > 1)
        list->AddPolyline(upper.Points(), upper.Count());
    if (lower.Count() > 1)
        list->AddPolyline(lower.Points(), lower.Count());

    list->SetTextColor(0x00FFFF);
    // Divides the gain out again, so the text shows unscaled values: at a gain of 2, a drawn 20000
    // is printed as 10000. The scale labels below do the same.
    auto unscaled = [&](int64_t v) { return int64_t(std::trunc(double(v) / gain)); };
    if (!m_stereo) {
        const bool right = fallingLatch;
        addText(list, left, y0, "Max", unscaled(right ? maxR : maxL));
        // The height tests drop texts that would collide in a low row; the first "Max" is always
        // written.
        if (height > 70)
            addText(list, left, bottom - 15, "Min", unscaled(right ? minR : minL));
    } else {
        addText(list, left, y0, "Max", unscaled(maxL));
        if (height > 70)
            addText(list, left, y1 - 15, "Min", unscaled(minL));
        if (height > 40)
            addText(list, left, y1, "Max", unscaled(maxR));
        if (height > 70)
            addText(list, left, bottom - 15, "Min", unscaled(minR));
    }
    list->SetTextColor(0xFFFFFF);
    list->SetPen(kept);
    if (m_stereo)
        list->AddLine(left, y1, right, y1);

    list->SetPen(LanePen(kScalePen, 0xFFFFFF));
    // A fifth of the distance between two levels, for four small ticks after each large one. With
    // m_drawHeight 96 the levels 30000 and 20000 lie at 3 and 18, so d is 3.
    const int32_t d = (SampleToY(20000) - SampleToY(30000)) / 5;
    int32_t labelBottom = 0;
    for (int32_t v : kLevel) {
        char t[32];
        const int len = std::snprintf(t, sizeof t, "%lld", static_cast<long long>(std::trunc(double(v) / gain)));
        int32_t w = 0, h = 0;
        list->MeasureText(t, len, &w, &h);
        const int32_t y = y0 + SampleToY(v);
        list->AddLine(right, y, right - 8, y);
        if (m_stereo)
            list->AddLine(right, y - y0 + y1 + 2, right - 8, y - y0 + y1 + 2);
        for (int s = 1; s <= 4; ++s) {
            const int32_t ys = y + s * d;
            if (ys < y1)
                list->AddLine(right, ys, right - 4, ys);
            if (m_stereo)
                list->AddLine(right, ys - y0 + y1 + 2, right - 4, ys - y0 + y1 + 2);
        }
        // Skips a label that would overlap the one above. With top 0, labels at 3 and 18 both fit
        // when the text is 12 high; at 16 high the first ends at 19, so the second is left out and
        // the next, at 32, is drawn.
        if (y > labelBottom) {
            if (y + h < y1)
                list->AddText(right - w - 10, y, t, len);
            if (m_stereo && y1 + SampleToY(v) + h < bottom)
                list->AddText(right - w - 10, y1 + SampleToY(v), t, len);
            labelBottom = y + h;
        }
    }
    list->SetPen(kept);
}
