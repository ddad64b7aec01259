/*
 * Looks for the sampling shift at which one data line's bits agree with the CRC16 that follows
 * them. SearchLinePhase counts through the attempt values, AttemptPlacement turns each into an
 * alignment and a shift, and LineCrcPasses checks that placement in a single pass. Edges and
 * sample offsets must both be ascending.
 */
#include "plugins/framework/engines/sdmmc/DataLinePhaseSearch.h"

#include "common/crc/CrcSdBus.h"

#include <algorithm>
#include <cstdlib>

namespace sdmmc {

bool LineLevelAt(const DataLineBlock &block, int64_t t, int64_t shift)
{
    const int64_t *e = block.lineEdges;
    // Comparing edges with t - shift equals moving each edge later by shift, without touching the
    // list.
    const int n = int(std::upper_bound(e, e + block.lineEdgeCount, t - shift) - e);
    return (n % 2) == 0;
}

bool LineBit(const DataLineBlock &block, int k, int64_t shift)
{
    if (k < 1 || k > block.sampleCount)
        return true;
    return LineLevelAt(block, block.sampleOffsets[k - 1], shift);
}

bool LineCrcPasses(const DataLineBlock &block, int alignment, int64_t shift)
{
    // One walk over the samples and the line's edges together (both ascending): the level at
    // each sample is the parity of the edges at or before it, as LineLevelAt counts them.
    const int64_t *e = block.lineEdges;
    const int edgeCount = block.lineEdgeCount;
    int edge = 0;
    uint16_t crc = 0, received = 0;
    // The start bit itself stays out of the CRC. At alignment 1 with 64 data bits, the data are
    // samples 2 to 65 and the CRC samples 66 to 81.
    const int first = alignment + 1, crcFirst = alignment + block.dataBits + 1, last = crcFirst + 15;
    for (int k = first; k <= last; ++k) {
        bool bit = true;
        if (k >= 1 && k <= block.sampleCount) {
            const int64_t t = block.sampleOffsets[k - 1] - shift;
            while (edge < edgeCount && e[edge] <= t)
                ++edge;
            bit = (edge % 2) == 0;
        }
        if (k < crcFirst) {
            const bool top = (crc >> 15) & 1;
            crc = uint16_t(crc << 1);
            if (top != bit)
                crc ^= CrcSdBus::kCcittPolynomial;
        } else {
            received = uint16_t(received << 1 | (bit ? 1 : 0));
        }
    }
    return crc == received;
}

void AttemptPlacement(int v, int step, int *alignment, int64_t *shift)
{
    // Division truncates towards zero: with step 20, v = 25 gives alignment 0 and shift 5, while v
    // = -25 gives alignment 1 and the same shift.
    const int q = step > 0 ? v / step : 0;
    *alignment = q == 1 ? 0 : (q == 2 ? 2 : 1);
    *shift = step > 0 ? std::abs(v) % step : 0;
}

PhaseResult SearchLinePhase(const DataLineBlock &block, int step, bool search)
{
    const int limit = search ? 3 * std::max(step, 0) : 0;
    PhaseResult r;
    for (int n = 0;; ++n) {
        const int v = n == 0 ? 0 : (n % 2 ? -(n + 1) / 2 : n / 2);
        if (std::abs(v) > limit)
            break;
        int a;
        int64_t shift;
        AttemptPlacement(v, step, &a, &shift);
        if (LineCrcPasses(block, a, shift)) {
            r.passed = true;
            r.delay = v;
            return r;
        }
    }
    // With the search off the limit is 0, the same delay as a pass at the first attempt, so only
    // `passed` tells the two apart.
    r.delay = limit;
    return r;
}

} // namespace sdmmc
