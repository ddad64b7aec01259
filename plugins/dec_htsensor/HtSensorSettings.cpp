/*
 * Supplies the settings-derived data that the decoder, labels and report share: sensor timing, the
 * sample range, the column layout and the conversion of raw words. TimingOf chooses between a
 * preset row and the custom words, and both conversions take the calculation type from the caller.
 */
#include "plugins/dec_htsensor/HtSensorSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace HtSensor {

// Each row lists minimums, then maximums, in Phase order and microseconds. The row index is the
// model number stored in word 1 and also indexes kModelNames, so reordering rows would change what
// saved settings mean.
const TimingRow kPresets[kPresetCount] = {
    // AM2120
    {{1000, 10, 75, 75, 48, 22, 68, 45}, {20000, 200, 85, 85, 55, 30, 75, 55}, 0},
    // AM2320
    {{800, 20, 75, 75, 48, 22, 68, 45}, {20000, 200, 85, 85, 55, 30, 75, 55}, 0},
    // CHTA30
    {{800, 5, 75, 75, 48, 22, 68, 45}, {20000, 200, 85, 85, 55, 30, 75, 55}, 0},
    // DHT11
    {{18000, 10, 81, 85, 52, 23, 68, 52}, {30000, 20, 85, 88, 56, 27, 74, 56}, 1},
};

const char *const kModelNames[kPresetCount + 1] = {"AM2120", "AM2320", "CHTA30", "DHT11", "Custom"};

TimingRow TimingOf(const _PLUGINCFG *cfg)
{
    const uint32_t model = ModelOf(cfg);
    if (model < uint32_t(kPresetCount))
        return kPresets[model];
    if (model != uint32_t(kCustomModel))
        return kPresets[0];
    return StoredTiming(cfg);
}

TimingRow StoredTiming(const _PLUGINCFG *cfg)
{
    TimingRow row{};
    for (int k = 0; k < kTimingWords; ++k) {
        row.min[k] = uint16_t(kTimingMin[k].Get(cfg));
        row.max[k] = uint16_t(kTimingMax[k].Get(cfg));
    }
    row.calculation = int(CalculationOf(cfg));
    return row;
}

void WriteDefaults(_PLUGINCFG *) {}

SampleRange Range(const _PLUGINCFG *cfg)
{
    const uint32_t n = kRangeFrom.get(cfg), m = kRangeTo.get(cfg);
    // Only the start treats 0 specially, because mark 0 stands for the capture end.
    int64_t start = n == 0 ? 0 : CaptureMark(cfg, n);
    int64_t end = CaptureMark(cfg, m);
    if (end <= start)
        std::swap(start, end);
    return {start, end};
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Humidity(RH)", "Temperature", "Checksum"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {150, 200, 120, 150, 150, 100, 100, 100, 0, 0, 0, 0};
}

// Calculation 1 reads 0x3719 as 55 + 25/100 = 55.25.
double ConvertHumidity(uint32_t v, uint32_t calculation)
{
    v &= 0xFFFF;
    if (calculation == 0)
        return double(v) / 10.0;
    return double((v >> 8) & 0xFF) + double(v & 0xFF) / 100.0;
}

double ConvertTemperature(uint32_t v, uint32_t calculation, uint32_t unit)
{
    v &= 0xFFFF;
    double t = calculation == 0 ? double(v & 0x7FFF) / 10.0 : double((v >> 8) & 0x7F) + double(v & 0xFF) / 100.0;
    if (v & 0x8000)
        t = -t;
    switch (unit) {
    case 0: return t;
    case 1: return t * 9.0 / 5.0 + 32.0;
    case 2: return t + 273.15;
    default: return 0.0;
    }
}

} // namespace HtSensor
