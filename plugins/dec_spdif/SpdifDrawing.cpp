// The S/PDIF row drawn by the plug-in: channel A (B and M subframes) in the upper lane, channel B
// (W) in the lower one, each over a value grid, a value scale at the right edge, the largest and
// smallest samples of the last report pass, and the time ruler below a row tall enough.
#include "plugins/dec_spdif/SpdifDecoder.h"
#include "plugins/dec_spdif/SpdifSettings.h"

#include "plugins/framework/audio/AudioLanes.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <cstdio>

namespace {

// Word lengths other than 20 and 24 take the 16-bit grid. Each grid is symmetric about zero: seven
// levels 10000 apart reach from 30000 to -30000, inside the 16-bit range.
LaneGrid gridFor(int bits)
{
    switch (bits) {
    case 20: return {11, 500000, 100000};
    case 24: return {17, 8000000, 1000000};
    default: return {7, 30000, 10000};
    }
}

enum PenSlot { kGridPen, kWavePen, kScalePen };

} // namespace

// The result counts from the top of a lane, so callers add topA or topB. It rests on m_wordLength
// and m_laneHeight, which DrawWaveform sets before its first call.
int32_t SpdifDecoder::ValueToY(int64_t sample) const
{
    return LaneSampleToY(uint32_t(sample), m_wordLength, m_laneHeight);
}

void SpdifDecoder::DrawWaveform(_PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
                                GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int64_t first, int64_t last)
{
    if (!codes || !positions || count <= 0)
        return;
    m_wordLength = Spdif::WordLength(cfg->wDecoderFlags);
    const int32_t height = bottom - top;
    // Both lanes share one height: a row of 100 pixels gives 46 each, and the 8 left over stay
    // below lane B.
    m_laneHeight = height / 2 - 4;
    const int32_t H = m_laneHeight;
    const int32_t topA = top, topB = top + H;
    int64_t j = 0;
    // A preamble and its frame number share a position, as do the audio marker and its value, so
    // this skip never splits a pair.
    while (j < count && positions[j] < first)
        ++j;
    if (j >= count)
        return;

    const int bits = m_wordLength;
    const LaneGrid grid = gridFor(bits);
    DrawLaneGrid(list, grid, bits, H, left, right, {topA, topB}, LanePen(kGridPen, 0x006000));

    const SampleScale &scale = SampleScale::Instance();
    TracePoints laneA, laneB;
    laneA.Init(right - left);
    laneB.Init(right - left);
    JxG_Object *previous = list->SetPen(LanePen(kWavePen, 0xA8FF30));
    // Null until a preamble is met: an audio value whose preamble lies before the drawn range has
    // no known channel and is left out.
    TracePoints *lane = nullptr;
    int32_t laneTop = 0;
    uint32_t aux = 0;
    for (int64_t i = j; i < count && positions[i] <= last; ++i) {
        const uint32_t code = codes[i];
        switch (code & 0xFFFF) {
        case 0:
            lane = (code >> 16) == 2 ? &laneB : &laneA;
            laneTop = (code >> 16) == 2 ? topB : topA;
            // The frame number is a plain 32-bit value and must be stepped over: frame 2 would
            // otherwise pass for an audio marker.
            ++i; // its frame number
            break;
        case 1: aux = code >> 16; break;
        case 2:
            if (i + 1 >= count)
                break;
            if (lane) {
                const uint32_t value = codes[i + 1];
                // At 24 bits the auxiliary bits are the sample's lowest four: value 0x80000 with
                // aux 5 gives 0x800005.
                const int64_t s = bits == 24 ? int64_t((value << 4) | (aux & 0xF)) : int64_t(value);
                lane->AddColumn(scale.ToX(positions[i]), laneTop + ValueToY(s));
            }
            // Stepped over even when not drawn, since the value's low 16 bits could match a record
            // kind.
            ++i;
            break;
        default: break;
        }
    }
    if (laneA.Count() > 1)
        list->AddPolyline(laneA.Points(), laneA.Count());
    if (laneB.Count() > 1)
        list->AddPolyline(laneB.Points(), laneB.Count());
    list->SetPen(previous);
    list->AddLine(left, topB, right, topB);

    // The texts are white on the row's black whatever the painter's own text colour (the
    // time ruler drawn after the lanes takes the same).
    list->SetTextColor(0xFFFFFF);
    JxG_Object *kept = list->SetPen(LanePen(kScalePen, 0xFFFFFF));
    // A fifth of the distance between two levels, so that four short ticks fit between them.
    const int32_t m = (ValueToY(grid.Level(1)) - ValueToY(grid.Level(0))) / 5;
    int32_t labelBottom = 0;
    for (int k = 0; k < grid.levels; ++k) {
        const int64_t v = grid.Level(k);
        const int32_t y = ValueToY(v);
        char t[32];
        const int len = std::snprintf(t, sizeof t, "%lld", static_cast<long long>(v));
        int32_t tw = 0, th = 0;
        list->MeasureText(t, len, &tw, &th);
        list->AddLine(right, topA + y, right - 8, topA + y);
        list->AddLine(right, topB + y, right - 8, topB + y);
        int32_t tick = topA + y + m;
        for (int s = 0; s < 4; ++s) {
            if (tick < topB)
                list->AddLine(right, tick, right - 4, tick);
            list->AddLine(right, tick + H, right - 4, tick + H);
            tick += m;
        }
        // A level is labelled only when it starts below lane A's previous label: after a label
        // from 10 to 22, a level at 20 gets its line but no text. Lane B follows the same choice.
        if (labelBottom < topA + y) {
            labelBottom = topA + y + th;
            if (labelBottom < topB)
                list->AddText(right - tw - 10, topA + y, t, len);
            if (topB + y + th < bottom)
                list->AddText(right - tw - 10, topB + y, t, len);
        }
    }
    list->SetPen(kept);

    list->SetTextColor(0x00FFFF);
    AddLaneText(list, left + 2, topA, "Max", m_maxA);
    // A row of 50 pixels keeps both Max texts but drops both Min texts.
    if (height > 70)
        AddLaneText(list, left + 2, topB - 15, "Min", m_minA);
    if (height > 40)
        AddLaneText(list, left + 2, topB, "Max", m_maxB);
    if (height > 70)
        AddLaneText(list, left + 2, bottom - 15, "Min", m_minB);
    list->SetTextColor(0xFFFFFF);
}
