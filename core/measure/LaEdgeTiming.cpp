// The timing check's digital edge timing on the worker's sample walker: edge to edge, high and
// low time totals, edge counts and the level of A at an event of B.
#include "core/measure/LaMeasThread.h"

#include "core/data/CaptureLists.h"
#include "core/format/TimeFormat.h"

#include <vector>

namespace {

// Edge levels of the edge-to-edge ids, in the order A rise/B rise, A rise/B fall, A fall/B rise,
// A fall/B fall of each group of four.
void EdgeLevels(int32_t type, int &levelA, int &levelB)
{
    // The edge-to-edge ids form the first group of four; the remainder folds the later groups onto
    // the same order, which relies on their ids being consecutive.
    const int n = type <= kChkFallToFall ? type - kChkRiseToRise : (type - kChkRiseToNextRise) % 4;
    levelA = n < 2 ? 1 : 0;
    levelB = n % 2 == 0 ? 1 : 0;
}

// The result of an edge-to-edge time: B's edge minus A's, signed.
void SetEdgeResult(LA_RUNTIME_MEAS_VAR &r, uint64_t tA, uint64_t tB)
{
    r.valid = 1;
    r.markA = tA;
    r.markB = tB;
    // The unsigned difference is read as signed, so B at 300 and A at 500 give -200.
    r.value = double(int64_t(tB - tA));
    r.textMin = FormatTimeValue(r.value, 3, false);
}

} // namespace

// The edge of channel into level that the ordinal picks among the qualifying ones (the level
// held longer than the minimum level time), walked from the range start.
bool LaMeasThread::QualifyingEdge(int32_t channel, int level, int32_t ordinal, uint64_t &time)
{
    // Each call sets its own mask and goes back to the range start, so the searches for A and B do
    // not depend on each other.
    ClearMask();
    SetMaskChannel(channel);
    m_u64Index = m_u64StartIndex;
    uint64_t f = SeekTime(m_pLists->TimeStamp(m_u64StartIndex), m_current);
    int now = LevelIn(m_current, channel);
    bool changed = false;
    uint64_t t = 0;
    while (FindNextChange(t, m_current)) {
        // A stretch is judged only when it ends: f is where it began and t where the next one
        // starts. The level found at the range start is no edge, so nothing counts before the
        // first change. With a minimum of 10, a stretch of 5 is passed over and uses up no
        // ordinal.
        if (now == level && int64_t(t - f) > m_i64MinLevelTime && changed) {
            if (ordinal < 1) {
                time = f;
                return true;
            }
            --ordinal;
        }
        const int next = LevelIn(m_current, channel);
        changed = changed || next != now;
        f = t;
        now = next;
    }
    // A level still held when the changes run out has no known length, so it is accepted without
    // the minimum test.
    if (ordinal < 1 && now == level && changed) {
        time = f;
        return true;
    }
    return false;
}

// Independent edges are measured once. The other types get a second try with the mirrored type
// when the first B edge was asked for and nothing was found; the asked type is put back
// afterwards.
void LaMeasThread::MeasureEdgeTiming(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    if (r.type <= kChkFallToFall) {
        MeasureEdgeToEdge(r);
        return;
    }
    MeasureEdgeToOther(r);
    const int32_t mirror = MirroredEdgeType(r.type);
    if (!r.valid && r.edgeB == 0 && mirror) {
        const int32_t asked = r.type;
        r.type = mirror;
        MeasureEdgeToOther(r);
        r.type = asked;
    }
}

// Picks both edges independently from the range start, so B may precede A; if either is missing
// there is no result.
void LaMeasThread::MeasureEdgeToEdge(LA_RUNTIME_MEAS_VAR &r)
{
    int levelA = 0, levelB = 0;
    EdgeLevels(r.type, levelA, levelB);
    SetRange(r.start, r.end);
    uint64_t tA = 0, tB = 0;
    if (!QualifyingEdge(r.chA, levelA, r.edgeA, tA) || !QualifyingEdge(r.chB, levelB, r.edgeB, tB)) {
        r.valid = 0;
        return;
    }
    SetEdgeResult(r, tA, tB);
}

// Finds A's edge first, then walks B from the range start and lists the qualifying edges on the
// wanted side of it. The ordinal then picks from the front or the back of that list.
void LaMeasThread::MeasureEdgeToOther(LA_RUNTIME_MEAS_VAR &r)
{
    int levelA = 0, levelB = 0;
    EdgeLevels(r.type, levelA, levelB);
    SetRange(r.start, r.end);
    uint64_t tA = 0;
    r.valid = 0;
    if (!QualifyingEdge(r.chA, levelA, r.edgeA, tA))
        return;
    const bool previous = r.type >= kChkRiseToPrevRise && r.type <= kChkFallToPrevFall;
    ClearMask();
    SetMaskChannel(r.chB);
    uint64_t m = SeekTime(m_pLists->TimeStamp(m_u64StartIndex), m_current);
    int now = LevelIn(m_current, r.chB);
    // ranOut turns false only when a previous-edge walk stops at a change past A's edge; the level
    // in force there has then been tested already.
    bool changed = false, ranOut = true;
    std::vector<uint64_t> list;
    uint64_t t = 0;
    while (FindNextChange(t, m_current)) {
        const bool qualifies = now == levelB && int64_t(t - m) > m_i64MinLevelTime && changed;
        if (previous) {
            // The edge in force when A's edge comes is tested at B's next change, then the walk ends.
            if (qualifies)
                list.push_back(m);
            if (t > tA) {
                ranOut = false;
                break;
            }
        } else if (qualifies && m >= tA) {
            list.push_back(m);
        }
        const int next = LevelIn(m_current, r.chB);
        changed = changed || next != now;
        m = t;
        now = next;
    }
    if (list.empty() && ranOut && now == levelB && changed && (previous || m >= tA))
        list.push_back(m);
    const size_t drop = size_t(std::max(r.edgeB, 0));
    if (list.size() <= drop)
        return;
    const bool next = r.type <= kChkFallToNextFall;
    // Next edges count from the front, previous and farthest ones from the back: in 100, 200, 300,
    // 400 with edgeB 1, next takes 200 and the others 300.
    SetEdgeResult(r, tA, next ? list[drop] : list[list.size() - 1 - drop]);
}

// Adds up the stretches at the wanted level, each closed by the change that ends it. High from 10
// to 30 and from 50 to 80 gives 20 + 30 = 50.
void LaMeasThread::MeasureLevelTotal(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, false);
    uint64_t e = m_u64Time, t = 0, total = 0;
    int level = LevelIn(m_current, r.chA);
    const int wanted = r.type == kChkHighTime ? 1 : 0;
    while (FindNextChange(t, m_current)) {
        if (level == wanted)
            total += t - e;
        e = t;
        level = LevelIn(m_current, r.chA);
    }
    r.markA = r.markB = 0;
    r.valid = 1;
    r.value = double(total);
    r.textMin = r.textMax = FormatTimeValue(r.value, 3, false);
}

void LaMeasThread::CountLevelEdges(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, false);
    const int wanted = r.type == kChkRiseEdgeCount ? 1 : 0;
    uint64_t t = 0;
    int64_t n = 0;
    // The level after a change tells its direction: 1 means a rise, 0 a fall.
    while (FindNextChange(t, m_current))
        if (LevelIn(m_current, r.chA) == wanted)
            ++n;
    r.markA = r.markB = 0;
    r.valid = 1;
    r.value = double(n);
    r.textMin = r.textMax = r.textAvg = r.textTotal = QString::number(n);
}

// Walks B from the range start to the first moment that meets the condition and reads A there. If
// none does, the record is marked invalid.
void LaMeasThread::MeasureLevelAtEvent(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    std::fill(m_current.begin(), m_current.end(), uint8_t(0));
    SetRange(r.start, r.end);
    ClearMask();
    SetMaskChannel(r.chB);
    uint64_t o = SeekTime(m_u64Time, m_current);
    // With prev equal to now, the start can meet a level condition but never an edge condition,
    // which needs a real change.
    int prev = LevelIn(m_current, r.chB), now = prev;
    for (;;) {
        bool met = false;
        switch (r.type) {
        case kChkAtLow: met = now == 0; break;
        case kChkAtHigh: met = now == 1; break;
        case kChkAtAny: met = true; break;
        case kChkAtRising: met = prev == 0 && now == 1; break;
        case kChkAtFalling: met = prev == 1 && now == 0; break;
        case kChkAtChanging: met = prev != now; break;
        default: break;
        }
        if (met && o <= r.end) {
            ClearMask();
            SetMaskChannel(r.chA);
            // A is read into a zeroed buffer of its own, apart from the state of the walk on B.
            std::vector<uint8_t> at(m_current.size(), 0);
            SeekTime(o, at);
            const int level = LevelIn(at, r.chA);
            r.valid = 1;
            r.markA = r.markB = o;
            r.value = level;
            r.textAvg = QString::number(level);
            return;
        }
        uint64_t t = 0;
        if (!FindNextChange(t, m_current))
            break;
        o = t;
        prev = now;
        now = LevelIn(m_current, r.chB);
    }
    r.valid = 0;
}
