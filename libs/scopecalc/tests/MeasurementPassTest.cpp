// The measurement worker's passes through its seven host callbacks: configuration changes,
// restores, rejected acquisitions, single-run mode and the computing sweep, over acquisitions
// from the simulated scope's signal model; timing values against a numpy reference.
#include "libs/scopecalc/tests/MeasurementAccess.h"
#include "libs/scopecalc/tests/SignalCases.h"

#include "sim/scope/SignalModel.h"
#include "testing/ScriptedClock.h"
#include "testing/python/RunPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using A = JxMeasurementTest;

// The host's side: what the callbacks hand over, and how often they were asked.
struct Host
{
    CtrlPanelParam settings;
    WAVE_DATA wave;
    MEAS_SETTINGS meas;
    QByteArray bytes;
    bool clearStats = false;
    int statusCalls = 0;
    int waveCalls = 0;
};
Host *g_host = nullptr;

CtrlPanelParam HostSettings() { return g_host->settings; }
bool HostStatus(int code)
{
    EXPECT_EQ(code, 0);
    ++g_host->statusCalls;
    return true;
}
WAVE_DATA HostWave()
{
    ++g_host->waveCalls;
    return g_host->wave;
}
bool HostClear() { return g_host->clearStats; }
MEAS_SETTINGS HostMeas() { return g_host->meas; }
QVariant HostEnv(int) { return {}; }
QByteArray HostBytes() { return g_host->bytes; }

MeasItem Item(int type, int source = 0)
{
    MeasItem e;
    e.type = type;
    e.source1 = source;
    return e;
}

class Pass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_host = &host;
        clock.setAutoAdvance(true);
        ScopecalcSetClock(&clock);
        // 1 MHz square, 0.4 V peak, at 1 GSa/s: 4,000 samples on screen (plain path).
        model[0] = sim::Wave(sim::Waveform::Square, 0.4, 1e6);
        model[0].riseTime = 20e-9;
        Acquire(4000, 400000);
    }
    void TearDown() override
    {
        ScopecalcSetClock(nullptr);
        g_host = nullptr;
    }
    // An acquisition of n samples at 1 GSa/s, the screen at timeDiv ps a division.
    void Acquire(int64_t n, int64_t timeDiv, uint64_t mark = 7, int bits = 8, uint32_t mask = 1)
    {
        sim::WaveFill fill;
        fill.mask = mask;
        fill.voltDiv[1] = 100000;
        fill.samples = n;
        fill.bits = bits;
        fill.voltDiv[0] = 100000; // 0.1 V a division
        sim::FillWaveData(host.wave, model, fill);
        host.wave.i64Item31 = int64_t(mark);
        host.settings = ScreenSettings(timeDiv);
        host.settings.iChannelCount = 4;
        // The channels the record does not carry are off.
        for (int c = 0; c < CtrlPanelParam::kChannels; ++c)
            if (c >= 32 || !((mask >> c) & 1u))
                host.settings.i64ChannelWord[c] |= CtrlPanelParam::kChannelOff;
    }
    void Configure(const QList<MeasItem> &items, int state)
    {
        host.meas = MEAS_SETTINGS();
        for (const MeasItem &e : items) {
            host.meas.listMeasItem.append(e);
            host.meas.listMeasState.append(state);
        }
    }
    void States(std::initializer_list<int> states)
    {
        host.meas.listMeasState = QList<int32_t>(states);
    }
    std::unique_ptr<JxMeasurement> Worker(bool singleRun = true)
    {
        auto m = std::make_unique<JxMeasurement>(HostSettings, HostStatus, HostWave, HostClear, HostMeas, HostEnv,
                                                 HostBytes);
        m->SetSingleRun(singleRun);
        return m;
    }

    Host host;
    ScriptedClock clock;
    sim::SignalModel model;
};

TEST_F(Pass, NewLoopWithUnchangedStatesHasNoRowsAndKeepsTheHostsBytes)
{
    Configure({Item(2), Item(3)}, 0);
    host.bytes = QByteArray("host's own", 10);
    auto m = Worker();
    m->run();
    EXPECT_TRUE(A::Rows(*m).isEmpty());
    EXPECT_TRUE(A::Measures(*m).isEmpty());
    EXPECT_EQ(m->GetResultData(), host.bytes);
    EXPECT_FALSE(m->StartCal(1, false));
    // One pass, one status, a return with the loop no longer running, idle and not busy.
    EXPECT_EQ(host.statusCalls, 1);
    EXPECT_EQ(host.waveCalls, 1);
    EXPECT_FALSE(m->IsRunning());
    EXPECT_TRUE(m->IsIdle());
    EXPECT_FALSE(m->IsBusy());
}

TEST_F(Pass, LevelTypesGiveTheLevelStepsValuesAndTheTypeTexts)
{
    MeasItem freq = Item(0);
    MeasItem fallDuty = Item(12);
    fallDuty.edge1 = 1;
    MeasItem edges = Item(25);
    MeasItem pairs = Item(21);
    pairs.source2 = 1;
    MeasItem named = Item(2);
    named.name = "Top of it";
    MeasItem odd = Item(28);
    Configure({Item(2), Item(3), Item(6), Item(7), freq, fallDuty, edges, pairs, named, odd}, 1);
    auto m = Worker();
    m->run();
    const QList<QStringList> rows = A::Rows(*m);
    ASSERT_EQ(rows.size(), 10);
    const QStringList types = {"VMax(CH1)", "VMin(CH1)", "Vp-p(CH1)", "VAmplitude(CH1)",
                               "Frequency(CH1, Edge: Rise)", "Low Duty(CH1, Edge: Fall)", "Rise Edge Count(CH1)",
                               "Delay(CH1 - CH2)", "Top of it(CH1)", "(CH1)"};
    for (int k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].size(), 8);
        EXPECT_EQ(rows[k][0], types[k]) << k;
    }
    // 0.4 V peak at 0.1 V a division: about +-0.4 V, peak to peak about 0.8 V (one code 3.9 mV).
    const auto value = [&](int k) { return A::Measures(*m)[k]->result->current; };
    EXPECT_NEAR(value(0), 0.4, 0.02);
    EXPECT_NEAR(value(1), -0.4, 0.02);
    EXPECT_NEAR(value(2), 0.8, 0.04);
    EXPECT_NEAR(value(3), 0.8, 0.04);
    EXPECT_EQ(rows[0][6], "0"); // no cycles counted for a level
    EXPECT_EQ(rows[0][7], "1"); // one value in the statistics
    // The saved results are the worker's own now, one record per measurement.
    EXPECT_NE(m->GetResultData(), host.bytes);
    EXPECT_FALSE(m->GetResultData().isEmpty());
}

TEST_F(Pass, RestoreShowsSavedStatisticsWithoutAFormulaAndSettingsOnlyRestoreClearsValid)
{
    Configure({Item(2), Item(0)}, 1);
    auto first = Worker();
    first->run();
    const QList<QStringList> measured = A::Rows(*first);
    ASSERT_EQ(measured.size(), 2);

    host.bytes = first->GetResultData();
    States({4, 4});
    // Another acquisition: a formula would show its values; the restore shows the saved ones.
    model[0].amplitude = 0.2;
    Acquire(4000, 400000, 8);
    auto second = Worker();
    second->run();
    EXPECT_EQ(A::Rows(*second), measured);
    EXPECT_EQ(A::ComputedMark(*second), 8);
    EXPECT_TRUE(A::Measures(*second)[0]->result->valid);

    auto third = Worker();
    third->SetNoData();
    third->run();
    EXPECT_EQ(host.waveCalls, 2); // the settings-only pass reads no acquisition
    ASSERT_EQ(A::Measures(*third).size(), 2);
    for (_OneMeasureData *d : A::Measures(*third))
        EXPECT_FALSE(d->result->valid);
    EXPECT_EQ(A::Rows(*third)[0][1], "---");
}

TEST_F(Pass, ChangesWithinOneLoop)
{
    QList<MeasItem> five;
    for (int type : {2, 3, 4, 5, 8})
        five.append(Item(type));
    Configure(five, 1);
    auto m = Worker(false);
    A::StartLoop(*m);
    ASSERT_TRUE(A::FullPass(*m));
    ASSERT_EQ(A::Measures(*m).size(), 5);
    const auto stats = [&](int k) { return A::Measures(*m)[k]->result->acqCount; };
    EXPECT_EQ(stats(0), 1);

    // A name-only change keeps statistics; a level change clears them.
    host.meas.listMeasItem[0].name = "renamed";
    host.meas.listMeasItem[1].levels1[2] = 0.4;
    States({3, 3, 0, 0, 0});
    const auto next = [&] { ++host.wave.i64Item31; };
    next();
    ASSERT_TRUE(A::FullPass(*m));
    EXPECT_EQ(stats(0), 2);
    EXPECT_EQ(stats(1), 1);
    EXPECT_EQ(A::Rows(*m)[0][0], "renamed(CH1)");

    // Removing entries 1 and 3 of five keeps the others in step with their settings.
    States({0, 2, 0, 2, 0});
    next();
    ASSERT_TRUE(A::FullPass(*m));
    ASSERT_EQ(A::Measures(*m).size(), 3);
    QList<int> types;
    for (_OneMeasureData *d : A::Measures(*m))
        types.append(d->settings->type);
    EXPECT_EQ(types, QList<int>({2, 4, 8}));

    // Reset statistics.
    host.meas = MEAS_SETTINGS();
    for (int type : {2, 4, 8})
        host.meas.listMeasItem.append(Item(type));
    States({5, 0, 0});
    next();
    ASSERT_TRUE(A::FullPass(*m));
    EXPECT_EQ(stats(0), 1);
    EXPECT_EQ(stats(1), 4);

    // Toggling sin(x)/x, and a change of sample width, clear every statistic.
    States({0, 0, 0});
    host.settings.i64ChannelWord[0] |= 0x1000;
    next();
    ASSERT_TRUE(A::FullPass(*m));
    EXPECT_EQ(stats(1), 1);
    host.settings.i64ChannelWord[0] &= ~int64_t(0x1000);
    next();
    ASSERT_TRUE(A::FullPass(*m));
    EXPECT_EQ(stats(1), 1);
    next();
    ASSERT_TRUE(A::FullPass(*m));
    EXPECT_EQ(stats(1), 2);
    Acquire(4000, 400000, 99, 12);
    ASSERT_TRUE(A::FullPass(*m));
    EXPECT_EQ(stats(1), 1);
}

TEST_F(Pass, SecondSweepOnTheSameAcquisitionComputesNothingOnThePlainPath)
{
    MeasItem freq = Item(0);
    Configure({freq, Item(11)}, 1);
    auto m = Worker(false);
    A::StartLoop(*m);
    ASSERT_TRUE(A::FullPass(*m));
    const int64_t refs = A::Measures(*m)[0]->result->refCount;
    EXPECT_EQ(refs, 1);
    EXPECT_EQ(A::BlobCount(*m), 2);
    EXPECT_TRUE(m->StartCal(1, false));
    EXPECT_EQ(A::Measures(*m)[0]->result->refCount, refs);
    EXPECT_EQ(A::BlobCount(*m), 0);
}

TEST_F(Pass, ChannelsTheAcquisitionLacksGetNoJobAndStayInvalid)
{
    MeasItem beyond = Item(2, 200);
    MeasItem negative = Item(0, -3);
    MeasItem pair = Item(21, 0);
    pair.twoSources = true;
    pair.source2 = 300;
    Configure({beyond, negative, pair, Item(2)}, 1);
    auto m = Worker();
    m->run();
    ASSERT_EQ(A::Rows(*m).size(), 4);
    EXPECT_FALSE(A::Measures(*m)[0]->result->valid);
    EXPECT_FALSE(A::Measures(*m)[1]->result->valid);
    EXPECT_EQ(A::Rows(*m)[0][1], "---");
    EXPECT_TRUE(A::Measures(*m)[3]->result->valid);
    int jobs = 0;
    for (int c = 0; c < DSDATA::kChannels; ++c)
        jobs += A::Jobs(*m, c).size();
    EXPECT_EQ(jobs, 2); // the pair's first source and the last measurement
}

TEST_F(Pass, SingleRunGivesUpOnRejectedAcquisitionsAndIsNotLeftBusy)
{
    Configure({Item(2)}, 1);
    struct Case { const char *what; void (*spoil)(WAVE_DATA &); };
    const Case cases[] = {
        {"no data", [](WAVE_DATA &w) { w.dataPresent = false; }},
        {"no buffers", [](WAVE_DATA &w) { w.buffers.clear(); }},
        {"no lengths", [](WAVE_DATA &w) { w.bufferSizes.clear(); }},
        {"no calibration", [](WAVE_DATA &w) { w.scaleRecords.clear(); }},
        {"no wave types", [](WAVE_DATA &w) { w.analogCodes.clear(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Acquire(4000, 400000);
        c.spoil(host.wave);
        host.statusCalls = host.waveCalls = 0;
        auto m = Worker();
        const qint64 begun = clock.elapsedMs();
        m->run();
        EXPECT_GE(clock.elapsedMs() - begun, JxMeasurement::kSingleRunRetryMs);
        EXPECT_LT(clock.elapsedMs() - begun, JxMeasurement::kSingleRunRetryMs + 100);
        EXPECT_GT(host.waveCalls, 1);
        EXPECT_EQ(host.statusCalls, 0);
        EXPECT_TRUE(A::Rows(*m).isEmpty());
        EXPECT_TRUE(m->IsIdle());
        EXPECT_FALSE(m->IsBusy());
        EXPECT_FALSE(m->IsRunning());
    }
}

TEST_F(Pass, InterpolatedPathMeasuresTimesInSourceTime)
{
    // 100 samples on screen with sin(x)/x on: the interpolated points. A 40 MHz sine, 25 ns a cycle.
    model[0] = sim::Wave(sim::Waveform::Sine, 0.4, 40e6);
    Acquire(1000, 10000);
    host.settings.i64ChannelWord[0] |= 0x1000;
    QList<MeasItem> items;
    for (int type : {0, 1, 11, 15, 2, 6})
        items.append(Item(type));
    Configure(items, 1);
    auto m = Worker();
    m->run();
    ASSERT_NE(A::Ds(*m), nullptr);
    ASSERT_TRUE(A::Ds(*m)->flags & DSDATA::kInterpolated);
    const auto value = [&](int k) {
        EXPECT_TRUE(A::Measures(*m)[k]->result->valid) << k;
        return A::Measures(*m)[k]->result->current;
    };
    // Times count in interpolated points, interpFactor to a source sample; that factor is the
    // conversion's integer 400 / (k - 1), which is 2 % short here (400 / 98).
    EXPECT_NEAR(value(0), 40e6, 40e6 * 0.025);
    EXPECT_NEAR(value(1), 25.0, 25.0 * 0.025);
    EXPECT_NEAR(value(2), 50.0, 0.6);
    // 10-90 % of a sine: asin(0.8) * 2 / (2 pi) of the period.
    EXPECT_NEAR(value(3), std::asin(0.8) / M_PI * 25.0, 25.0 * 0.025 + 0.25);
    EXPECT_NEAR(value(4), 0.4, 0.0039 * 2);
    EXPECT_NEAR(value(5), 0.8, 0.0039 * 2);
}

JxMeasurement *g_parked = nullptr;
bool StopOnStatus(int)
{
    ++g_host->statusCalls;
    g_parked->Stop(false);
    return true;
}

TEST_F(Pass, SettingsOnlyRunTakesRestoresInPlaceWithShortTypesAndParks)
{
    MeasItem delay = Item(21);
    delay.source2 = 2;
    Configure({Item(2), delay, Item(0)}, 4);
    host.meas.listMeasState[2] = 1;
    host.bytes = QByteArray("kept", 4);
    JxMeasurement m(HostSettings, StopOnStatus, HostWave, HostClear, HostMeas, HostEnv, HostBytes);
    g_parked = &m;
    m.runSettingsOnly();
    g_parked = nullptr;
    EXPECT_EQ(host.statusCalls, 1);
    EXPECT_EQ(host.waveCalls, 0);
    EXPECT_FALSE(m.StopRequested());
    EXPECT_TRUE(m.IsIdle());
    EXPECT_FALSE(m.IsBusy());
    const QList<QStringList> rows = A::Rows(m);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0], "VMax(1)");
    EXPECT_EQ(rows[1][0], "Delay(1 - 3)");
    EXPECT_EQ(rows[2][0], "Frequency(1)");
    EXPECT_EQ(m.GetResultData(), QByteArray()); // nothing saved, nothing taken
}

// ---- The worked cases, on records written code by code.

class Worked : public Pass
{
protected:
    // Each channel's codes replace the samples of a record that the screen shows whole.
    void Codes(const std::vector<std::vector<int>> &channels)
    {
        const uint32_t mask = channels.size() == 1 ? 1 : 3;
        Acquire(int64_t(channels[0].size()), 1000000, 7, 8, mask);
        uint8_t *out = host.wave.buffers[0]->data();
        for (size_t i = 0; i < channels[0].size(); ++i)
            for (const std::vector<int> &c : channels)
                *out++ = uint8_t(c[i]);
    }
    void Run(const QList<MeasItem> &items)
    {
        Configure(items, 1);
        worker = Worker();
        worker->run();
        ASSERT_EQ(A::Measures(*worker).size(), items.size());
    }
    const MeasureResultData &Result(int k) { return *A::Measures(*worker)[k]->result; }

    std::unique_ptr<JxMeasurement> worker;
};

// base for `low` samples, a linear ramp of `ramp` samples to top, top for `high`, back down.
std::vector<int> Trapezoid(int cycles, int base, int top, int low, int ramp, int high)
{
    std::vector<int> v;
    for (int c = 0; c < cycles; ++c) {
        v.insert(v.end(), size_t(low), base);
        for (int i = 0; i < ramp; ++i)
            v.push_back(base + (top - base) * i / ramp);
        v.insert(v.end(), size_t(high), top);
        for (int i = 0; i < ramp; ++i)
            v.push_back(top - (top - base) * i / ramp);
    }
    v.insert(v.end(), size_t(low), base);
    return v;
}

// A square of `half` samples a level, starting low, delayed by `shift` samples.
std::vector<int> Square(int n, int half, int shift, int low = 20, int high = 220)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i < shift ? low : ((i - shift) / half) % 2 ? high : low);
    return v;
}

TEST_F(Worked, RampOfOneHundredSamplesRisesInEighty)
{
    Codes({Trapezoid(3, 50, 150, 150, 100, 150)});
    MeasItem slew = Item(28);
    slew.slewVoltUnit = 1; // mV
    slew.slewTimeUnit = 3; // ns
    Run({Item(15), Item(16), slew});
    EXPECT_TRUE(Result(0).valid);
    EXPECT_NEAR(Result(0).current, 80.0, 1e-9);
    EXPECT_NEAR(Result(1).current, 80.0, 1e-9);
    // 80 codes of 3.90625 mV over 80 ns.
    EXPECT_NEAR(Result(2).current, 3.90625, 1e-9);
    EXPECT_TRUE(Result(2).valid);
    // A negative range start invalidates every transition formula, in both variants.
    for (int k = 0; k < 3; ++k)
        for (bool ex : {false, true}) {
            _OneMeasureData *d = A::Measures(*worker)[k];
            d->settings->rangeStart = -1;
            A::Formula(*worker, d, 100, ex);
            EXPECT_FALSE(d->result->valid) << k << ex;
        }
}

TEST_F(Worked, DelayDirectionsPassCountsAndTheHalfSample)
{
    const auto delay = [](int passCount) {
        MeasItem e = Item(21);
        e.twoSources = true;
        e.source2 = 1;
        e.edgePassCount = passCount;
        return e;
    };
    MeasItem phase = delay(0);
    phase.type = 24;
    Codes({Square(1000, 100, 0), Square(1000, 100, 30)});
    Run({delay(-1), delay(0), phase});
    EXPECT_FALSE(Result(0).valid);
    EXPECT_TRUE(Result(1).valid);
    EXPECT_NEAR(Result(1).current, 30.0, 0.5);
    EXPECT_NEAR(Result(2).current, 30.0 * 360 / 200, 1.0);

    // One sample apart: half a sample on the plain path, one on the interpolated one.
    Codes({Square(1000, 100, 0), Square(1000, 100, 1)});
    Run({delay(0)});
    EXPECT_TRUE(Result(0).valid);
    EXPECT_DOUBLE_EQ(Result(0).current, 0.5);
    _OneMeasureData *d = A::Measures(*worker)[0];
    A::Formula(*worker, d, 120, true);
    EXPECT_TRUE(d->result->valid);
    EXPECT_DOUBLE_EQ(d->result->current, 1.0);
}

TEST_F(Worked, PulseCounts)
{
    // Rising, falling, rising, falling: two high pulses; falling, rising, falling: one.
    const std::vector<int> rfrf = Square(500, 100, 0);
    std::vector<int> frf(500, 220);
    for (int i = 100; i < 200; ++i)
        frf[size_t(i)] = 20;
    for (int i = 300; i < 500; ++i)
        frf[size_t(i)] = 20;
    struct Case { std::vector<int> codes; int high, low; };
    for (const Case &c : {Case{rfrf, 2, 1}, Case{frf, 1, 1}}) {
        Codes({c.codes});
        Run({Item(26), Item(27)});
        EXPECT_TRUE(Result(0).valid);
        EXPECT_EQ(Result(0).current, c.high);
        EXPECT_EQ(Result(1).current, c.low);
    }
}

TEST_F(Worked, OvershootsNeedFiveCodesAndPreshootTwoBelowBase)
{
    Codes({Square(1000, 100, 0, 100, 104)});
    Run({Item(17), Item(18), Item(22), Item(23)});
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(Result(k).valid) << k;

    // A dip before each rising edge, one code and two codes below the base.
    for (int dip : {1, 2}) {
        std::vector<int> v = Trapezoid(3, 50, 150, 150, 10, 150);
        for (size_t i = 1; i + 1 < v.size(); ++i)
            if (v[i] == 50 && v[i + 1] > 50)
                v[i - 5] = 50 - dip;
        Codes({v});
        Run({Item(22)});
        EXPECT_EQ(bool(Result(0).valid), dip == 2) << dip;
        if (dip == 2) {
            EXPECT_NEAR(Result(0).current, 2.0, 1e-9);
        }
    }
}

TEST_F(Worked, VrmsOfZeroAndOfOneVoltTimesTheProbe)
{
    Codes({std::vector<int>(400, 128)});
    Run({Item(10), Item(19), Item(20)});
    EXPECT_TRUE(Result(0).valid);
    EXPECT_DOUBLE_EQ(Result(0).current, 0.0);
    // No cycle in a constant: the cycle's RMS and mean have nothing to go on.
    EXPECT_FALSE(Result(1).valid);
    EXPECT_FALSE(Result(2).valid);

    Codes({std::vector<int>(400, 228)});
    host.wave.scaleRecords[0].voltsPerCode = 0.01;
    host.wave.scaleRecords[0].probeFactor = 10;
    Run({Item(10)});
    EXPECT_NEAR(Result(0).current, 10.0, 1e-9);

    // Over a whole cycle of a square: the mean is halfway, the RMS of +-1 V is 1 V.
    Codes({Square(1000, 100, 0, 28, 228)});
    host.wave.scaleRecords[0].voltsPerCode = 0.01;
    Run({Item(19), Item(20)});
    EXPECT_TRUE(Result(0).valid);
    EXPECT_NEAR(Result(0).current, 1.0, 0.01);
    EXPECT_TRUE(Result(1).valid);
    EXPECT_NEAR(Result(1).current, 0.0, 0.02);
}

// ---- Values against numpy.

struct SignalCaseSpec
{
    const char *name;
    double frequency;
    double riseTime;
    double ringing;
    double noise;
    bool allEdges;
};

class Reference : public Pass, public ::testing::WithParamInterface<SignalCaseSpec>
{
protected:
    // Measures items over the case's acquisition (8,000 samples at 1 GSa/s, all on screen), and
    // has numpy measure the same samples from a file.
    QJsonObject Measure(QList<MeasItem> items)
    {
        const SignalCaseSpec &tc = GetParam();
        model[0] = sim::Wave(sim::Waveform::Square, 0.4, tc.frequency);
        model[0].riseTime = tc.riseTime;
        model[0].ringing = tc.ringing;
        model[0].noise = tc.noise;
        // The second channel: the same square 37 ns later.
        model[1] = model[0];
        model[1].noiseSeed = 2;
        model[1].phase = -2 * M_PI * tc.frequency * 37e-9;
        Acquire(8000, 800000, 7, 8, 3);
        for (MeasItem &e : items)
            e.allEdges = tc.allEdges ? 1 : 0;
        Configure(items, 1);
        worker = Worker();
        worker->run();
        EXPECT_EQ(A::Measures(*worker).size(), items.size());
        const DSDATA *d = A::Ds(*worker);
        if (!d || A::Measures(*worker).isEmpty()) {
            ADD_FAILURE() << "nothing measured";
            return {};
        }
        const _OneMeasureSettings &s = *A::Measures(*worker)[0]->settings;
        QJsonArray codes, codes2;
        for (int64_t i = s.rangeStart; i < s.rangeEnd; ++i) {
            codes.append(d->samples[0][i] & 0xFFFF);
            codes2.append(d->samples[1][i] & 0xFFFF);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("samples.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"rate", double(d->sampleRate)}, {"codes", codes}, {"zero", d->centre[0]},
                                             {"offset", d->offset[0]}, {"scale", d->scale[0]}, {"codes2", codes2}})
                       .toJson());
        file.close();
        const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopecalc/tests/measure_reference.py", {path});
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).object();
    }
    double Value(int k)
    {
        const MeasureResultData &r = *A::Measures(*worker)[k]->result;
        EXPECT_TRUE(r.valid) << k;
        return r.current;
    }

    std::unique_ptr<JxMeasurement> worker;
};

TEST_P(Reference, TimingAgreesWithTheTextbook)
{
    const SignalCaseSpec &tc = GetParam();
    QList<MeasItem> items;
    for (int type : {0, 1, 11, 12, 13, 14})
        items.append(Item(type));
    MeasItem fallFreq = Item(0);
    fallFreq.edge1 = 1;
    items.append(fallFreq);
    const QJsonObject ref = Measure(items);

    const double f = ref["frequency"].toDouble();
    EXPECT_NEAR(Value(0), f, f * 1e-3);
    EXPECT_NEAR(Value(6), f, f * 1e-3);
    const double p = ref["period_ns"].toDouble();
    EXPECT_NEAR(Value(1), p, p * 1e-3);
    EXPECT_NEAR(Value(2), ref["high_duty"].toDouble(), 0.5);
    EXPECT_NEAR(Value(3), ref["low_duty"].toDouble(), 0.5);
    // Widths run between the edges' middle samples: one sample at 1 GSa/s, half more with noise.
    const double width = tc.noise > 0 ? 1.5 : 1.0;
    EXPECT_NEAR(Value(4), ref["high_ns"].toDouble(), width);
    EXPECT_NEAR(Value(5), ref["low_ns"].toDouble(), width);
    if (tc.allEdges) {
        // Every cycle counted: a count of cycles, not one.
        EXPECT_GE(A::Measures(*worker)[0]->result->refCount, ref["rising"].toInt() - 2);
    } else {
        EXPECT_EQ(A::Measures(*worker)[0]->result->refCount, 1);
    }
}

TEST_P(Reference, AmplitudeAndCountsAgreeWithTheTextbook)
{
    const SignalCaseSpec &tc = GetParam();
    MeasItem rise = Item(25), fall = Item(25), both = Item(25);
    fall.edge1 = 1;
    both.edge1 = 0;
    const QJsonObject ref = Measure({Item(10), rise, fall, both, Item(26), Item(27), Item(17), Item(18), Item(9)});
    // One code of 3.9 mV for the RMS.
    EXPECT_NEAR(Value(0), ref["rms"].toDouble(), 0.0039);
    EXPECT_EQ(Value(1), ref["rising"].toInt());
    EXPECT_EQ(Value(2), ref["falling"].toInt());
    EXPECT_EQ(Value(3), ref["rising"].toInt() + ref["falling"].toInt());
    EXPECT_EQ(Value(4), ref["pulses_high"].toInt());
    EXPECT_EQ(Value(5), ref["pulses_low"].toInt());
    EXPECT_EQ(A::Rows(*worker)[1][0], "Rise Edge Count(CH1)");
    EXPECT_EQ(A::Rows(*worker)[2][0], "Fall Edge Count(CH1)");
    // Noise moves each edge's peak by several codes; the clean cases compare overshoot.
    if (tc.noise == 0) {
        EXPECT_NEAR(Value(6), ref["overshoot"].toDouble(), 0.5);
        EXPECT_NEAR(Value(7), ref["undershoot"].toDouble(), 0.5);
    }
    EXPECT_NEAR(Value(8), ref["mean_volts"].toDouble(), 0.0039);
}

TEST_P(Reference, TransitionsAndTwoChannelsAgreeWithTheTextbook)
{
    const SignalCaseSpec &tc = GetParam();
    MeasItem delay = Item(21), phase = Item(24);
    for (MeasItem *e : {&delay, &phase}) {
        e->twoSources = true;
        e->source2 = 1;
        e->edgePassCount = 0;
    }
    const QJsonObject ref = Measure({Item(15), Item(16), Item(28), delay, phase});
    // One sample at 1 GSa/s for the transitions, more with noise on a single edge.
    const double sample = tc.noise > 0 && !tc.allEdges ? 2.0 : 1.0;
    EXPECT_NEAR(Value(0), ref["rise_ns"].toDouble(), sample);
    EXPECT_NEAR(Value(1), ref["fall_ns"].toDouble(), sample);
    const double slew = ref["slew_v_per_us"].toDouble();
    EXPECT_NEAR(Value(2), slew, slew * sample / ref["rise_ns"].toDouble());
    EXPECT_NEAR(Value(3), ref["delay_ns"].toDouble(), tc.noise > 0 ? 1.0 : 0.5);
    EXPECT_NEAR(Value(4), ref["phase_deg"].toDouble(), 1.0);
    EXPECT_EQ(A::Rows(*worker)[3][0], "Delay(CH1 - CH2)");
    EXPECT_EQ(A::Rows(*worker)[4][0], "Phase(CH1 - CH2)");
}

INSTANTIATE_TEST_SUITE_P(Squares, Reference,
                         ::testing::Values(SignalCaseSpec{"clean1MHz", 1e6, 20e-9, 0, 0, false},
                                           SignalCaseSpec{"clean500kHz", 0.5e6, 30e-9, 0, 0, false},
                                           SignalCaseSpec{"ringing1MHz", 1e6, 10e-9, 0.12, 0, false},
                                           SignalCaseSpec{"noisy1MHz", 1e6, 20e-9, 0, 0.01, false},
                                           SignalCaseSpec{"everyCycle1MHz", 1e6, 20e-9, 0, 0, true},
                                           SignalCaseSpec{"everyCycleRinging", 1e6, 10e-9, 0.12, 0, true},
                                           SignalCaseSpec{"everyCycleNoisy", 1e6, 15e-9, 0, 0.01, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
