#pragma once
// The analog measurements of the analyser's built-in oscilloscope channels: levels, periods,
// pulses, duty, edge counts, edge shapes and two-channel timing over 12-bit sample codes. Codes
// run opposite to the voltage (the smallest code is the highest voltage); every rule below is
// stated on codes. Each operation takes one request, returns true when it produced a result and
// then fills the request's result fields; false leaves the results as they were.

#include "core/data/AnalogChannelData.h"
#include "core/measure/LA_RUNTIME_MEAS_VAR.h"
#include "core/measure/LaMeasChannel.h"
#include "core/measure/LaMeasTypes.h"
#include "core/measure/MeasExtremes.h"

#include <QString>

#include <cstdint>

class LaMeasThread;

// The analog records a run measures: the waveform view's array, its count and the view's analog
// time offset (ps). Borrowed for the run.
struct LaMeasAnalogInput
{
    const AnalogChannelData *records = nullptr;
    int count = 0;
    int64_t timeOffset = 0;
};

struct ANALOG_WAVE_STATS
{
    int32_t channel = 0;
    uint64_t start = 0, end = 0;
    uint8_t valid = 0;
    int32_t minCode = 0, maxCode = 0; // smallest and largest code
    int32_t top = 0, base = 0;        // histogram modes below and above the mean (high, low voltage)
    double mean = 0;
    double mid = 0;                   // (minCode + maxCode) / 2
    int64_t minIndex = 0, maxIndex = 0; // first sample of minCode and of maxCode
};

struct EDGE_CROSSINGS
{
    bool found = false;
    int64_t upperIndex = 0, lowerIndex = 0, midIndex = 0; // 0: not crossed
};

class JxAnalogMeas
{
public:
    JxAnalogMeas() = default; // no analog channels
    explicit JxAnalogMeas(const LaMeasThread *owner);
    explicit JxAnalogMeas(const LaMeasAnalogInput *input) : m_pInput(input) {}

    void SetTimeOrigin(int64_t ps) { m_i64TimeOrigin = ps; }

    // Levels and periods.
    bool MeasureFrequency(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureLevel(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureRms(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureDuty(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasurePulsePeriod(LA_RUNTIME_MEAS_VAR &r) const;
    bool CountEdges(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasurePulseTime(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureCheckLevel(LA_RUNTIME_MEAS_VAR &r) const;
    // Edge shapes.
    bool MeasureRiseTime(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureFallTime(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureOneRiseTime(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureOneFallTime(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasurePosOvershoot(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureNegOvershoot(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureRisingPreshoot(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureFallingPreshoot(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureSlewRate(LA_RUNTIME_MEAS_VAR &r) const;
    // Two-channel timing.
    bool MeasureEdgeDelay(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasurePhaseDelay(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureLevelAtEdge(LA_RUNTIME_MEAS_VAR &r) const;

    // Shared machinery.
    // The record of channel ch (8192 + n), or null for a bad channel.
    const AnalogChannelData *Channel(int32_t ch) const;
    int64_t TimeToSampleIndex(int64_t t, const AnalogChannelData &rec) const;
    int64_t SampleTime(int64_t i, const AnalogChannelData &rec) const;
    double CodeToMicroVolts(double code, const LA_RUNTIME_MEAS_VAR &r, bool isDifference, bool useB) const;
    QString FormatLevel(double code, const LA_RUNTIME_MEAS_VAR &r, bool isDifference, bool useB) const;
    ANALOG_WAVE_STATS GetWaveStats(const LA_RUNTIME_MEAS_VAR &r) const;
    bool GetLowHighLevels(const LA_RUNTIME_MEAS_VAR &r, bool sideA, double &high, double &low, bool needSwing) const;
    bool GetMidLevel(const LA_RUNTIME_MEAS_VAR &r, bool sideA, double &mid, double &towardTop, double &towardBase,
                     bool needSwing) const;
    EDGE_CROSSINGS FindRisingEdge(int64_t from, int64_t to, const AnalogChannelData &rec, int level1, int level2,
                                  int levelMid) const;
    EDGE_CROSSINGS FindFallingEdge(int64_t from, int64_t to, const AnalogChannelData &rec, int level1, int level2,
                                   int levelMid) const;
    double InterpolateCrossing(double level, int64_t i0, int64_t i1, const AnalogChannelData &rec) const;
    // The code for a level in millivolts; false when the record cannot convert.
    static bool MilliVoltsToCode(double mv, const AnalogChannelData &rec, double &code);

    // Finds, from position up to end (one past the last sample), the next complete edge of the
    // direction (false rising, true falling): a passage from at or below the low threshold to at
    // or above the high one, or back. Thresholds and re-arm levels are in sample codes. A dip
    // back to the starting side drops a passage under way only at or beyond its re-arm level
    // (upper while falling, lower while rising).
    //
    // True when found: edgeStart is the first sample in the band (or, for a jump between two
    // neighbouring samples, the last one on the starting side), edgeEnd the first at or beyond
    // the far threshold, and position is left on edgeEnd, from where the next call goes on.
    // False when the stretch is used up (position = end, edgeEnd -1), when it is empty (both
    // outputs -1, position unchanged) and, with nothing touched, for a channel without samples.
    // The caller keeps 0 <= position and end <= the sample count.
    bool SearchEdge(int64_t &position, int64_t end, const LaMeasChannel &channel, double lowThreshold,
                    double highThreshold, double upperRearm, double lowerRearm, int64_t &edgeStart,
                    int64_t &edgeEnd, bool falling) const;

private:
    struct Range;
    bool OpenRange(const LA_RUNTIME_MEAS_VAR &r, Range &range, bool needB = false) const;
    bool SideSwing(const LA_RUNTIME_MEAS_VAR &c, bool needSwing, ANALOG_WAVE_STATS &s, double &swing) const;
    struct TransitionLevels;
    bool GetTransitionLevels(const LA_RUNTIME_MEAS_VAR &r, TransitionLevels &levels) const;
    bool ScanTransition(const AnalogChannelData &rec, int64_t &pos, int64_t end, const TransitionLevels &lv,
                        bool rise, double &d, int64_t &s, int64_t &e) const;
    bool MeasureAllTransitions(LA_RUNTIME_MEAS_VAR &r, bool rise) const;
    bool MeasureOneTransition(LA_RUNTIME_MEAS_VAR &r, bool rise) const;
    bool MeasureShoot(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasurePairing(LA_RUNTIME_MEAS_VAR &r, bool phase, double period) const;
    bool MeasureEdgeDelayNext(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureEdgeDelayPrev(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureEdgeDelayFarthest(LA_RUNTIME_MEAS_VAR &r) const;
    bool MeasureSingleDelay(LA_RUNTIME_MEAS_VAR &r, int which) const;
    // Writes mean, largest and smallest of durations in samples as times (T ps a sample), with
    // markB at the largest and markA at the smallest; the result is valid.
    void WriteTimes(LA_RUNTIME_MEAS_VAR &r, const MeasExtremes<double, int64_t> &x, double T,
                    const AnalogChannelData &rec) const;

    const LaMeasAnalogInput *m_pInput = nullptr;
    int64_t m_i64TimeOrigin = 0;
};

// Slew rate text: "%d.%03d" with the unit "V/us" from 1000 mV/us on, else "mV/us"; no fraction
// part for a whole value.
QString FormatSlewRate(double mvPerUs);
