// The measurement engine's working records: the sample record of one pass (DSDATA), the level
// histogram jobs and levels of a source, the edges and cycles found in a range, the result of
// one measurement, a reference point, and the per-measurement record that ties them together.
#pragma once

#include "common/scope/AnalysisItems.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

// The samples of one pass: per channel that is on, the screen's range of ADC codes (one 32-bit
// cell a sample, the unsigned code in the low half) with the channel's calibration.
struct DSDATA
{
    static constexpr int kChannels = 256;

    DSDATA() = default;
    ~DSDATA()
    {
        for (int32_t *channel : samples)
            delete[] channel;
    }
    DSDATA(const DSDATA &) = delete;
    DSDATA &operator=(const DSDATA &) = delete;

    int32_t *samples[kChannels] = {}; // owned; null for a channel that is off
    int64_t sampleRate = 0;           // samples per second
    uint32_t channelMask = 0;         // bit (c mod 32) of every channel c that is on
    uint32_t flags = 0;               // kInterpolated: sin(x)/x points, the Ex formulas apply
    double centre[kChannels] = {};    // ADC code of 0 V
    double offset[kChannels] = {};    // volts
    double scale[kChannels] = {};     // volts per code
    int32_t adcBits = 0;              // 8 or 16
    double probe[kChannels] = {};     // probe factor
    int32_t unitCode[kChannels] = {}; // the channel's unit: 0 voltage, 1 current
    int32_t interpFactor = 0;         // interpolated points per source sample; 0 on the plain path
    int32_t rateMultiplier = 1;       // interpolated path: the sample rate's multiplier

    static constexpr uint32_t kInterpolated = 2;

    // The channel's samples, or null. The mask keeps only 32 bits, so a channel is known to be on
    // by its own array.
    const int32_t *Channel(int c) const { return c >= 0 && c < kChannels ? samples[c] : nullptr; }
};

// The levels of one source of one measurement, in ADC codes.
struct MeasureLevelData
{
    uint8_t invalid = 0; // flat: max - min below 5 codes
    int32_t max = 0;
    int32_t min = 65536;
    int32_t top = 0;
    int32_t base = 0;
    int32_t middle = 0;
    int64_t mean = 0;    // the sum of the codes while accumulating, then the mean
    int32_t count = 0;
    int32_t range = 0;
    int32_t amplitude = 0;
    // Validity of max, min, top, base, middle, mean, range and amplitude, in that order.
    uint8_t valid[8] = {};

    enum Item { kMax, kMin, kTop, kBase, kMiddle, kMean, kRange, kAmplitude };
};

// One histogram job: the levels of one measurement's source over its range.
struct MeasureLevelJob
{
    static constexpr int kCodes = 65536;

    MeasureLevelJob(int index, int64_t start, int64_t end)
        : measIndex(index), rangeStart(start), rangeEnd(end), histogram(kCodes, 0)
    {
    }

    int32_t measIndex = 0;
    int64_t rangeStart = 0;
    int64_t rangeEnd = 0; // exclusive
    bool active = false;
    std::vector<uint32_t> histogram; // one counter per code
    MeasureLevelData levels;
};

// One edge: begin is the first sample in the band (the sample before a one-step jump), end the
// first sample beyond the far threshold. Slope 2 rising, 1 falling.
struct MeasureEdgeData
{
    int32_t end = 0;
    int32_t begin = 0;
    int32_t middle = 0;
    int32_t slope = 0;
};

// The cycle around a measurement's reference position: edges A, B, C in time order. Slopes and
// polarity here are 1 rising, 2 falling.
struct MeasureCycleData
{
    uint8_t foundA = 0;
    uint8_t foundB = 0;
    int64_t edge[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}; // A, B, C: begin, middle, end
    int32_t slope[3] = {};
    int32_t edgeCount = 0;
    int32_t polarity = -1;
};

// The result of one measurement and its statistics.
struct MeasureResultData
{
    uint8_t valid = 0;
    int32_t flags = 0;          // kStatistics: the statistics run for this measurement
    int32_t acqCount = 0;       // values in the statistics
    double reserved0 = 0;
    double sumSquares = 0;
    double current = 0;
    double average = 0;
    double minimum = 1e12;
    double maximum = -1e12;
    double std = 0;
    int32_t unit = -1;          // 0 volts, 2 hertz, 3 time, 4 percent, 5 degrees, 6 slew rate, -1 count
    int32_t reserved1 = 0;
    int32_t reserved2[2] = {};
    int64_t refCount = 0;       // cycles or edges that went into the values
    double reserved3[10] = {};
    uint8_t counted = 0;        // the statistics took this pass's value
    double passMax = -1e12;     // raw units, measurements over every edge
    double passMin = 1e12;

    static constexpr int32_t kStatistics = 2;
};

// One reference point: a marker segment for the display, x in samples, y in volts (no probe).
struct WfmRefPoint
{
    int32_t channel1 = 0;
    int32_t channel2 = 0;
    double x1 = 0, x2 = 0;
    double y1 = 0, y2 = 0;
    int32_t kind = 0;
    uint8_t flag = 0;
    uint8_t style = 0;
    uint8_t zero[2] = {};
};

// One configured measurement's working data, owned by the worker.
struct _OneMeasureData
{
    _OneMeasureData()
        : settings(new _OneMeasureSettings), levelData1(new MeasureLevelData), levelData2(new MeasureLevelData),
          cycle(new MeasureCycleData), result(new MeasureResultData)
    {
        levelData1->base = levelData2->base = 65536;
    }

    std::unique_ptr<_OneMeasureSettings> settings;
    bool levelsTaken1 = false;
    std::unique_ptr<MeasureLevelData> levelData1;
    bool levelsTaken2 = false;
    std::unique_ptr<MeasureLevelData> levelData2;
    bool cycleFound = false;
    std::unique_ptr<MeasureCycleData> cycle;
    std::unique_ptr<MeasureResultData> result;
    bool fresh = true; // set at creation, cleared after each formula call
};
