#include "sim/analyser/SimInstruments.h"

#include "sim/analyser/SimStackPort.h"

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

std::vector<std::shared_ptr<SimAnalyser>> makeSimInstruments(int count)
{
    std::vector<std::shared_ptr<SimAnalyser>> out;
    for (int d = 0; d < count; ++d) {
        SimAnalyser::Config config;
        config.modelId = 403;
        config.speed = jxusb::Speed::Super;
        config.serial = simSerial(d);
        // The logic-analyser modes' block layout: counts in the parameter block, the memory
        // packed as the logic conversion reads it.
        config.capture.family = 3;
        config.capture.packedBits = -1;
        auto analyser = std::make_shared<SimAnalyser>(config);
        {
            auto lock = analyser->captureLock();
            analyser->capture().setPattern([d](int64_t i) { return simLogicSignal(d, i); });
            SimCapture::InfoBlock info;
            info.unfinishedPolls = 3;
            analyser->capture().setInfoBlock(info);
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
