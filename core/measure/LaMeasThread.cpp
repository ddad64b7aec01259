/*
 * Computes an array of measurement records one after another, choosing for each type id either a
 * digital routine here or a method of the analog engine. Digital routines share one walker:
 * BeginDigital puts it on the entry before the range and masks the channels of interest, then
 * repeated FindNextChange calls step from one masked change to the next while the routine gathers
 * widths, delays or counts. Because walker, mask and sample buffer are members, records cannot be
 * computed in parallel on one worker. BeginRun must come before Compute, since it sizes those
 * buffers from the capture.
 */
#include "core/measure/LaMeasThread.h"

#include "core/data/CaptureLists.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"
#include "core/measure/MeasExtremes.h"

#include <algorithm>
#include <cstring>

namespace {

// Stands in a text field whose statistic has no meaning for the type, such as the minimum of a
// count.
const QString kNone = QStringLiteral("---");

// Which way a row of the type table sends its records to the analog engine.
enum class Route {
    Digital,         // the worker's own computation
    Engine,          // always the engine
    EngineIfAnalog,  // the engine when chA or chB is an analog channel, else digital
    EngineIfAnalogA, // the engine when chA is analog, else nothing
    OneTransition,   // analog only, with the default levels of 275/276
};

// The test uses the digital limit, not the analog base, so every number from 4096 up goes to the
// engine although analog channels start at 8192. Negative numbers count as digital and are then
// ignored by the mask.
bool IsAnalogChannel(int32_t c) { return c >= kMeasDigitalChannelLimit; }

} // namespace

// One row of the worker's type table: the ids it covers and what computes them.
struct LaMeasThread::DispatchRow
{
    int32_t first, last;
    Route route;
    // A null pointer is allowed only on the side its route does not call: Compute calls through
    // these without a check, so changing a row's route may mean filling in the other pointer.
    void (LaMeasThread::*digital)(LA_RUNTIME_MEAS_VAR &);
    bool (JxAnalogMeas::*engine)(LA_RUNTIME_MEAS_VAR &) const;
};

// Compute takes the first row whose inclusive id range holds the type, so the ranges lean on the
// numbering of the enum: an id added inside a range falls to that row's method. RMS has its own
// method and sits in the middle of the level ids, which is why MeasureLevel needs two rows.
const LaMeasThread::DispatchRow LaMeasThread::kDispatch[] = {
    {kMeasPeriodTime, kMeasFrequency, Route::Digital, &LaMeasThread::MeasurePeriod, nullptr},
    {kMeasEdgeCount, kMeasEdgeCount, Route::Digital, &LaMeasThread::CountEdgeChanges, nullptr},
    {kChkEdgeCount, kChkEdgeCount, Route::Digital, &LaMeasThread::CountEdgeChanges, nullptr},
    {kMeasCycleCount, kMeasCycleCount, Route::Digital, &LaMeasThread::CountCycles, nullptr},
    {kMeasPosPulseCount, kMeasNegPulseCount, Route::Digital, &LaMeasThread::CountPulses, nullptr},
    {kChkHighPulseCount, kChkLowPulseCount, Route::Digital, &LaMeasThread::CountPulses, nullptr},
    {kMeasPosDuty, kMeasNegDuty, Route::Digital, &LaMeasThread::MeasureDutyCycle, nullptr},
    {kMeasPosPulseWidth, kMeasNegPulseWidth, Route::Digital, &LaMeasThread::MeasurePulseWidth, nullptr},
    {kMeasRiseToRise, kMeasPhaseDelay, Route::Digital, &LaMeasThread::MeasureChannelDelay, nullptr},
    {kChkRiseToRise, kChkFallToFall, Route::EngineIfAnalog, &LaMeasThread::MeasureEdgeTiming, &JxAnalogMeas::MeasureEdgeDelay},
    {kChkRiseToNextRise, kChkFallToLastFall, Route::EngineIfAnalog, &LaMeasThread::MeasureEdgeTiming, &JxAnalogMeas::MeasureEdgeDelay},
    {kChkHighTime, kChkLowTime, Route::EngineIfAnalog, &LaMeasThread::MeasureLevelTotal, &JxAnalogMeas::MeasurePulseTime},
    {kChkRiseEdgeCount, kChkFallEdgeCount, Route::Digital, &LaMeasThread::CountLevelEdges, nullptr},
    {kChkSlewRate, kChkSlewRate, Route::EngineIfAnalogA, nullptr, &JxAnalogMeas::MeasureSlewRate},
    {kChkVMax, kChkVMean, Route::Engine, nullptr, &JxAnalogMeas::MeasureCheckLevel},
    {kChkRiseTime, kChkRiseTime, Route::OneTransition, nullptr, &JxAnalogMeas::MeasureOneRiseTime},
    {kChkFallTime, kChkFallTime, Route::OneTransition, nullptr, &JxAnalogMeas::MeasureOneFallTime},
    {kChkAtLow, kChkAtChanging, Route::EngineIfAnalog, &LaMeasThread::MeasureLevelAtEvent, &JxAnalogMeas::MeasureLevelAtEdge},
    {kMeasAFrequency, kMeasAPeriod, Route::Engine, nullptr, &JxAnalogMeas::MeasureFrequency},
    {kMeasAVMax, kMeasAVAmplitude, Route::Engine, nullptr, &JxAnalogMeas::MeasureLevel},
    {kMeasAVRms, kMeasAVRms, Route::Engine, nullptr, &JxAnalogMeas::MeasureRms},
    {kMeasAVMean, kMeasAVMid, Route::Engine, nullptr, &JxAnalogMeas::MeasureLevel},
    {kMeasAHighDuty, kMeasALowDuty, Route::Engine, nullptr, &JxAnalogMeas::MeasureDuty},
    {kMeasAHighPeriod, kMeasALowPeriod, Route::Engine, nullptr, &JxAnalogMeas::MeasurePulsePeriod},
    {kMeasARiseTime, kMeasARiseTime, Route::Engine, nullptr, &JxAnalogMeas::MeasureRiseTime},
    {kMeasAFallTime, kMeasAFallTime, Route::Engine, nullptr, &JxAnalogMeas::MeasureFallTime},
    {kMeasAPosOvershoot, kMeasAPosOvershoot, Route::Engine, nullptr, &JxAnalogMeas::MeasurePosOvershoot},
    {kMeasANegOvershoot, kMeasANegOvershoot, Route::Engine, nullptr, &JxAnalogMeas::MeasureNegOvershoot},
    {kMeasARisingPreshoot, kMeasARisingPreshoot, Route::Engine, nullptr, &JxAnalogMeas::MeasureRisingPreshoot},
    {kMeasAFallingPreshoot, kMeasAFallingPreshoot, Route::Engine, nullptr, &JxAnalogMeas::MeasureFallingPreshoot},
    {kMeasARiseToRise, kMeasAFallToRise, Route::Engine, nullptr, &JxAnalogMeas::MeasureEdgeDelay},
    {kMeasAPhaseDelay, kMeasAPhaseDelay, Route::Engine, nullptr, &JxAnalogMeas::MeasurePhaseDelay},
    {kMeasARisingEdgeCount, kMeasAEdgeCount, Route::Engine, nullptr, &JxAnalogMeas::CountEdges},
};

// The engine receives the worker while the worker is still being built. Members declared after
// m_engine, the stop flag and the walker state among them, do not exist yet, so the engine's
// constructor must not reach for them through this pointer.
LaMeasThread::LaMeasThread() : m_engine(this) {}

LaMeasThread::~LaMeasThread()
{
    // The thread uses the members of this object, so they must outlive run. Waiting does not ask
    // for a stop: without onForceStop the destructor blocks until the records are finished.
    wait();
}

void LaMeasThread::SetRecords(LA_RUNTIME_MEAS_VAR *records, int count)
{
    m_pRecords = records;
    // A null array counts as no records whatever the count says, and a negative count becomes 0.
    m_iCount = records ? std::max(count, 0) : 0;
}

void LaMeasThread::SetAnalogData(const AnalogChannelData *records, int count, int64_t timeOffset)
{
    m_analog.records = records;
    m_analog.count = records ? std::max(count, 0) : 0;
    m_analog.timeOffset = timeOffset;
}

void LaMeasThread::BeginRun()
{
    // Without a capture the buffers become empty; the digital routines then return before they
    // touch them.
    const size_t w = m_pLists ? m_pLists->m_u16SampleBytes : 0;
    for (std::vector<uint8_t> *b : {&m_mask, &m_compare1, &m_compare2, &m_current})
        b->assign(w, 0);
    m_maskBytes.clear();
    // The origin is the time of the capture's first entry, or 0 when there is no entry to take it
    // from.
    m_engine.SetTimeOrigin(m_pLists && m_pLists->EntryCount() ? int64_t(m_pLists->TimeStamp(0)) : 0);
}

void LaMeasThread::run()
{
    // The stop flag starts clear with the worker (one run each): clearing it here would lose a
    // stop that arrives between start() and the thread's first step.
    BeginRun();
    for (int i = 0; i < m_iCount; ++i) {
        Compute(m_pRecords[i]);
        // Checked after the record, because a stop also ends FindNextChange early and the record
        // just computed may cover only part of its range.
        if (IsStopRequested())
            break;
    }
    // A stopped run reports 0 records, even if some were completed or the stop came after the last
    // one, so the receiver cannot take partial results for whole ones.
    emit Done(m_pRecords, IsStopRequested() ? 0 : m_iCount);
}

void LaMeasThread::Compute(LA_RUNTIME_MEAS_VAR &r)
{
    if (r.type == kMeasNone)
        return; // a result carried over from the last run
    const DispatchRow *row = nullptr;
    for (const DispatchRow &d : kDispatch)
        if (r.type >= d.first && r.type <= d.last) {
            row = &d;
            break;
        }
    // An id outside the table leaves the record exactly as it came in, its valid flag included.
    if (!row)
        return;
    // Reset before the dispatch because the digital routines simply return when they find nothing:
    // valid staying 0 is how they report no result.
    r.valid = 0;
    r.value = 0;
    r.markA = r.markB = 0;
    r.textMin.clear();
    r.textMax.clear();
    r.textAvg.clear();
    const bool analog = IsAnalogChannel(r.chA) || IsAnalogChannel(r.chB);
    switch (row->route) {
    case Route::Digital:
        (this->*row->digital)(r);
        break;
    case Route::Engine:
        (m_engine.*row->engine)(r);
        break;
    case Route::EngineIfAnalog:
        if (analog)
            (m_engine.*row->engine)(r);
        else
            (this->*row->digital)(r);
        break;
    case Route::EngineIfAnalogA:
        if (IsAnalogChannel(r.chA))
            (m_engine.*row->engine)(r);
        break;
    case Route::OneTransition: {
        if (!analog)
            break;
        const bool rise = r.type == kChkRiseTime;
        // Both thresholds apply to the same signal, so B is made the same channel as A. This and
        // the defaults below are written into the caller's record.
        r.chB = r.chA;
        // Mode 0 means no level was given. A rise then runs from 0.2 to 0.8 and a fall from 0.8 to
        // 0.2, so A is the level crossed first; a mode already set keeps its own level.
        if (r.thresModeA == 0) {
            r.thresModeA = 1;
            r.thresA1 = rise ? 0.2 : 0.8;
        }
        if (r.thresModeB == 0) {
            r.thresModeB = 1;
            r.thresB1 = rise ? 0.8 : 0.2;
        }
        (m_engine.*row->engine)(r);
        break;
    }
    }
}

// ---- Sample walker ---------------------------------------------------------------------------

uint64_t LaMeasThread::SearchTime(uint64_t t) const
{
    // Needs at least one entry, since count - 1 would wrap for an empty capture; the digital
    // routines test EntryCount before they get here.
    const uint64_t count = m_pLists->EntryCount();
    uint64_t lo = 0, hi = count - 1;
    if (t <= m_pLists->TimeStamp(0))
        return 0;
    if (t > m_pLists->TimeStamp(hi))
        return hi;
    // The first entry at or above t.
    while (lo < hi) {
        // With entries at 0, 100 and 250, a time of 100 gives index 1 and 101 gives index 2.
        const uint64_t mid = lo + (hi - lo) / 2;
        if (m_pLists->TimeStamp(mid) < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void LaMeasThread::SetRange(uint64_t start, uint64_t end)
{
    m_u64Limit = end;
    m_u64Index = SearchTime(start);
    // Steps back even on an exact hit, so that a change lying on the start is still ahead of the
    // walker and gets counted. With entries at 0, 100 and 250 and a start of 100, the search gives
    // 1, the walker stands on 0 and the entry at 100 is examined first.
    if (m_u64Index > 0)
        --m_u64Index;
    m_u64Time = m_pLists->TimeStamp(m_u64Index);
    m_u64StartIndex = m_u64Index;
}

void LaMeasThread::CopySample(uint64_t i, std::vector<uint8_t> &buffer) const
{
    // The copy length is the buffer's size, so the buffer must be no wider than one sample;
    // BeginRun sets that width.
    const uint8_t *p = m_pLists->Sample(i);
    if (p)
        std::memcpy(buffer.data(), p, buffer.size());
}

uint64_t LaMeasThread::SeekTime(uint64_t t, std::vector<uint8_t> &buffer)
{
    uint64_t i = SearchTime(t);
    if (m_pLists->TimeStamp(i) != t && i > 0)
        --i;
    m_u64Index = i;
    m_u64Time = m_pLists->TimeStamp(i);
    CopySample(i, buffer);
    return m_u64Time;
}

bool LaMeasThread::FindNextChange(uint64_t &time, std::vector<uint8_t> &buffer)
{
    const uint64_t count = m_pLists->EntryCount();
    const uint16_t w = m_pLists->m_u16SampleBytes;
    const jXListBase<uint64_t> &stamps = *m_pLists->m_pTimeStamps;
    const jXListBase<uint8_t> &samples = *m_pLists->m_pSamples;
    // The current sample's masked bytes.
    uint8_t now[16];
    const size_t nb = std::min<size_t>(m_maskBytes.size(), sizeof now);
    if (!nb)
        return false; // no channel of the mask lies in the sample: nothing ever changes
    // The reference is the entry the walker stands on. Entries where only other channels changed
    // are passed over, so one call may skip many of them.
    for (size_t k = 0; k < nb; ++k)
        now[k] = *samples.GetAt(m_u64Index * w + m_maskBytes[k].first) & m_maskBytes[k].second;
    for (uint64_t j = m_u64Index + 1; j < count; ++j) {
        const uint64_t t = *stamps.GetAt(j);
        // The limit is inclusive: a change exactly at the end of the range still counts. On a
        // false return the walker, the time and the buffer keep their last values.
        if (t > m_u64Limit || IsStopRequested())
            return false;
        bool differs = false;
        for (size_t k = 0; k < nb && !differs; ++k)
            differs = (*samples.GetAt(j * w + m_maskBytes[k].first) & m_maskBytes[k].second) != now[k];
        if (differs) {
            m_u64Index = j;
            m_u64Time = t;
            time = t;
            CopySample(j, buffer);
            return true;
        }
    }
    return false;
}

bool LaMeasThread::LoadPreviousSample(std::vector<uint8_t> &buffer)
{
    if (m_u64Index > 0)
        CopySample(m_u64Index - 1, buffer);
    return true;
}

int LaMeasThread::LevelIn(const std::vector<uint8_t> &buffer, int32_t c) const
{
    // A channel beyond the sample width reads as low.
    if (c < 0 || size_t(c) >= buffer.size() * 8)
        return 0;
    // Channel 10, for example, is bit 2 of byte 1.
    return (buffer[size_t(c) >> 3] >> (c & 7)) & 1;
}

void LaMeasThread::ClearMask()
{
    std::fill(m_mask.begin(), m_mask.end(), uint8_t(0));
    m_maskBytes.clear();
}

void LaMeasThread::SetMaskChannel(int32_t c)
{
    // A channel outside the sample adds nothing. If no channel is left in the mask, FindNextChange
    // finds no change and the measurement ends without a result.
    if (c < 0 || size_t(c) >= m_mask.size() * 8)
        return;
    const uint32_t byte = uint32_t(c) >> 3;
    m_mask[byte] |= uint8_t(1u << (c & 7));
    // Two channels in one byte share an entry: channels 3 and 5 give byte 0 with mask 0x28, while
    // 3 and 10 give two entries.
    for (auto &mb : m_maskBytes)
        if (mb.first == byte) {
            mb.second = m_mask[byte];
            return;
        }
    m_maskBytes.emplace_back(byte, m_mask[byte]);
}

void LaMeasThread::BeginDigital(LA_RUNTIME_MEAS_VAR &r, bool twoChannels)
{
    std::fill(m_current.begin(), m_current.end(), uint8_t(0));
    SetRange(r.start, r.end);
    ClearMask();
    SetMaskChannel(r.chA);
    if (twoChannels)
        SetMaskChannel(r.chB);
    // SetRange left m_u64Time on an entry's own time, so this seek lands on that same entry and
    // loads its sample as the starting level.
    SeekTime(m_u64Time, m_current);
    r.markA = r.markB = r.start;
}

// ---- Digital measurements ---------------------------------------------------------------------

namespace {

QString Time3(double ps) { return FormatTimeValue(ps, 3, false); }

// A count result: none for 0; the counts of edges and pulses also give it as the value.
void SetCount(LA_RUNTIME_MEAS_VAR &r, int64_t n, bool withValue)
{
    // Zero changes nothing, so valid stays 0 from Compute.
    if (!n)
        return;
    r.valid = 1;
    if (withValue)
        r.value = double(n);
    r.textTotal = QString::number(n);
    r.textMin = r.textMax = r.textAvg = kNone;
}

} // namespace

void LaMeasThread::MeasurePeriod(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, false);
    uint64_t t = 0, e = 0, g = 0; // the changes two and one before
    int changes = 0;
    MeasExtremes<uint64_t, uint64_t> periods(0, r.end - r.start, r.start);
    while (FindNextChange(t, m_current)) {
        // A period needs three changes, as the first and third go the same way. Changes at 100,
        // 160, 200 and 260 give 200 - 100 and then 260 - 160: periods are taken from rising and
        // falling edges alike, overlap, and are placed at their first edge.
        if (++changes >= 3)
            periods.Add(t - e, e);
        e = g;
        g = t;
    }
    if (periods.count < 1)
        return;
    r.markB = periods.atLargest;
    r.markA = periods.atSmallest;
    const double average = periods.Mean();
    r.valid = 1;
    if (r.type == kMeasPeriodTime) {
        r.textAvg = Time3(average);
        r.textMax = Time3(double(periods.largest));
        r.textMin = Time3(double(periods.smallest));
        r.textTotal = Time3(double(r.end - r.start));
    } else {
        // Times are in picoseconds, hence 1e12. The extremes swap, as the shortest period is the
        // highest frequency, and the average is the reciprocal of the mean period: periods of
        // 100000 and 300000 ps give 5 MHz.
        r.textAvg = FormatFrequency(1e12 / average, 3);
        r.textMax = FormatFrequency(1e12 / double(periods.smallest), 3);
        r.textMin = FormatFrequency(1e12 / double(periods.largest), 3);
        r.textTotal = kNone;
    }
}

void LaMeasThread::CountEdgeChanges(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, false);
    uint64_t t = 0;
    int64_t n = 0;
    while (FindNextChange(t, m_current))
        ++n;
    SetCount(r, n, true);
}

void LaMeasThread::CountCycles(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, false);
    // A cycle is complete whenever the channel returns to this level, so a low start followed by
    // rise, fall, rise counts one.
    const int startLevel = LevelIn(m_current, r.chA);
    uint64_t t = 0;
    int64_t n = 0;
    while (FindNextChange(t, m_current))
        if (LevelIn(m_current, r.chA) == startLevel)
            ++n;
    SetCount(r, n, false);
}

void LaMeasThread::CountPulses(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, false);
    // A positive pulse is armed by a rise and counted at its fall; a negative one the other way.
    const int armLevel = (r.type == kMeasPosPulseCount || r.type == kChkHighPulseCount) ? 1 : 0;
    // Keeps a pulse that was already under way at the start from being counted when it ends.
    bool armed = false;
    uint64_t t = 0;
    int64_t n = 0;
    while (FindNextChange(t, m_current)) {
        const int level = LevelIn(m_current, r.chA);
        if (level == armLevel)
            armed = true;
        else if (armed)
            ++n;
    }
    SetCount(r, n, true);
}

void LaMeasThread::MeasureDutyCycle(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, false);
    const int p = r.type == kMeasPosDuty ? 1 : 0;
    uint64_t e = m_u64Time, g = m_u64Time, t = 0;
    int changes = 0;
    MeasExtremes<double, uint64_t> duty(0, 1e12, r.start);
    while (FindNextChange(t, m_current)) {
        if (++changes >= 3) {
            const double span = double(t - e);
            // Levels alternate, so a change into p means p lasted from e to g, otherwise from g to
            // t. For the positive duty, a rise at 100, a fall at 130 and a rise at 200 give 30 /
            // 100; a fall at 240 then gives 40 / 110. The position kept is the middle edge.
            duty.Add(LevelIn(m_current, r.chA) == p ? double(g - e) / span : double(t - g) / span, g);
        }
        e = g;
        g = t;
    }
    if (duty.count < 1)
        return;
    auto percent = [](double x) { return QString::number(x * 100, 'g', 6) + QLatin1Char('%'); };
    r.valid = 1;
    r.markB = duty.atLargest;
    r.markA = duty.atSmallest;
    r.textAvg = percent(duty.Mean());
    r.textMax = percent(duty.largest);
    r.textMin = percent(duty.smallest);
    r.textTotal = kNone;
}

void LaMeasThread::MeasurePulseWidth(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, false);
    const int p = r.type == kMeasPosPulseWidth ? 1 : 0;
    bool into = false; // a change into level p was seen
    uint64_t f = 0, t = 0;
    MeasExtremes<uint64_t, uint64_t> widths(0, r.end - r.start, r.start);
    while (FindNextChange(t, m_current)) {
        if (LevelIn(m_current, r.chA) == p) {
            f = t;
            into = true;
        } else if (into) {
            // Only pulses with both edges in range are measured: one already on at the start has
            // no f, and one still on at the end never gets here. The position is the pulse's
            // opening edge.
            widths.Add(t - f, f);
        }
    }
    if (widths.count < 1)
        return;
    r.valid = 1;
    r.markB = widths.atLargest;
    r.markA = widths.atSmallest;
    r.textAvg = Time3(widths.Mean());
    r.textMax = Time3(double(widths.largest));
    r.textMin = Time3(double(widths.smallest));
    r.textTotal = Time3(widths.sum);
}

void LaMeasThread::MeasureChannelDelay(LA_RUNTIME_MEAS_VAR &r)
{
    if (!m_pLists || !m_pLists->EntryCount())
        return;
    BeginDigital(r, true);
    const int type = r.type == kMeasPhaseDelay ? int(kMeasRiseToRise) : r.type;
    // The state pair that holds both edges in one sample, and the edges that open and close.
    static const int kBoth[][2] = {{0, 3}, {3, 0}, {2, 1}, {1, 2}};
    // Indexed by the order of ids 11 to 14, so the rows must follow the enum. A state is 2 x B +
    // A: for rise to fall, {2, 1} is B high with A low turning into A high with B low.
    const int *both = kBoth[type - kMeasRiseToRise];
    const bool bCloseRises = type == kMeasRiseToRise || type == kMeasFallToRise;
    const bool aOpenRises = type == kMeasRiseToRise || type == kMeasRiseToFall;
    auto state = [&]() { return 2 * LevelIn(m_current, r.chB) + LevelIn(m_current, r.chA); };
    int o = state();
    bool pending = false;
    uint64_t s = 0, t = 0, firstRise = 0, lastRise = 0;
    int64_t rises = 0;
    uint64_t sum = 0;
    MeasExtremes<uint64_t, uint64_t> delays(0, r.end - r.start, r.start);
    while (FindNextChange(t, m_current)) {
        const int v = state();
        if (v == o)
            continue;
        const int aBefore = o & 1, aNow = v & 1, bBefore = o >> 1, bNow = v >> 1;
        if (o == both[0] && v == both[1]) {
            delays.Add(0, t); // both edges in one sample
            pending = false;
        } else if (pending && bBefore != bNow && bNow == (bCloseRises ? 1 : 0)) {
            // Placed at B's closing edge. Further B edges are ignored until A opens again.
            delays.Add(t - s, t);
            sum += t - s;
            pending = false;
        } else if (aBefore != aNow && aNow == (aOpenRises ? 1 : 0)) {
            // A newer opening edge replaces a pending one, so the delay runs from the latest: A
            // rising at 100 and 300 with B rising at 350 gives 50.
            s = t;
            pending = true;
            if (!rises++)
                firstRise = t;
            lastRise = t;
        }
        o = v;
    }
    const int64_t n = delays.count;
    if (n < 1)
        return;
    r.markB = delays.atLargest;
    r.markA = delays.atSmallest;
    const uint64_t longest = delays.largest, shortest = delays.smallest;
    if (r.type == kMeasPhaseDelay) {
        // The rising edges of A counted span rises - 1 periods.
        if (rises < 2 || lastRise <= firstRise)
            return;
        // A rising at 0, 1000 and 2000 gives a period of 1000, so a delay of 250 reads 25.000%.
        const double P = double(lastRise - firstRise) / double(rises - 1);
        auto percent = [](double x) { return QString::asprintf("%.3f%%", x * 100); };
        r.valid = 1;
        r.textAvg = percent(double(sum) / double(n) / P);
        r.textMax = percent(double(longest) / P);
        r.textMin = percent(double(shortest) / P);
        r.textTotal = kNone;
        return;
    }
    r.valid = 1;
    // Integer division: the average delay is cut to whole picoseconds.
    r.textAvg = Time3(double(sum / uint64_t(n)));
    r.textMax = Time3(double(longest));
    r.textMin = Time3(double(shortest));
    r.textTotal = kNone;
}
