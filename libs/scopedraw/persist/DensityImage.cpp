/*
 * Sums the histograms of one channel into a single table, maps each filled time and code cell to a
 * pixel, and spreads it over its neighbours with a weighted kernel. The source's lock is held just
 * for the summing; all later work uses the local table. A count decides whether a cell is drawn,
 * not how strongly: brightness comes from the kernel sums, capped at the end.
 */
#include "libs/scopedraw/persist/DensityImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

QImage BuildDensityImage(const DensitySource &source, const DensityView &v)
{
    const int w = v.width, h = v.height;
    if (w <= 0 || h <= 0 || v.timePerDivPs <= 0 || v.sampleRate <= 0 || v.voltsPerDivUv == 0)
        return QImage();
    const double period = std::trunc(1e12 / v.sampleRate);
    if (period <= 0)
        return QImage();
    // The screen is 8 divisions high. At 1 V per division and position 1, span is 8 V and bottom
    // is -5 V.
    const double span = 8 * v.voltsPerDivUv / 1e6;
    const double bottom = -4 * v.voltsPerDivUv / 1e6 - v.voltsPerDivUv * v.position / 1e6;
    // Widens the spread when few samples fill the screen: with a 1000 ps period and 50000 ps per
    // division, 1024 / 500 rounds up to 3. The cap is 4.
    const int spreadX = int(std::min(std::ceil(1024 / (10 * v.timePerDivPs / period)), 4.0));
    const int spreadY =
        int(std::min(std::ceil(255 * v.scale.voltsPerCode * v.scale.probeFactor / std::fabs(span)), 4.0));

    struct Tap
    {
        int64_t step;
        int32_t weight;
    };
    std::vector<Tap> kernel;
    // The weight halves with each step away: 96 beside the centre, then 48. The centre is left out
    // because the drawing loop sets it directly.
    for (int dx = -spreadX; dx <= spreadX; ++dx)
        for (int dy = -spreadY; dy < spreadY; ++dy)
            if (dx || dy)
                kernel.push_back({dx + int64_t(w) * dy, 192 >> (std::abs(dx) + std::abs(dy))});

    constexpr int kCols = DensityHistogram::kColumns, kCodes = DensityHistogram::kCodes;
    std::vector<int64_t> table(size_t(kCols) * kCodes, 0);
    {
        std::lock_guard<std::mutex> lock(source.lock);
        // Records shorter than the table are skipped, which keeps the index below in range.
        for (const DensityHistogram &r : source.records)
            if (r.header[2] == v.channel && r.counts.size() >= table.size())
                for (size_t i = 0; i < table.size(); ++i)
                    table[i] += r.counts[i];
    }
    const auto [lo, hi] = std::minmax_element(table.begin(), table.end());
    if (*lo == *hi)
        return QImage();

    std::vector<int64_t> row(kCodes);
    for (int k = 0; k < kCodes; ++k) {
        const double volts = v.scale.probeFactor * (v.scale.voltsPerCode * (k - v.scale.zeroCode) + v.scale.offset);
        // Index of the first pixel in the code's row, higher voltages nearer the top. It may lie
        // outside the image, so the cell is checked before use.
        row[size_t(k)] = int64_t(w) * int64_t(std::trunc(h - (volts - bottom) / span * h));
    }
    const int64_t cells = int64_t(w) * h;
    std::vector<int32_t> out(size_t(cells), 0);
    const double perDiv = 10 * v.timePerDivPs;
    for (int l = 12; l <= 1012; ++l) {
        // Column 513 lands in the middle when both times are equal. With a 1000 ps period, 50000
        // ps per division and w = 1000, each further column moves 2 pixels.
        const int64_t x = int64_t(std::trunc(l * period / perDiv * w + w / 2 - 513 * period / perDiv * w +
                                              double(v.timeA - v.timeB) / perDiv * w));
        if (x < 0 || x >= w)
            continue;
        const int64_t *column = table.data() + size_t(l) * kCodes;
        for (int k = 0; k < kCodes; ++k) {
            if (column[k] == 0)
                continue;
            const int64_t cell = x + row[size_t(k)];
            if (cell < 0 || cell >= cells)
                continue;
            // Already the cap, so a filled cell ends at full strength whatever its neighbours add.
            out[size_t(cell)] = 128;
            for (const Tap &t : kernel) {
                const int64_t c = cell + t.step;
                if (c >= 0 && c < cells)
                    out[size_t(c)] += t.weight;
            }
        }
    }
    QImage image(w, h, QImage::Format_RGBA8888);
    for (int y = 0; y < h; ++y) {
        uint8_t *line = image.scanLine(y);
        for (int x = 0; x < w; ++x, line += 4) {
            // The cap of 128 over 256 gives at most half the colour: red 200 becomes 100.
            const int32_t m = std::min(out[size_t(y) * size_t(w) + size_t(x)], 128);
            if (m > 0) {
                line[0] = uint8_t(v.colour.red() * m / 256);
                line[1] = uint8_t(v.colour.green() * m / 256);
                line[2] = uint8_t(v.colour.blue() * m / 256);
                line[3] = 255;
            } else {
                line[0] = line[1] = line[2] = line[3] = 0;
            }
        }
    }
    return image;
}
