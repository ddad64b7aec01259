/*
 * Computes up to 31 measurements per channel from 16-bit or 32-bit samples and keeps their running
 * statistics. StartCal first runs the base passes on every channel taking part, finding levels and
 * a cycle, then walks a handler table for the selected slots, and last converts raw results to
 * units. Handlers work in codes and sample counts and share the channel's result record, so one
 * may fill several slots or use what another found. Delay and phase also read the reference
 * channel. AddType and SetRange prepare a run, and GetResult reads it afterwards.
 */
#include "libs/scopehw/sdk/JxSDKMeasurement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Indexed by slot. The unit selects both the conversion in convertAndCount and the final scaling
// in GetResult, so its order must stay in step with the handler tables.
constexpr int32_t kUnits[kMeasSlots] = {
    kUnitFrequency, kUnitTime, kUnitVoltage, kUnitVoltage, kUnitVoltage, kUnitVoltage, kUnitVoltage, kUnitVoltage,
    kUnitVoltage, kUnitVoltage, kUnitPercent, kUnitPercent, kUnitTime, kUnitTime, kUnitTime, kUnitTime,
    kUnitPercent, kUnitPercent, kUnitVoltage, kUnitVoltage, kUnitVoltage, kUnitTime, kUnitTime, kUnitPercent,
    kUnitPercent, kUnitPerCycle, kUnitPerCycle, kUnitCount, kUnitCount, kUnitCount, kUnitTime};

// Takes an id or a bare slot number: 2508 and 8 both give 8, while 2531 gives -1.
int32_t SlotOf(int32_t id)
{
    if (id >= 2500 && id <= 2530)
        id -= 2500;
    return id >= 0 && id < kMeasSlots ? id : -1;
}

// Raw values are in codes, samples or percent at this point; done is what makes convertAndCount
// pick the slot up.
void Done(MEAS_SLOT &s, double raw)
{
    s.raw = raw;
    s.done = 1;
}

// Where a straight line between (i - 1, p) and (i, q) meets level.
double Cross(int32_t i, double p, double q, double level)
{
    // For i = 5, p = 10, q = 30 and level 15 the result is 4.25. Equal samples have no slope to
    // divide by, so they give i.
    return q == p ? double(i) : double(i - 1) + (level - p) / (q - p);
}

} // namespace

using J = JxSDKMeasurement;

// Entry k is slot k (id 2500 + k); the closing entry has id 0. Empty entries are filled by the
// base passes or by the routine of another entry.
const J::MEAS_CAL_ENTRY<J::Handler16> J::pMeasureCal[kMeasSlots + 1] = {
    {2500, &J::CalFreqPeriod}, {2501, &J::CalFreqPeriod}, {2502, nullptr}, {2503, nullptr}, {2504, nullptr},
    {2505, nullptr}, {2506, nullptr}, {2507, nullptr}, {2508, &J::CalRMS}, {2509, nullptr},
    {2510, &J::CalDuty}, {2511, &J::CalDuty}, {2512, &J::CalDuty}, {2513, &J::CalDuty},
    {2514, &J::CalRiseTime}, {2515, &J::CalFallTime}, {2516, &J::CalPositiveOverShoot},
    {2517, &J::CalNegativeOverShoot}, {2518, nullptr}, {2519, &J::CalRMS}, {2520, nullptr},
    {2521, &J::CalRiseDelay}, {2522, &J::CalFallDelay}, {2523, &J::CalRPreShoot}, {2524, &J::CalFPreShoot},
    {2525, &J::phase16}, {2526, &J::CalAverageFreq}, {2527, &J::CalEdgeCnt}, {2528, nullptr}, {2529, nullptr},
    {2530, nullptr}, {0, nullptr}};

// The same slots for 32-bit samples. The walk indexes by position and does not look at the id, so
// both tables must keep the same order.
const J::MEAS_CAL_ENTRY<J::Handler32> J::pMeasureCalEx[kMeasSlots + 1] = {
    {2500, &J::CalFreqPeriodEx}, {2501, &J::CalFreqPeriodEx}, {2502, nullptr}, {2503, nullptr}, {2504, nullptr},
    {2505, nullptr}, {2506, nullptr}, {2507, nullptr}, {2508, &J::CalRMSEx}, {2509, nullptr},
    {2510, &J::CalDutyEx}, {2511, &J::CalDutyEx}, {2512, &J::CalDutyEx}, {2513, &J::CalDutyEx},
    {2514, &J::CalRiseTimeEx}, {2515, &J::CalFallTimeEx}, {2516, &J::CalPositiveOverShootEx},
    {2517, &J::CalNegativeOverShootEx}, {2518, nullptr}, {2519, &J::CalRMSEx}, {2520, nullptr},
    {2521, &J::CalRiseDelayEx}, {2522, &J::CalFallDelayEx}, {2523, &J::CalRPreShootEx},
    {2524, &J::CalFPreShootEx}, {2525, &J::phase32}, {2526, &J::CalAverageFreqEx}, {2527, &J::CalEdgeCntEx},
    {2528, nullptr}, {2529, nullptr}, {2530, nullptr}, {0, nullptr}};

// A count of zero or less leaves no channels, and StartCal then returns false.
JxSDKMeasurement::JxSDKMeasurement(int32_t channels)
    : channels_(size_t(std::clamp(channels, 0, kMeasMaxChannels)))
{
    Reset(false);
}

JxSDKMeasurement::~JxSDKMeasurement() = default;

// Replaces each slot with a fresh one, so selections, ranges and statistics are lost and AddType
// and SetRange have to be called again. The channel's window length survives and sizes the new
// rings.
bool JxSDKMeasurement::Reset(bool statistics)
{
    for (MEAS_CHANNEL_RESULT &r : channels_) {
        for (int32_t k = 0; k < kMeasSlots; ++k) {
            MEAS_SLOT &s = r.items[size_t(k)];
            s = MEAS_SLOT();
            s.unit = kUnits[k];
            if (statistics)
                s.ring.assign(size_t(std::max(r.window, 0)), 0.0);
        }
    }
    calls_.clear();
    dutyRuns_ = 0;
    return !channels_.empty();
}

// Bit 0 of the flags lets the walk call the slot's handler, bit 1 turns on averaging. Slots filled
// by the base passes are computed whether selected or not. Asking for statistics restarts the
// ring, its sums and the count.
bool JxSDKMeasurement::AddType(int32_t channel, int32_t id, bool select, bool statistics)
{
    const int32_t k = SlotOf(id);
    if (k < 0 || channel < 0 || channel >= channelCount())
        return false;
    MEAS_CHANNEL_RESULT &r = channels_[size_t(channel)];
    MEAS_SLOT &s = r.items[size_t(k)];
    s.flags = (select ? 1 : 0) | (statistics ? 2 : 0);
    if (statistics) {
        s.ring.assign(size_t(std::max(r.window, 0)), 0.0);
        s.n = s.ringWrite = s.ringRead = 0;
        s.sum = s.sumSq = 0;
    }
    return true;
}

// The end is exclusive, and the caller must keep it within the samples delivered. Each slot has a
// range of its own because edge narrows those of slots 14 and 15 to the edge it found; calling
// this again before a run restores the full search range.
bool JxSDKMeasurement::SetRange(int32_t channel, int32_t start, int32_t end)
{
    if (start < 0 || end <= start || channel < -1 || channel >= channelCount())
        return false;
    for (int32_t c = 0; c < channelCount(); ++c) {
        if (channel != -1 && c != channel)
            continue;
        for (MEAS_SLOT &s : channels_[size_t(c)].items) {
            s.start = start;
            s.end = end;
        }
    }
    return true;
}

// Also answers for a reference channel of -1, so a channel without a partner fails here before its
// samples are touched. The kMeasMaxChannels test protects the index into the source's channel
// array.
bool JxSDKMeasurement::takesPart(int32_t c) const
{
    if (!source_ || c < 0 || c >= channelCount() || c >= kMeasMaxChannels)
        return false;
    if (source_->skipMask & (1 << c))
        return false;
    if (c == 1 && source_->mode == 16)
        return false;
    return source_->channel[size_t(c)].samples != nullptr;
}

// Wide samples are in thousandths of a code, so limits given in codes are multiplied by this
// before they are compared with samples.
double JxSDKMeasurement::unit() const
{
    return source_ && source_->wide() ? 1000.0 : 1.0;
}

// A swing below this makes the channel flat: 80 codes at 8 bits, 5 codes at other depths. For wide
// 8-bit data that is 80000 in sample values.
double JxSDKMeasurement::minSwing() const
{
    return (source_ && source_->bits == 8 ? 80.0 : 5.0) * unit();
}

// Overshoot and preshoot up to this size are taken as noise and reported as 0.
double JxSDKMeasurement::margin() const
{
    return (source_ && source_->bits == 8 ? 16.0 : 1.0) * unit();
}

bool JxSDKMeasurement::StartCal(const SdkMeasureSource &source, int32_t step, bool allCycles,
                                const volatile uint8_t *stop)
{
    if (channels_.empty())
        return false;
    // Keeps the address, not a copy, so the source must stay alive for the whole run.
    source_ = &source;
    step_ = std::max(step, 1);
    allCycles_ = allCycles;
    stop_ = stop;
    calls_.clear();
    dutyRuns_ = 0;
    // The range check reads slot 0 of channel 0 alone; levels checks each channel's own range
    // again.
    const MEAS_SLOT &range = channels_[0].items[0];
    if (range.end - range.start < step_)
        return false;
    for (MEAS_CHANNEL_RESULT &r : channels_) {
        // Clearing done stops GetResult from handing out values of the previous run.
        for (MEAS_SLOT &s : r.items)
            s.done = 0;
        r.refChannel = -1;
        r.cycleFound = r.highPulseFound = r.lowPulseFound = r.flat = 0;
    }
    // Channels 0 and 1 are each other's reference. The others keep -1, so their delay and phase
    // stay without a result.
    if (channelCount() > 1) {
        channels_[0].refChannel = 1;
        channels_[1].refChannel = 0;
    }
    const bool wide = source.wide();
    // All base passes come before the walk because delay on one channel needs the top and base of
    // its reference, which may have a higher number.
    for (int32_t c = 0; c < channelCount(); ++c) {
        if (stopped())
            return false;
        if (!takesPart(c))
            continue;
        current_ = c;
        MEAS_CHANNEL_RESULT &r = channels_[size_t(c)];
        const bool ok = wide ? basePasses(r, samplesOf<int32_t>(c)) : basePasses(r, samplesOf<int16_t>(c));
        if (!ok)
            return false;
    }
    if (!(wide ? walk<int32_t>(pMeasureCalEx) : walk<int16_t>(pMeasureCal)))
        return false;
    for (int32_t c = 0; c < channelCount(); ++c)
        if (takesPart(c))
            convertAndCount(c);
    return true;
}

template <typename T>
bool JxSDKMeasurement::basePasses(MEAS_CHANNEL_RESULT &r, const T *x)
{
    if (!levels(r, x))
        return false;
    // A flat channel has no edges to look for, so its cycle and pulse flags keep the zeros set in
    // StartCal.
    if (!r.flat) {
        findCycle(r, x);
        if (r.cycleFound)
            r.items[20].done = 1;   // the mean, confirmed over a whole cycle
        if (allCycles_)
            periodSpread(r, x);
    }
    return true;
}

// Slots run in ascending order, and this matters: phase (25) uses the period and the edges that
// lower slots leave behind. A slot already filled by an earlier handler is skipped, as when
// frequency has also produced the period.
template <typename T>
bool JxSDKMeasurement::walk(const MEAS_CAL_ENTRY<bool (JxSDKMeasurement::*)(MEAS_CHANNEL_RESULT &, const T *, int)> *table)
{
    for (int32_t c = 0; c < channelCount(); ++c) {
        if (!takesPart(c))
            continue;
        current_ = c;
        MEAS_CHANNEL_RESULT &r = channels_[size_t(c)];
        // Cleared once per channel so that the four duty slots share one pass over the samples.
        r.dutyDone = 0;
        for (int32_t k = 0; k < kMeasSlots; ++k) {
            if (stopped())
                return false;
            MEAS_SLOT &s = r.items[size_t(k)];
            if (!(s.flags & 1) || s.done || !table[k].handler)
                continue;
            // Channel 2, slot 14 is logged as 214.
            calls_.push_back(c * 100 + k);
            if (!(this->*table[k].handler)(r, samplesOf<T>(c), k))
                s.done = 0;
        }
    }
    return true;
}

// Finds the extremes and the mean, then top and base from a histogram of codes. Returning false,
// for a range without a full step or codes outside the histogram, ends the whole run.
template <typename T>
bool JxSDKMeasurement::levels(MEAS_CHANNEL_RESULT &r, const T *x)
{
    const int32_t a = r.items[0].start, b = r.items[0].end, s = step_;
    const int64_t steps = (b - a) / s;
    if (steps < 1)
        return false;
    const int32_t bits = source_->bits;
    // Above 12 bits, values of 2^bits codes or more are kept out of the extremes, 16384 at 14
    // bits. They still count in the sum.
    const double limit = bits > 12 ? std::ldexp(1.0, bits) * unit() : std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity(), lo = std::numeric_limits<double>::infinity(), sum = 0;
    int64_t taken = 0;
    for (int32_t i = a; i < b; i += s) {
        const double v = double(x[i]);
        sum += v;
        ++taken;
        if (std::fabs(v) >= limit)
            continue;
        hi = std::max(hi, v);
        lo = std::min(lo, v);
    }
    // When every sample was excluded the infinities are still crossed over; zeros turn the channel
    // into a flat one.
    if (hi < lo)
        hi = lo = 0;
    r.maximum = hi;
    r.minimum = lo;
    r.mean = sum / double(steps);
    Done(r.items[2], hi);
    Done(r.items[3], lo);
    Done(r.items[9], r.mean);
    r.items[20].raw = r.mean;
    // Without enough swing a histogram would split noise into two levels, so the extremes serve as
    // top and base. The amplitude slots 6 and 7 stay without a result.
    if (hi - lo < minSwing()) {
        r.flat = 1;
        r.top = hi;
        r.base = lo;
        Done(r.items[4], hi);
        Done(r.items[5], lo);
        Done(r.items[18], (hi + lo) / 2);
        return true;
    }
    // The histogram counts codes (the 32-bit values in thousandths).
    const double u = unit();
    // 4096 bins hold codes -2048 to 2047. A maximum of 2048 codes would need bin 4096, so the
    // larger histogram is used.
    const bool big = bits > 12 || std::floor(hi / u) + 2048 > 4095;
    const int64_t offset = big ? 32768 : 2048, bins = big ? 65536 : 4096;
    const int64_t first = int64_t(std::floor(lo / u)) + offset, last = int64_t(std::floor(hi / u)) + offset;
    if (first < 0 || last >= bins)
        return false;
    // Covers just the span from lowest to highest code, so h[0] is the minimum's bin.
    std::vector<int64_t> h(size_t(last - first + 1), 0);
    for (int32_t i = a; i < b; i += s) {
        const int64_t code = int64_t(std::floor(double(x[i]) / u)) + offset;
        if (code >= first && code <= last)
            ++h[size_t(code - first)];
    }
    const double threshold = 0.05 * double(taken);
    // Both scans stop at the bin of the mean, one from below and one from above, so base cannot
    // end up above top. The clamp keeps the bin inside the histogram.
    const int64_t middle = std::clamp<int64_t>(int64_t(std::floor(r.mean / u)) + offset - first, 0, last - first);
    // The most populated code from one end towards the mean; a sparse histogram (a sine, a ramp)
    // takes the first code whose next occupied neighbour holds fewer.
    auto scan = [&](int64_t from, int64_t to, int64_t dir) {
        int64_t best = from, occupied = 0, fewer = 0;
        for (int64_t c = from; c != to + dir; c += dir) {
            if (!h[size_t(c)])
                continue;
            ++occupied;
            if (h[size_t(c)] > h[size_t(best)] || !h[size_t(best)]) {
                best = c;
                // Once the best code holds over 5% of the samples, the scan ends when more than
                // five occupied codes in a row fail to beat it. Peaks nearer the mean then cannot
                // replace a clear level.
                fewer = 0;
            } else if (double(h[size_t(best)]) > threshold && ++fewer > 5) {
                break;
            }
        }
        // For counts 3, 4, 4, 6, 5, 9 seen from the end, all under the threshold, this picks the
        // code with 6, the first local peak, rather than the 9 nearer the mean.
        if (double(h[size_t(best)]) < threshold && occupied > 5) {
            for (int64_t c = from; c != to + dir; c += dir) {
                if (!h[size_t(c)])
                    continue;
                int64_t next = c + dir;
                while (next != to + dir && !h[size_t(next)])
                    next += dir;
                if (next == to + dir || h[size_t(next)] < h[size_t(c)]) {
                    best = c;
                    break;
                }
            }
        }
        return double(best + first - offset) * u;
    };
    r.base = scan(0, middle, 1);
    r.top = scan(last - first, middle, -1);
    Done(r.items[4], r.top);
    Done(r.items[5], r.base);
    Done(r.items[6], hi - lo);
    Done(r.items[7], r.top - r.base);
    Done(r.items[18], (r.top + r.base) / 2);
    // Bit 0 is set when the maximum is above code 2031, bit 1 when the minimum is below -2032:
    // within 16 codes of either end of a 12-bit range.
    r.clip = (hi / u + 2048 > 4079 ? 1 : 0) | (lo / u + 2048 < 16 ? 2 : 0);
    return true;
}

// Three level changes are enough: the first and third go the same way, so they bound one whole
// period that contains a high and a low pulse.
template <typename T>
void JxSDKMeasurement::findCycle(MEAS_CHANNEL_RESULT &r, const T *x)
{
    const std::vector<int32_t> t = transitions(r, x, 3);
    r.cycleFound = t.size() >= 3;
    if (r.cycleFound) {
        r.cycleStart = t[0];
        r.cycleEnd = t[2];
        r.highPulseFound = r.lowPulseFound = 1;
    } else if (t.size() == 2) {
        // Two changes: one whole pulse, high when the signal ended low.
        const bool endsLow = double(x[t[1]]) < (r.top + r.base) / 2;
        r.highPulseFound = endsLow;
        r.lowPulseFound = !endsLow;
    }
}

// Lists the sample indexes where the signal changes level, with hysteresis of 20% of the amplitude
// around the middle. For base 0 and top 100 it must pass 70 to be high and 30 to be low; in
// between the old state holds, so noise near the middle adds no changes. State 0 lasts until the
// first clear level, which is not itself a change.
template <typename T>
std::vector<int32_t> JxSDKMeasurement::transitions(const MEAS_CHANNEL_RESULT &r, const T *x, size_t most) const
{
    const double m = (r.top + r.base) / 2, band = 0.2 * (r.top - r.base);
    const double above = m + band, below = m - band;
    const int32_t a = r.items[0].start, b = r.items[0].end, s = step_;
    std::vector<int32_t> t;
    int state = 0;
    for (int32_t i = a; i < b && t.size() < most; i += s) {
        const double v = double(x[i]);
        const int next = v > above ? 1 : v < below ? 2 : state;
        if (state != 0 && next != state) {
            // The first sample past the band, within the last step.
            int32_t at = i;
            // The scan may skip samples, so it walks back inside the last step; the index stays
            // exact to one sample for steps above 1.
            for (int32_t j = i - 1; j > i - s && j >= a; --j) {
                const double w = double(x[j]);
                if (next == 1 ? w > above : w < below)
                    at = j;
                else
                    break;
            }
            t.push_back(at);
        }
        state = next;
    }
    return t;
}

template <typename T>
void JxSDKMeasurement::periodSpread(MEAS_CHANNEL_RESULT &r, const T *x)
{
    const std::vector<int32_t> t = transitions(r, x, std::numeric_limits<size_t>::max());
    double longest = 0, shortest = std::numeric_limits<double>::infinity();
    // Compares changes two apart, which go the same way. Changes at 10, 60, 110, 162 and 214 give
    // periods of 100 and 104, a spread of 4.
    for (size_t k = 0; k + 2 < t.size(); k += 2) {
        const double d = double(t[k + 2] - t[k]);
        longest = std::max(longest, d);
        shortest = std::min(shortest, d);
    }
    if (t.size() >= 5)   // two periods at least
        Done(r.items[30], longest - shortest);
}

// Fills frequency and period together from the cycle found in the base pass.
template <typename T>
bool JxSDKMeasurement::freqPeriod(MEAS_CHANNEL_RESULT &r, const T *x, int)
{
    MEAS_SLOT &f = r.items[0], &p = r.items[1];
    if (!r.cycleFound) {
        f.done = p.done = 0;
        return false;
    }
    const int32_t a = r.cycleStart, b = r.cycleEnd;
    const double xb = double(x[b]), xb1 = double(x[b - 1]);
    // Finds where, between b - 1 and b, the signal returns to the value it had at a, giving a
    // period finer than one sample. With a = 100, b = 300, x[a] = 72, x[b - 1] = 68 and x[b] = 78,
    // frac is 0.4 and the period 199.4 samples.
    const double frac = xb == xb1 ? 0.0 : (double(x[a]) - xb1) / (xb - xb1);
    const double d = double(b) - (1.0 - frac) - double(a);
    Done(p, d);
    if (d > 0)
        Done(f, sampleRate() / d);
    else
        f.done = 0;
    return true;
}

// Slot 8 covers the whole range, slot 19 one cycle when there is one and the whole range
// otherwise. Both take their range from slot 8.
template <typename T>
bool JxSDKMeasurement::rms(MEAS_CHANNEL_RESULT &r, const T *x, int slot)
{
    if (!x)
        return false;
    MEAS_SLOT &out = r.items[size_t(slot)];
    int32_t a = r.items[8].start, b = r.items[8].end;
    if (slot == 19 && r.cycleFound) {
        a = r.cycleStart;
        b = r.cycleEnd;
    }
    out.done = 0;
    if ((b - a) / step_ < 1)   // nothing to average over
        return true;
    const SdkMeasureChannel &ch = source_->channel[size_t(indexOf(r))];
    // The code at which the conversion in convertAndCount yields 0 volts; deviations are squared
    // from there, so a DC level counts in the result.
    const double zero = (ch.position * 1000 - ch.offset) / ch.gain + ch.centre;
    const double u = unit();
    double sum = 0;
    for (int32_t i = a; i < b; i += step_) {
        const double d = double(x[i]) / u - zero;
        sum += d * d;
    }
    const double v = std::sqrt(double(step_) * sum / double(b - a));
    // Already converted to the units of the other voltages, which is why convertAndCount leaves
    // slots 8 and 19 alone.
    Done(out, std::trunc(v * (ch.voltDivFactor / 10.0 * ch.gain) * 10000));
    return true;
}

// One pass counts samples above and not above the middle level and fills slots 10 to 13. Over a
// 200-sample cycle with step 2, 30 high samples give 30 / 200 * 2 * 100 = 30% and a width of 60
// samples.
template <typename T>
bool JxSDKMeasurement::duty(MEAS_CHANNEL_RESULT &r, const T *x, int)
{
    if (r.dutyDone)
        return true;
    r.dutyDone = 1;
    ++dutyRuns_;
    int32_t a = r.items[10].start, b = r.items[10].end;
    if (r.cycleFound) {
        a = r.cycleStart;
        b = r.cycleEnd;
    }
    for (int k = 10; k <= 13; ++k)
        r.items[size_t(k)].done = 0;
    if ((b - a) / step_ < 1)
        return true;
    const double threshold = (r.top + r.base) / 2;
    int64_t high = 0, low = 0;
    for (int32_t i = a; i < b; i += step_)
        (double(x[i]) > threshold ? high : low) += 1;
    const double span = double(b - a);
    Done(r.items[10], double(high) / span * step_ * 100);
    Done(r.items[11], double(low) / span * step_ * 100);
    Done(r.items[12], double(high) * step_);
    Done(r.items[13], double(low) * step_);
    // Overrides the flags Done has just set: percentages need a whole cycle, and each width needs
    // a whole pulse of its kind.
    r.items[10].done = r.items[11].done = r.cycleFound;
    r.items[12].done = r.highPulseFound;
    r.items[13].done = r.lowPulseFound;
    return true;
}

// Measures the first rise or fall between the two reference levels, looking at every sample
// whatever the step. Other routines call it directly when they need an edge that was not selected.
template <typename T>
bool JxSDKMeasurement::edge(MEAS_CHANNEL_RESULT &r, const T *x, bool rising)
{
    MEAS_SLOT &s = r.items[rising ? 14 : 15];
    if (s.end - s.start < 2 || r.flat)
        return false;
    const double span = r.top - r.base;
    const double low = r.base + span * r.lowRef, high = r.base + span * r.highRef;
    // The first passage through both levels, from the last time the signal left the first one.
    const double from = rising ? low : high, to = rising ? high : low;
    // Multiplying both sides by -1 mirrors a falling edge, so the same comparisons serve both
    // directions. The other routines with a sign use it likewise.
    const double sign = rising ? 1 : -1;
    double left = -1;
    for (int32_t i = s.start + 1; i < s.end; ++i) {
        const double p = double(x[i - 1]), q = double(x[i]);
        // Each new departure from the first level replaces the previous one, so an attempt that
        // fell back does not lengthen the result.
        if (sign * p < sign * from && sign * q >= sign * from)
            left = Cross(i, p, q, from);
        if (left >= 0 && sign * p < sign * to && sign * q >= sign * to) {
            const double arrived = Cross(i, p, q, to);
            // The slot's range now brackets the edge, and delay, preshoot and phase read the
            // edge's place from it. A passage from 102.3 to 107.6 leaves 102 to 109 and a raw time
            // of 5.3 samples.
            s.start = int32_t(std::floor(left));
            s.end = std::min(s.end, int32_t(std::ceil(arrived)) + 1);
            Done(s, arrived - left);
            return true;
        }
    }
    return false;
}

// Looks for the furthest point beyond top or base after the first passage through the mean in the
// wanted direction. It needs a whole cycle.
template <typename T>
bool JxSDKMeasurement::overshoot(MEAS_CHANNEL_RESULT &r, const T *x, bool positive)
{
    MEAS_SLOT &out = r.items[positive ? 16 : 17];
    const double span = r.top - r.base;
    if (!r.cycleFound || r.maximum - r.minimum < minSwing() || span <= 0)
        return false;
    const MEAS_SLOT &range = r.items[20];
    const double sign = positive ? 1 : -1, mean = r.mean;
    int32_t i = range.start + 1;
    while (i < range.end && !(sign * double(x[i - 1]) < sign * mean && sign * double(x[i]) >= sign * mean))
        ++i;
    if (i >= range.end)
        return false;
    double peak = double(x[i]);
    int32_t at = i;
    // Up to where the signal has swung back past the mean.
    for (int32_t j = i; j < range.end; j += step_) {
        const double v = double(x[j]);
        if (sign * (mean - v) > minSwing())
            break;
        if (sign * v > sign * peak) {
            peak = v;
            at = j;
        }
    }
    const double excursion = positive ? peak - r.top : r.base - peak;
    out.position = at;
    // With base 0, top 200 and a peak of 230 at 8 bits the excursion of 30 passes the margin and
    // gives 15%; a peak of 210 gives 0.
    Done(out, excursion > margin() ? excursion / span * 100 : 0.0);
    return true;
}

// Searches backwards from the start of the edge for the furthest swing away from its direction, so
// the edge must be known first and is computed here if its slot is not done. The opposite edge
// just limits the search, so failing to find it does no harm.
template <typename T>
bool JxSDKMeasurement::preshoot(MEAS_CHANNEL_RESULT &r, const T *x, bool rising)
{
    MEAS_SLOT &out = r.items[rising ? 23 : 24];
    const double span = r.top - r.base;
    if (r.maximum - r.minimum < minSwing() || span <= 0)
        return false;
    MEAS_SLOT &own = r.items[rising ? 14 : 15], &other = r.items[rising ? 15 : 14];
    if (!own.done && !edge(r, x, rising))
        return false;
    if (!other.done)
        edge(r, x, !rising);
    int32_t lowest = out.start;
    // An opposite edge that lies before this one stops the search at its middle, so the previous
    // level is not taken for preshoot.
    if (other.done && (other.start + other.end) / 2 < own.start)
        lowest = (other.start + other.end) / 2;
    const double middle = (r.top + r.base) / 2, sign = rising ? 1 : -1;
    double extreme = double(x[own.start]);
    int32_t at = own.start;
    for (int32_t j = own.start; j >= lowest; --j) {
        const double v = double(x[j]);
        if (sign * v > sign * middle)   // back on the other level: the previous edge
            break;
        if (sign * v < sign * extreme) {
            extreme = v;
            at = j;
        }
    }
    const double excursion = rising ? r.base - extreme : extreme - r.top;
    out.position = at;
    Done(out, excursion > margin() ? excursion / span * 100 : 0.0);
    return true;
}

// Times the same kind of edge on this channel and on its reference, each at its own middle level,
// and subtracts. Finding the reference's edge marks that slot done on the other channel too, and
// it is converted there with the rest.
template <typename T>
bool JxSDKMeasurement::delay(MEAS_CHANNEL_RESULT &r, const T *x, bool rising)
{
    const int32_t ref = r.refChannel;
    if (!takesPart(ref))
        return false;
    MEAS_CHANNEL_RESULT &other = channels_[size_t(ref)];
    const int k = rising ? 14 : 15;
    if (!r.items[size_t(k)].done && !edge(r, x, rising))
        return false;
    if (!other.items[size_t(k)].done && !edge(other, samplesOf<T>(ref), rising))
        return false;
    double at[2];
    const MEAS_CHANNEL_RESULT *who[2] = {&r, &other};
    const T *data[2] = {x, samplesOf<T>(ref)};
    for (int w = 0; w < 2; ++w) {
        const MEAS_SLOT &e = who[w]->items[size_t(k)];
        const double m = (who[w]->top + who[w]->base) / 2, sign = rising ? 1 : -1;
        // An edge shorter than ten steps is searched sample by sample, since a coarse step could
        // miss the crossing inside the narrowed range.
        const int32_t st = e.end - e.start < 10 * step_ ? 1 : step_;
        at[w] = -1;
        for (int32_t i = e.start + st; i < e.end; i += st) {
            const double p = double(data[w][i - st]), q = double(data[w][i]);
            if (sign * p < sign * m && sign * q >= sign * m) {
                at[w] = double(i - st) + (q == p ? 0.0 : (m - p) / (q - p) * st);
                break;
            }
        }
        if (at[w] < 0)
            return false;
    }
    // Positive when this channel comes later: 150.5 against 100 gives 50.5 samples.
    Done(r.items[rising ? 21 : 22], at[0] - at[1]);
    return true;
}

// The phase routine receives an untyped pointer, so the sample width is taken from the source
// again.
bool JxSDKMeasurement::delayFor(MEAS_CHANNEL_RESULT &r, int slot)
{
    const int32_t c = indexOf(r);
    const bool rising = slot == 21;
    return source_->wide() ? delay(r, samplesOf<int32_t>(c), rising) : delay(r, samplesOf<int16_t>(c), rising);
}

// Phase is the delay to the reference as a share of this channel's period. The period and at least
// one edge must already have been found in this run; otherwise there is no result.
bool JxSDKMeasurement::CalPhase(MEAS_CHANNEL_RESULT &r, const void *, int)
{
    const MEAS_SLOT &period = r.items[1], &rise = r.items[14], &fall = r.items[15];
    if (!period.done || period.raw == 0 || !takesPart(r.refChannel) || (!rise.done && !fall.done))
        return false;
    // Uses whichever edge comes first in the record when both are known.
    const bool useRise = rise.done && (!fall.done || rise.start < fall.start);
    const int d = useRise ? 21 : 22;
    // This run's delay only: computed now when it was not asked for.
    if (!r.items[size_t(d)].done && !delayFor(r, d))
        return false;
    // A delay of 25 samples in a period of 100 gives -90 degrees.
    Done(r.items[25], -360.0 * r.items[size_t(d)].raw / period.raw);
    return true;
}

// Averages over all the upward passages in the range. The signal must go below 45% of the
// amplitude before passing 55% counts again. Passages at 100, 300 and 502 give 402 samples for 2
// cycles, so a rate of 1,000,000 yields about 4975.
template <typename T>
bool JxSDKMeasurement::averageFreq(MEAS_CHANNEL_RESULT &r, const T *x, int)
{
    MEAS_SLOT &out = r.items[26];
    if (out.end <= out.start)
        return false;
    const double span = r.top - r.base;
    const double low = r.base + 0.45 * span, high = r.base + 0.55 * span;
    int state = 0;
    int32_t previous = -1;
    double total = 0, cycles = 0;
    for (int32_t i = out.start; i < out.end; i += step_) {
        const double v = double(x[i]);
        if (v > high && state == 2) {
            if (previous >= 0) {
                total += i - previous;
                cycles += 1;
            }
            previous = i;
        }
        if (v > high)
            state = 1;
        else if (v < low)
            state = 2;
    }
    out.done = 0;
    // With fewer than two passages there is no full cycle; the handler still succeeds but leaves
    // the slot without a result.
    if (total > 0 && cycles > 0)
        Done(out, sampleRate() / total * cycles);
    return true;
}

// Counts rises and falls between the reference levels in one pass and fills slots 27 to 29. A
// signal that starts high is not counted as a rise.
template <typename T>
bool JxSDKMeasurement::edgeCount(MEAS_CHANNEL_RESULT &r, const T *x, int)
{
    MEAS_SLOT &rises = r.items[27];
    if (rises.end <= rises.start || r.flat)
        return false;
    const double span = r.top - r.base;
    const double low = r.base + span * r.lowRef, high = r.base + span * r.highRef;
    bool up = double(x[rises.start]) > (r.top + r.base) / 2;
    int64_t nRise = 0, nFall = 0;
    for (int32_t i = rises.start; i < rises.end; i += step_) {
        const double v = double(x[i]);
        if (!up && v > high) {
            up = true;
            ++nRise;
        } else if (up && v < low) {
            up = false;
            ++nFall;
        }
    }
    for (int k = 28; k <= 29; ++k) {
        r.items[size_t(k)].start = rises.start;
        r.items[size_t(k)].end = rises.end;
    }
    Done(rises, double(nRise));
    Done(r.items[28], double(nFall));
    Done(r.items[29], double(nRise + nFall));
    return true;
}

// Runs once per channel after the walk, so it also covers slots filled on behalf of another
// measurement.
void JxSDKMeasurement::convertAndCount(int32_t c)
{
    MEAS_CHANNEL_RESULT &r = channels_[size_t(c)];
    const SdkMeasureChannel &ch = source_->channel[size_t(c)];
    for (int32_t k = 0; k < kMeasSlots; ++k) {
        MEAS_SLOT &s = r.items[size_t(k)];
        if (!s.done)
            continue;
        double v = s.raw;
        if (s.unit == kUnitVoltage && k != 8 && k != 19) {
            const double codes = source_->wide() ? v / 1000 : v;
            // Amplitudes are differences, in which centre, offset and position cancel, so just the
            // gain applies.
            if (k == 6 || k == 7)
                v = codes * ch.gain * 10000;
            else
                v = ((codes - ch.centre) * ch.gain + ch.offset) * 10000 - ch.position * 10 * 1000000;
            v = v * ch.voltDivFactor / 10;
            if (ch.unitFlag == 1 && ch.divisor != 0)
                v = v / ch.divisor * 1000000;
        } else if (s.unit == kUnitTime) {
            // 250 samples at a rate of 1,000,000 become 250000; GetResult divides by 1e9 and
            // returns 0.00025.
            v = v * 1e9 / sampleRate();
        }
        s.current = v;
        // These extremes run on over successive runs until Reset, with or without the statistics
        // flag.
        s.maximum = std::max(s.maximum, v);
        s.minimum = std::min(s.minimum, v);
        if (!(s.flags & 2))
            continue;
        const int32_t w = r.window;
        // Without a window the mean covers every run since statistics began: 10 over two runs and
        // a new 16 give 2/3 * 10 + 16/3 = 12. The deviation is not updated in this case.
        if (w < 1) {
            ++s.n;
            s.average = double(s.n - 1) / s.n * s.average + v / s.n;
            continue;
        }
        if (s.ring.size() != size_t(w))
            s.ring.assign(size_t(w), 0.0);
        if (s.n < w) {
            ++s.n;
        } else {
            // The ring is full, so the oldest value leaves both sums before the new one takes its
            // place; the statistics then cover the last w runs.
            const double old = s.ring[size_t(s.ringRead)];
            s.sum -= old;
            s.sumSq -= old * old;
            s.ringRead = (s.ringRead + 1) % w;
        }
        s.ring[size_t(s.ringWrite)] = v;
        s.ringWrite = (s.ringWrite + 1) % w;
        s.sum += v;
        s.sumSq += v * v;
        s.average = s.sum / s.n;
        // The values 2 and 4 give (20 - 3 * 3 * 2) / 2 = 1 and a deviation of 1. The absolute
        // value keeps a tiny negative rounding remainder from turning the root into NaN.
        s.deviation = std::sqrt(std::fabs(s.sumSq - s.average * s.average * s.n) / s.n);
    }
}

// Returns false without touching out for an unknown id, channel or kind and for a slot with no
// result in the latest run. Kinds 5 and 7 return the raw value and the statistics count without
// unit scaling.
bool JxSDKMeasurement::GetResult(int32_t channel, int32_t id, int32_t kind, double *out) const
{
    const int32_t k = SlotOf(id);
    if (!out || k < 0 || channel < 0 || channel >= channelCount() || channel > 11)
        return false;
    const MEAS_SLOT &s = channels_[size_t(channel)].items[size_t(k)];
    if (!s.done)
        return false;
    double v = 0;
    switch (kind) {
    case 0: v = s.current; break;
    case 1: v = s.maximum; break;
    case 2: v = s.minimum; break;
    case 3:
        if (!(s.flags & 2))
            return false;
        v = s.average;
        break;
    case 4: v = s.deviation; break;
    case 5: *out = s.raw; return true;
    case 7: *out = double(s.n); return true;
    default: return false;
    }
    if (s.unit == kUnitVoltage)
        v /= 1000;
    else if (s.unit == kUnitTime)
        v /= 1e9;
    *out = v;
    return true;
}

// Polled between channels and between handlers, not inside a pass, so a stop takes effect after
// the current routine. A null pointer means the run cannot be stopped.
bool JxSDKMeasurement::stopped() const
{
    return stop_ && *stop_ != 0;
}

// The table's handlers: each width's variant of one routine.
#define JX_MEAS_PAIR(Name, routine)                                                                                   \
    bool JxSDKMeasurement::Name(MEAS_CHANNEL_RESULT &r, const int16_t *x, int slot) { return routine; }              \
    bool JxSDKMeasurement::Name##Ex(MEAS_CHANNEL_RESULT &r, const int32_t *x, int slot) { return routine; }
// Both widths call the same template, so a change to a routine reaches both tables. Casting slot
// to void avoids an unused-parameter warning where the routine is told a direction instead.
JX_MEAS_PAIR(CalFreqPeriod, freqPeriod(r, x, slot))
JX_MEAS_PAIR(CalRMS, rms(r, x, slot))
JX_MEAS_PAIR(CalDuty, duty(r, x, slot))
JX_MEAS_PAIR(CalRiseTime, ((void)slot, edge(r, x, true)))
JX_MEAS_PAIR(CalFallTime, ((void)slot, edge(r, x, false)))
JX_MEAS_PAIR(CalPositiveOverShoot, ((void)slot, overshoot(r, x, true)))
JX_MEAS_PAIR(CalNegativeOverShoot, ((void)slot, overshoot(r, x, false)))
JX_MEAS_PAIR(CalRiseDelay, ((void)slot, delay(r, x, true)))
JX_MEAS_PAIR(CalFallDelay, ((void)slot, delay(r, x, false)))
JX_MEAS_PAIR(CalRPreShoot, ((void)slot, preshoot(r, x, true)))
JX_MEAS_PAIR(CalFPreShoot, ((void)slot, preshoot(r, x, false)))
JX_MEAS_PAIR(CalAverageFreq, averageFreq(r, x, slot))
JX_MEAS_PAIR(CalEdgeCnt, edgeCount(r, x, slot))
#undef JX_MEAS_PAIR
