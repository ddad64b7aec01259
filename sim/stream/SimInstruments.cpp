#include "sim/stream/SimInstruments.h"

#include "sim/analyser/SimStackPort.h"
#include "sim/stream/SimStreamPlan.h"

#include <cstdio>

namespace sim {

namespace {

constexpr int kBinZeroVolts = 255;
constexpr int kBin3V3 = 222;

} // namespace

uint16_t simLogicSignal(int device, int64_t i)
{
    const uint64_t u = static_cast<uint64_t>(i + (int64_t{1} << 40) + 1000 * device);
    uint32_t count = static_cast<uint32_t>(u >> 3) & 0x3FFF;
    if (device % 2)
        count = ~count & 0x3FFF;
    return static_cast<uint16_t>(0x8000u | count);
}

std::string simSerial(int device)
{
    char text[16];
    std::snprintf(text, sizeof text, "SIM-%04d", device + 1);
    return text;
}

uint32_t simStreamWord(int device, uint64_t word)
{
    const int64_t first = 2 * (static_cast<int64_t>(word) - kSimStreamTriggerWord);
    return static_cast<uint32_t>(simLogicSignal(device, first)) << 16 | simLogicSignal(device, first + 1);
}

std::vector<std::shared_ptr<SimStreamAnalyser>> makeSimInstruments(int count)
{
    std::vector<std::shared_ptr<SimStreamAnalyser>> out;
    for (int d = 0; d < count; ++d) {
        SimAnalyser::Config config;
        config.modelId = 403;
        config.speed = jxusb::Speed::Super;
        config.serial = simSerial(d);
        // The logic-analyser modes' block layout: counts in the parameter block, the memory
        // packed as the logic conversion reads it.
        config.capture.family = 3;
        config.capture.packedBits = -1;
        auto analyser = std::make_shared<SimStreamAnalyser>(config);
        SimStreamPlan plan;
        plan.totalBytes = kSimStreamBytes;
        plan.bytesPerSecond = 400 * 1024 * 1024;
        plan.word = [d](uint64_t i) { return simStreamWord(d, i); };
        plan.triggerWord = kSimStreamTriggerWord;
        plan.markTriggerWord = true;   // channel 14 is low: bit 30 is free for the mark
        plan.whenAsked = true;
        analyser->setPlan(plan);
        {
            auto lock = analyser->captureLock();
            analyser->capture().setPattern([d](int64_t i) { return simLogicSignal(d, i); });
            SimCapture::InfoBlock info;
            info.unfinishedPolls = 3;
            analyser->capture().setInfoBlock(info);
            // The level histograms the threshold detection reads: channels 0-13 toggle between
            // 0 V and 3.3 V, channel 14 stays at 0 V and channel 15 at 3.3 V (bins as the
            // instrument's default calibration places them).
            std::vector<uint32_t> histogram(2 * 8192, 0);
            for (int set = 0; set < 2; ++set)
                for (int c = 0; c < 16; ++c) {
                    uint32_t *bins = histogram.data() + set * 8192 + c * 512;
                    bins[kBinZeroVolts] = c == 15 ? 0 : c == 14 ? 2000 : 1000;
                    bins[kBin3V3] = c == 14 ? 0 : c == 15 ? 2000 : 1000;
                }
            analyser->capture().setHistogram(histogram);
            SimCapture::AnalogStatus analog;
            analog.unfinishedPolls = 3;
            analyser->capture().setAnalogStatus(analog);
        }
        if (d > 0) {
            wireStackClock(*out.back(), *analyser);
            wireStackTrigger(*out.back(), *analyser);
        }
        out.push_back(std::move(analyser));
    }
    return out;
}

} // namespace sim
