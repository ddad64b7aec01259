// Auto-set over channels whose inputs have a known amplitude and frequency: the statistics unit
// of the scripted controller reads them through each volt/div's window, and the worker's choice
// of volt/div, trigger level and time/div is compared with a Python walk of the same rules.
#include "apps/scopeapp/acquisition/tests/AcqHost.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"
#include "common/scope/TrigParamStandard.h"
#include "testing/python/RunPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

struct Signal
{
    bool on;
    double probe;
    double position;
    int64_t amplitude;   // µV, peak
    double frequency;    // Hz, 0: none measured
};

const QList<int64_t> kVoltDiv = {10000000, 5000000, 2000000, 1000000, 500000, 200000,
                                 100000, 50000, 20000, 10000, 5000, 2000};
const QList<int64_t> kTimeDiv = {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000,
                                 2000000, 5000000, 10000000, 20000000, 50000000, 100000000, 200000000,
                                 500000000, 1000000000, 2000000000};

struct Rig
{
    explicit Rig(const std::vector<Signal> &s) : inputs(s)
    {
        host.set([&](CtrlPanelParam &p) {
            p = CtrlPanelParam({0}, {std::make_shared<TrigParam_Edge>()});
            p.SetDefault();
            p.iTrigType = 0;
            p.iChannelCount = 4;
            p.iGroupCount = 1;
            p.listVoltDiv = kVoltDiv;
            p.listTimeDiv = kTimeDiv;
            p.listSampleRate = {1000000, 100000000, 1000000000};
            p.i64RecordLength = 5000;
            for (int k = 0; k < 4; ++k) {
                const Signal &c = inputs[size_t(k)];
                p.i64ChannelWord[k] = c.on ? 0 : CtrlPanelParam::kChannelOff;
                p.dbProbeFactor[k] = c.probe;
                p.dbPosition[k] = c.position;
                p.i64VoltDiv[k] = int64_t(1000000 * c.probe);
            }
        });
        hw.measure = [this](const CtrlPanelParam &p, int group, int channel) {
            const int k = group * 4 + channel;
            const Signal &c = inputs[size_t(k)];
            const double u = double(p.i64VoltDiv[k]);
            MeasBlock b;
            b.channel = channel;
            b.maximum = int64_t(std::min(double(c.amplitude), (4 - p.dbPosition[k]) * u));
            b.minimum = int64_t(std::max(-double(c.amplitude), -(p.dbPosition[k] + 4) * u));
            b.levelsValid = 1;
            b.frequency = c.frequency;
            b.frequencyValid = c.frequency > 0;
            return b;
        };
        host.attach(acq);
    }
    ~Rig() { acq.Stop(true); }

    QJsonObject walk() const
    {
        QJsonArray chans;
        for (const Signal &c : inputs)
            chans.append(QJsonObject{{"on", c.on}, {"probe", c.probe}, {"position", c.position},
                                     {"amplitude", double(c.amplitude)}, {"frequency", c.frequency}});
        QJsonArray v, t;
        for (int64_t x : kVoltDiv)
            v.append(double(x));
        for (int64_t x : kTimeDiv)
            t.append(double(x));
        const QJsonObject cfg{{"voltDiv", v}, {"timeDiv", t}, {"channels", chans}};
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "apps/scopeapp/acquisition/tests/autoset_walk.py",
            {QString::fromUtf8(QJsonDocument(cfg).toJson(QJsonDocument::Compact))});
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).object();
    }

    std::vector<Signal> inputs;
    AcqHost host;
    ScriptedHardware hw;
    RecordingAnalysis analysis;
    DsoAcquisition acq{&hw, nullptr, &analysis};
};

TEST(AutoSet, PicksWhatAWalkOfTheRulesPicks)
{
    const std::vector<std::vector<Signal>> cases = {
        // A 1.5 V sine at 1 kHz, and a 1 mV one that no volt/div shows: it takes the first's.
        {{true, 1, 0, 1500000, 1000}, {true, 1, 0, 1000, 0}, {false, 1, 0, 0, 0}, {false, 1, 0, 0, 0}},
        // 40 mV at 20 MHz beside a 5 V signal through a x10 probe, off-centre.
        {{false, 1, 0, 0, 0}, {true, 1, 0, 40000, 20e6}, {true, 10, 1.5, 5000000, 300}, {false, 1, 0, 0, 0}},
        // Nothing measurable: the default time/div.
        {{true, 1, 0, 500, 0}, {false, 1, 0, 0, 0}, {false, 1, 0, 0, 0}, {false, 1, 0, 0, 0}},
        // Every channel clips at the largest volt/div: nothing accepted.
        {{true, 1, 0, 90000000, 50}, {false, 1, 0, 0, 0}, {false, 1, 0, 0, 0}, {false, 1, 0, 0, 0}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        Rig r(cases[n]);
        r.acq.Start();
        ASSERT_TRUE(eventually([&] { return r.acq.isParked(); }));
        r.acq.StartAutoSet();
        ASSERT_TRUE(eventually([&] { return r.acq.IsAutoSetIdle(); }));
        ASSERT_TRUE(r.acq.autoSetResult()) << n;
        const CtrlPanelParam a = r.acq.ctrlParam();
        const QJsonObject want = r.walk();
        const QJsonObject vd = want["voltDiv"].toObject();
        for (int k = 0; k < 4; ++k) {
            if (cases[n][size_t(k)].on) {
                EXPECT_EQ(a.i64VoltDiv[k], int64_t(vd[QString::number(k)].toDouble())) << "case " << n << " ch " << k;
            }
        }
        EXPECT_EQ(a.i64TimeDiv, int64_t(want["timeDiv"].toDouble())) << "case " << n;
        if (!want["level"].isNull()) {
            EXPECT_EQ(a.GetTrigParam()->GetLevel(0), int64_t(want["level"].toDouble())) << "case " << n;
        }
        EXPECT_EQ(a.i64RecordLength, 5000);
        EXPECT_EQ(a.iRunState, -1);
        // The statistics unit was cleared first, then read per step.
        EXPECT_EQ(r.hw.measReads.front(), -1);
        // The loop takes up again with a re-arm of its own.
        ASSERT_TRUE(eventually([&] { return !r.acq.isParked() || r.hw.runs.load() > 0; }));
    }
}

TEST(AutoSet, EmptyListsLeaveTheRecordAndAStopEndsIt)
{
    Rig r({{true, 1, 0, 1500000, 1000}, {false, 1, 0, 0, 0}, {false, 1, 0, 0, 0}, {false, 1, 0, 0, 0}});
    // Holds the walk in its poll until the test has asked it to stop (set before the worker runs).
    std::atomic<bool> hold{false}, held{false}, release{false};
    r.hw.spy = [&](bool) {
        if (!hold || r.hw.statusReads.load() < 20)
            return;
        held = true;
        eventually([&] { return release.load(); });
    };
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    const CtrlPanelParam before = r.acq.ctrlParam();
    for (int which = 0; which < 2; ++which) {
        r.host.set([which](CtrlPanelParam &p) { (which == 0 ? p.listSampleRate : p.listVoltDiv).clear(); });
        const int applies = r.hw.applies.load();
        r.acq.StartAutoSet();
        ASSERT_TRUE(eventually([&] { return r.acq.IsAutoSetIdle(); }));
        EXPECT_FALSE(r.acq.autoSetResult());
        EXPECT_EQ(r.acq.ctrlParam().i64VoltDiv[0], before.i64VoltDiv[0]);
        EXPECT_EQ(r.hw.applies.load(), applies);
        r.host.set([](CtrlPanelParam &p) {
            p.listSampleRate = {1000000, 100000000, 1000000000};
            p.listVoltDiv = kVoltDiv;
        });
    }
    // Data never comes: the walk polls until the stop request.
    r.hw.scriptStatus({1});
    r.hw.statusReads = 0;
    hold = true;
    r.acq.StartAutoSet();
    ASSERT_TRUE(eventually([&] { return held.load(); }));
    EXPECT_FALSE(r.acq.IsAutoSetIdle());
    r.acq.StopAutoSet(false);
    release = true;
    ASSERT_TRUE(eventually([&] { return r.acq.IsAutoSetIdle(); }));
    EXPECT_TRUE(r.acq.IsAutoSetIdle());
    EXPECT_FALSE(r.acq.autoSetResult());
}

} // namespace
