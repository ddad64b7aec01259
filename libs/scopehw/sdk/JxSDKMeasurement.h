// The SDK's measurement engine: up to 31 quantities per channel on raw sample codes (signed
// 16-bit, or 32-bit values in thousandths), with optional statistics. Which routine computes
// which slot is held in two constant tables walked by the run, one per sample width.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr int32_t kMeasSlots = 31;
constexpr int32_t kMeasMaxChannels = 12;

enum MeasUnit : int32_t
{
    kUnitVoltage = 0,
    kUnitFrequency = 2,
    kUnitTime = 3,
    kUnitPercent = 4,
    kUnitPerCycle = 5,
    kUnitCount = 6,
};

struct MEAS_SLOT
{
    int32_t flags = 0;     // bit 0 selected, bit 1 statistics
    uint8_t done = 0;      // valid for this run
    int32_t start = 0, end = 0;
    int32_t unit = kUnitVoltage;
    int32_t n = 0, ringWrite = 0, ringRead = 0;
    double sum = 0, sumSq = 0;
    double current = 0, maximum = -1e12, minimum = 1e12, average = 0, deviation = 0;
    double raw = 0;        // before unit conversion: codes, samples, percent, hertz, degrees, counts
    int32_t position = -1; // where an overshoot or preshoot was found
    std::vector<double> ring;
};

struct MEAS_CHANNEL_RESULT
{
    double lowRef = 0.1, highRef = 0.9;
    std::array<MEAS_SLOT, kMeasSlots> items;   // the 31 slots ("slots" is taken by Qt)
    uint8_t cycleFound = 0;
    int32_t cycleStart = 0, cycleEnd = 0;
    double top = 0, base = 0;
    double maximum = 0, minimum = 0, mean = 0;
    int32_t refChannel = -1;
    uint8_t highPulseFound = 0, lowPulseFound = 0;
    uint8_t flat = 0;
    uint8_t dutyDone = 0;
    int32_t clip = 0;       // bit 0 near the top code, bit 1 near the bottom code
    int32_t window = 100;   // statistics history depth W
};

// What the run measures, per channel: samples and the scale that turns codes into volts.
struct SdkMeasureChannel
{
    const void *samples = nullptr;   // int16_t codes, or int32_t thousandths with flags bit 1
    double centre = 0, offset = 0, gain = 1, position = 0;
    int32_t voltDivFactor = 1;
    int32_t channelWord = 0;
    int32_t unitFlag = 0, divisor = 1;
};

struct SdkMeasureSource
{
    std::array<SdkMeasureChannel, kMeasMaxChannels> channel;
    int64_t sampleRate = 1;
    int32_t bits = 12;
    int32_t skipMask = 0;   // bit c: channel c does not take part
    int32_t flags = 0;      // bit 1: 32-bit samples
    int32_t further = 0;
    int32_t mode = 0;       // 16: the second channel does not take part
    bool wide() const { return (flags & 2) != 0; }
};

class JxSDKMeasurement
{
public:
    using Handler16 = bool (JxSDKMeasurement::*)(MEAS_CHANNEL_RESULT &, const int16_t *, int);
    using Handler32 = bool (JxSDKMeasurement::*)(MEAS_CHANNEL_RESULT &, const int32_t *, int);
    template <typename H>
    struct MEAS_CAL_ENTRY
    {
        int32_t id;
        H handler;
    };
    static const MEAS_CAL_ENTRY<Handler16> pMeasureCal[kMeasSlots + 1];
    static const MEAS_CAL_ENTRY<Handler32> pMeasureCalEx[kMeasSlots + 1];

    explicit JxSDKMeasurement(int32_t channels = 2);
    virtual ~JxSDKMeasurement();

    int32_t channelCount() const { return int32_t(channels_.size()); }

    // Clears every selection; with statistics, fresh rings.
    bool Reset(bool statistics = false);
    // id 0-30 or 2500-2530; false for another id or channel.
    bool AddType(int32_t channel, int32_t id, bool select, bool statistics);
    // [start, end) on every slot of one channel, or of all with channel -1.
    bool SetRange(int32_t channel, int32_t start, int32_t end);
    // The run: base passes, the table walk, the statistics. False when stopped or a pass fails.
    bool StartCal(const SdkMeasureSource &source, int32_t step, bool allCycles, const volatile uint8_t *stop);
    // kind 0 current, 1 maximum, 2 minimum, 3 average, 4 deviation, 5 raw, 7 count.
    bool GetResult(int32_t channel, int32_t id, int32_t kind, double *out) const;

    MEAS_CHANNEL_RESULT &channel(int32_t c) { return channels_[size_t(c)]; }
    const MEAS_CHANNEL_RESULT &channel(int32_t c) const { return channels_[size_t(c)]; }
    // The walk's handler calls of the last run (channel × 100 + slot), and how often the duty
    // routine computed, for the tests that count them.
    const std::vector<int32_t> &calls() const { return calls_; }
    int32_t dutyRuns() const { return dutyRuns_; }

    // The table's handlers: (channel, its samples, slot) -> success.
    bool CalFreqPeriod(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalFreqPeriodEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalRMS(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalRMSEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalDuty(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalDutyEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalRiseTime(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalRiseTimeEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalFallTime(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalFallTimeEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalPositiveOverShoot(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalPositiveOverShootEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalNegativeOverShoot(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalNegativeOverShootEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalRiseDelay(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalRiseDelayEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalFallDelay(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalFallDelayEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalRPreShoot(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalRPreShootEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalFPreShoot(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalFPreShootEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalPhase(MEAS_CHANNEL_RESULT &r, const void *x, int slot);
    bool CalAverageFreq(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalAverageFreqEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);
    bool CalEdgeCnt(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot);
    bool CalEdgeCntEx(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot);

private:
    // The phase stands in both tables under each table's signature.
    bool phase16(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot) { return CalPhase(r, x, slot); }
    bool phase32(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot) { return CalPhase(r, x, slot); }

    template <typename T> bool basePasses(MEAS_CHANNEL_RESULT &r, const T *x);
    template <typename T> bool levels(MEAS_CHANNEL_RESULT &r, const T *x);
    template <typename T> void findCycle(MEAS_CHANNEL_RESULT &r, const T *x);
    template <typename T> std::vector<int32_t> transitions(const MEAS_CHANNEL_RESULT &r, const T *x, size_t most) const;
    template <typename T> void periodSpread(MEAS_CHANNEL_RESULT &r, const T *x);
    template <typename T> bool walk(const MEAS_CAL_ENTRY<bool (JxSDKMeasurement::*)(MEAS_CHANNEL_RESULT &, const T *, int)> *table);
    template <typename T> bool freqPeriod(MEAS_CHANNEL_RESULT &r, const T *x, int slot);
    template <typename T> bool rms(MEAS_CHANNEL_RESULT &r, const T *x, int slot);
    template <typename T> bool duty(MEAS_CHANNEL_RESULT &r, const T *x, int slot);
    template <typename T> bool edge(MEAS_CHANNEL_RESULT &r, const T *x, bool rising);
    template <typename T> bool overshoot(MEAS_CHANNEL_RESULT &r, const T *x, bool positive);
    template <typename T> bool preshoot(MEAS_CHANNEL_RESULT &r, const T *x, bool rising);
    template <typename T> bool delay(MEAS_CHANNEL_RESULT &r, const T *x, bool rising);
    template <typename T> bool averageFreq(MEAS_CHANNEL_RESULT &r, const T *x, int slot);
    template <typename T> bool edgeCount(MEAS_CHANNEL_RESULT &r, const T *x, int slot);

    int32_t indexOf(const MEAS_CHANNEL_RESULT &r) const { return int32_t(&r - channels_.data()); }
    bool takesPart(int32_t c) const;
    template <typename T> const T *samplesOf(int32_t c) const
    {
        return static_cast<const T *>(source_->channel[size_t(c)].samples);
    }
    double unit() const;       // 1000 for 32-bit values in thousandths
    double minSwing() const;   // below it a signal is flat
    double margin() const;     // excursions this small are not overshoot
    bool stopped() const;
    double sampleRate() const { return double(source_->sampleRate); }
    bool delayFor(MEAS_CHANNEL_RESULT &r, int slot);
    void convertAndCount(int32_t c);

    std::vector<MEAS_CHANNEL_RESULT> channels_;
    const SdkMeasureSource *source_ = nullptr;
    int32_t step_ = 1;
    bool allCycles_ = false;
    int32_t current_ = 0;
    const volatile uint8_t *stop_ = nullptr;
    std::vector<int32_t> calls_;
    int32_t dutyRuns_ = 0;
};
