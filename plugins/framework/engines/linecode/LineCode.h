#pragma once
// The line-coding engine the line decoding and line encoding plug-ins stand on: the decode range
// of their settings, every level change of the one channel in a spillable store, the bit unit
// (samples a bit cell, or half of one, as the code reads it) measured from the distances between
// those changes or taken from the entered data rate, and the records that open and close their
// record lists.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/SampleStore.h"

#include <cstdint>

class SampleCursor;
class paBuildReport;

namespace LineCode {

// Record codes both plug-ins share: outside the decode range, and a stretch that could not be
// decoded (also the end mark at the capture's last sample).
constexpr uint32_t kNoData = 0x40000000u, kUnknown = 0x80000000u;

// How the unit is had.
struct UnitRule {
    bool manual = false;    // the entered rate, not the measured one
    int64_t rate = 0;       // the entered rate in bits per second
    int64_t factor = 1;     // the manual unit is factor x sample rate / rate
    bool halfShortest = false; // the measured unit is half the shortest frequent distance (a code whose
                               // shortest interval is two units)
    bool everySecond = false; // one edge direction: the first change skipped on a low line, then every second kept
};

// The line of one decode: the clamped range, the level at its start and every change after it.
class Line
{
public:
    // Reads the channel from range.start to range.end on the cursor (bound to that range and
    // channel by the caller) into the change store and returns the bit unit: 0 when none can be
    // had (an entered rate of 0 or above the sample rate, or a line too short to measure), which
    // every code divides by, so the caller refuses the decode. False when the host asked to stop.
    bool Read(_PLUGINCFG *cfg, SampleCursor &cursor, const SampleRange &range, int32_t channel, const UnitRule &rule);

    int32_t Unit() const { return m_unit; }
    bool StartLevel() const { return m_startLevel; }
    int64_t Count() const { return m_changes.Count(); }
    int64_t At(int64_t i) { return m_changes.Get(i); }
    // The level just after change i (every stored change is a real change of level; in the
    // every-second form this is not kept).
    bool LevelAfter(int64_t i) const { return m_startLevel != (((i + 1) & 1) != 0); }
    void Reset() { m_changes.Reset(); m_unit = 0; }
    void Release() { m_changes.Release(); }

private:
    PositionStore m_changes;
    int32_t m_unit = 0;
    bool m_startLevel = false;
};

// The host's stop word as the decode and encode loops over the change store poll it, once a
// change (and once a bit period inside a long run): a stop ends the loop, and the records written
// so far, closed as the loop's end closes them, are the decode's.
class StopPoll
{
public:
    explicit StopPoll(const _PLUGINCFG *cfg = nullptr) : m_word(cfg && cfg->pStopWord ? cfg->pStopWord : &kNever) {}
    bool Requested() const { return __atomic_load_n(m_word, __ATOMIC_RELAXED) != 0; }

private:
    static constexpr uint32_t kNever = 0;
    const uint32_t *m_word;
};

// Intervals in units, rounded: (distance + unit / 2) / unit, as 64-bit integers.
inline int64_t Units(int64_t distance, int64_t unit)
{
    return (distance + unit / 2) / unit;
}

// The unit of the measured distances (distinct distances with their counts, in order of first
// appearance), as the line plug-ins estimate it: the most frequent distance, divided by how many
// times the shortest frequent distance fits into it; or, with halfShortest, half the shortest
// frequent distance (half the most frequent one when none is frequent). Exposed for the tests.
int64_t UnitFromDistances(const int64_t *distances, const int64_t *counts, int64_t n, int64_t changes,
                          bool halfShortest);

// The opening "No Data" at sample 0 when the range does not start there.
void OpenWithNoData(paBuildReport &out, int64_t rangeStart);
// The tail: "No Data" at the range end when the range ends before the capture's last sample
// (unless the list already ends with "No Data"), then "Unknown" at the last sample.
void CloseWithTail(paBuildReport &out, const _PLUGINCFG *cfg, int64_t rangeEnd);

// Appends a record whose position is kept no earlier than the last record's, so that a record
// list read in order never goes back in time.
void PutInOrder(paBuildReport &out, uint32_t code, int64_t position);

} // namespace LineCode
