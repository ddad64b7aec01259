/*
 * Estimates the bit rate on one channel of a raw trace block. The block is unpacked into the
 * caller's lists as time-stamped changes, then the intervals between the channel's level changes
 * are grouped by length. The shortest length that occurs often enough counts as one bit time.
 * Times are in picoseconds, and -1 means no estimate.
 */
#include "apps/mixscope/protocol/MeasureDataRate.h"

#include "apps/mixscope/data/CaptureLists.h"
#include "common/triggers/RoundSampleRate.h"

#include <algorithm>
#include <cstring>
#include <vector>

int CurrentDeviceSlot = 0;

namespace {

struct Bin
{
    double interval = 0; // ps, running mean
    int64_t count = 0;
};

constexpr int kBinCount = 50;
constexpr int kMostChanges = 20000;

// The block decode of the trace-word converter (data words: time increment in bits 24-28 and
// 24 channel bits, or 56 in 64-bit words; gap words: bit 31 and a 24-bit increment), for the
// detector's mode: k samples per word side by side at the base rate. Points are changes only.
void decodeTraceBlock(const uint8_t *block, int64_t length, bool wide, int k, uint64_t baseRate,
                      CaptureLists &lists)
{
    const int wordBytes = wide ? 8 : 4;
    const int dataWidth = wide ? 56 : 24;
    // Bits per sample: a 24-bit data word with k = 4 holds four samples of 6 bits.
    const int w = std::max(1, dataWidth / k);
    const uint64_t period = 1000000000000ull / baseRate;
    const uint64_t subPeriod = 1000000000000ull / (baseRate * uint64_t(k));
    const uint64_t sampleMask = w >= 64 ? ~0ull : (1ull << w) - 1;
    // As the converter's set-up does: the lists start empty at the block's sample width.
    lists.Clear();
    lists.SetChannelBits(uint16_t(wide ? 64 : 32));
    uint64_t t = 0;
    bool first = true;
    uint64_t last = 0;
    for (int64_t at = 0; at + wordBytes <= length; at += wordBytes) {
        uint32_t head;
        std::memcpy(&head, block + at, 4);
        if (head & 0x80000000u) {
            t += head & 0xFFFFFFu;
            continue;
        }
        t += (head >> 24) & 0x1F;
        // A word with bit 29 set still moves the time on, but its data yields no samples.
        if (head & 0x20000000u)
            continue;
        uint64_t data = head & 0xFFFFFFu;
        if (wide) {
            uint32_t low;
            std::memcpy(&low, block + at + 4, 4);
            data = (data << 32) | low;
        }
        for (int j = 0; j < k; ++j) {
            // The highest field is the earliest sample: with k = 4 and w = 6, j = 0 reads bits
            // 18-23 and j = 3 reads bits 0-5, three subPeriods later.
            const uint64_t v = (data >> ((k - 1 - j) * w)) & sampleMask;
            if (!first && v == last)
                continue;
            uint8_t sample[8];
            std::memcpy(sample, &v, sizeof sample);
            lists.AppendEntry(t * period + uint64_t(j) * subPeriod, sample);
            last = v;
            first = false;
        }
    }
}

} // namespace

int EstimateEdgeRate(const CaptureLists &lists, int channel)
{
    const uint64_t count = lists.EntryCount();
    if (count < 2 || channel < 0)
        return -1;
    std::vector<Bin> bins;
    bins.reserve(kBinCount);
    int changes = 0;
    // The first interval runs from the first entry, not from a level change, so it may be shorter
    // than the level really lasted.
    uint64_t previousChange = lists.TimeStamp(0);
    int level = lists.Level(0, uint32_t(channel));
    for (uint64_t i = 1; i < count && changes < kMostChanges; ++i) {
        const int now = lists.Level(i, uint32_t(channel));
        if (now == level)
            continue;
        level = now;
        ++changes;
        const uint64_t ts = lists.TimeStamp(i);
        const double interval = double(ts - previousChange);
        previousChange = ts;
        // Equal time stamps would otherwise open a bin of length zero, which the rate below
        // divides by.
        if (interval <= 0)
            continue;
        // The first bin within 20 % takes the interval: a mean of 10000 accepts 8000 to 12000, and
        // the mean then shifts with what it takes in.
        auto match = std::find_if(bins.begin(), bins.end(), [interval](const Bin &b) {
            return interval >= 0.8 * b.interval && interval <= 1.2 * b.interval;
        });
        if (match != bins.end()) {
            match->interval = (interval + match->interval * double(match->count)) / double(match->count + 1);
            ++match->count;
        } else if (bins.size() < kBinCount) {
            bins.push_back({interval, 1});
        }
    }
    std::stable_sort(bins.begin(), bins.end(), [](const Bin &a, const Bin &b) { return a.interval < b.interval; });
    for (const Bin &b : bins) {
        // Integer division sets the bar: 400 changes need a bin of at least 21, while under 20
        // changes a single interval is enough.
        if (b.count > changes / 20) {
            const int64_t rate = int64_t(1e12 / b.interval + 0.5);
            // Rounds to the nearest 100: a mean of 8680000 ps gives 115207, returned as 115200.
            return int((rate + 50) / 100 * 100);
        }
    }
    return -1;
}

int MeasureDataRate(const int *channelCount, CaptureLists &lists, const uint8_t *block, int64_t length, int channel,
                    int64_t sampleRate)
{
    if (!block || length <= 0 || sampleRate <= 0)
        return -1;
    const int64_t rounded = jx::triggers::RoundSampleRate(sampleRate);
    const int divider = int(std::max<int64_t>(1, sampleRate / rounded));
    const bool wide = channelCount && *channelCount > 24;
    // From here on the lists hold this block's changes in place of their old contents, even when
    // the result is -1.
    decodeTraceBlock(block, length, wide, divider, uint64_t(rounded), lists);
    if (lists.EntryCount() <= 10)
        return -1;
    return EstimateEdgeRate(lists, channel);
}
