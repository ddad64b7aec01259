#include "sim/stream/SimInstruments.h"

#include "sim/analyser/SimStackPort.h"
#include "sim/stream/SimBusTraffic.h"
#include "sim/stream/SimMixedSignalStream.h"
#include "sim/stream/SimProtocolEngines.h"
#include "sim/stream/SimStreamPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace sim {

namespace {

constexpr int kBinZeroVolts = 255;
constexpr int kBin3V3 = 222;
// The converters' uncalibrated transfer: code = zero - volts / step.
constexpr double kCodeZero = 2039.854842;
constexpr double kCodeStep = 0.012472655;
constexpr uint64_t kEndless = uint64_t{1} << 46;   // bytes: more than any PC buffer takes

// The data-rate detection's capture: samples at 200 MHz, the traffic at the pace the protocol
// engines see it (a step of 160 ns), a trace word at most this many samples after the last.
constexpr int64_t kDetectionSamplesPerStep = 32;
constexpr int64_t kLongestIncrement = 31;
constexpr int64_t kLongestGap = 0xFFFFFF;

// One channel's changes as the detection streams them on these 16-channel instruments: trace
// words of layout A (32 bits: a gap word, or the increment over the levels), word by word from
// the run's start. The words are asked for in order; an earlier one starts the walk again.
class DetectionTrace
{
public:
    DetectionTrace(int device, SimLogic logic, int channel) : device_(device), logic_(logic), channel_(channel) {}

    uint32_t word(uint64_t i)
    {
        if (i < first_)
            *this = DetectionTrace(device_, logic_, channel_);
        while (i >= first_ + words_.size()) {
            if (words_.size() > 64) {
                first_ += words_.size();
                words_.clear();
            }
            nextChange();
        }
        return words_[static_cast<size_t>(i - first_)];
    }

private:
    bool level(int64_t sample) const
    {
        if (logic_ == SimLogic::Bus && channel_ < 7)
            return (simBusLines(125 * device_ + sample / kDetectionSamplesPerStep) >> channel_) & 1;
        return (simLogicSignal(logic_, device_, sample) >> channel_) & 1;
    }

    // The next sample at which the channel's level differs from the one at `sample`.
    int64_t after(int64_t sample) const
    {
        if (logic_ == SimLogic::Bus && channel_ < 7) {
            const int64_t step = 125 * device_ + sample / kDetectionSamplesPerStep;
            const int64_t next = simBusNextChange(step, uint16_t(1u << channel_));
            if (next != std::numeric_limits<int64_t>::max())
                return (next - 125 * device_) * kDetectionSamplesPerStep;
            return sample + kLongestGap + kLongestIncrement;
        }
        // The signal model changes only every eight samples.
        const bool now = level(sample);
        for (int64_t t = (sample / 8 + 1) * 8; t < sample + kLongestGap; t += 8)
            if (level(t) != now)
                return t;
        return sample + kLongestGap + kLongestIncrement;
    }

    void nextChange()
    {
        // The first word gives the level the run starts at.
        const int64_t at = started_ ? after(at_) : 1;
        started_ = true;
        const int64_t distance = std::min(at - at_, kLongestGap + kLongestIncrement);
        const int64_t gap = distance > kLongestIncrement ? distance - kLongestIncrement : 0;
        if (gap)
            words_.push_back(0x80000000u | uint32_t(gap));
        at_ += distance;
        words_.push_back(uint32_t(distance - gap) << 24 | (level(at_) ? 1u << channel_ : 0u));
    }

    int device_;
    SimLogic logic_;
    int channel_;
    bool started_ = false;
    int64_t at_ = 0;             // sample of the last change written
    uint64_t first_ = 0;         // index of words_[0]
    std::vector<uint32_t> words_;
};

} // namespace

uint16_t simLogicSignal(int device, int64_t i)
{
    const uint64_t u = static_cast<uint64_t>(i + (int64_t{1} << 40) + 1000 * device);
    uint32_t count = static_cast<uint32_t>(u >> 3) & 0x3FFF;
    if (device % 2)
        count = ~count & 0x3FFF;
    return static_cast<uint16_t>(0x8000u | count);
}

uint16_t simLogicSignal(SimLogic logic, int device, int64_t i)
{
    const uint16_t count = simLogicSignal(device, i);
    if (logic == SimLogic::Counter)
        return count;
    // The same steps as the count's, so that the traffic changes only where the count may.
    const int64_t step = (i + 1000 * device) >> 3;
    static_assert(kSimBusSamplesPerStep == 8, "the traffic steps with the count's lowest channel");
    return static_cast<uint16_t>((count & ~kSimBusChannels) | simBusLines(step));
}

double simAnalogVolts(int device, int channel, int64_t i)
{
    const int64_t u = i + (int64_t{1} << 40) + 250 * channel + 100 * device;
    if (channel % 2 == 0)
        return 1.5 * std::sin(2 * std::acos(-1.0) * static_cast<double>(u % 2000) / 2000.0);
    const int64_t phase = u % 1000;
    return phase < 500 ? 2.0 * static_cast<double>(phase) / 500.0 : 2.0 * static_cast<double>(1000 - phase) / 500.0;
}

uint16_t simAnalogCode(double volts)
{
    return static_cast<uint16_t>(std::clamp(std::lround(kCodeZero - volts / kCodeStep), 1L, 4094L));
}

uint32_t simTraceWord(int device, uint64_t word, SimLogic logic)
{
    const int64_t w = static_cast<int64_t>(word) - kSimStreamTriggerWord;
    return (w == 0 ? 0x40000000u : 0u) | 8u << 24 | simLogicSignal(logic, device, 8 * w);
}

std::string simSerial(int device)
{
    char text[16];
    std::snprintf(text, sizeof text, "SIM-%04d", device + 1);
    return text;
}

uint32_t simStreamWord(int device, uint64_t word, SimLogic logic)
{
    const int64_t first = 2 * (static_cast<int64_t>(word) - kSimStreamTriggerWord);
    return static_cast<uint32_t>(simLogicSignal(logic, device, first)) << 16 | simLogicSignal(logic, device, first + 1);
}

std::vector<std::shared_ptr<SimStreamAnalyser>> makeSimInstruments(int count, SimLogic logic)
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
        plan.totalBytes = kEndless;
        plan.bytesPerSecond = 400 * 1024 * 1024;
        plan.word = [d, logic](uint64_t i) { return simStreamWord(d, i, logic); };
        // Packed as the memory is (two samples a word at 16 bits, as simStreamWord has them).
        plan.sample = [d, logic](int64_t i) { return simLogicSignal(logic, d, i); };
        plan.triggerWord = kSimStreamTriggerWord;
        // Bit 30 of every word is the trigger mark: at 16 bits a sample it is channel 14 of the
        // word's first sample, which stays low; narrower samples give that bit up to the mark.
        plan.markTriggerWord = true;
        plan.whenAsked = true;
        plan.traceWord = [d, logic](uint64_t i) { return simTraceWord(d, i, logic); };
        plan.detectionRun = [d, logic](int channel) -> std::function<uint32_t(uint64_t)> {
            auto trace = std::make_shared<DetectionTrace>(d, logic, std::clamp(channel, 0, 15));
            return [trace](uint64_t i) { return trace->word(i); };
        };
        plan.laModeFrames = [d, logic](const uint32_t *registers, uint64_t triggerWord) -> SimStreamPlan::FrameFill {
            // The converter codes of one period of each input, computed once for the run.
            auto codes = std::make_shared<std::vector<uint16_t>>(16 * 2000);
            for (int c = 0; c < 16; ++c)
                for (int64_t i = 0; i < 2000; ++i)
                    (*codes)[static_cast<size_t>(c * 2000 + i)] = simAnalogCode(simAnalogVolts(d, c, i));
            auto stream = std::make_shared<SimMixedSignalStream>(
                registers,
                [d, logic](int64_t first, uint16_t *out, size_t count) {
                    for (size_t k = 0; k < count; ++k)
                        out[k] = simLogicSignal(logic, d, first + static_cast<int64_t>(k));
                },
                [codes](int c, int64_t first, uint16_t *out, size_t count) {
                    const uint16_t *period = codes->data() + static_cast<size_t>(c) * 2000;
                    int64_t i = ((first % 2000) + 2000) % 2000;
                    for (size_t k = 0; k < count; ++k) {
                        out[k] = period[i];
                        if (++i == 2000)
                            i = 0;
                    }
                },
                triggerWord);
            return [stream](uint64_t first, uint32_t *out, size_t count) { stream->fill(first, out, count); };
        };
        analyser->setPlan(plan);
        {
            auto lock = analyser->captureLock();
            analyser->capture().setPattern([d, logic](int64_t i) { return simLogicSignal(logic, d, i); });
            analyser->capture().setPatternStep(8);
            // Run as protocol analysers, their inputs are an idle bus: gap words of no periods.
            analyser->capture().setProtocolPattern([](int64_t) { return 0x80000000u; });
            // With the lines' levels recorded (the waveform included) each word is one period
            // of the idle bus: both lines high, in the level bits above an I2C engine's 17
            // field bits.
            analyser->capture().setProtocolLevelsPattern([](int64_t) { return 1u << 24 | 3u << 17; });
            // With bus traffic on the inputs, the engines of I2C, UART, SPI and CAN frame it.
            if (logic == SimLogic::Bus)
                analyser->capture().setProtocolEngine(
                    [d](const SimCapture::ProtocolSetup &setup) { return simProtocolEngine(setup, d); });
            analyser->capture().setRegisterRunsStreamed(true);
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
