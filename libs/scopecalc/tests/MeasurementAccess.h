// The tests' way into the measurement engine's private steps and members (the class names this
// one its friend), and an engine made without host callbacks.
#pragma once

#include "libs/scopecalc/scopecalc.h"

#include <memory>

// Forwards test calls to the private members and steps of JxMeasurement, which it may reach only
// as that class's friend. A test usually gets an engine from Make, plants a record or measurements
// in it, runs one step and reads the members back. The class holds no state of its own: everything
// is static and works on the engine passed in. Accessors that return a non-const reference let a
// test change the engine directly, while those returning a value or const reference are for
// reading.
class JxMeasurementTest
{
public:
    static std::unique_ptr<JxMeasurement> Make()
    {
        // All seven callbacks are null, so a test must plant the data a step needs instead of
        // expecting the engine to fetch it.
        return std::make_unique<JxMeasurement>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    // Members.
    static WAVE_DATA &Wave(JxMeasurement &m) { return m.m_waveData; }
    static bool &SinxOn(JxMeasurement &m) { return m.m_sinxOn; }
    // Borrowed: the engine keeps ownership, and the pointer goes stale once SetDs replaces the
    // record.
    static DSDATA *Ds(JxMeasurement &m) { return m.m_dsData.get(); }
    // Ownership of d passes to the engine and the previous record is released, so d must come from
    // new and must not be deleted by the test. Passing null leaves the engine without a record.
    static void SetDs(JxMeasurement &m, DSDATA *d) { m.m_dsData.reset(d); }
    static const QList<int64_t> &PointCounts(JxMeasurement &m) { return m.m_pointCounts; }
    static int64_t DefaultStart(JxMeasurement &m) { return m.m_defaultStart; }
    static int64_t DefaultEnd(JxMeasurement &m) { return m.m_defaultEnd; }
    static int AdcBits(JxMeasurement &m) { return m.m_adcBits; }
    static int64_t &AcqMark(JxMeasurement &m) { return m.m_acqMark; }
    static int64_t &ComputedMark(JxMeasurement &m) { return m.m_computedMark; }
    static bool &TimeInSamples(JxMeasurement &m) { return m.m_timeInSamples; }
    static int &ChannelCount(JxMeasurement &m) { return m.m_channelCount; }
    static QList<_OneMeasureData *> &Measures(JxMeasurement &m) { return m.m_measList; }
    // The channel indexes the engine's job lists directly, with no range check here.
    static QList<MeasureLevelJob *> &Jobs(JxMeasurement &m, int channel) { return m.m_levelJobs[channel]; }
    static QList<QByteArray> &Blobs(JxMeasurement &m) { return m.m_blobs; }
    static QList<QStringList> &Rows(JxMeasurement &m) { return m.m_resultRows; }
    static const QStringList &Headers(JxMeasurement &m) { return m.m_headers; }
    static const QString *HeaderTable() { return JxMeasurement::pMeasureHeader; }
    static QStandardItemModel *LastModel(JxMeasurement &m) { return m.m_lastModel; }

    // A measurement appended to the engine's list, its unit set from its type.
    static _OneMeasureData *AddMeasure(JxMeasurement &m, const _OneMeasureSettings &s)
    {
        auto *d = new _OneMeasureData;
        *d->settings = s;
        // Must follow the copy of the settings, because the unit is chosen from the type they
        // carry.
        m.SetUnitType(d);
        m.m_measList.append(d);
        return d;
    }

    // Private steps.
    static bool FullPass(JxMeasurement &m)
    {
        // Uses the engine's own callback when there is one; an engine from Make has none and runs
        // with default settings.
        CtrlPanelParam p = m.m_getCtrlParam ? m.m_getCtrlParam() : CtrlPanelParam();
        return m.fullPass(p);
    }
    static void SettingsPass(JxMeasurement &m) { m.settingsOnlyPass(); }
    // Puts the engine in the state its loop begins from, measurements first and then the
    // accumulated statistics.
    static void StartLoop(JxMeasurement &m)
    {
        m.deleteMeasurements();
        m.ClearAllStaticData();
    }
    static int BlobCount(JxMeasurement &m) { return m.m_blobs.size(); }
    // One measurement's formula on the pass's record, with no edge list.
    static void Formula(JxMeasurement &m, _OneMeasureData *d, int mid, bool ex)
    {
        const int32_t *s = m.m_dsData ? m.m_dsData->Channel(d->settings->source1) : nullptr;
        m.dispatch(d, s, {}, mid, ex);
    }
    static bool Histogram(JxMeasurement &m, int channel, const int32_t *samples, int64_t start, int64_t end)
    {
        // The last argument is fixed at false, so tests through this wrapper see only that
        // variant.
        return m.GetDataFromHistogram(channel, samples, start, end, false);
    }
    // This and CollectFiltered reach two overloads of the same engine method; the argument list
    // alone selects between them.
    static int CollectAll(JxMeasurement &m, QList<MeasureEdgeData> *list, int low, int high, const int32_t *s,
                          int64_t start, int64_t end)
    {
        return m.CollectAllEdge(list, low, high, s, start, end);
    }
    // Unlike CollectAll, the filter comes before the range, and index is a further output next to
    // the list.
    static int CollectFiltered(JxMeasurement &m, QList<MeasureEdgeData> *list, int low, int high, const int32_t *s,
                               int filter, int64_t start, int64_t end, int64_t position, int *index)
    {
        return m.CollectAllEdge(list, low, high, s, filter, start, end, position, index);
    }
    static bool CloseEdge(JxMeasurement &m, int low, int high, const int32_t *s, int64_t *out, int64_t position,
                          int64_t lower, int64_t upper, int slope)
    {
        return m.FindCloseEdge(low, high, s, out, position, lower, upper, slope);
    }
    // ex picks between two separate engine methods that take the same arguments, so one test can
    // run both on the same samples.
    static bool Cycle(JxMeasurement &m, _OneMeasureData *d, const int32_t *s, int low, int high, int edge,
                      bool ex = false)
    {
        return ex ? m.GetCycleDivEx_Edge(d, s, low, high, edge) : m.GetCycleDiv_Edge(d, s, low, high, edge);
    }
    static bool Edge(JxMeasurement &m, int low, int high, const int32_t *s, int64_t *out, int filter, int passOver,
                     int direction, int64_t start, int64_t end)
    {
        return m.FindEdge(low, high, s, out, filter, passOver, direction, start, end);
    }
    static double Crossing(JxMeasurement &m, const int32_t *s, int64_t i, int64_t lo, int64_t hi, double y,
                           bool falling)
    {
        return m.FindPrecisePt(s, i, lo, hi, y, falling);
    }
    static int ClosestIndex(JxMeasurement &m, const QList<int64_t> &list, int64_t value)
    {
        return m.FindClosePtIdx(list, value);
    }
    static int64_t RealRate(JxMeasurement &m) { return m.GetRealSampleTime(); }
    static bool Statistics(JxMeasurement &m) { return m.CalStaticValue(); }
    static bool Save(JxMeasurement &m, QByteArray &bytes) { return m.SaveResultData(bytes); }
    static bool Load(JxMeasurement &m, const QByteArray &bytes) { return m.LoadResultData(bytes); }
    static bool OnlyName(JxMeasurement &m, const _OneMeasureSettings &a, const _OneMeasureSettings &b)
    {
        return m.IsOnlyChangeName(a, b);
    }
    static QString Volt(JxMeasurement &m, double v) { return Text([&](QString *t) { m.VoltUnitConv(v, t); }); }
    static QString Time(JxMeasurement &m, double v) { return Text([&](QString *t) { m.TimeUnitConv(v, t); }); }
    static QString Hz(JxMeasurement &m, double v) { return Text([&](QString *t) { m.HzUnitConv(v, t); }); }
    static QString Kmg(JxMeasurement &m, double v) { return Text([&](QString *t) { m.DigitToKMG(v, t); }); }
    // Kept apart from the double version so that both DigitToKMG overloads can be tested: Kmg(m,
    // 5) takes this one, Kmg(m, 5.0) the other.
    static QString Kmg(JxMeasurement &m, int v) { return Text([&](QString *t) { m.DigitToKMG(v, t); }); }

private:
    // Turns the engine's write-to-pointer conversions into a returned string. The callable runs
    // before Text returns, which is why the callers' lambdas may capture their arguments by
    // reference. If nothing is written, the result is an empty string.
    template <class Write>
    static QString Text(Write write)
    {
        QString t;
        write(&t);
        return t;
    }
};
