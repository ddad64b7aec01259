#include "sim/stream/SimInstruments.h"

#include "sim/analyser/SimStackPort.h"
#include "sim/stream/SimStreamPlan.h"

#include <cstdio>

namespace sim {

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
