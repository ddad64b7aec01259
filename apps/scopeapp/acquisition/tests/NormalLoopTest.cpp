// The normal loop, pause, auto-set and calibration over the scripted controller: the status words,
// the hand-over, the re-arm, and the faults a simulator does not make.
#include "apps/scopeapp/acquisition/tests/AcqHost.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

struct Rig
{
    Rig() { host.attach(acq); }
    ~Rig() { acq.Stop(true); }
    AcqHost host;
    ScriptedHardware hw;
    RecordingAnalysis analysis;
    DsoAcquisition acq{&hw, nullptr, &analysis};
};

TEST(AcquisitionLoop, StatusWordsFollowTheHardwareAndTheHeaderFlag)
{
    struct Case
    {
        std::vector<int> hardware;
        bool header;
        std::vector<uint32_t> polling;   // the word at each status read after the first
        uint32_t fetching, analysed;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, false, {0x100, 0x101, 0x102, 0x103}, 0x204, 0x304},
        {{3, 4}, true, {0x103}, 0x204, 0x305},
        {{4}, true, {}, 0x204, 0x305},
    };
    for (const Case &c : cases) {
        Rig r;
        r.hw.headerFlag = c.header;
        std::vector<uint32_t> polled;
        std::atomic<uint32_t> fetching{0};
        r.hw.spy = [&](bool read) {
            if (read)
                fetching = r.acq.Status();
            else if (r.hw.reads.load() == 0 && r.hw.statusReads.load() > 0)
                polled.push_back(r.acq.Status());
        };
        r.hw.scriptStatus(c.hardware);
        r.acq.Start();
        ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
        EXPECT_EQ(polled, c.polling);
        EXPECT_EQ(fetching.load(), c.fetching);
        EXPECT_EQ(r.acq.Status(), c.analysed);
        ASSERT_EQ(r.analysis.seen().size(), 1u);
        EXPECT_EQ(r.analysis.seen()[0], &r.hw.wave);
        // A header flag arms the next pass fresh; without, the next arm continues.
        r.host.consume(r.acq);
        ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 2; }));
        r.acq.Stop(true);
        r.hw.spy = nullptr;
        ASSERT_GE(r.hw.runFresh().size(), 2u);
        EXPECT_TRUE(r.hw.runFresh()[0]);
        EXPECT_EQ(r.hw.runFresh()[1], c.header);
    }
}

// The live view's pace: with an interval set, a pass starts that long after the one before at
// the earliest, however quickly the host takes each frame (here at once, inside the
// notification, so that no hand-over slice passes any time).
TEST(AcquisitionLoop, AFrameIntervalSpacesThePasses)
{
    Rig r;
    DsoAcquisition::Callbacks cb;
    cb.ctrlParam = [&r] { return r.host.get(); };
    cb.finished = [&r] {
        ++r.host.frames;
        r.acq.WakeUp();
    };
    cb.hostFlags = [] { return 0; };
    r.acq.SetCallbacks(cb);
    r.acq.SetFrameInterval(200);
    std::mutex guard;
    std::vector<qint64> reads;
    r.hw.spy = [&](bool read) {
        if (read) {
            std::lock_guard<std::mutex> lock(guard);
            reads.push_back(r.host.clock.elapsedMs());
        }
    };
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() >= 4; }));
    r.acq.Stop(true);
    r.hw.spy = nullptr;
    ASSERT_GE(reads.size(), 4u);
    for (size_t i = 1; i < reads.size(); ++i)
        EXPECT_GE(reads[i] - reads[i - 1], 200) << i;
}

TEST(AcquisitionLoop, TheNextPassWaitsForTheHostAndAReArmDuringPollingContinues)
{
    Rig r;
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    const qint64 t0 = r.host.clock.elapsedMs();
    // Seconds of slices pass without a second arm while the host holds the frame.
    ASSERT_TRUE(eventually([&] { return r.host.clock.elapsedMs() > t0 + 3000; }));
    EXPECT_EQ(r.hw.runs.load(), 1);
    EXPECT_TRUE(r.acq.isParked());

    // The next pass polls for ever; a re-arm during the poll arms again with fresh false.
    r.hw.scriptStatus({1});
    r.host.consume(r.acq);
    ASSERT_TRUE(eventually([&] { return r.hw.statusReads.load() > 5; }));
    r.acq.RequestRearm();
    ASSERT_TRUE(eventually([&] { return r.hw.runs.load() >= 3; }));
    const std::vector<bool> fresh = r.hw.runFresh();
    EXPECT_FALSE(fresh[2]);
    // A forced trigger reaches the hardware at the next poll.
    r.acq.ForceTrigger();
    ASSERT_TRUE(eventually([&] { return r.hw.forces.load() == 1; }));
}

// An instrument waiting for a trigger that never comes (a single shot on an undriven external
// input) is asked for its status once a poll interval of the program's clock, never as fast as
// the processor allows; the re-arm and the forced trigger still reach the waiting loop.
TEST(AcquisitionLoop, AWaitForTheTriggerReadsTheStatusOnceAPollInterval)
{
    Rig r;
    r.hw.scriptStatus({1});
    std::mutex guard;
    std::vector<qint64> at;
    r.hw.spy = [&](bool read) {
        if (!read) {
            std::lock_guard<std::mutex> lock(guard);
            at.push_back(r.host.clock.elapsedMs());
        }
    };
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.hw.statusReads.load() >= 40; }));
    r.acq.ForceTrigger();
    ASSERT_TRUE(eventually([&] { return r.hw.forces.load() == 1; }));
    r.acq.RequestRearm();
    ASSERT_TRUE(eventually([&] { return r.hw.runs.load() >= 2; }));
    r.acq.Stop(true);
    r.hw.spy = nullptr;
    std::lock_guard<std::mutex> lock(guard);
    ASSERT_GE(at.size(), 40u);
    // The reads of the first arm: each one a poll interval after the one before.
    for (size_t i = 1; i < 40; ++i)
        EXPECT_GE(at[i] - at[i - 1], DsoAcquisition::kStatusPollMs) << "read " << i;
}

TEST(AcquisitionLoop, StoppedRecordStopsTheHardwareOnceAndIdles)
{
    Rig r;
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    r.host.set([](CtrlPanelParam &p) { p.iRunState = 0; });
    r.host.consume(r.acq);
    ASSERT_TRUE(eventually([&] { return r.acq.Status() == DsoAcquisition::kIdle && r.acq.isParked(); }));
    const qint64 t0 = r.host.clock.elapsedMs();
    ASSERT_TRUE(eventually([&] { return r.host.clock.elapsedMs() > t0 + 2000; }));
    EXPECT_EQ(r.hw.stops.load(), 1);
    EXPECT_EQ(r.hw.runs.load(), 1);
}

TEST(AcquisitionLoop, PauseReturnsOnceParkedAndAtOnceWithoutALoop)
{
    {
        Rig idle;
        EXPECT_TRUE(idle.acq.SetPause(true));   // no loop: nothing to wait for
        EXPECT_FALSE(idle.acq.isParked());
    }
    Rig r;
    r.hw.scriptStatus({1});   // polling for ever
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.hw.statusReads.load() > 3; }));
    ASSERT_TRUE(r.acq.SetPause(true));
    EXPECT_TRUE(r.acq.isParked());
    EXPECT_EQ(r.acq.Status(), DsoAcquisition::kIdle);
    const int runs = r.hw.runs.load();
    ASSERT_TRUE(r.acq.SetPause(false));
    ASSERT_TRUE(eventually([&] { return r.hw.runs.load() > runs; }));
}

TEST(AcquisitionLoop, ValidationBitEndsTheNormalLoop)
{
    Rig r;
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    r.host.set([](CtrlPanelParam &p) { p.uModeFlags |= ModeFlag::kValidation; });
    r.host.consume(r.acq);
    // No automation library: the validation dispatcher idles; the hardware is no longer armed.
    ASSERT_TRUE(eventually([&] { return r.acq.isParked() && r.acq.Status() == DsoAcquisition::kIdle; }));
    EXPECT_EQ(r.hw.runs.load(), 1);
    r.host.set([](CtrlPanelParam &p) { p.uModeFlags &= ~ModeFlag::kValidation; });
    ASSERT_TRUE(eventually([&] { return r.hw.runs.load() == 2; }));
}

TEST(AcquisitionLoop, RefusedSettingsRetryAndAnInvalidFrameDoesNotStallTheLoop)
{
    Rig r;
    r.hw.refuseApply = true;
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.hw.applies.load() > 3; }));
    EXPECT_EQ(r.hw.runs.load(), 0);
    EXPECT_EQ(r.acq.Status(), DsoAcquisition::kArmed);
    r.hw.waveValid = false;
    r.hw.lastError = 7;
    r.hw.refuseApply = false;
    // Frames that fail to read are not handed over, and the loop arms again without a WakeUp.
    ASSERT_TRUE(eventually([&] { return r.hw.runs.load() > 3; }));
    EXPECT_EQ(r.host.frames.load(), 0);
    EXPECT_EQ(r.host.lastError.load(), 7);
}

TEST(AcquisitionLoop, HardwareIsDeadOnlyWhenTheWatchdogExpiredAndTheStatusFails)
{
    Rig r;
    EXPECT_TRUE(r.acq.IsHardwareAlive());
    r.hw.scriptStatus({0xFF});
    EXPECT_TRUE(r.acq.IsHardwareAlive());
    r.hw.watchDogExpired = true;
    EXPECT_FALSE(r.acq.IsHardwareAlive());
}

TEST(AcquisitionLoop, StopEndsTheLoopAndStopsTheAnalysis)
{
    Rig r;
    r.hw.scriptStatus({1});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.acq.isRunning() && r.hw.statusReads.load() > 0; }));
    r.acq.Stop(true);
    EXPECT_FALSE(r.acq.isRunning());
    EXPECT_EQ(r.analysis.stopAll.load(), 1);
}

// ---- Calibration.

TEST(AcquisitionTasks, CalibrationParksTheLoopRunsTheKindAndReArms)
{
    Rig r;
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    r.acq.StartCalibration(1);
    ASSERT_TRUE(eventually([&] { return r.acq.IsCalibrationIdle(); }));
    EXPECT_TRUE(r.acq.calibrationResult());
    EXPECT_EQ(r.hw.signalPath.load(), 1);
    EXPECT_EQ(r.hw.adcGain.load(), 0);
    // The re-arm request ends the hand-over wait: a new arm without the host's WakeUp.
    ASSERT_TRUE(eventually([&] { return r.hw.runs.load() >= 2; }));

    r.hw.calibrationResult = false;
    r.acq.StartCalibration(2);
    ASSERT_TRUE(eventually([&] { return r.acq.IsCalibrationIdle(); }));
    EXPECT_EQ(r.hw.adcGain.load(), 1);
    EXPECT_FALSE(r.acq.calibrationResult());   // a refused compensation is no success
}

TEST(AcquisitionTasks, AStopRequestReachesTheCalibrationInsideTheLibrary)
{
    Rig r;
    r.hw.calibrateUntilStopped = true;
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    r.acq.StartCalibration(1);
    ASSERT_TRUE(eventually([&] { return r.hw.inCalibration.load(); }));
    EXPECT_FALSE(r.acq.IsCalibrationIdle());
    r.acq.StopCalibration(false);
    ASSERT_TRUE(eventually([&] { return r.acq.IsCalibrationIdle(); }));
    EXPECT_FALSE(r.acq.calibrationResult());   // a stopped calibration is no success
    EXPECT_EQ(r.hw.signalPath.load(), 1);
}

TEST(AcquisitionTasks, WithoutALoopCalibrationAndAutoSetReportFalse)
{
    Rig r;
    r.acq.StartCalibration(1);
    ASSERT_TRUE(eventually([&] { return r.acq.IsCalibrationIdle(); }));
    EXPECT_FALSE(r.acq.calibrationResult());
    EXPECT_EQ(r.hw.signalPath.load(), 0);
    r.acq.StartAutoSet();
    ASSERT_TRUE(eventually([&] { return r.acq.IsAutoSetIdle(); }));
    EXPECT_FALSE(r.acq.autoSetResult());
    EXPECT_EQ(r.hw.applies.load(), 0);
}

} // namespace
