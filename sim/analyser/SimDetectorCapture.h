// The analyser in the capture mode of the data-rate detection (pure logic-analyser mode, set by
// the parameter block): there it streams its capture as trace words of layout A - 32-bit words,
// 64-bit words on instruments of more than 24 channels - and the capture here is a scripted
// clock on one channel, begun afresh by every run. In any other mode it answers as the plain
// simulated analyser.
#pragma once

#include "sim/stream/SimStreamAnalyser.h"

#include <atomic>

namespace sim {

struct SimClockSignal
{
    int channel = 0;              // the clock's channel (0-55)
    uint32_t halfPeriod = 100;    // sample periods between edges (1 to 2^24 + 30)
    int channels = 32;            // the instrument's channels: above 24 the trace words are 64-bit
    uint64_t captureBytes = 65536;   // bytes one run delivers
};

// Word i (32 bits) of the clock's trace-word stream: per edge a gap word for all but the last 31
// periods, then a data word with the new level; the first edge raises the channel.
uint32_t clockTraceWord(const SimClockSignal &clock, uint64_t i);

class SimDetectorCapture : public SimStreamAnalyser
{
public:
    SimDetectorCapture(const Config &config, const SimClockSignal &clock);

    // The last parameter block set pure logic-analyser mode.
    bool detectionMode() const { return detection_.load(); }

    int bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs) override;
    // Cuts a read in progress short, as a cancelled transfer ends; with no read in progress it
    // does nothing, so that the stop of one run does not fail the first read of the next.
    void cancelBulkIn() override;

protected:
    void onBulkData(const uint8_t *data, size_t length) override;

private:
    std::atomic<bool> detection_{false};
    std::atomic<int> reading_{0};   // bulk-IN reads in progress
};

} // namespace sim
