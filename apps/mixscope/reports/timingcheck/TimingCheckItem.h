#pragma once
// One rule of the timing-check report and the marks its last result left for the pictures, with
// the type tables: the 33 timing types (256 + n) and the six sample edges (512 + e).

#include <QString>

#include <cstdint>

constexpr int kTimingTypeBase = 256;
constexpr int kTimingTypeCount = 33;
constexpr int kSampleEdgeBase = 512;
constexpr int kSampleEdgeCount = 6;

struct TimingCheckItem {
    QString specName;
    QString description;
    QString labelA;
    QString labelB;
    int32_t type = 0;
    double minLimit = 0;
    double maxLimit = 0;
    bool hasMin = false;
    bool hasMax = false;
    QString minText;
    QString maxText;
    int32_t ruleModeA = -1; // -1 none, 0/1 fraction of the amplitude, 2 level in mV
    int32_t ruleModeB = -1;
    double ruleLevelA = 0;
    double ruleLevelB = 0;
    int32_t passCountA = 0;
    int32_t passCountB = 0;
    int32_t rangeStartCursor = 0; // 0 the first sample, else a cursor letter's code
    int32_t rangeEndCursor = 0;
    bool computed = false;
    bool failed = false;
    QString storedText;
    double storedValue = 0;
};

struct TimingCheckMark {
    uint8_t markFailed = 0;
    double value = 0;
    int64_t markB = 0; // ps
    int64_t markA = 0;
    double levelA = 0;
    double levelB = 0;
    uint8_t levelsValid = 0;
    int64_t strapMark = 0;
    QString caption;
    int32_t fallingA = 0;
    int32_t fallingB = 0;
};

// "CH A Rise to CH B Rise" ... for 256-288 (untranslated; context "LaTimingMeasReport").
const char *TimingTypeDisplayName(int type);
// "Channel Low" ... for 512-517.
const char *SampleEdgeDisplayName(int type);
// Types that measure label A alone (260-276).
bool IsOneLabelType(int type);
// The limit of a type as the table shows it: times with 3 decimals, counts whole, slew rates
// and levels by their formatters.
QString FormatLimitText(int type, double value);
// A capture's start (ms since the epoch, local time) as the report files write it:
// "Mar-04-2026 05:06:07".
QString ReportCaptureTimeText(int64_t ms);
