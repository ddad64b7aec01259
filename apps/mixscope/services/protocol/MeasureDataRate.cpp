/*
 * Decodes trace words into the caller's capture lists, then estimates one channel's edge rate from
 * them. The times between the channel's changes are grouped into bins of similar length, and the
 * shortest one with enough changes behind it gives the rate.
 */
#include "apps/mixscope/services/protocol/MeasureDataRate.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"
#include "common/triggers/RoundSampleRate.h"

#include <algorithm>
#include <vector>

int CurrentDeviceSlot = 0;

namespace {

struct Bin
{
    double interval = 0; // ps, running mean
    int64_t count = 0;
};

constexpr int kBinCount = 50;
// Bounds the work on a busy channel.
constexpr int kMostChanges = 20000;

// The converter's block conversion reads 32-bit words only; 64-bit words go through its record
// iteration, which files each change into the attached lists the same way.
void convertTraceBlock(KX7QTrWaveConverter &converter, const uint8_t *block, int64_t length, bool wide,
                       CaptureLists &lists)
{
    if (!wide) {
        converter.convertBlock(block, uint64_t(length), lists);
        return;
    }
    converter.setInput(block, uint64_t(length));
    uint32_t increment;
    uint64_t data;
    while (converter.nextRecord(increment, data)) {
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
    // The first entry serves as the starting point, so a single change at 1000 ps already gives an
    // interval.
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
        if (interval <= 0)
            continue;
        // An interval joins the first bin whose mean is within 20 percent: a mean of 500000 ps
        // takes about 400000 to 600000.
        auto match = std::find_if(bins.begin(), bins.end(), [interval](const Bin &b) {
            return interval >= 0.8 * b.interval && interval <= 1.2 * b.interval;
        });
        if (match != bins.end()) {
            match->interval = (interval + match->interval * double(match->count)) / double(match->count + 1);
            ++match->count;
        } else if (bins.size() < kBinCount) {
            // Once all 50 bins are in use, an interval that fits none is dropped, though its
            // change still counts in the total.
            bins.push_back({interval, 1});
        }
    }
    std::stable_sort(bins.begin(), bins.end(), [](const Bin &a, const Bin &b) { return a.interval < b.interval; });
    for (const Bin &b : bins) {
        // With 208 changes the limit is 10, so a bin needs at least 11; four short glitches cannot
        // win.
        if (b.count > changes / 20) {
            const int64_t rate = int64_t(1e12 / b.interval + 0.5);
            // Rounds to the nearest hundred: 155000 ps gives 6451613, then 6451600.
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
    // The division gives 0 when the rounded rate is the higher one, hence the minimum of 1.
    const int divider = int(std::max<int64_t>(1, sampleRate / rounded));
    const bool wide = channelCount && *channelCount > 24;
    // The set-up starts the lists empty, at the converter's sample width.
    KX7QTrWaveConverter converter;
    converter.setup(divider, 0, &lists, uint64_t(rounded), -1, wide);
    convertTraceBlock(converter, block, length, wide, lists);
    if (lists.EntryCount() <= 10)
        return -1;
    return EstimateEdgeRate(lists, channel);
}
