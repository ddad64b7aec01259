/*
 * Converts a block of trace words into the caller's CaptureLists and estimates one channel's bit
 * rate from the entries, so the lists are filled as a side effect.
 */
#include "apps/mixscope/protocol/params/PADetectBitRate.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"
#include "common/triggers/RoundSampleRate.h"

#include <algorithm>

int PADetectBitRate(int channelCount, CaptureLists &sink, const uint32_t *words, int64_t count, int channel,
                    uint64_t sampleRate)
{
    if (!words || count <= 0)
        return -1;
    const uint64_t base = uint64_t(jx::triggers::RoundSampleRate(int64_t(sampleRate)));
    // Integer division gives 0 when rounding raised the base above the wanted rate, so the divider
    // is held at 1 or more.
    const int divider = int(std::max<uint64_t>(1, sampleRate / base));
    KX7QTrWaveConverter converter;
    converter.setup(divider, channelCount, &sink, base, -1, false);
    if (!converter.convertBlock(reinterpret_cast<const uint8_t *>(words), uint64_t(count) * 4, sink))
        return -1;
    if (sink.EntryCount() <= 10)
        return -1;
    // The same period estimate as the channel picker's data-rate detector.
    return EstimateEdgeRate(sink, channel);
}
