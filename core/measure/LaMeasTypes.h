#pragma once
// Measurement type ids of the analyser: the digital measurements of the measurement report
// (1-15), the timing check's edge-timing, level and count types (256-288, 512-517) and the analog
// measurements of the report (1280-1308). One enum for every user of the worker.

#include <cstdint>

enum LaMeasType : int32_t {
    kMeasNone = 0,
    // Digital, measurement report.
    kMeasPeriodTime = 1,
    kMeasFrequency = 2,
    kMeasEdgeCount = 3,
    kMeasCycleCount = 4,
    kMeasPosPulseCount = 5,
    kMeasNegPulseCount = 6,
    kMeasPosDuty = 7,
    kMeasNegDuty = 8,
    kMeasPosPulseWidth = 9,
    kMeasNegPulseWidth = 10,
    kMeasRiseToRise = 11,
    kMeasFallToFall = 12,
    kMeasRiseToFall = 13,
    kMeasFallToRise = 14,
    kMeasPhaseDelay = 15,
    // Timing check: channel A edge to channel B edge, each group Rise/Rise, Rise/Fall, Fall/Rise,
    // Fall/Fall.
    kChkRiseToRise = 256,
    kChkRiseToFall = 257,
    kChkFallToRise = 258,
    kChkFallToFall = 259,
    kChkHighTime = 260,
    kChkLowTime = 261,
    kChkHighPulseCount = 262,
    kChkLowPulseCount = 263,
    kChkRiseEdgeCount = 264,
    kChkFallEdgeCount = 265,
    kChkEdgeCount = 266,
    kChkSlewRate = 267,
    kChkVMax = 268,
    kChkVMin = 269,
    kChkVPP = 270,
    kChkVHigh = 271,
    kChkVLow = 272,
    kChkVAmplitude = 273,
    kChkVMean = 274,
    kChkRiseTime = 275,
    kChkFallTime = 276,
    kChkRiseToNextRise = 277,
    kChkRiseToNextFall = 278,
    kChkFallToNextRise = 279,
    kChkFallToNextFall = 280,
    kChkRiseToPrevRise = 281,
    kChkRiseToPrevFall = 282,
    kChkFallToPrevRise = 283,
    kChkFallToPrevFall = 284,
    kChkRiseToLastRise = 285,
    kChkRiseToLastFall = 286,
    kChkFallToLastRise = 287,
    kChkFallToLastFall = 288,
    // Timing check, hardware straps: level of A at an event of B.
    kChkAtLow = 512,
    kChkAtHigh = 513,
    kChkAtAny = 514,
    kChkAtRising = 515,
    kChkAtFalling = 516,
    kChkAtChanging = 517,
    // Analog, measurement report.
    kMeasAFrequency = 1280,
    kMeasAPeriod = 1281,
    kMeasAVMax = 1282,
    kMeasAVMin = 1283,
    kMeasAVHigh = 1284,
    kMeasAVLow = 1285,
    kMeasAVPeakToPeak = 1286,
    kMeasAVAmplitude = 1287,
    kMeasAVRms = 1288,
    kMeasAVMean = 1289,
    kMeasAVMid = 1290,
    kMeasAHighDuty = 1291,
    kMeasALowDuty = 1292,
    kMeasAHighPeriod = 1293,
    kMeasALowPeriod = 1294,
    kMeasARiseTime = 1295,
    kMeasAFallTime = 1296,
    kMeasAPosOvershoot = 1297,
    kMeasANegOvershoot = 1298,
    kMeasARisingPreshoot = 1299,
    kMeasAFallingPreshoot = 1300,
    kMeasARiseToRise = 1301,
    kMeasAFallToFall = 1302,
    kMeasARiseToFall = 1303,
    kMeasAFallToRise = 1304,
    kMeasAPhaseDelay = 1305,
    kMeasARisingEdgeCount = 1306,
    kMeasAFallingEdgeCount = 1307,
    kMeasAEdgeCount = 1308,
};

// The first analog channel number; analog channel n is this + n, digital channels lie below 4096.
constexpr int32_t kMeasAnalogChannelBase = 8192;
constexpr int32_t kMeasDigitalChannelLimit = 4096;

inline bool IsAnalogMeasType(int32_t id) { return uint32_t(id - kMeasAFrequency) <= 28u; }

inline bool IsTwoChannelMeasType(int32_t id)
{
    return (id >= kMeasRiseToRise && id <= kMeasPhaseDelay) || (id >= kChkRiseToRise && id <= kChkFallToFall) ||
           (id >= kChkRiseToNextRise && id <= kChkFallToLastFall) || (id >= kChkAtLow && id <= kChkAtChanging) ||
           (id >= kMeasARiseToRise && id <= kMeasAPhaseDelay);
}

// Threshold kinds of the analog report types: 1 one level, 0 a high and a low level, 2 a level
// for each source; -1 for a type without thresholds.
inline int MeasThresholdKind(int32_t id)
{
    if (id == kMeasAFrequency || id == kMeasAPeriod || (id >= kMeasAHighDuty && id <= kMeasALowPeriod))
        return 1;
    if ((id >= kMeasARiseTime && id <= kMeasAFallingPreshoot) || (id >= kMeasARisingEdgeCount && id <= kMeasAEdgeCount))
        return 0;
    if (id >= kMeasARiseToRise && id <= kMeasAPhaseDelay)
        return 2;
    return -1;
}
inline bool IsThresholdMeasType(int32_t id) { return MeasThresholdKind(id) >= 0; }

// Next-edge and previous-edge delays trade places in the retry (277 with 281 ... 280 with 284);
// 0 for the other types.
inline int32_t MirroredEdgeType(int32_t id)
{
    if (id >= kChkRiseToNextRise && id <= kChkFallToNextFall)
        return id + 4;
    if (id >= kChkRiseToPrevRise && id <= kChkFallToPrevFall)
        return id - 4;
    return 0;
}
