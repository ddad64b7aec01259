// The core and its acquisition thread against a scripted controller: the status sequence of
// each hardware state, stops, terminates and restarts, the force trigger, the modes' ends, the
// synchronous pipeline, creation and the model class of opened instruments.
#include "libs/scopeapi/core/PowerSeqProc.h"
#include "libs/scopeapi/tests/ScriptedEV.h"
#include "libs/scopeapi/tests/ScriptedHw.h"

#include "testing/ScriptedClock.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

namespace {

// The wait between two status reads on the program clock (the tests' scripted clock moves on by
// each wait's length at once), so that no test waits for real.
void PollOnTheClock(DsoAPICore *core)
{
    // The wait is called with the lock held and must return with it held, as a condition
    // variable's wait does. It lets go of the lock while the clock moves on, so that a stop or
    // terminate from the test's thread can take the mutex. The condition itself is ignored: a
    // request is noticed when the core looks again after this returns.
    core->setPollWait([](std::condition_variable &, std::unique_lock<std::mutex> &lock, int ms) {
        lock.unlock();
        programClock().sleepMs(ms);
        lock.lock();
    });
}

// A power-sequence test whose answers the case sets. The flags and the counter are atomic because
// the core's acquisition thread calls these methods while the test's thread changes and reads the
// values.
class ScriptedPS final : public PowerSeqProc
{
public:
    std::atomic<bool> applyOk{true}, analyseOk{true};
    std::atomic<int> analyses{0};
    bool SetSettings(const QList<PowerSeqSetting> &) override { return true; }
    bool ApplyToCtrlPanel(CtrlPanelParam &) override { return applyOk.load(); }
    bool Analyse(WAVE_DATA *, CtrlPanelParam *, QString, int *, const std::atomic<bool> *) override
    {
        // Counted before the answer is given, so a failed analysis counts as well.
        ++analyses;
        return analyseOk.load();
    }
    qint32 GetTestCount() override { return 0; }
    qint32 GetTestFailCount() override { return 0; }
    QStandardItemModel *GetOverviewModel(int) override { return nullptr; }
    QAbstractItemModel *GetDetailModel(int) override { return nullptr; }
    bool GetParamRecords(int, int, int, QList<EV_PARAM_RECORD> *) override { return false; }
    bool GetParamIndices(int, int, int *, int *, int *) override { return false; }
    bool SaveHtmlReport(QString) override { return false; }
    QByteArray SaveToMEVFile() override { return {}; }
    bool LoadFromMEVFile(QByteArray) override { return false; }
    bool ClearResult() override { return true; }
};

// Holds one core over one scripted controller for the length of a test. The core is a process-wide
// instance, so each test has to remove it again: createWithPort hands back an existing core
// instead of making a new one.
class CoreRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.setAutoAdvance(true);
        hw = new ScriptedHw();
        // The core takes ownership of the controller; hw stays a plain pointer for scripting it
        // and is valid until destroy().
        core = DsoAPICore::createWithPort(hw, QStringLiteral("/tmp/"));
        ASSERT_NE(core, nullptr);
        PollOnTheClock(core);
    }
    void TearDown() override
    {
        // The thread is ended and waited for first, so that no pass is still using the core or the
        // controller when they are deleted.
        core->terminate(true);
        DsoAPICore::destroy();
    }
    // A new core over a new controller, as at the start of the test.
    void Renew()
    {
        // The old core must be gone before the new one is asked for. Otherwise createWithPort
        // would delete the new controller and return the old core, and hw would point to freed
        // memory.
        core->terminate(true);
        DsoAPICore::destroy();
        hw = new ScriptedHw();
        core = DsoAPICore::createWithPort(hw, QStringLiteral("/tmp/"));
        PollOnTheClock(core);
    }
    ScriptedClock clock;
    ScriptedHw *hw = nullptr;
    DsoAPICore *core = nullptr;
};

// The controller notes the core's status at the moment it is asked for a state, so a state's
// effect shows up one entry later in the list of statuses seen.
TEST_F(CoreRun, EachHardwareStateGivesItsStatus)
{
    struct Case
    {
        std::vector<int> states;
        std::vector<int> seen;   // the core's status as each state is read
    };
    // State 1 gives status 3, state 2 gives 4 and state 3 gives 2, while 4 ends the wait. In {1,
    // 2, 3, 4} the first read still sees the starting status 1, and the next three see 3, 4 and 2.
    // In the last case 0, 255 and -1 leave the status at 1; it turns to 3 after the first state 1
    // and stays there.
    const Case cases[] = {
        {{1, 4}, {1, 3}},
        {{2, 4}, {1, 4}},
        {{3, 4}, {1, 2}},
        {{1, 2, 3, 4}, {1, 3, 4, 2}},
        {{0, 255, -1, 1, 1, 4}, {1, 1, 1, 1, 3, 3}},
    };
    for (const Case &c : cases) {
        // A fresh core and controller for each case, so that the statuses seen and the count of
        // data reads start from nothing.
        core->terminate(true);
        DsoAPICore::destroy();
        hw = new ScriptedHw();
        core = DsoAPICore::createWithPort(hw, QStringLiteral("/tmp/"));
        PollOnTheClock(core);
        hw->script(c.states);
        core->startRun(false);
        EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
        EXPECT_EQ(hw->statusSeen(), c.seen);
        // The data is fetched once a pass, however many status reads came before it.
        EXPECT_EQ(hw->reads.load(), 1);
        EXPECT_EQ(core->error(), 0);
    }
}

TEST_F(CoreRun, AStopWhileWaitingGivesEightAndParks)
{
    hw->script({1});
    core->startRun(false);
    // Three status reads prove that the pass is inside its wait, so the stop cannot arrive before
    // the run is armed. The script's single state goes on being returned.
    ASSERT_TRUE(hw->waitPolls(3));
    core->requestStop();
    // Read straight after the request without waiting, so requestStop has to have set the status
    // by the time it returns.
    EXPECT_EQ(core->status(), ApiStatus::kStopped);
    EXPECT_EQ(core->error(), 0);
    EXPECT_EQ(hw->reads.load(), 0);
    EXPECT_TRUE(core->threadRunning());
    // The lock can be had at once only if the stopped pass has let go of the data mutex; a thread
    // parked with it held would block whoever reads the waveform.
    std::unique_lock<std::mutex> data(core->dataMutex(), std::try_to_lock);
    EXPECT_TRUE(data.owns_lock());
}

TEST_F(CoreRun, TerminateDuringAWaitEndsThePassAndALaterStartWorks)
{
    hw->script({1});
    core->startRun(false);
    ASSERT_TRUE(hw->waitPolls(3));
    // Arming a run stops the controller too, so the count is not zero here and the terminate is
    // measured as one more stop.
    const int stopsBefore = hw->stops.load();
    core->terminate(true);
    EXPECT_FALSE(core->threadRunning());
    EXPECT_EQ(hw->stops.load(), stopsBefore + 1);
    EXPECT_EQ(core->status(), ApiStatus::kHw1);   // a terminated pass leaves the status
    {
        // The inner scope gives the mutex back before the next start, so that the test itself
        // cannot hold up the new pass.
        std::unique_lock<std::mutex> data(core->dataMutex(), std::try_to_lock);
        EXPECT_TRUE(data.owns_lock());
    }
    hw->script({4});
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
    EXPECT_TRUE(core->threadRunning());
}

// A run waiting on a trigger that nothing drives (an EV or power-sequence set-up on an undriven
// input) asks the instruments for their status once a poll interval of the program's clock,
// never as fast as the processor allows, whatever the mode.
TEST_F(CoreRun, AWaitForDataReadsTheStatusOnceAPollIntervalInEveryMode)
{
    // Guards the list of times, which the acquisition thread fills through the script while the
    // test's thread clears and reads it.
    std::mutex guard;
    std::vector<qint64> at;   // the clock at each status read
    for (int mode : {0, 1, 2}) {
        Renew();
        if (mode == 1)
            core->setEvTest(new ScriptedEV());
        if (mode == 2)
            core->setPsTest(new ScriptedPS());
        // Mode 0 is the standard one, 1 uses the EV test and 2 the power-sequence test, so the
        // matching test object is set before the start.
        core->setOpMode(mode);
        {
            std::lock_guard<std::mutex> lock(guard);
            at.clear();
        }
        // State 1 for ever: the data never becomes ready and the pass goes on polling until it is
        // stopped.
        hw->scriptFn([&] {
            std::lock_guard<std::mutex> lock(guard);
            at.push_back(clock.elapsedMs());
            return 1;
        });
        core->startRun(false);
        ASSERT_TRUE(hw->waitPolls(40)) << "mode " << mode;
        core->requestStop();
        EXPECT_EQ(core->status(), ApiStatus::kStopped) << "mode " << mode;
        std::lock_guard<std::mutex> lock(guard);
        // Forty reads give 39 gaps to check. The bound is fixed because the thread may have read
        // more often before the stop reached it.
        for (size_t i = 1; i < 40; ++i)
            ASSERT_GE(at[i] - at[i - 1], DsoAPICore::kStatusPollMs) << "mode " << mode << " read " << i;
    }
}

// Every request that ends a wait for data reaches a thread between two status reads at once:
// here the interval lasts until the wake condition is notified (the hang guard at most).
TEST_F(CoreRun, AForceTriggerStopOrTerminateCutsTheIntervalShort)
{
    enum class Ask { Force, Stop, Terminate };
    // Counts the intervals begun, and those that ended by the time limit instead of by a
    // notification. A single miss means that a request did not wake the thread.
    std::atomic<int> waits{0}, missed{0};
    for (Ask ask : {Ask::Force, Ask::Stop, Ask::Terminate}) {
        Renew();
        waits = 0;
        // Replaces the fixture's wait by a real one on the core's condition variable and ignores
        // the interval's length, so that a request which merely set a flag would sit out the hang
        // guard and be counted as missed.
        core->setPollWait([&](std::condition_variable &wake, std::unique_lock<std::mutex> &lock, int) {
            ++waits;
            if (wake.wait_for(lock, jx::test::HangGuard()) == std::cv_status::timeout)
                ++missed;
        });
        // The state turns to 4 once the trigger has reached the controller, so a finished run
        // proves that the request was both noticed and passed on.
        hw->scriptFn([this] { return hw->forceTriggers.load() > 0 ? 4 : 1; });
        core->startRun(false);
        // The request must come while the thread is in its interval, not before. The loop is
        // bounded so that a core that never waits fails the assertion below instead of hanging the
        // test.
        for (int i = 0; i < 20000000 && waits.load() == 0; ++i)
            std::this_thread::yield();
        ASSERT_GT(waits.load(), 0);
        switch (ask) {
        case Ask::Force:
            core->requestForceTrigger();
            EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
            EXPECT_EQ(hw->forceTriggers.load(), 1);
            break;
        case Ask::Stop:
            core->requestStop();
            EXPECT_EQ(core->status(), ApiStatus::kStopped);
            break;
        case Ask::Terminate:
            core->terminate(true);
            EXPECT_FALSE(core->threadRunning());
            break;
        }
        EXPECT_EQ(missed.load(), 0) << int(ask);
    }
}

TEST_F(CoreRun, AStartAfterATerminateWithoutWaitingTakesANewThread)
{
    hw->script({4});
    core->startRun(false);
    ASSERT_EQ(WaitForRest(core), ApiStatus::kDone);
    // Returns while the old thread may still be parked with the terminate pending. The next start
    // must neither be lost to that thread nor be ended by the old request; two runs at the end,
    // one for each start, show this.
    core->terminate(false);   // the parked thread has not seen it
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
    EXPECT_EQ(hw->runs.load(), 2);
    EXPECT_TRUE(core->threadRunning());
}

TEST_F(CoreRun, AForceTriggerIsSentOnce)
{
    hw->scriptFn([this] { return hw->forceTriggers.load() > 0 ? 4 : 1; });
    core->startRun(false);
    // Two status reads place the request inside the wait, after the run was armed.
    ASSERT_TRUE(hw->waitPolls(2));
    core->requestForceTrigger();
    EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
    EXPECT_EQ(hw->forceTriggers.load(), 1);
}

TEST_F(CoreRun, EachStartRunsExactlyOnePass)
{
    hw->script({4});
    for (int i = 1; i <= 3; ++i) {
        core->startRun(false);
        EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
        // The parked thread takes no pass of its own.
        EXPECT_EQ(hw->runs.load(), i);
    }
    EXPECT_EQ(hw->reads.load(), 3);
}

// An EV test is set but the mode stays at its default 0, so the pass must finish without calling
// it at all.
TEST_F(CoreRun, StandardModeEndsAtSevenWithoutAnalysis)
{
    auto *ev = new ScriptedEV();
    core->setEvTest(ev);
    hw->script({4});
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
    EXPECT_EQ(ev->prepares.load(), 0);
    EXPECT_EQ(ev->analyses.load(), 0);
}

TEST_F(CoreRun, ControllerFailuresGiveTheirErrorsAndNine)
{
    struct Case
    {
        bool apply, stop, run;
        int error;
    };
    // The steps are taken in the order apply, stop, run. A refused apply is a settings error; a
    // refused stop or run counts as a failure to arm, so both give the same code.
    const Case cases[] = {{false, true, true, ApiError::kSettings},
                          {true, false, true, ApiError::kArm},
                          {true, true, false, ApiError::kArm}};
    hw->script({4});
    for (const Case &c : cases) {
        hw->applyOk = c.apply;
        hw->stopOk = c.stop;
        hw->runOk = c.run;
        // Cleared so that the code has to come from this pass: the last two cases expect the same
        // error, and a leftover from the second would hide a missing one in the third.
        core->setError(0);
        core->startRun(false);
        EXPECT_EQ(WaitForRest(core), ApiStatus::kFailed);
        EXPECT_EQ(core->error(), c.error);
    }
    EXPECT_EQ(hw->reads.load(), 0);
}

TEST_F(CoreRun, EvModeAnalysesAndCommitsOrFailsWith1001)
{
    auto *ev = new ScriptedEV();
    core->setEvTest(ev);
    core->setOpMode(1);
    hw->script({4});
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
    EXPECT_EQ(ev->analyses.load(), 1);
    EXPECT_EQ(ev->commits.load(), 1);
    EXPECT_EQ(core->error(), 0);

    ev->analyseOk = false;
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kFailed);
    // Still the one commit of the first run: a failed analysis must not add its acquisition to the
    // results.
    EXPECT_EQ(ev->commits.load(), 1);
    EXPECT_EQ(core->error(), ApiError::kResultsNotReady);

    // A test that refuses the settings: nothing is armed, no error.
    ev->applyOk = false;
    core->setError(0);
    // The refusal comes before the controller is armed, so its count of runs must not move. The
    // analysis is still set to fail, but this pass never gets that far.
    const int runs = hw->runs.load();
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kFailed);
    EXPECT_EQ(hw->runs.load(), runs);
    EXPECT_EQ(core->error(), 0);
}

// A block the device delivered nothing of (every buffer empty) is a failed acquisition, never
// analysed or counted; the next one with samples is.
TEST_F(CoreRun, AnEmptyRecordFailsWithoutAnalysisOrCommit)
{
    auto *ev = new ScriptedEV();
    core->setEvTest(ev);
    core->setOpMode(1);
    // The flag says that there is data, so the failure has to come from looking at the buffer
    // sizes.
    hw->wave.dataPresent = true;
    hw->wave.bufferSizes = {0, 0};
    hw->script({4});
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kFailed);
    EXPECT_EQ(ev->analyses.load(), 0);
    EXPECT_EQ(ev->commits.load(), 0);
    EXPECT_EQ(core->error(), ApiError::kResultsNotReady);

    // One buffer with samples is enough; the empty one beside it does not fail the block.
    hw->wave.bufferSizes = {0, 4096};
    core->setError(0);
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
    EXPECT_EQ(ev->analyses.load(), 1);
    EXPECT_EQ(ev->commits.load(), 1);
    EXPECT_EQ(core->error(), 0);
}

TEST_F(CoreRun, RunOnceInEvModeIsTrueAndSevenEvenWhenTheAnalysisFails)
{
    auto *ev = new ScriptedEV();
    ev->analyseOk = false;
    core->setEvTest(ev);
    core->setOpMode(1);
    WAVE_DATA wave;
    // With the last argument false the call is a trial: the results are saved before it and put
    // back after it, which gives one snapshot and one restore. The failed analysis changes neither
    // the return value nor the final status.
    EXPECT_TRUE(core->runOnce(&wave, true, false));
    EXPECT_EQ(core->status(), ApiStatus::kDone);
    EXPECT_EQ(ev->snapshots.load(), 1);
    EXPECT_EQ(ev->restores.load(), 1);
    EXPECT_EQ(ev->commits.load(), 0);

    ev->analyseOk = true;
    // With the last argument true the outcome is kept: it is committed, and the snapshot count
    // stays at 1.
    EXPECT_TRUE(core->runOnce(&wave, true, true));
    EXPECT_EQ(ev->commits.load(), 1);
    EXPECT_FALSE(ev->lastCommitFreeRun.load());
    EXPECT_EQ(ev->snapshots.load(), 1);

    // Without analysis the acquisition is committed as it stands.
    EXPECT_TRUE(core->runOnce(&wave, false, false));
    EXPECT_EQ(ev->commits.load(), 2);
    EXPECT_TRUE(ev->lastCommitFreeRun.load());

    core->setOpMode(0);
    EXPECT_TRUE(core->runOnce(&wave, true, true));
    // A mode other than 0, 1 and 2 is refused and sets the failed status.
    core->setOpMode(5);
    EXPECT_FALSE(core->runOnce(&wave, true, true));
    EXPECT_EQ(core->status(), ApiStatus::kFailed);
}

TEST_F(CoreRun, PowerSequenceModeAnalysesUnlessFreeRunning)
{
    auto *ps = new ScriptedPS();
    core->setPsTest(ps);
    core->setOpMode(2);
    hw->script({4});
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
    EXPECT_EQ(ps->analyses.load(), 1);
    ps->analyseOk = false;
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kFailed);
    // Unlike in EV mode, a failed power-sequence analysis sets the status but no error code.
    EXPECT_EQ(core->error(), 0);
    core->startRun(true);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kDone);
    // One analysis passed and one failed; the free run added none, which is why it finishes
    // although analyses are still set to fail.
    EXPECT_EQ(ps->analyses.load(), 2);
    WAVE_DATA wave;
    EXPECT_TRUE(core->runOnce(&wave, true, true));   // the last start was a free run
    core->startRun(false);
    EXPECT_EQ(WaitForRest(core), ApiStatus::kFailed);
    // The same call that succeeded above now fails, because the last start was no longer a free
    // run and the failing analysis is used.
    EXPECT_FALSE(core->runOnce(&wave, true, true));
    EXPECT_EQ(core->status(), ApiStatus::kFailed);
}

// Does without the fixture, whose core would already exist and be returned in place of one with an
// empty folder. The library folder is set first because the core takes it over when it is created.
TEST(CoreCreation, AnEmptyWorkFolderIsTheLibrarysOwn)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    DsoAPICore::setLibraryFolder(QStringLiteral("/opt/lib/"));
    DsoAPICore *core = DsoAPICore::createWithPort(new ScriptedHw(), QString());
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->workFolder(), QStringLiteral("/opt/lib/"));
    EXPECT_EQ(core->status(), ApiStatus::kIdle);
    EXPECT_EQ(core->opMode(), 0);
    EXPECT_EQ(core->modelClass(), 0);
    // No thread yet: deleting the core does not wait.
    DsoAPICore::destroy();
    EXPECT_EQ(DsoAPICore::instance(), nullptr);
    EXPECT_EQ(clock.elapsedMs(), 0);
}

TEST_F(CoreRun, CreatingTwiceReturnsTheFirst)
{
    bool secondDeleted = false;
    auto *second = new ScriptedHw();
    second->deleted = &secondDeleted;
    // The controller handed over is deleted even though it is not used, so a caller must not touch
    // it after this call, whichever core comes back.
    EXPECT_EQ(DsoAPICore::createWithPort(second, QStringLiteral("/elsewhere/")), core);
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(DsoAPICore::create(nullptr, nullptr, nullptr, QStringLiteral("/other/")), core);
    EXPECT_EQ(core->workFolder(), QStringLiteral("/tmp/"));
    EXPECT_EQ(core->hw(), hw);
}

TEST_F(CoreRun, TheDeviceTablesComeFromTheController)
{
    hw->channels = 8;
    hw->deviceCount = 2;
    core->refreshDeviceTables();
    std::lock_guard<std::mutex> lock(core->settingsMutex());
    const CtrlPanelParam &p = *core->settings();
    EXPECT_EQ(p.iHorzMode, 2);
    EXPECT_EQ(p.i64MemorySize, 123456789);
    EXPECT_EQ(p.listVoltDiv, (QList<int64_t>{1000000, 500000, 200000, 100000}));
    // The offset tables run parallel to the volts-per-division list: entry 0, for 1000000, allows
    // offsets from -5000000 to 5000000 in steps of 1000.
    EXPECT_EQ(p.listOffsetMax, (QList<int64_t>{5000000, 2000000, 1000000, 1000000}));
    EXPECT_EQ(p.listOffsetMin, (QList<int64_t>{-5000000, -2000000, -1000000, -1000000}));
    EXPECT_EQ(p.listOffsetStep, (QList<int64_t>{1000, 1000, 1000, 1000}));
    EXPECT_EQ(p.iChannelCount, 8);
    EXPECT_EQ(p.iGroupCount, 2);
    // Channels are numbered from 0, so with eight of them 7 is the last that is on.
    EXPECT_TRUE(p.IsChannelOn(7));
    EXPECT_FALSE(p.IsChannelOn(8));
}

TEST_F(CoreRun, TheModelClassFollowsTheOpenedInstrumentsInListOrder)
{
    struct Case
    {
        QList<int> codes;     // device list A, B in order
        const char *names;
        int cls;
    };
    // The last device opened decides. Codes 504 then 500 give the 30 of 500, and the reverse order
    // gives the 40 of 504. An unknown code gives 0 and overrides what came before, as {500, 999}
    // shows, while {999, 504} ends at 40. If no name matches a listed device, the class is 256.
    const Case cases[] = {
        {{504, 500}, "A, B", 30}, {{500, 504}, "A,B", 40}, {{502, 551}, "A, B", 10}, {{501}, "A", 20},
        {{554}, "A", 40},         {{999, 504}, "A, B", 40}, {{500, 999}, "A, B", 0},  {{504}, "Z", 256},
    };
    for (const Case &c : cases) {
        hw->devices.clear();
        for (int i = 0; i < c.codes.size(); ++i) {
            _DEV_INFO d;
            d.productId = c.codes[i];
            d.name = QString(QChar('A' + i));
            hw->devices << d;
        }
        // The names are matched against the scanned list, so the scan has to come after the list
        // is changed and before the open.
        core->scanDevices();
        ASSERT_TRUE(core->openDevices(QString::fromLatin1(c.names)));
        EXPECT_EQ(core->modelClass(), c.cls) << c.names << " " << c.codes.first();
    }
    EXPECT_EQ(hw->opened, (QList<QString>{QStringLiteral("Z")}));
    // Names are split at the commas and trimmed. The comma at the end yields a third, empty name,
    // which is passed on to the controller and not dropped.
    core->openDevices(QStringLiteral(" A , B,"));
    EXPECT_EQ(hw->opened, (QList<QString>{QStringLiteral("A"), QStringLiteral("B"), QString()}));

    hw->openOk = false;
    EXPECT_FALSE(core->openDevices(QStringLiteral("A")));
    EXPECT_EQ(core->error(), ApiError::kOpenFailed);
}

} // namespace
