// The power-sequence test end to end: two supply rails played on a simulated oscilloscope's
// inputs as table signals, 2 ms apart, an edge trigger on the first; the settings list goes
// through the shared settings application into the core's record, and the core's acquisition
// thread arms the instrument, reads the acquisition over the USB layer and hands it to the test.
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopeapi/core/DsoAPICore.h"
#include "libs/scopeapi/powerseq/PowerSeqTest.h"
#include "libs/scopeapi/powerseq/tests/PowerSeqFixtures.h"
#include "libs/scopeapi/tests/ScriptedHw.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace pstest;

namespace {

// 0 V, a 1 ms ramp to 3.3 V from `from`, high until 12 ms, low again; every 20 ms.
sim::ChannelSignal Rail(double from)
{
    return sim::TableWave({{0, 0}, {from, 0}, {from + 1e-3, 3.3}, {12e-3, 3.3}, {12.001e-3, 0}, {20e-3, 0}});
}

// The list: 1 MS/s, VCC1 and VCC2 on channels 0 and 1 with the rails' scale, a rising trigger
// on VCC1 at 1.65 V, and one "CH A Rise to Next CH B Rise" spec with the limits given.
QList<PowerSeqSetting> Settings(double min, double max)
{
    QList<PowerSeqSetting> list;
    list << Section(kPsSampleRate, 1, {qlonglong(1000000)});
    list << Section(kPsAnalogChannel, 7,
                    {8192, QStringLiteral("VCC1"), 500, -3.0, 1, 0, 0, 8193, QStringLiteral("VCC2"), 500, -3.0, 1, 0, 0});
    list << Section(kPsTrigger, 4, {QStringLiteral("VCC1"), 6, 0, qlonglong(1650000)});
    list << Section(kPsTimingCheck, 11, Spec("VCC2 after VCC1", "VCC1", "VCC2", 21, min, max));
    return list;
}

TEST(PowerSeqOnSimScope, TwoRailsTwoMillisecondsApartPassAndFailByTheirLimits)
{
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(500, "ZS-PSEQ1");
    o.signal[0] = Rail(1e-3);
    o.signal[1] = Rail(3e-3);
    bench.plug(o);
    QTemporaryDir dir;
    DsoAPICore *core = DsoAPICore::create(nullptr, nullptr, nullptr, dir.path() + QLatin1Char('/'));
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->scanDevices(), 1);
    ASSERT_TRUE(core->openDevices(QStringLiteral("ZS-PSEQ1")));
    auto *ps = new PowerSeqTest();
    core->setPsTest(ps);
    core->setOpMode(2);

    // The engine's tolerance on these rails: one sample and the time of one code on the ramp.
    const double delay = 2e9, tolerance = 1e7;
    const struct
    {
        double min, max;
        int result;
    } runs[] = {{delay - 1e8, delay + 1e8, 1}, {delay + 1e8, delay + 2e8, 2}};
    for (const auto &run : runs) {
        {
            std::lock_guard<std::mutex> lock(core->settingsMutex());
            ASSERT_TRUE(ps->SetSettings(Settings(run.min, run.max)));
            ASSERT_TRUE(ps->ApplyToCtrlPanel(*core->settings()));
        }
        core->startRun(false);
        ASSERT_EQ(WaitForRest(core), ApiStatus::kDone);
    }
    ASSERT_EQ(ps->GetTestCount(), 2);
    EXPECT_EQ(ps->GetTestFailCount(), 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const PowerSeqSpec &s = ps->Acquisitions()[i][0];
        EXPECT_TRUE(s.measured);
        EXPECT_EQ(s.channelA, 8192);
        EXPECT_EQ(s.channelB, 8193);
        EXPECT_NEAR(s.value, delay, tolerance);
        EXPECT_EQ(ps->Overview()[i].result, runs[i].result);
    }
    EXPECT_EQ(ps->Overview()[1].failedSpecs, QStringLiteral("VCC2 after VCC1"));
    {
        std::lock_guard<std::mutex> lock(core->settingsMutex());
        EXPECT_EQ(core->settings()->iValidationMode, 1);
        EXPECT_STREQ(core->settings()->szChannelName[1], "VCC2");
    }
    core->terminate(true);
    DsoAPICore::destroy();
}

} // namespace
