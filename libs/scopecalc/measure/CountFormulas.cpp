// Edge and pulse counts at the middle level with 5 % hysteresis. The interpolated path counts
// its points the way the plain path counts samples.
#include "libs/scopecalc/scopecalc.h"

#include <algorithm>

// Gives the exclusive end for loops over a channel's samples: an interpolated count of 999 yields
// 1000, a plain count of 1000 stays 1000.
int64_t JxMeasurement::sampleLimit(int channel) const
{
    const int64_t n = pointCount(channel);
    // The interpolated count is of accepted points minus one.
    return m_dsData && (m_dsData->flags & DSDATA::kInterpolated) ? n + 1 : n;
}

// Demands that s is the record's own pointer for this channel, so that an index cannot be paired
// with another channel's samples. The bounds test must stay ahead of the read of samples[channel].
bool JxMeasurement::channelOn(int channel, const int32_t *s) const
{
    const DSDATA *d = m_dsData.get();
    return d && s && channel >= 0 && channel < DSDATA::kChannels && d->samples[channel] == s &&
           ((d->channelMask >> (channel % 32)) & 1u);
}

bool JxMeasurement::CalEdgeCnt(_OneMeasureData *m, const int32_t *s, int theta, int *risingOut, int *fallingOut,
                               bool *firstRisingOut)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    const int type = st.type, c = st.source1;
    r.valid = 0;
    if (m->levelData1->invalid || !channelOn(c, s) || !m->levelsTaken1 || st.rangeStart < 0 ||
        st.rangeEnd < st.rangeStart) {
        // For types 26 and 27 CalPulseCnt closes the reference points itself; flushing here as
        // well would close them twice.
        if (type == 25)
            flushEmpty();
        return false;
    }
    // With theta 100 and amplitude 200 the band runs from 90 to 110: the codes 80, 100, 115, 105,
    // 112, 85 count one rising edge at 115 and one falling edge at 85.
    const int h = int(0.05 * m->levelData1->amplitude);
    const int hi = theta + h, lo = theta - h;
    enum State { kUnknown, kLow, kHigh } state = kUnknown;
    int rising = 0, falling = 0;
    bool any = false;
    int64_t lastHigh = -1, lastLow = -1, highStart = -1, lowStart = -1, hiDown = -1, loUp = -1;
    int prevSide = kUnknown; // the side of the previous sample that was high or low
    const int64_t end = std::min(st.rangeEnd, sampleLimit(c));
    // Takes the sum of two indices and halves it to a whole sample: last low 10 and first high 13
    // give 23, so the mark sits at 11.
    auto mark = [&](int64_t twice) {
        const double x = double(twice / 2);
        AddWfmRefPoint(c, c, x, x, voltsAt(*m, s, x), voltsAt(*m, s, x), 0, true, 0, false);
    };
    for (int64_t i = st.rangeStart; i < end; ++i) {
        const int v = s[i] & 0xFFFF;
        // At rangeStart there is no previous sample inside the range, and with rangeStart 0 the
        // read would be s[-1].
        if (i > st.rangeStart) {
            const int p = s[i - 1] & 0xFFFF;
            if (p >= hi && hi > v)
                hiDown = i - 1;
            if (p <= lo && lo < v)
                loUp = i - 1;
        }
        if (v >= hi) {
            lastHigh = i;
            // Codes inside the band do not end a run, so highStart stays at the run's first high
            // sample.
            if (prevSide != kHigh)
                highStart = i;
            prevSide = kHigh;
            // A first high sample out of kUnknown sets the state but counts no edge.
            if (state == kLow) {
                ++rising;
                if (!any && firstRisingOut)
                    *firstRisingOut = true;
                any = true;
                if (type == 25 && (st.edge1 == 0 || st.edge1 == 2))
                    mark(lastLow + highStart);
                if (type == 27)
                    mark(loUp + lowStart);
            }
            state = kHigh;
        } else if (v <= lo) {
            lastLow = i;
            if (prevSide != kLow)
                lowStart = i;
            prevSide = kLow;
            if (state == kHigh) {
                ++falling;
                if (!any && firstRisingOut)
                    *firstRisingOut = false;
                any = true;
                if (type == 25 && (st.edge1 == 0 || st.edge1 == 1))
                    mark(lastHigh + lowStart);
                // Marks the middle of the high run that has just ended: highStart 20 and hiDown 29
                // give sample 24.
                if (type == 26)
                    mark(hiDown + highStart);
            }
            state = kLow;
        }
    }
    if (risingOut)
        *risingOut = rising;
    if (fallingOut)
        *fallingOut = falling;
    if (type == 25)
        BuildWfmRefPoint();
    // Any other edge1 yields -1, which leaves current and refCount as they were.
    const int value = st.edge1 == 1 ? falling : st.edge1 == 2 ? rising : st.edge1 == 0 ? rising + falling : -1;
    if (value >= 0) {
        r.current = value;
        r.refCount += value;
    }
    r.valid = 1;
    return true;
}

bool JxMeasurement::CalEdgeCntEx(_OneMeasureData *m, const int32_t *s, int theta, int, int *rising, int *falling,
                                 bool *firstRising)
{
    return CalEdgeCnt(m, s, theta, rising, falling, firstRising);
}

bool JxMeasurement::CalPulseCnt(_OneMeasureData *m, const int32_t *s, int theta)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    r.valid = 0;
    if (!channelOn(st.source1, s))
        return flushEmpty();
    int rising = 0, falling = 0;
    bool firstRising = false;
    if (!CalEdgeCnt(m, s, theta, &rising, &falling, &firstRising)) {
        BuildWfmRefPoint();
        return false;
    }
    // A whole pulse needs an edge at each end.
    if (rising + falling < 2) {
        BuildWfmRefPoint();
        return false;
    }
    int pulses = -1;
    // For type 26 the edges R F R F give 2 pulses, F R F gives 1, and F R F R gives 2 - 1 = 1,
    // since no fall follows the last rise. Type 27 mirrors this.
    if (st.type == 26)
        pulses = firstRising ? falling : rising < falling ? rising : rising == falling ? rising - 1 : -1;
    else if (st.type == 27)
        pulses = !firstRising ? rising : rising > falling ? falling : rising == falling ? falling - 1 : -1;
    // With edge1 0, the edges R F R F added 4 to refCount; taking 4 away and adding 2 leaves one
    // count per pulse.
    if (pulses >= 0) {
        // The edge count's value by edge1 made way for the pulse count.
        if (st.edge1 >= 0 && st.edge1 <= 2)
            r.refCount -= int64_t(r.current);
        r.current = pulses;
        r.refCount += pulses;
    }
    BuildWfmRefPoint();
    return true;
}

bool JxMeasurement::CalPulseCnt(_OneMeasureData *m, const int32_t *s, int theta, int)
{
    return CalPulseCnt(m, s, theta);
}
