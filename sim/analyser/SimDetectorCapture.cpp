/*
 * Answers detection runs with a synthetic clock signal, its trace words computed from their index
 * alone. Bit 5 of the mode byte in the last command-1 block picks the base class that takes bulk
 * traffic: the streaming one when set, the plain analyser otherwise.
 */
#include "sim/analyser/SimDetectorCapture.h"

#include "common/controller/ControllerProtocol.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sim {

namespace {
constexpr uint32_t kLongestGap = 0xFFFFFFu;
constexpr size_t kModeByte = 46;   // bit 5: pure logic-analyser mode
} // namespace

uint32_t clockTraceWord(const SimClockSignal &clock, uint64_t i)
{
    const bool wide = clock.channels > 24;
    // The upper bound keeps the gap below within its 24 bits.
    const uint32_t half = std::clamp<uint32_t>(clock.halfPeriod, 1, kLongestGap + 31);
    // An increment holds at most 31 here, so a longer half period takes a gap word first: 100
    // gives 0x80000045 (69), then an increment of 31.
    const uint32_t gap = half > 31 ? half - 31 : 0;
    const uint64_t perWord = wide ? 2 : 1;
    const uint64_t perEdge = (gap ? 2 : 1) * perWord;
    const uint64_t edge = i / perEdge;
    const uint64_t word = i % perEdge / perWord;
    const bool secondHalf = wide && i % 2 == 1;
    if (gap && word == 0)
        return secondHalf ? 0 : 0x80000000u | gap;
    // The level after an even-numbered edge is high.
    const uint64_t level = edge % 2 == 0 ? uint64_t(1) << std::clamp(clock.channel, 0, wide ? 55 : 23) : 0;
    const uint32_t increment = (half - gap) << 24;
    if (!wide)
        return increment | uint32_t(level);
    // Wide words go high half first; channel 55 lands on bit 23, just below the increment.
    return secondHalf ? uint32_t(level) : increment | uint32_t(level >> 32);
}

SimDetectorCapture::SimDetectorCapture(const Config &config, const SimClockSignal &clock) : SimStreamAnalyser(config)
{
    SimStreamPlan plan;
    plan.totalBytes = clock.captureBytes;
    plan.word = [clock](uint64_t i) { return clockTraceWord(clock, i); };
    setPlan(plan);
    // Its detection runs stream the plan's trace words even with a protocol selected.
    auto lock = captureLock();
    capture().setProtocolStream(false);
}

void SimDetectorCapture::onBulkData(const uint8_t *data, size_t length)
{
    if (length > kModeByte) {
        uint32_t tag;
        std::memcpy(&tag, data + offsetof(PA_CMD_BLOCK, tag), 4);
        // Other transfers keep the current choice; the block that changes it already goes to the
        // new side.
        if (tag == ACQLINK_CMD_TAG && data[offsetof(PA_CMD_BLOCK, command)] == 1)
            detection_ = (data[kModeByte] >> 5) & 1;
    }
    if (detection_)
        SimStreamAnalyser::onBulkData(data, length);
    else
        SimAnalyser::onBulkData(data, length);
}

int SimDetectorCapture::bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs)
{
    if (!detection_)
        return SimAnalyser::bulkIn(data, length, timeoutMs);
    // Lets cancelBulkIn pass a cancel to the stream only while a read is inside it.
    ++reading_;
    const int n = SimStreamAnalyser::bulkIn(data, length, timeoutMs);
    --reading_;
    return n;
}

void SimDetectorCapture::cancelBulkIn()
{
    if (!detection_)
        SimAnalyser::cancelBulkIn();
    else if (reading_ > 0)
        SimStreamAnalyser::cancelBulkIn();
}

} // namespace sim
