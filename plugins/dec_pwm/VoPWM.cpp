/*
 * Measures pulse signals, either one input as periods with frequency and duty, or up to three
 * pulse and direction pairs as signed frequencies. RunDecode resets the state, resolves the range
 * and picks the pass; both passes read level changes in batches. The duty pass stores two codes
 * per period. The speed pass queues records per curve, mergePending stores them in position order,
 * and addComposedCurve appends their combined magnitude. The range and m_composedStart stay in the
 * object for the report.
 */
#include "plugins/dec_pwm/VoPWM.h"

#include "plugins/dec_pwm/PwmSettings.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Stop requests are looked at between batches, so a larger batch answers them later.
constexpr int kBatch = 256;

void raiseProgress(_PLUGINCFG *cfg, int32_t value)
{
    if (PluginLoadProgress(cfg) < value)
        PluginStoreProgress(cfg, value);
}

} // namespace

bool VoPWM::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_rate = cfg->u64SampleRate;
    m_composedStart = 0;
    for (Curve &c : m_curve)
        c = Curve();
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    const SampleRange range = ResolveDecodeRange(cfg, Pwm::Word(cfg, 0), 0, 4, rule);
    ResetStores();
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    m_first = cursor.RangeStart();
    m_last = cursor.RangeEnd();
    // Speed records need the curve row, the frequency curve and speed mode together; a continued
    // decode takes the duty pass whatever the settings.
    const bool speed = cfg->u64Continue == 0 && (Pwm::Word(cfg, 0) & Pwm::kDrawCurve) &&
                       (Pwm::Word(cfg, 0) & Pwm::kFreqCurve) && Pwm::SpeedMode(cfg);
    const bool done = speed ? speedPass(cursor) : dutyPass(cursor);
    cursor.Destroy();
    return done;
}

// Splits the signal into periods from one starting edge to the next, with a middle edge between.
// With rising starts at 100 and 200 and a fall at 130, p is 100, a is 30 and b is 70, so a record
// of 30 % is stored at 100.
bool VoPWM::dutyPass(SampleCursor &cursor)
{
    if (DataCheckRefuses(this, m_cfg))
        return false;
    const int32_t channel = m_cfg->iChannelMap[0];
    if (!ChannelUsable(m_cfg, channel))
        return false;
    // Two placeholders keep frequency codes at even indexes, which the report relies on.
    AddRecord(kNoValue, m_first);
    AddRecord(kNoValue, m_first);
    cursor.ClearChannels();
    cursor.AddChannel(channel);
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    const ChannelBit at(channel);
    const ChangeBit bit(channel);
    const bool showFull = Pwm::Word(m_cfg, 0) & Pwm::kShowFull;
    const bool high = Pwm::Word(m_cfg, 5) & Pwm::kStartHigh;
    const bool dutyOfHigh = Pwm::Word(m_cfg, 5) & Pwm::kDutyHigh;
    const double rate = double(m_rate);

    bool level = at.In(word);
    bool open = false, middle = false, keep = false;
    int64_t p = 0, m = 0, a = 0;
    auto emitPeriod = [&](int64_t b) {
        const int64_t n = a + b;
        // Rounds to the nearest Hz: at 1 MHz, 3000 samples give 333.33, then 3338, then 333.
        uint32_t f = uint32_t(std::min<uint64_t>(Whole(rate / double(n) * 10.0 + 5.0) / 10, UINT32_MAX));
        uint32_t khz = 0;
        // The code has 22 bits for the frequency, so from 1 MHz it holds kHz and a flag: 2500000
        // becomes 2500.
        if (f >= 1000000) {
            f /= 1000;
            khz = kKHz;
        }
        // The first part is the high time just when periods begin at rising edges. With a high
        // part of 1000 in 3000 samples, d1 is 33333 and d0 is 33.
        const int64_t highPart = high ? a : b;
        const double s = double(dutyOfHigh ? highPart : n - highPart) / double(n) * 100.0;
        const uint32_t d1 = uint32_t(Whole(s * 1000.0));
        const uint32_t d0 = uint32_t(Whole((s * 10.0 + 5.0) / 10.0));
        if (!showFull && d1 == 0 && d0 == 0) {
            const uint32_t codes[2] = {kNoValue, kNoValue};
            AddRecords(codes, 2, p);
        } else {
            const uint32_t codes[2] = {d0 | (f & 0x3FFFFF) << 8 | khz, d1};
            AddRecords(codes, 2, p);
        }
        keep = true;
    };

    ProgressGate progress = ProgressGate::Pass(m_cfg, m_first, m_last, 0);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[n - 1].position) && PluginStopRequested(m_cfg))
            return false; // stopped: what was stored stays, without the end record
        for (int i = 0; i < n; ++i) {
            const bool l = bit.In(batch[i]);
            if (l == level)
                continue;
            const int64_t x = batch[i].position;
            level = l;
            const bool rising = l;
            if (rising != high) { // the middle edge of a period
                if (open) {
                    m = x;
                    a = m - p;
                    middle = true;
                }
                continue;
            }
            if (middle) {
                emitPeriod(x - m);
                middle = false;
                // Either way the closing edge also starts the next period: here through the test
                // below, otherwise by moving p and staying open.
                if (high) {
                    open = false;
                } else {
                    p = x; // the closing edge opens the next period
                    continue;
                }
            }
            if (!open) {
                open = true;
                p = x;
            }
        }
    }

    const int64_t last = Positions().Last();
    const int64_t lastChange = m_last;
    if (showFull && level == high && open && lastChange > last) {
        // The range ended in the first part of an open period, so the rest is stored from p as 100
        // % with no frequency.
        const uint32_t codes[2] = {100, 100000};
        AddRecords(codes, 2, p);
        keep = true;
    } else if (!keep && !open && !middle && last == 0 && lastChange > 0) {
        // No period was opened in a range starting at 0. The result is kept, and with showFull the
        // placeholders give way to one record for the level.
        keep = true;
        if (showFull) {
            ResetStores();
            const uint32_t codes[2] = {level == high ? 100u : 0u, level == high ? 100000u : 0u};
            AddRecords(codes, 2, 0);
        }
    }
    AddRecord(kNoValue, m_last - 1);
    Codes().Append(kNoValue);
    raiseProgress(m_cfg, 500);
    if (!keep)
        ResetStores();
    return true;
}

// Follows up to three curves at once, each with its own edge state and queue. An enabled curve
// with an unusable input refuses the whole pass; one that is off is not checked.
bool VoPWM::speedPass(SampleCursor &cursor)
{
    if (DataCheckRefuses(this, m_cfg))
        return false;
    const uint32_t speedWord = Pwm::Word(m_cfg, 3);
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        Curve &c = m_curve[k];
        c.on = speedWord & Pwm::kCurveOn[k];
        c.polarity = speedWord & Pwm::kCurvePolarity[k];
        c.pulse = m_cfg->iChannelMap[2 * k];
        c.direction = m_cfg->iChannelMap[2 * k + 1];
        if (c.on && (!ChannelUsable(m_cfg, c.pulse) || !ChannelUsable(m_cfg, c.direction)))
            return false;
        any = any || c.on;
    }
    if (any) {
        cursor.ClearChannels();
        for (const Curve &c : m_curve)
            if (c.on) {
                cursor.AddChannel(c.pulse);
                cursor.AddChannel(c.direction);
            }
    }
    m_keepRecords = speedWord & Pwm::kComposedOn;
    m_kept.clear();
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    ChangeBit pulseBit[3], directionBit[3];
    for (int k = 0; k < 3; ++k) {
        Curve &c = m_curve[k];
        c.level = ChannelBit(c.pulse).In(word);
        pulseBit[k] = ChangeBit(c.pulse);
        directionBit[k] = ChangeBit(c.direction);
    }
    // About one 500th of the range: 5000000 samples give 10000. Under 1000 samples it is 0 and
    // progress waits for the final 500.
    const int64_t v = ((m_last - m_first) / 1000) * 2;
    ProgressGate progress(m_cfg, m_first, 1, v > 0 ? v : 1, 0, 500);
    CursorChange batch[kBatch];
    for (int n; any && (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(m_cfg))
            return false;
        if (v != 0)
            progress.At(batch[n - 1].position);
        for (int i = 0; i < n; ++i) {
            const int64_t x = batch[i].position;
            for (int k = 0; k < 3; ++k) {
                Curve &c = m_curve[k];
                if (!c.on)
                    continue;
                const bool b = pulseBit[k].In(batch[i]);
                if (b == c.level)
                    continue;
                if (c.level) {
                    if (c.lastRise > 0 && c.lastRise < x) {
                        ++c.edges;
                        c.lastFall = x;
                    }
                } else {
                    // The record needs the previous rise and edge count, so it is made before both
                    // are updated.
                    addSpeedRecord(c, k, x, directionBit[k].In(batch[i]));
                    c.lastRise = x;
                    ++c.edges;
                }
                c.level = b;
            }
        }
        // A curve records next at its last rising edge at the earliest (at a later edge before
        // its first one): what lies at or before the smallest of these is in order.
        int64_t bound = INT64_MAX;
        for (const Curve &c : m_curve)
            if (c.on)
                bound = std::min(bound, c.lastRise > 0 ? c.lastRise : batch[n - 1].position);
        mergePending(bound);
    }
    mergePending(INT64_MAX);
    if (speedWord & Pwm::kComposedOn)
        addComposedCurve();
    raiseProgress(m_cfg, 500);
    return true;
}

// Stores the period from the last rise to x under the position of that last rise, with the
// direction read at x.
void VoPWM::addSpeedRecord(Curve &c, int k, int64_t x, bool dir)
{
    const int64_t n = c.edges + 1;
    // Rises have odd numbers here; the first has no period before it, so records begin at edge 3,
    // then 5, 7 and so on.
    if (!(n == 3 || (n > 3 && (n & 1))))
        return;
    const int64_t l = c.lastRise;
    const double span = double(x - l);
    const int64_t d = WholeSigned((double(c.lastFall - l) / span * 100.0 * 10.0 + 5.0) / 10.0);
    uint64_t f = Whole(double(m_rate) / span * 10.0 + 5.0) / 10;
    uint32_t w = 0;
    if (f > 1000000) {
        f = (f / 1000000) * 1000 + (f % 1000000) / 1000;
        w |= kSpeedKHz;
    }
    w |= uint32_t(f & 0xFFFFFF);
    // The duty itself is not stored, only whether it rounds to 0: 0.4 % sets the flag, 0.5 % does
    // not.
    if (d == 0)
        w |= kSpeedZeroDuty;
    const uint32_t code = w | kCurveTag[k] | (dir == c.polarity ? kNegative : kPositive);
    c.pending.emplace_back(l, code);
}

// Merges the three queues by position up to the bound. A later front stays queued, since another
// curve may still deliver an earlier record. At equal positions the lower curve goes first.
void VoPWM::mergePending(int64_t bound)
{
    for (;;) {
        int pick = -1;
        for (int k = 0; k < 3; ++k) {
            const Curve &c = m_curve[k];
            if (c.pending.empty() || c.pending.front().first > bound)
                continue;
            if (pick < 0 || c.pending.front().first < m_curve[pick].pending.front().first)
                pick = k;
        }
        if (pick < 0)
            return;
        Curve &c = m_curve[pick];
        const int64_t index = Positions().Count();
        AddRecord(c.pending.front().second, c.pending.front().first);
        if (m_keepRecords) {
            // The composed curve reads them again; a store bound to a host stream cannot be read.
            m_kept.push_back(c.pending.front());
        }
        c.pending.pop_front();
        if (c.count == 0)
            c.first = index;
        c.last = index;
        ++c.count;
    }
}

// Makes one composed record per merged record from the latest value of each curve: 300 and 400 Hz
// give 500. Appending them after all n merged records puts partner d at n + d.
void VoPWM::addComposedCurve()
{
    const int64_t n = int64_t(m_kept.size());
    m_composedStart = n;
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    codes.reserve(size_t(n));
    positions.reserve(size_t(n));
    double held[3] = {0, 0, 0};
    for (int64_t d = 0; d < n; ++d) {
        // A curve whose last record has passed no longer counts; kept indexes equal store indexes,
        // so they compare directly.
        for (int k = 0; k < 3; ++k)
            if (m_curve[k].last < d)
                held[k] = 0;
        const uint32_t code = m_kept[size_t(d)].second;
        const double value = double(SpeedFrequency(code));
        if (code & kCurveTag[2])
            held[2] = value;
        else if (code & kCurveTag[1])
            held[1] = value;
        else
            held[0] = value;
        uint64_t m = Whole(std::sqrt(held[0] * held[0] + held[1] * held[1] + held[2] * held[2]));
        uint32_t khz = 0;
        if (m > 1000000) {
            m /= 1000;
            khz = kSpeedKHz;
        }
        codes.push_back(uint32_t(m & 0xFFFFFF) | khz | kComposed | kPositive);
        positions.push_back(m_kept[size_t(d)].first);
    }
    for (size_t i = 0; i < codes.size(); ++i)
        AddRecord(codes[i], positions[i]);
    m_kept.clear();
    m_kept.shrink_to_fit();
}
