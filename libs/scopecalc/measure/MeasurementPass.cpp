// The measurement worker's loop and its passes: the host's configuration changes, the pass's
// sample record, each measurement's range and level jobs, the computing sweep (StartCal) and the
// result rows.
#include "libs/scopecalc/scopecalc.h"

#include "core/seams/ProgramClock.h"

#include <algorithm>

namespace {

// Shortest turn of the worker loop: a turn that took 5 ms waits up to 11 ms more. Also the pause
// between a single run's fetches.
constexpr int64_t kSliceMs = 16;
constexpr int64_t kSinxBit = 0x1000; // first channel's settings word: sin(x)/x on

} // namespace

void JxMeasurement::SetSingleRun(bool on) { m_fSingleRun = on; }

void JxMeasurement::SetSettingsRun() { setFlag(kBusy, true); }

// Checks both limits because callers index the record's fixed sample slots as well as
// m_pointCounts, which may be shorter.
bool JxMeasurement::sourceKnown(int channel) const
{
    return channel >= 0 && channel < DSDATA::kChannels && channel < m_pointCounts.size();
}

int64_t JxMeasurement::pointCount(int channel) const { return sourceKnown(channel) ? m_pointCounts[channel] : 0; }

// The lists own their jobs, so the jobs are deleted before the pointers are dropped.
void JxMeasurement::clearLevelJobs()
{
    for (QList<MeasureLevelJob *> &jobs : m_levelJobs) {
        qDeleteAll(jobs);
        jobs.clear();
    }
}

// The caller owns the new entry and must put it into a list. With recompute false the entry does
// not ask for a new calculation, as for results that are loaded back.
_OneMeasureData *JxMeasurement::newMeasure(const _OneMeasureSettings &settings, bool recompute)
{
    auto *m = new _OneMeasureData;
    *m->settings = settings;
    m->fresh = recompute;
    SetUnitType(m);
    return m;
}

// Each turn runs at most one pass, then waits out the rest of its time slice. A single run ignores
// the idle state and leaves after its first accepted pass or when its retry time is over.
void JxMeasurement::run()
{
    CtrlPanelParam settings = m_getCtrlParam ? m_getCtrlParam() : CtrlPanelParam();
    deleteMeasurements();
    clearLevelJobs();
    // A pool loop had its stop request cleared by Start (a stop sent before the loop's first step
    // still ends it); a single run is called directly and starts clean.
    if (m_fSingleRun)
        setFlag(kStop, false);
    m_channelCount = settings.iChannelCount;
    ClearAllStaticData();
    // The retry limit of a single run counts from here over all its fetches, while begun starts
    // anew with each turn.
    const int64_t begunRun = programClock().elapsedMs();
    do {
        setFlag(kRunning, true);
        const int64_t begun = programClock().elapsedMs();
        if (!IsIdle() || m_fSingleRun) {
            setFlag(kBusy, true);
            bool accepted = true;
            if (NoDataPending())
                settingsOnlyPass();
            else
                accepted = fullPass(settings);
            if (!accepted) {
                // Busy goes with idle: a busy worker refuses the host's settings re-runs.
                setIdleNotBusy();
                if (m_fSingleRun) {
                    // A remote query waits on this call: give up once no acquisition has passed
                    // for a while, and do not spin between fetches.
                    if (programClock().elapsedMs() - begunRun >= kSingleRunRetryMs)
                        break;
                    programClock().sleepMs(kSliceMs);
                }
                // Jumps to the StopRequested test, so a rejected pass sends no status but a stop
                // still ends the loop.
                continue;
            }
            // The status goes out while kBusy is still set; the worker turns idle only afterwards.
            if (NotifyOn() && m_status)
                m_status(0);
            setIdleNotBusy();
            if (m_fSingleRun)
                break;
        }
        if (!StopRequested()) {
            const int64_t elapsed = programClock().elapsedMs() - begun;
            // The predicate ends the wait early for new work or a stop, so neither has to sit out
            // the slice.
            if (elapsed < kSliceMs)
                m_wake.WaitFor(kSliceMs - elapsed, [this] { return pendingOrStopping(); });
        }
    } while (!StopRequested());
    setIdleNotBusy();
    setFlag(kRunning, false);
}

// Fetches the host's state, converts the record, applies configuration changes and computes.
// Returns false when there is no usable record, which makes run() retry or go idle. The refreshed
// settings stay with run() through the reference.
bool JxMeasurement::fullPass(CtrlPanelParam &settings)
{
    if (m_getCtrlParam)
        settings = m_getCtrlParam();
    m_waveData = m_getWaveData ? m_getWaveData() : WAVE_DATA();
    if (m_clearStatsRequest && m_clearStatsRequest())
        ClearAllStaticData();
    m_measSettings = m_getMeasSettings ? m_getMeasSettings() : MEAS_SETTINGS();
    m_resultBytes = m_getResultBytes ? m_getResultBytes() : QByteArray();
    m_sinxOn = (settings.i64ChannelWord[0] & kSinxBit) != 0;
    const WAVE_DATA &w = m_waveData;
    // Leaving here keeps m_prevSinxOn untouched, so a sin(x)/x switch made meanwhile is still
    // noticed by the next pass that has data.
    if (!w.dataPresent || w.buffers.isEmpty() || w.bufferSizes.isEmpty() || w.scaleRecords.isEmpty())
        return false;
    // Statistics gathered with the other sin(x)/x setting must not be mixed with this pass's
    // values.
    if (m_sinxOn != m_prevSinxOn)
        ClearAllStaticData();
    m_prevSinxOn = m_sinxOn;
    if (w.analogCodes.isEmpty())
        return false;
    WaveBase2DSDATA(settings);
    if (!m_dsData)
        return false;
    m_dsData->sampleRate = w.analogSampleRate;
    // Interpolated points come interpFactor to a source sample: times count in points.
    if (m_dsData->flags & DSDATA::kInterpolated)
        m_dsData->rateMultiplier = std::max(m_dsData->interpFactor, 1);
    // A different bit depth likewise starts the statistics afresh.
    if (m_adcBits != m_prevAdcBits)
        ClearAllStaticData();
    m_prevAdcBits = m_adcBits;
    m_dsData->adcBits = m_adcBits;
    m_channelCount = w.scaleRecords.size();
    // Jobs refer to measurements by list index, so they go before applyChanges can add or remove
    // entries; prepareRanges makes new ones.
    clearLevelJobs();
    // True means that stored results were loaded; computing now would replace them with values
    // from the current record.
    if (!applyChanges(true, false)) {
        prepareRanges();
        StartCal(1, false);
    }
    buildRows(false);
    return true;
}

// Applies configuration changes without a record: entries are added, changed or removed, but none
// of them keeps a valid value.
void JxMeasurement::settingsOnlyPass()
{
    m_measSettings = m_getMeasSettings ? m_getMeasSettings() : MEAS_SETTINGS();
    m_resultBytes = m_getResultBytes ? m_getResultBytes() : QByteArray();
    applyChanges(false, false);
    // Runs after applyChanges so that results loaded there are marked invalid too.
    for (_OneMeasureData *m : m_measList)
        m->result->valid = 0;
    setFlag(kNoData, false);
    buildRows(false);
}

// Builds the list and its short row labels once without computing, then holds the calling thread
// until a stop is requested.
void JxMeasurement::runSettingsOnly()
{
    setFlag(kBusy, true);
    CtrlPanelParam settings = m_getCtrlParam ? m_getCtrlParam() : CtrlPanelParam();
    if (settings.iChannelCount <= DSDATA::kChannels)
        deleteMeasurements();
    clearLevelJobs();
    setFlag(kStop, false);
    m_channelCount = settings.iChannelCount;
    if (m_getCtrlParam)
        settings = m_getCtrlParam();
    if (m_clearStatsRequest && m_clearStatsRequest())
        ClearAllStaticData();
    m_measSettings = m_getMeasSettings ? m_getMeasSettings() : MEAS_SETTINGS();
    // With restoreInPlace true, restored entries go straight into m_measList and no stored results
    // are loaded.
    applyChanges(false, true);
    buildRows(true);
    if (NotifyOn() && m_status)
        m_status(0);
    setIdleNotBusy();
    // The worker is already idle here. The stop flag is polled, so a request is noticed within
    // about 100 ms.
    while (!StopRequested())
        programClock().sleepMs(100);
    // Takes back the stop request just served, so that it does not linger for later work.
    setFlag(kStop, false);
}

// Entry i of the state list tells what to do with item i: 1 adds, 2 removes, 3 takes changed
// settings, 4 restores, 5 forces a recalculation. Returns true only if restored entries replaced
// the list and their results were loaded.
bool JxMeasurement::applyChanges(bool fullRun, bool restoreInPlace)
{
    QList<int32_t> &states = m_measSettings.listMeasState;
    QList<MeasItem> &items = m_measSettings.listMeasItem;
    QList<int> removals;
    QList<_OneMeasureData *> restored;
    for (int i = 0; i < states.size(); ++i) {
        const bool exists = i < m_measList.size();
        const bool entry = i < items.size();
        switch (states[i]) {
        case 1:
            if (entry)
                m_measList.append(newMeasure(items[i], true));
            break;
        case 2:
            // Only noted here: removing at once would shift the entries that the following states
            // refer to.
            removals.append(i);
            break;
        case 3:
            if (exists && entry) {
                _OneMeasureData &m = *m_measList[i];
                // Without a range or reference of its own, a measurement's range and reference
                // position are the pass's, not the host's: that difference is no change.
                _OneMeasureSettings old = *m.settings;
                // Both versions must lack a range of their own. If either has one, a differing
                // range is a real change.
                if (!old.flag0 && !items[i].flag0) {
                    old.rangeStart = items[i].rangeStart;
                    old.rangeEnd = items[i].rangeEnd;
                }
                if (!old.usePosition && !items[i].usePosition)
                    old.position = items[i].position;
                // A mere rename keeps the value and its statistics; any other change drops both.
                if (!IsOnlyChangeName(old, items[i])) {
                    m.result->valid = 0;
                    ClearStaticData(i);
                    m.fresh = true;
                }
                *m.settings = items[i];
                SetUnitType(&m);
            }
            break;
        // Outside the in-place mode the entries gather in a separate list, which replaces
        // m_measList as a whole after the loop.
        case 4:
            if (entry)
                (restoreInPlace ? m_measList : restored).append(newMeasure(items[i], false));
            break;
        case 5:
            if (exists) {
                m_measList[i]->result->valid = 0;
                ClearStaticData(i);
                m_measList[i]->fresh = true;
            }
            break;
        default:
            // In a full run untouched measurements are marked as well, because the record may be
            // new.
            if (fullRun && exists)
                m_measList[i]->fresh = true;
            break;
        }
    }
    // From the highest index down, so that the indices still to come keep their entries.
    const bool restoring = !restored.isEmpty();
    // With removals 1 and 3, entry 3 goes first; taking 1 first would move entry 3 to index 2.
    for (int k = removals.size() - 1; k >= 0; --k) {
        const int i = removals[k];
        if (i < states.size())
            states.removeAt(i);
        if (i < items.size())
            items.removeAt(i);
        // When restoring, the old list is left alone here, as deleteMeasurements drops it
        // entirely.
        if (!restoring && i < m_measList.size())
            delete m_measList.takeAt(i);
    }
    if (!restoring)
        return false;
    // Must come before the assignment, or the restored entries would be the ones deleted.
    deleteMeasurements();
    m_measList = restored;
    LoadResultData(m_resultBytes);
    // Equal marks make StartCal pass over results that are valid, so loaded values count as
    // computed for this acquisition.
    m_computedMark = m_acqMark;
    return true;
}

// Settles each measurement's range, queues a level job per source channel, and finds the span that
// covers all queued ranges. It must run before StartCal, which reads that span.
void JxMeasurement::prepareRanges()
{
    const bool ex = m_dsData && (m_dsData->flags & DSDATA::kInterpolated);
    m_levelStart = m_levelEnd = -1;
    for (int i = 0; i < m_measList.size(); ++i) {
        _OneMeasureData &m = *m_measList[i];
        _OneMeasureSettings &s = *m.settings;
        m.result->flags |= MeasureResultData::kStatistics;
        // flag0 means the measurement has its own range; without it the pass's default is written
        // in anew each time.
        if (!s.flag0) {
            s.rangeStart = m_defaultStart;
            s.rangeEnd = ex ? pointCount(s.source1) : m_defaultEnd;
        } else {
            // A negative bound is replaced by the default, and clearing flag0 makes later passes
            // use the default for both bounds: start -1 with end 500 keeps 500 for this pass only,
            // unless the settings are sent again.
            if (s.rangeStart < 0) {
                s.rangeStart = m_defaultStart;
                s.flag0 = false;
            }
            if (s.rangeEnd < 0) {
                s.rangeEnd = m_defaultEnd;
                s.flag0 = false;
            }
        }
        // A stored configuration or a remote command may name a channel this acquisition lacks.
        if (!sourceKnown(s.source1))
            continue;
        m_levelJobs[s.source1].append(new MeasureLevelJob(i, s.rangeStart, s.rangeEnd));
        // Widens the common span: ranges 100 to 400 and 50 to 300 give 50 to 400. The value -1
        // means that nothing has been queued yet.
        if (m_levelStart < 0 || m_levelStart > s.rangeStart)
            m_levelStart = s.rangeStart;
        if (m_levelEnd < 0 || m_levelEnd < s.rangeEnd)
            m_levelEnd = s.rangeEnd;
        // The second channel is evaluated over the first source's range, so both sides of a
        // two-channel measurement cover the same stretch.
        if (s.twoSources && sourceKnown(s.source2))
            m_levelJobs[s.source2].append(
                new MeasureLevelJob(i, s.rangeStart, ex ? pointCount(s.source1) : s.rangeEnd));
    }
}

// Works in a fixed order: channel levels, then for each measurement its reference codes, cycle,
// edges and formula, and statistics last. The later steps read what the earlier ones left behind.
bool JxMeasurement::StartCal(int rmsScale, bool timeInSamples)
{
    if (m_measList.isEmpty())
        return false;
    m_timeInSamples = timeInSamples;
    m_rmsScale = rmsScale;
    // One reference-point blob per formula call of this sweep, in the rows' order.
    m_blobs.clear();
    m_pendingPoints.clear();
    DSDATA *d = m_dsData.get();
    const bool ex = d && (d->flags & DSDATA::kInterpolated);
    // The channel count comes from the scale records, so it is capped at the number of sample
    // slots.
    if (d)
        for (int c = 0; c < std::min(m_channelCount, DSDATA::kChannels); ++c) {
            if (ex)
                GetDataFromHistogramEx(c, d->samples[c], m_levelStart, pointCount(c), false);
            else
                GetDataFromHistogram(c, d->samples[c], m_levelStart, m_levelEnd, false);
        }
    for (_OneMeasureData *m : m_measList) {
        MeasureResultData &r = *m->result;
        const _OneMeasureSettings &s = *m->settings;
        // Skips work already done for this acquisition. On an interpolated record a fresh mark
        // still forces a recalculation; on a plain one a result must have been made invalid.
        if (m_acqMark == m_computedMark && r.valid && (!ex || !m->fresh))
            continue;
        const int c = s.source1;
        const int32_t *samples = d && sourceKnown(c) ? d->samples[c] : nullptr;
        if (!samples) {
            // No job was made for it, or its channel is off: nothing to measure.
            r.valid = 0;
            m->fresh = false;
            continue;
        }
        const double top = m->levelData1->top, base = m->levelData1->base;
        // The codes are cut to whole numbers: top 201, base 100 and a middle level of 0.5 give
        // 150.5, so 150. CalTransition works out its own fractional levels.
        const int high = int32_t(levelCode(s.levels1[0], s.levelModes1[0], top, base, c, true));
        const int low = int32_t(levelCode(s.levels1[1], s.levelModes1[1], top, base, c, true));
        const int mid = int32_t(levelCode(s.levels1[2], s.levelModes1[2], top, base, c, true));
        // The cycle search needs one direction, so "both edges" (0) starts from a rising edge (2).
        const int edge = s.edge1 == 0 ? 2 : s.edge1;
        m->cycleFound = ex ? GetCycleDivEx_Edge(m, samples, low, high, edge) : GetCycleDiv_Edge(m, samples, low, high, edge);
        r.counted = 0;
        QList<MeasureEdgeData> edges;
        // In single-cycle mode the edge list stays empty and the formulas use m->cycle instead.
        if (s.allEdges == 1)
            CollectAllEdge(&edges, low, high, samples, s.rangeStart, s.rangeEnd);
        SetUnitType(m);
        dispatch(m, samples, edges, mid, ex);
        m->fresh = false;
    }
    CalStaticValue();
    m_computedMark = m_acqMark;
    return true;
}

// Types 2 to 9 are read straight from the level data; the others go to a formula, with a separate
// interpolated variant where one exists. An unlisted type leaves the result as it is.
void JxMeasurement::dispatch(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e, int mid, bool ex)
{
    const int type = m->settings->type;
    if (type >= 2 && type <= 9) {
        levelValue(m, ex);
        return;
    }
    switch (type) {
    case 0: case 1: ex ? CalFreqPeriodEx(m, s, e) : CalFreqPeriod(m, s, e); break;
    case 10: case 19: case 20: CalRMS(m, s); break;
    case 11: case 12: case 13: case 14: ex ? CalDutyEx(m, s, e) : CalDuty(m, s, e); break;
    case 15: case 16: case 28: CalTransition(m, s, e, ex); break;
    case 17: case 18: case 22: case 23: CalShoot(m, s, e); break;
    case 21: ex ? CalChDelayEx(m) : CalChDelay(m); break;
    case 24: ex ? CalPhaseEx(m, s) : CalPhase(m, s); break;
    case 25: ex ? CalEdgeCntEx(m, s, mid, mid, nullptr, nullptr, nullptr) : CalEdgeCnt(m, s, mid, nullptr, nullptr, nullptr); break;
    case 26: case 27: ex ? CalPulseCnt(m, s, mid, mid) : CalPulseCnt(m, s, mid); break;
    default: break;
    }
}

// Each value has its own validity flag, so one level can be reported while another was not found.
void JxMeasurement::levelValue(_OneMeasureData *m, bool ex)
{
    const MeasureLevelData &l = *m->levelData1;
    MeasureResultData &r = *m->result;
    using L = MeasureLevelData;
    double value = 0;
    int found = L::kMax;
    switch (m->settings->type) {
    case 2: value = l.max; found = L::kMax; break;
    case 3: value = l.min; found = L::kMin; break;
    case 4: value = l.top; found = L::kTop; break;
    case 5: value = l.base; found = L::kBase; break;
    // On an interpolated record the range is formed here from the extremes rather than taken from
    // the stored field.
    case 6: value = ex ? l.max - l.min : l.range; found = L::kRange; break;
    case 7: value = l.amplitude; found = L::kAmplitude; break;
    case 8: value = l.middle; found = L::kMiddle; break;
    default: value = double(l.mean); found = L::kMean; break;
    }
    // When the level was not found, current keeps its earlier value and only the valid mark tells.
    if (l.valid[found]) {
        r.current = value;
        r.valid = 1;
    } else {
        r.valid = 0;
    }
}

// Makes one row per measurement: a label followed by seven texts from GetData. An empty list
// leaves no rows and does not touch m_resultBytes.
void JxMeasurement::buildRows(bool shortType)
{
    m_resultRows.clear();
    if (m_measList.isEmpty())
        return;
    for (_OneMeasureData *m : m_measList) {
        _OneMeasureSettings &s = *m->settings;
        QString name = s.name;
        // The default name is stored back into the settings, but the Rise or Fall prefix is put on
        // the local copy only; stored, it would pile up with every pass.
        if (name.isEmpty() && s.type >= 0 && s.type < 28) {
            name = pMeasureName[s.type];
            s.name = name;
        }
        if (s.type == 25 && s.edge1 == 2)
            name = QStringLiteral("Rise ") + name;
        else if (s.type == 25 && s.edge1 == 1)
            name = QStringLiteral("Fall ") + name;
        const bool pair = s.type == 21 || s.type == 24;
        QString type;
        // Channels are numbered from 0 inside and from 1 in labels: source1 0 shows as CH1.
        if (shortType)
            type = pair ? QStringLiteral("%1(%2 - %3)").arg(name).arg(s.source1 + 1).arg(s.source2 + 1)
                        : QStringLiteral("%1(%2)").arg(name).arg(s.source1 + 1);
        else if (pair)
            type = QStringLiteral("%1(CH%2 - CH%3)").arg(name).arg(s.source1 + 1).arg(s.source2 + 1);
        else if (s.type == 0 || s.type == 1 || s.type == 11 || s.type == 12)
            // Both edges (0) is not offered for these; its column stays empty.
            type = s.edge1 == 2 || s.edge1 == 1
                       ? QStringLiteral("%1(CH%2, Edge: %3)").arg(name).arg(s.source1 + 1).arg(s.edge1 == 2 ? "Rise" : "Fall")
                       : QString();
        else
            type = QStringLiteral("%1(CH%2)").arg(name).arg(s.source1 + 1);
        QStringList row{type};
        // This order fixes the table's columns; item 7 comes before item 6 and item 5 is not
        // shown.
        for (int item : {0, 1, 2, 3, 4, 7, 6}) {
            QString text;
            GetData(m, item, &text, &s.rangeStart, &s.rangeEnd);
            row.append(text);
        }
        m_resultRows.append(row);
    }
    // Short labels belong to the settings-only run, which computed nothing worth saving.
    if (!shortType) {
        QByteArray bytes;
        SaveResultData(bytes);
        m_resultBytes = bytes;
    }
}
