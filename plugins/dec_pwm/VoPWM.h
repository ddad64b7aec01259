#pragma once
// The PWM decoder object. The duty pass cuts one channel into periods (from the chosen start edge
// to the next one) and records two codes per period at its start: duty and frequency, then the
// duty in thousandths of a percent. The speed-curve pass measures up to three pulse trains, each
// with a direction line, and records a signed frequency per pulse; optionally the composed curve
// (the root of the sum of squares) follows the curve records.
//
// Duty pass record codes (two per period, both at the period's first sample):
//   first:  bits 0-7 duty in whole percent (rounded), 8-29 frequency (Hz, or kHz with bit 30)
//   second: duty in thousandths of a percent (truncated)
//   kNoValue (0x80000000) twice: the start records, a period shown without a value; the end
//   record is one position and two kNoValue codes, so the code store is one entry longer.
// Speed-curve record codes (one per position, the rising edge that starts the pulse period):
//   bits 0-23 frequency (Hz up to 1,000,000, else kHz with bit 25), 24 zero duty, 26 composed,
//   27/28/29 curve 3/2/1, 30 negative direction, 31 positive direction.

#include "plugins/framework/export/PluginDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

class ReportWriter;
class SampleCursor;

class VoPWM : public PluginDecoder
{
public:
    static constexpr uint32_t kNoValue = 0x80000000u;
    static constexpr uint32_t kKHz = 1u << 30;
    static constexpr uint32_t kSpeedZeroDuty = 1u << 24;
    static constexpr uint32_t kSpeedKHz = 1u << 25;
    static constexpr uint32_t kComposed = 0x04000000u;
    static constexpr uint32_t kCurveTag[3] = {0x20000000u, 0x10000000u, 0x08000000u};
    static constexpr uint32_t kNegative = 1u << 30;
    static constexpr uint32_t kPositive = 1u << 31;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Analysis answers the positions (the code store holds one more) and reports whenever the
    // host named a report; it always ends the progress at 1000.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t) const override { return cfg->szReportName[0] != 0; }
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return true; }
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override
    {
        RunDecode(cfg);
        return 0;
    }

    // A measured value as a whole number: truncated, 0 for negative or not-a-number values, the
    // largest number for values past it (a sample rate far above the capture's makes them).
    static uint64_t Whole(double v)
    {
        if (!(v > 0))
            return 0;
        return v >= 18446744073709549568.0 ? UINT64_MAX : uint64_t(v);
    }
    static int64_t WholeSigned(double v) { return int64_t(std::min<uint64_t>(Whole(v), uint64_t(INT64_MAX))); }

    // The frequency in Hz of a duty-pass first code, of a speed-curve code.
    static uint64_t DutyFrequency(uint32_t first) { return uint64_t((first >> 8) & 0x3FFFFF) * ((first & kKHz) ? 1000 : 1); }
    static uint64_t SpeedFrequency(uint32_t code) { return uint64_t(code & 0xFFFFFF) * ((code & kSpeedKHz) ? 1000 : 1); }

    // What the speed-curve pass leaves for its report and row: per curve the index of its first
    // record, of its last record and its record count; the index where the composed records
    // begin (0 without them).
    int64_t CurveFirst(int k) const { return m_curve[k].first; }
    int64_t CurveLast(int k) const { return m_curve[k].last; }
    int64_t CurveCount(int k) const { return m_curve[k].count; }
    int64_t ComposedStart() const { return m_composedStart; }

private:
    struct Curve {
        int32_t pulse = 0, direction = 1;
        bool on = false;
        bool polarity = false;
        bool level = false;
        int64_t lastRise = 0, lastFall = 0, edges = 0;
        int64_t first = 0, last = 0, count = 0;
        // Records measured but not yet in the stores: another curve may still record before them.
        std::deque<std::pair<int64_t, uint32_t>> pending;
    };

    bool dutyPass(SampleCursor &cursor);
    bool speedPass(SampleCursor &cursor);
    void addSpeedRecord(Curve &c, int k, int64_t x, bool dir);
    // Moves the pending curve records up to `bound` (all when bound is INT64_MAX) into the stores
    // in position order; ties keep curve order.
    void mergePending(int64_t bound);
    void addComposedCurve();
    void reportPass(ReportWriter &w, _PLUGINCFG *cfg);
    void speedReportPass(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    uint64_t m_rate = 0;
    Curve m_curve[3];
    int64_t m_composedStart = 0;
    bool m_keepRecords = false;
    std::vector<std::pair<int64_t, uint32_t>> m_kept;
};
