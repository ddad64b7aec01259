// The SDK's measurement and spectrum exports: the engines are made on first use and go with
// uDsoSDKShutdown.
#include "libs/scopehw/sdk/SdkState.h"

#include <memory>

using namespace scopesdk;

// Measures the caller's samples with an engine and a source record kept in the SDK state.
// uDsoSDKMeasurement does a whole measurement in one call, while the uDsoSDKMeasEx exports split
// it: fill the source, add types, start, then read results. Both ways share the same engine and
// source, so one replaces what the other has set up and they must not be interleaved. The spectrum
// export stands apart with an object of its own.
static_assert(sizeof(SdkMeasureRecord) == 112, "the caller's measurement record");

namespace {

// Upper bound for a type list that holds no closing -1.
constexpr int32_t kMaxTypes = 30;
constexpr int32_t kSdkBits = 12;

// Makes the engine and the source together, so a caller may use Sdk().measureSource without a test
// once this has returned.
JxSDKMeasurement &Engine()
{
    SdkState &s = Sdk();
    if (!s.measure)
        s.measure = std::make_unique<JxSDKMeasurement>(2);
    if (!s.measureSource)
        s.measureSource = std::make_unique<SdkMeasureSource>();
    return *s.measure;
}

// Channel 0 alone unless channel 1 has samples.
void PrepareSource(SdkMeasureSource &source)
{
    // A set bit leaves a channel out: ~1 has every bit but the lowest set, which keeps channel 0
    // alone, and 0 leaves none out.
    source.bits = kSdkBits;
    source.skipMask = source.channel[1].samples ? 0 : ~1;
}

} // namespace

int32_t uDsoSDKMeasurement(const int32_t *types, int32_t start, int32_t end, const SdkMeasureRecord *record,
                           const volatile uint8_t *stopFlag, int32_t *valid, double *values)
{
    return Export<int32_t>(0, [&]() -> bool {
        if (!types || !record || !valid || !values)
            return Fail(1);
        if (!DeviceCheck())
            return false;
        JxSDKMeasurement &engine = Engine();
        SdkMeasureSource &source = *Sdk().measureSource;
        // Starts from a blank source, so that channels set earlier through uDsoSDKMeasExInit do
        // not take part.
        source = SdkMeasureSource();
        source.sampleRate = record->sampleRate;
        source.further = record->further;
        for (int c = 0; c < 2; ++c) {
            SdkMeasureChannel &ch = source.channel[size_t(c)];
            // Only the pointer is stored; the caller's samples must stay in place while the engine
            // works on them.
            ch.samples = record->samples[c];
            ch.channelWord = record->channelWord[c];
            ch.position = record->position[c];
            ch.centre = record->centre[c];
            ch.offset = record->offset[c];
            ch.gain = record->gain[c];
            ch.voltDivFactor = record->voltDivFactor[c];
        }
        PrepareSource(source);
        if (!engine.Reset(false))
            return Fail(15);
        int32_t count = 0;
        // The list ends at -1 or after kMaxTypes entries: {3, 7, -1} gives a count of 2, and then
        // only the first two places of valid and values are written.
        while (count < kMaxTypes && types[count] != -1)
            ++count;
        for (int32_t j = 0; j < count; ++j)
            if (!engine.AddType(0, types[j], true, false))
                return Fail(18);
        if (!engine.SetRange(-1, start, end))
            return Fail(19);
        if (!engine.StartCal(source, 1, false, stopFlag))
            return Fail(20);
        for (int32_t j = 0; j < count; ++j) {
            double v = 0;
            // A type without a result gets 0 in both arrays and the call still succeeds, so valid
            // must be read to tell it from a measured 0.
            valid[j] = engine.GetResult(0, types[j], 0, &v) ? 1 : 0;
            values[j] = valid[j] ? v : 0.0;
        }
        return true;
    });
}

// Sets one channel per call and leaves the others as they were. The sample rate and further belong
// to the whole source, so the last call decides them. The samples are not copied and must outlive
// uDsoSDKMeasExStart.
int32_t uDsoSDKMeasExInit(int32_t channel, int32_t channelWord, double position, double centre, double offset,
                          double gain, int32_t voltDivFactor, int64_t sampleRate, int32_t further,
                          const int16_t *samples)
{
    return Export<int32_t>(0, [&]() -> bool {
        if (!samples || channel < 0 || channel >= kMeasMaxChannels)
            return Fail(1);
        if (!DeviceCheck())
            return false;
        Engine();
        SdkMeasureSource &source = *Sdk().measureSource;
        SdkMeasureChannel &ch = source.channel[size_t(channel)];
        ch.samples = samples;
        ch.channelWord = channelWord;
        ch.position = position;
        ch.centre = centre;
        ch.offset = offset;
        ch.gain = gain;
        ch.voltDivFactor = voltDivFactor;
        source.sampleRate = sampleRate;
        source.further = further;
        return true;
    });
}

int32_t uDsoSDKMeasExAddType(int32_t id)
{
    // Fail runs only when the type is refused, and its false becomes the result.
    return Export<int32_t>(0, [&]() -> bool { return Engine().AddType(0, id, true, false) || Fail(18); });
}

int32_t uDsoSDKMeasExStart(int32_t start, int32_t end, const volatile uint8_t *stopFlag)
{
    return Export<int32_t>(0, [&]() -> bool {
        JxSDKMeasurement &engine = Engine();
        SdkMeasureSource &source = *Sdk().measureSource;
        // Channel 0 takes part in each calculation, so it must have been set before the start.
        if (!source.channel[0].samples)
            return Fail(1);
        if (!DeviceCheck())
            return false;
        if (!engine.SetRange(-1, start, end))
            return Fail(19);
        // Done at the start rather than in uDsoSDKMeasExInit, because only now is it settled
        // whether channel 1 has samples.
        PrepareSource(source);
        return engine.StartCal(source, 1, false, stopFlag) || Fail(20);
    });
}

int32_t uDsoSDKMeasExGetResult(int32_t id)
{
    // Reads the engine without making one, so asking before any measurement just gives false.
    return Export<int32_t>(0, [&]() -> bool {
        double v = 0;
        return Sdk().measure && Sdk().measure->GetResult(0, id, 0, &v);
    });
}

// Gives 0.0 when there is no result; uDsoSDKMeasExGetResult tells that from a true zero.
double uDsoSDKMeasExGetValue(int32_t id)
{
    return Export<double>(0.0, [&]() {
        double v = 0;
        return Sdk().measure && Sdk().measure->GetResult(0, id, 0, &v) ? v : 0.0;
    });
}

// Resets the engine but keeps it, and the source too, until the shutdown.
int32_t uDsoSDKMeasExFreeResource(void)
{
    return Export<int32_t>(0, [] {
        if (Sdk().measure)
            Sdk().measure->Reset(false);
        return true;
    });
}

int32_t uDsoSDKGetFFTData(const double *samples, int32_t count, int32_t outputKind, int32_t window, double *output)
{
    return Export<int32_t>(0, [&]() -> bool {
        if (!samples || !output)
            return Fail(1);
        if (!DeviceCheck())
            return false;
        SdkState &s = Sdk();
        // The object is made once, for 65536, and reused by later calls.
        if (!s.fft)
            s.fft = std::make_unique<JxSDKFFT>(65536);
        return s.fft->Compute(samples, count, outputKind, window, output);
    });
}
