// What the serial-bus EV tests' walks over an acquisition share: the measured lines' waves with
// their conversion of raw codes to millivolts, and the index of a level among the levels a walk
// measures at.
#pragma once

#include "common/scope/wave/WaveBase.h"

#include <QList>

#include <algorithm>
#include <array>

#include <cstdint>
#include <memory>
#include <vector>

class CtrlPanelParam;
struct EV_LIMIT_RECORD;
struct EV_MEAS_RECORD;
struct EV_SETTINGS;
struct WAVE_DATA;

namespace serial_ev {

// The channels a walk's working tables hold, and the levels.
constexpr int kWalkChannels = 64;
constexpr int kWalkLevels = 128;

// One measured line: its place in the line table, its channel and wave, and the conversion of a
// raw code to millivolts (code x gain - offset, from the channel's calibration record).
struct LineWave
{
    int line = 0;
    int channel = 0;
    std::unique_ptr<WaveBase> wave;
    int64_t length = 0;
    double gain = 0.0, offset = 0.0;

    double millivolts(int64_t sample) const { return double(wave->GetSample(int(sample))) * gain - offset; }
};

// The waves of the lines of the settings' line table below the panel's channel count whose
// source is one of its channels, in line order, each channel once; a channel beyond the walk's
// 64 is skipped with a warning naming `className`. False when there is none or the first line's
// wave cannot be made (an acquisition that holds nothing of it).
bool OpenLineWaves(const EV_SETTINGS &settings, WAVE_DATA *wave, const CtrlPanelParam &param, const char *className,
                   std::vector<LineWave> &out);

// The index of `mv` among the first `count` levels (its last equal entry); -1 when absent.
int LevelIndex(const QList<int32_t> &levels, int count, int32_t mv);

// What the qualified edges of one direction latched at one level of one channel.
struct EdgeLatch
{
    bool seen = false;     // an edge of this direction has crossed the level in the acquisition
    double level = 0.0;    // mV
    int64_t whole = 0;     // the crossing truncated, ps
    double last = 0.0;     // the level's crossing at this edge, ps
    double previous = 0.0; // at the edge of this direction before
};

// One channel's state in a walk: its hysteresis (the voltage at its last edge), its flags of this
// sample and its lasting state, its edge counts and, when it collects them, its samples (mV,
// truncated) by state since its first edge: all of them, and each ended phase's plateau.
struct WalkChannel
{
    double state = 0.0, previous = 0.0;
    bool first = true;
    bool high = false, low = false;
    bool rose = false, fell = false;
    int64_t rises = 0, falls = 0;
    bool collects = false;
    std::vector<int32_t> highSamples, lowSamples;
    // The same samples less those on the edges at either end of each phase (PlateauOfPhase),
    // and where the phase under way began in its plateau list.
    std::vector<int32_t> highPlateau, lowPlateau;
    size_t plateauStart = 0;
};

// Leaves of the phase `phase[from..]` its plateau: it drops the samples on the edges at either
// end, which a level taken over them would count as the line's own (a 12 ns edge sampled every
// 2 ns puts half a dozen samples between the plateaus). The phase is a low one when `low` (a fall
// began it, a rise ends it). Dropped are the samples from either end that still move the way of
// the edge there, the one that began the phase carrying on past the sample that completed it and
// the one that ends it already under way; each run at most a third of the phase, so that a phase
// that never settles keeps its middle. A flat plateau, or one whose last step goes the other way,
// loses nothing.
void PlateauOfPhase(std::vector<int32_t> &phase, size_t from, bool low);

// The edges of a walk's lines: each channel edge-detected between a low and a high level (its
// first sample starts it by the middle level), every walk level's crossings interpolated on the
// straight line between two samples and latched at each qualified edge of its direction.
class EdgeWalk
{
public:
    EdgeWalk(const QList<int32_t> &levels, int levelCount, double low, double middle, double high);

    // Channel `ch`'s sample of `mv` at time `t` (ps), the sample before `period` ps earlier: true
    // when it makes a qualified edge. The sample of an edge counts to the new state.
    bool Step(int ch, double t, double period, double mv);
    // A channel without a sample now: no edge at it.
    void Quiet(int ch) { m_channels[size_t(ch)].rose = m_channels[size_t(ch)].fell = false; }

    WalkChannel &channel(int ch) { return m_channels[size_t(ch)]; }
    // Direction 1 rising, 0 falling.
    EdgeLatch &latch(int ch, int k, int direction) { return m_latch[cell(ch, k)][size_t(direction & 1)]; }
    int levelCount() const { return m_levelCount; }

private:
    size_t cell(int ch, int k) const { return size_t(ch) * size_t(std::max(m_levelCount, 1)) + size_t(k); }

    int m_levelCount;
    std::vector<double> m_levels;
    double m_low, m_middle, m_high;
    std::vector<WalkChannel> m_channels;
    std::vector<double> m_cross;
    // The level has been crossed in the acquisition: an edge already under way at its first
    // sample has no crossing of the levels it had passed, and latches none.
    std::vector<char> m_crossed;
    std::vector<std::array<EdgeLatch, 2>> m_latch;
};

// A limit record a walk measures: its bus bytes as its test lays them out (a start and an end
// edge, each a channel and a level), the walk's indices of the two levels and its result slot.
template <class Bytes>
struct WalkCheck
{
    const EV_LIMIT_RECORD *limit;
    Bytes bytes;
    int kStart, kEnd;
    size_t slot;
};

// The checks of `limits` that `slotOf` gives a result slot (-1: not measured), in order, with
// their bus bytes read by `bytesOf`. Left out: a level not among the walk's first `levelCount`,
// an edge on a channel beyond the walk's. A voltage check's end channel collects its samples.
template <class Bytes, class LimitList, class BytesOf, class SlotOf>
std::vector<WalkCheck<Bytes>> MakeWalkChecks(const LimitList &limits, const QList<int32_t> &levels, int levelCount,
                                             EdgeWalk &walk, BytesOf bytesOf, SlotOf slotOf)
{
    std::vector<WalkCheck<Bytes>> checks;
    for (const auto &limit : limits) {
        const int slot = slotOf(limit);
        if (slot < 0)
            continue;
        WalkCheck<Bytes> c{&limit, bytesOf(limit.busBytes), 0, 0, size_t(slot)};
        c.kStart = LevelIndex(levels, levelCount, c.bytes.startLevel);
        c.kEnd = LevelIndex(levels, levelCount, c.bytes.endLevel);
        if (c.kStart < 0 || c.kEnd < 0 || c.bytes.endChannel < 0 || c.bytes.endChannel >= kWalkChannels ||
            c.bytes.startChannel < 0 || c.bytes.startChannel >= kWalkChannels)
            continue;
        if (limit.group == 2)
            walk.channel(c.bytes.endChannel).collects = true;
        checks.push_back(c);
    }
    return checks;
}

// A phase's level: the samples (mV) within one population standard deviation of the mean of all
// of them, their mean and extremes; nothing (`any` false) for no samples. With `plateau` the kept
// samples are those of the plateau (the same phases less their edges, PlateauOfPhase) within the
// deviation of all of them: the edges still widen the deviation as they always did, but give
// the level none of their samples.
struct KeptLevels
{
    bool any = false;
    double minimum = 0.0, mean = 0.0, maximum = 0.0;
};
KeptLevels KeepWithinDeviation(const std::vector<int32_t> &samples);
KeptLevels KeepWithinDeviation(const std::vector<int32_t> &samples, const std::vector<int32_t> &plateau);
// The level of the phase of `channel` that has just ended (its low phase when `low`) from its
// samples and plateau as above; both lists are emptied.
KeptLevels TakePhaseLevels(WalkChannel &channel, bool low);
// A voltage record's value (the kept mean, µV), its packet statistics (kept minimum, mean and
// maximum, µV) and its verdict: fail when the kept maximum lies above an enabled maximum or the
// kept minimum below an enabled minimum.
void PutKeptLevels(EV_MEAS_RECORD &record, const KeptLevels &kept, const EV_LIMIT_RECORD &limit);

} // namespace serial_ev
