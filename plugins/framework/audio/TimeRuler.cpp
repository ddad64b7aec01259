/*
 * Turns a sample range into ruler items on a drawing list. DrawTimeRuler derives a tick step from
 * the zoom and a label spacing from the measured label width, then walks the samples once,
 * collecting tick lines and adding labels on the way, and hands over the ticks together at the
 * end. Positions come from the shared SampleScale, which has to be set for the same range and band
 * beforehand. FormatRulerTime builds each label; a negative answer from it leaves that label out.
 */
#include "plugins/framework/audio/TimeRuler.h"

#include "plugins/framework/graphics/DrawingSupport.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Pads with a space, not a zero: 5 becomes " 5:".
void field(std::string &out, int64_t value)
{
    char t[16];
    if (value == 0)
        std::snprintf(t, sizeof t, "00:");
    else
        std::snprintf(t, sizeof t, "%2d:", int(value));
    out += t;
}

// Counts the halvings down to 1, so 5 gives 2; values of 1 or less give 0.
int floorLog2(int64_t v)
{
    int k = 0;
    while (v > 1) {
        v >>= 1;
        ++k;
    }
    return k;
}

} // namespace

double FormatRulerTime(double seconds, char *text, size_t size)
{
    // The negated comparison refuses NaN along with negative times.
    if (!(seconds >= 0) || !text)
        return -1.0;
    std::string out;
    double rest = seconds;
    if (rest >= 3600) {
        const int64_t hours = int64_t(rest) / 3600;
        if (hours > 99)
            return -1.0;
        field(out, hours);
        rest -= double(hours) * 3600;
    } else {
        out += "00:";
    }
    if (rest >= 60) {
        const int64_t minutes = int64_t(rest) / 60;
        if (minutes > 59)
            return -1.0;
        field(out, minutes);
        rest -= double(minutes) * 60;
    } else {
        out += "00:";
    }
    if (rest >= 1) {
        const int64_t whole = int64_t(rest);
        if (whole > 59)
            return -1.0;
        field(out, whole);
        rest -= double(whole);
    } else {
        out += "00:";
    }
    if (rest < 0)
        return -1.0;
    // The fraction in whole ten-thousandths first: trunc(0.29 x 100) in binary floating point is
    // 28, and a ruler label at 0.29 s reads 29.00.
    const int64_t parts = int64_t(std::llround(rest * 10000.0)) % 10000;
    char t[16];
    std::snprintf(t, sizeof t, "%d%d.%d%d", int(parts / 1000), int(parts / 100 % 10), int(parts / 10 % 10),
                  int(parts % 10));
    out += t;
    // A label takes 15 bytes with its terminator; testing before the copy leaves text untouched on
    // refusal.
    if (out.size() + 1 > size)
        return -1.0;
    std::memcpy(text, out.c_str(), out.size() + 1);
    return seconds;
}

bool DrawTimeRuler(const _PLUGINCFG *cfg, GraphicsList *list, const RulerBand &band, int64_t first, int64_t last)
{
    const int64_t width = int64_t(band.right) - band.left;
    if (!cfg || !list || width <= 0)
        return true;
    SampleScale &scale = SampleScale::Instance();
    const uint32_t colour = DrawPalette(cfg->dwLabelColor <= 15 ? int32_t(cfg->dwLabelColor) : 0, scale.Exact());
    list->SetTextColor(colour);
    // The list keeps the address of the current pen: this one lives as long as the plug-in.
    static JxG_CPen pen;
    pen = JxG_CPen(0, 1, colour);
    JxG_Object *kept = list->SetPen(&pen);

    static const char kMeasure[] = " 00:00:00:00.00 ";
    int32_t w = 0, h = 0;
    list->MeasureText(kMeasure, int32_t(sizeof kMeasure - 1), &w, &h);
    const int32_t y0 = band.bottom - h;

    // At most one of the two becomes non-zero: zin from whole pixels per sample, zout from samples
    // per pixel.
    int zin = 0, zout = 0;
    if (first < last) {
        const int64_t span = last - first;
        const int64_t q = width / span;
        if (q >= 1)
            zin = floorLog2(q);
        else
            zout = floorLog2(span / width);
    }
    // Samples between ticks: 4 pixels a sample gives 5 >> 2 = 1, 2 samples a pixel give 5 << 1 =
    // 10. The step must stay at least 1, since the loop divides by it.
    int64_t e;
    if (zin < 62 && ((int64_t(1) << zin) >> zout) >= 5)
        e = 1;
    else
        e = (int64_t(5) << std::min(zout, 58)) >> zin;
    if (e < 1)
        e = 1;
    // Long ticks per label: a 128-pixel label at 4 pixels a sample and e = 1 gives 128 / 20 + 1 =
    // 7.4, cut to 7.
    const double pps = scale.Factor();
    const double kReal = pps > 0 ? double(w) / (pps * 5.0 * double(e)) + 1.0 : 1.0;
    const int64_t k = kReal < 1e15 ? int64_t(kReal) : int64_t(1e15);
    // Continues the count of ticks from sample 0, so long ticks keep their samples when the view
    // scrolls: first = 23 with e = 10 gives 3, the number of the tick at 30.
    int64_t g = first == 0 ? 0 : ((first - 1) / e) % 5 + 1;
    int32_t leftLimit = band.left;
    const double rate = double(cfg->u64SampleRate);

    std::vector<JxGPoint> ticks;
    ticks.reserve(2 * kRulerMaxTicks);
    int drawn = 0;
    for (int64_t s = first; scale.ToX(s) < band.right && drawn < kRulerMaxTicks;) {
        if (s % e != 0) {
            s += e - ((s % e) + e) % e;
            continue;
        }
        const int32_t x = scale.ToX(s);
        g %= 5;
        if (g == 0) {
            ticks.push_back({x, band.top});
            ticks.push_back({x, y0});
            const int64_t labelStep = k * e * 5;
            // leftLimit is the right edge of the last label drawn, so labels never overlap.
            if (labelStep > 0 && s % labelStep == 0 && x - w / 2 >= leftLimit && x + w / 2 <= band.right) {
                char text[32];
                if (rate > 0 && FormatRulerTime(double(s) / rate, text, sizeof text) >= 0) {
                    list->AddText(x - w / 2, band.bottom - h, text, int32_t(std::strlen(text)));
                    leftLimit = x + w / 2;
                    const JxGPoint marker[6] = {{x, y0},         {x - 1, y0},     {x - 1, y0 - 1},
                                                {x + 1, y0 - 1}, {x + 1, y0 + 1}, {x - 1, y0 + 1}};
                    list->AddPolyline(marker, 6);
                }
            }
        } else {
            ticks.push_back({x, band.top + (y0 - band.top) / 2});
            ticks.push_back({x, y0});
        }
        ++g;
        s += e;
        ++drawn;
    }
    // Two points were pushed per tick, so each polyline has length 2.
    std::vector<uint32_t> counts(ticks.size() / 2, 2);
    list->AddPolyPolyline(ticks.data(), counts.data(), int32_t(counts.size()));
    list->SetPen(kept);
    return true;
}
