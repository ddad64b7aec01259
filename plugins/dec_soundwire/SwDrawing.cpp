/*
 * Turns the text of the waveform parameter file into lane settings and draws interleaved sample
 * records as stacked lanes. ParseWaveParams supplies the lane count, channel numbers and factor;
 * DrawAudio takes them with the decoded codes and positions, assigns record i to lane i modulo the
 * lane count, and draws grid, traces, labels and scale in that order. Sample width and the
 * full-scale switch come from the plugin settings instead, so both sources must describe the same
 * decode.
 */
#include "plugins/dec_soundwire/SwDrawing.h"

#include "plugins/dec_soundwire/SoundWireSettings.h"

#include "plugins/framework/audio/AudioLanes.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace SoundWire {

namespace {

enum PenSlot { kGridPenSlot = 40, kWavePenSlot, kSeparatorPenSlot, kScalePenSlot };

struct WidthClass {
    int64_t top, step;
};

// Each top is a round number just under the largest positive value of its width, such as 30000
// below 32767 for 16 bits, with a step of half that. Widths without a case of their own share the
// 16-bit grid.
WidthClass widthClass(int bits)
{
    switch (bits) {
    case 20: return {500000, 250000};
    case 24: return {8000000, 4000000};
    case 32: return {2000000000, 1000000000};
    default: return {30000, 15000};
    }
}

// With 16 bits, 0xFFFE masks to 65534, has its top bit set and becomes 65534 - 65536 = -2. Widths
// outside 1 to 31 skip the mask, since shifting a 32-bit value by 32 is undefined.
int64_t signExtend(uint32_t code, int bits)
{
    if (bits >= 32 || bits < 1)
        return int32_t(code);
    const uint32_t mask = (uint32_t(1) << bits) - 1;
    const uint32_t v = code & mask;
    return (v >> (bits - 1)) ? int64_t(v) - (int64_t(1) << bits) : int64_t(v);
}

bool parseInt(const std::string &t, int64_t *out)
{
    // Eighteen digits stay below 10^18, so the accumulation cannot overflow an int64_t.
    if (t.empty() || t.size() > 18)
        return false;
    int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}

} // namespace

WaveParams ParseWaveParams(const std::string &text)
{
    WaveParams p;
    std::istringstream in(text);
    std::string line, value;
    bool firstList = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The value line is consumed with its tag even when it is rejected. Sections with 2 and 4
        // channels give 4 lanes, while the channel list comes from the first section alone.
        if (line == "[AUDIOINFO.CHCOUNT]" && std::getline(in, value)) {
            int64_t n = 0;
            if (parseInt(value, &n) && n <= 8)
                p.channelCount = std::max(p.channelCount, int(n));
        } else if (line == "[SOUNDWIREINFO.ENABLECH]" && std::getline(in, value)) {
            if (!firstList)
                continue;
            firstList = false;
            std::istringstream items(value);
            std::string item;
            while (std::getline(items, item, ',')) {
                int64_t c = 0;
                if (parseInt(item, &c) && c <= 7 && p.channels.size() < 8)
                    p.channels.push_back(int(c));
            }
        } else if (line == "[SOUNDWIREINFO.FULLSCALE]" && std::getline(in, value)) {
            // Written with "%lf": a C-locale number.
            std::istringstream number(value);
            number.imbue(std::locale::classic());
            double f = 0;
            // DrawAudio divides by this factor, so zero, negative and non-finite numbers leave the
            // previous value in place.
            if (number >> f && std::isfinite(f) && f > 0 && f < 1e12)
                p.fullScale = f;
        }
    }
    return p;
}

std::string WaveParamPath()
{
    char folder[261] = {};
    // If the host gives no folder, the path becomes relative to the working directory. No
    // separator is inserted below, so the folder must end with one.
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    folder[260] = 0;
    return std::string(folder) + "Temp/SoundwireDrawWaveParam.tmp";
}

void DrawAudio(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
               const WaveParams &params, GraphicsList *list, int32_t left, int32_t top, int32_t right, int32_t bottom,
               int64_t first, int64_t last)
{
    const int n = params.channelCount;
    if (!codes || !positions || count <= 0 || first == last || n < 1 || !list)
        return;
    const int bits = int(cfg->dwSettings[kDrawInfo] >> 24);
    const bool fullScale = cfg->dwSettings[kAudioView] & kFullScale;
    const double factor = fullScale ? params.fullScale : 1.0;
    // For an area from 0 to 400 with two channels, h is 196 and the lanes start at 2 and 198. The
    // last lane is stretched to the bottom edge by laneEnd, which takes up the pixels left over.
    const int32_t h = (bottom - top) / n - 4;
    std::vector<int32_t> laneTop(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        laneTop[size_t(i)] = top + h * i + 2;
    auto laneEnd = [&](int i) { return i + 1 == n ? bottom : laneTop[size_t(i)] + h; };
    auto toY = [&](int64_t v) { return LaneSampleToY(uint32_t(v), bits, h); };
    auto channelOf = [&](int i) { return size_t(i) < params.channels.size() ? params.channels[size_t(i)] : i; };
    const WidthClass wc = widthClass(bits);
    const LaneGrid grid{5, wc.top, wc.step};

    JxG_Object *kept = list->SetPen(LanePen(kGridPenSlot, 0x6000));
    DrawLaneGrid(list, grid, bits, h, left, right, laneTop, LanePen(kGridPenSlot, 0x6000));

    std::vector<int64_t> maxima(static_cast<size_t>(n), -17000000), minima(static_cast<size_t>(n), 17000000);
    // The extremes cover the whole record array, not just the visible range, so the labels stay
    // the same while scrolling or zooming.
    for (int64_t i = 0; i < count; ++i) {
        const int64_t v = signExtend(codes[i], bits);
        const size_t lane = size_t(i % n);
        maxima[lane] = std::max(maxima[lane], v);
        minima[lane] = std::min(minima[lane], v);
    }

    const SampleScale &scale = SampleScale::Instance();
    std::vector<TracePoints> traces(static_cast<size_t>(n));
    for (TracePoints &t : traces)
        t.Init(std::max(1, right - left));
    // The early break relies on ascending positions. The lane follows from the absolute index, so
    // skipping records before the range does not shift the channels.
    for (int64_t i = 0; i < count; ++i) {
        if (positions[i] < first)
            continue;
        if (positions[i] > last)
            break;
        const int lane = int(i % n);
        traces[size_t(lane)].AddColumn(scale.ToX(positions[i]), laneTop[size_t(lane)] + toY(signExtend(codes[i], bits)));
    }
    list->SetPen(LanePen(kWavePenSlot, 0xA8FF30));
    for (TracePoints &t : traces)
        if (t.Count() > 1)
            list->AddPolyline(t.Points(), t.Count());

    list->SetTextColor(0xFFFF);
    // Undoes the full-scale multiplication for display, truncating toward zero: with a factor of
    // 2, 3001 shows as 1500 and -3001 as -1500.
    auto shown = [&](int64_t v) { return int64_t(std::trunc(double(v) / factor)); };
    auto text = [&](int32_t x, int32_t y, const char *format, int64_t v, int ch) {
        char t[64];
        const int len = std::snprintf(t, sizeof t, format, static_cast<long long>(v), ch);
        list->AddText(x, y, t, len);
    };
    // The first lane's maximum is drawn at any lane height; the other labels need enough room.
    text(left, top, "Max: %lld(CH%d)", shown(maxima[0]), channelOf(0));
    for (int i = 0; i < n; ++i) {
        if (h > 20 && i != 0)
            text(left, laneTop[size_t(i)], "Max: %lld(CH%d)", shown(maxima[size_t(i)]), channelOf(i));
        if (h > 35)
            text(left, laneEnd(i) - 15, fullScale ? "Min: %lld(CH%d)" : "Min: %lld", shown(minima[size_t(i)]),
                 channelOf(i));
    }
    list->SetTextColor(0xFFFFFF);

    list->SetPen(LanePen(kSeparatorPenSlot, 13158600));
    for (int i = 1; i < n; ++i) {
        const int32_t y = laneTop[size_t(i)];
        list->AddLine(left, y, right, y);
        list->AddLine(left, y - 1, right, y - 1);
    }

    list->SetPen(LanePen(kScalePenSlot, 0xFFFFFF));
    // A fifth of the distance between two levels, so four minor ticks fit between them. Integer
    // division rounds it: a distance of 48 gives ticks at 9, 18, 27 and 36.
    const int32_t d = (toY(grid.Level(1)) - toY(grid.Level(0))) / 5;
    for (int i = 0; i < n; ++i) {
        const int32_t y0 = laneTop[size_t(i)], end = laneEnd(i);
        int32_t labelBottom = y0 - 1;
        for (int k = 0; k < grid.levels; ++k) {
            const int64_t level = grid.Level(k);
            const int32_t y = y0 + toY(level);
            char t[32];
            const int len = std::snprintf(t, sizeof t, "%lld", static_cast<long long>(shown(level)));
            int32_t w = 0, th = 0;
            list->MeasureText(t, len, &w, &th);
            list->AddLine(right, y, right - 8, y);
            if (k + 1 < grid.levels)
                for (int s = 1; s <= 4; ++s)
                    list->AddLine(right, y + s * d, right - 4, y + s * d);
            // A label that would overlap the one above or run past the lane is left out, but its
            // tick is still drawn.
            if (y > labelBottom && y + th < end) {
                list->AddText(right - w - 10, y, t, len);
                labelBottom = y + th;
            }
        }
    }
    // Selects the pen that the first SetPen call handed back; the early return comes before that
    // call, so it has nothing to restore.
    list->SetPen(kept);
}

} // namespace SoundWire
