// The EV and power-sequence loops over the automation library's stand-in: the worker's status
// codes, the forced stop of a paused run, free run, the standard names and the core's life.
#include "apps/scopeapp/acquisition/tests/AcqHost.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"
#include "testing/scopeapi_fake/FakeScopeApi.h"

#include <gtest/gtest.h>

namespace {

struct Rig
{
    explicit Rig(int mode)
    {
        host.attach(acq);
        host.set([mode](CtrlPanelParam &p) {
            p.uModeFlags |= ModeFlag::kValidation;
            p.iValidationMode = mode;
        });
    }
    ~Rig()
    {
        // A test may have destroyed the worker already by resetting owned; acq then refers to
        // nothing, so the check must go through owned.
        if (owned)
            owned->Stop(true);
    }
    AcqHost host;
    ScriptedHardware hw;
    RecordingAnalysis analysis;
    FakeScopeApi api;
    // Declared after everything it points to, so it is built last and destroyed first: the worker
    // never outlives its hardware, analysis or library.
    std::unique_ptr<DsoAcquisition> owned = std::make_unique<DsoAcquisition>(&hw, nullptr, &analysis, &api);
    DsoAcquisition &acq = *owned;
};

TEST(ValidationLoop, LibraryStatusesGiveTheWorkerCodes)
{
    struct Row
    {
        int library;
        // EV codes come without a phase bit, PS codes mostly with one: library status 2 gives 3
        // for EV and 259 (0x103) for PS.
        uint32_t ev, ps;
        bool done;
    };
    // Statuses 7, 8 and 9 end a poll. Numbers outside the known range, here 10 and -1, read like
    // status 0: nothing to report, and polling goes on.
    const Row rows[] = {
        {0, 0, 256, false},  {1, 0, 256, false},  {2, 3, 259, false},  {3, 1, 257, false},
        {4, 2, 770, false},  {5, 4, 516, false},  {6, 4, 1540, false}, {7, 4, 4, true},
        {8, 1024, 1024, true}, {9, 1024, 1024, true}, {10, 0, 256, false}, {-1, 0, 256, false},
    };
    for (const Row &r : rows) {
        // Starts as the opposite of the expected value, so EvPollCode has to write it to pass.
        bool done = !r.done;
        EXPECT_EQ(DsoAcquisition::EvPollCode(r.library, &done), r.ev) << r.library;
        EXPECT_EQ(done, r.done) << r.library;
        EXPECT_EQ(DsoAcquisition::PsPollCode(r.library, &done), r.ps) << r.library;
        EXPECT_EQ(done, r.done) << r.library;
    }
    // The names the library's tests take, by bus type; a type no row names is I2C.
    const char *names[] = {"I2C", "MIPI I3C", "SPI", "UART(RS232)", "I2S", "MIPI RFFE", "PDM", "MIPI SPMI", "SMBus",
                           "JEDEC I3C (DDR5)", "I2C", "I2C"};
    for (uint32_t bus = 0; bus < 12; ++bus)
        EXPECT_STREQ(DsoAcquisition::StandardName(bus), names[bus]) << bus;
    // This is what -1 becomes as a uint32_t; it must take the I2C default too, not reach outside a
    // table.
    EXPECT_STREQ(DsoAcquisition::StandardName(0xFFFFFFFFu), "I2C");
}

TEST(ValidationLoop, AJedecDdr5WindowsRunHandsTheLibraryTheDdr5Test)
{
    // Settings of bus type 9, as an EV settings file or a replayed capture log leaves them.
    Rig r(0);
    r.host.setBus(9);
    r.api.scriptStatus(FakeScopeApi::EV, {7});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    r.acq.Stop(true);
    // Without this check an empty list would let the loop below pass with no name compared.
    ASSERT_FALSE(r.api.standards().empty());
    for (const std::string &name : r.api.standards())
        EXPECT_EQ(name, "JEDEC I3C (DDR5)");
    EXPECT_EQ(r.api.starts(FakeScopeApi::EV, false), 1);
}

TEST(ValidationLoop, ForceStoppedRunPollsAs0x500ThenHandsOverAs0x600And0x700)
{
    for (bool header : {false, true}) {
        Rig r(0);
        r.host.setBus(1);
        r.api.setHeaderFlag(header);
        r.api.setCounts(FakeScopeApi::EV, 12, 3);
        // Status 2 keeps the poll going for a round, then 8 ends it as a forced stop.
        r.api.scriptStatus(FakeScopeApi::EV, {2, 8});
        std::vector<uint32_t> polled;
        // Written by the spy on the worker's thread and read by the test, hence atomic. The polled
        // vector has no lock; the spy leaves it alone once the first frame is out, which is when
        // the test reads it.
        std::atomic<uint32_t> fetching{0};
        r.api.spy = [&](bool fetch) {
            if (fetch)
                fetching = r.acq.Status();
            else if (r.host.frames.load() == 0)
                polled.push_back(r.acq.Status());
        };
        r.acq.Start();
        ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
        r.api.spy = nullptr;
        ASSERT_GE(polled.size(), 2u);
        // The first entry is taken before any answer has been turned into a code, so the second
        // shows the answer 2: code 3 plus the 0x100 the EV loop adds while polling.
        EXPECT_EQ(polled[1], 0x103u);   // library 2 while polling
        EXPECT_EQ(fetching.load(), 0x600u);
        // Status 8 gives 0x400, seen as 0x500 in the poll, 0x600 during the fetch and 0x700 once
        // handed over. A set header flag turns the low byte into 5.
        EXPECT_EQ(r.acq.Status(), header ? 0x705u : 0x700u);
        EXPECT_EQ(r.acq.testCount(), 12u);
        EXPECT_EQ(r.acq.failCount(), 3u);
        EXPECT_EQ(r.acq.acquisitionCount(), 1u);
        EXPECT_EQ(r.api.standards().front(), "MIPI I3C");
        EXPECT_EQ(r.api.starts(FakeScopeApi::EV, false), 1);
        EXPECT_EQ(r.api.coreFolder(), QStringLiteral("/work/folder"));
        EXPECT_TRUE(r.acq.validationActive());
        // The poll's last word before the hand-over is library status 8's 0x500.
        r.api.scriptStatus(FakeScopeApi::EV, {8});
        r.api.spy = [&](bool fetch) {
            if (fetch)
                fetching = r.acq.Status();
        };
        // The worker holds after a hand-over until the host has consumed the frame; only then does
        // the next acquisition begin.
        r.host.consume(r.acq);
        ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 2; }));
        // The spy captures locals that die before the rig does, so the worker has to be stopped
        // here and not left to the rig's destructor.
        r.acq.Stop(true);
        r.api.spy = nullptr;
    }
}

TEST(ValidationLoop, PauseBitForceStopsOncePerRun)
{
    Rig r(0);
    r.host.set([](CtrlPanelParam &p) { p.uModeFlags |= ModeFlag::kValidationPaused; });
    r.api.scriptStatus(FakeScopeApi::EV, {7});
    r.acq.Start();
    // Idle alone would not show that the loop had reached the pause, so the forced stop is awaited
    // with it.
    ASSERT_TRUE(eventually([&] { return r.acq.Status() == DsoAcquisition::kIdle && r.api.forceStops(FakeScopeApi::EV) == 1; }));
    // Resume: one acquisition; pause again: no second forced stop in this run.
    r.host.set([](CtrlPanelParam &p) { p.uModeFlags &= ~ModeFlag::kValidationPaused; });
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    // Set before the frame is consumed: the released worker then finds the pause first and starts
    // no second acquisition.
    r.host.set([](CtrlPanelParam &p) { p.uModeFlags |= ModeFlag::kValidationPaused; });
    r.host.consume(r.acq);
    ASSERT_TRUE(eventually([&] { return r.acq.Status() == DsoAcquisition::kIdle; }));
    const qint64 t0 = r.host.clock.elapsedMs();
    // A second of the host's clock gives an unwanted second forced stop or frame the time to show
    // up.
    ASSERT_TRUE(eventually([&] { return r.host.clock.elapsedMs() > t0 + 1000; }));
    EXPECT_EQ(r.api.forceStops(FakeScopeApi::EV), 1);
    EXPECT_EQ(r.host.frames.load(), 1);
}

TEST(ValidationLoop, AStandardWithoutATestStartsNothingAndTheHostHearsOnce)
{
    // A stand-in library without the MIPI I3C test: a standard that library will never know.
    Rig r(0);
    r.host.setBus(1);
    r.api.setUnknownStandards({"MIPI I3C"});
    r.api.scriptStatus(FakeScopeApi::EV, {7});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.refusals.load() == 1; })) << "standards asked " << r.api.standards().size();
    EXPECT_EQ(r.host.refusedBus.load(), 1u);
    // Slices pass, the settings read again each one: still nothing started, no second notice.
    const size_t asked = r.api.standards().size();
    // Three more queries prove that the loop kept going round, which gives the unchanged refusal
    // count below its meaning.
    ASSERT_TRUE(eventually([&] { return r.api.standards().size() >= asked + 3; }));
    EXPECT_EQ(r.host.refusals.load(), 1);
    // The flag picks normal (false) or free-run (true) starts; the sum covers both.
    EXPECT_EQ(r.api.starts(FakeScopeApi::EV, false) + r.api.starts(FakeScopeApi::EV, true), 0);
    EXPECT_EQ(r.api.statusPolls(FakeScopeApi::EV), 0);
    EXPECT_EQ(r.acq.Status(), DsoAcquisition::kIdle);
    EXPECT_EQ(r.host.frames.load(), 0);
    EXPECT_TRUE(r.acq.IsStandardRefused(QStringLiteral("MIPI I3C")));

    // A standard the library knows: the run starts; the refused one stays remembered.
    r.host.setBus(0);
    // The bus changed under a running worker: the settings are read again each slice, so no
    // restart is needed.
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    EXPECT_EQ(r.api.starts(FakeScopeApi::EV, false), 1);
    EXPECT_FALSE(r.acq.IsStandardRefused(QStringLiteral("I2C")));
    EXPECT_TRUE(r.acq.IsStandardRefused(QStringLiteral("MIPI I3C")));
    // Stopped and asked again for the unknown one: a new notice for the new run.
    r.host.set([](CtrlPanelParam &p) { p.iRunState = 0; });
    // The I2C frame is still held by the host. The run state goes to 0 before it is released, or
    // another acquisition could start.
    r.host.consume(r.acq);
    ASSERT_TRUE(eventually([&] { return r.acq.Status() == DsoAcquisition::kIdle; }));
    // The bus is switched while stopped, so the new run meets the refused standard at once and the
    // I2C start count stays at 1.
    r.host.setBus(1);
    r.host.set([](CtrlPanelParam &p) { p.iRunState = -1; });
    ASSERT_TRUE(eventually([&] { return r.host.refusals.load() == 2; }));
    EXPECT_EQ(r.api.starts(FakeScopeApi::EV, false), 1);
}

TEST(ValidationLoop, FreeRunLeavesTheCounters)
{
    Rig r(0);
    r.host.set([](CtrlPanelParam &p) { p.uModeFlags |= ModeFlag::kValidationFreeRun; });
    r.api.setCounts(FakeScopeApi::EV, 40, 4);
    r.api.scriptStatus(FakeScopeApi::EV, {7});
    // A value that is neither 0 nor the library's 40, so both a reset and an overwrite would be
    // noticed.
    r.acq.setTestCount(5);
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    EXPECT_EQ(r.api.starts(FakeScopeApi::EV, true), 1);
    EXPECT_EQ(r.api.starts(FakeScopeApi::EV, false), 0);
    EXPECT_EQ(r.acq.testCount(), 5u);
    EXPECT_EQ(r.acq.failCount(), 0u);
    EXPECT_EQ(r.acq.acquisitionCount(), 0u);
}

TEST(ValidationLoop, PowerSequenceHandsOverWithItsOwnCodes)
{
    for (bool header : {false, true}) {
        Rig r(1);
        r.api.setHeaderFlag(header);
        r.api.setCounts(FakeScopeApi::PS, 9, 2);
        r.api.scriptStatus(FakeScopeApi::PS, {4, 7});
        std::vector<uint32_t> polled;
        std::atomic<uint32_t> fetching{0};
        r.api.spy = [&](bool fetch) {
            if (fetch)
                fetching = r.acq.Status();
            else if (r.host.frames.load() == 0)
                polled.push_back(r.acq.Status());
        };
        r.acq.Start();
        ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
        r.acq.Stop(true);
        r.api.spy = nullptr;
        ASSERT_GE(polled.size(), 2u);
        // Library status 4 gives 0x302 for PS, shown as it is: unlike the EV loop, this one adds
        // no 0x100, the phase being in the code already.
        EXPECT_EQ(polled[1], 770u);
        EXPECT_EQ(fetching.load(), 0x604u);
        // The hand-over code is still readable after Stop.
        EXPECT_EQ(r.acq.Status(), header ? 0x305u : 0x304u);
        EXPECT_EQ(r.acq.testCount(), 9u);
        EXPECT_EQ(r.acq.failCount(), 2u);
        EXPECT_GE(r.api.psSettingsCalls(), 1);
        EXPECT_EQ(r.api.starts(FakeScopeApi::PS, false), 1);
        EXPECT_EQ(r.acq.validationKind(), 2u);
    }
}

TEST(ValidationLoop, StopEndsAPollingRunAndTheCoreIsShutDownWithTheWorker)
{
    Rig r(0);
    // Status 3 never ends a poll, so only Stop can end this run.
    r.api.scriptStatus(FakeScopeApi::EV, {3});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.api.statusPolls(FakeScopeApi::EV) > 3; }));
    r.acq.Stop(true);
    EXPECT_FALSE(r.acq.isRunning());
    EXPECT_EQ(r.hw.stops.load(), 1);
    EXPECT_FALSE(r.acq.validationActive());
    r.acq.ClearResults();
    EXPECT_EQ(r.api.clears(FakeScopeApi::EV), 1);
    // Stop ends the run but keeps the core, so results could still be cleared after it; only the
    // worker's destruction shuts it down.
    EXPECT_EQ(r.api.shutdowns(), 0);
    r.owned.reset();
    EXPECT_EQ(r.api.shutdowns(), 1);
    EXPECT_EQ(r.api.cores(), 1);
}

TEST(ValidationLoop, LeavingTheModeForceStopsARunningLibraryAndWaitsForIt)
{
    Rig r(0);
    r.api.scriptStatus(FakeScopeApi::EV, {3});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.api.statusPolls(FakeScopeApi::EV) > 3; }));
    r.host.set([](CtrlPanelParam &p) { p.uModeFlags &= ~ModeFlag::kValidation; });
    r.acq.RequestRearm();
    // The interrupted poll stops the run; the library stays busy a while, then idles.
    ASSERT_TRUE(eventually([&] { return r.api.forceStops(FakeScopeApi::EV) >= 2; }));
    // Status 0 lets the worker's wait end; it then runs the hardware itself, with no third forced
    // stop.
    r.api.scriptStatus(FakeScopeApi::EV, {0});
    ASSERT_TRUE(eventually([&] { return r.hw.runs.load() > 0; }));
    EXPECT_EQ(r.api.forceStops(FakeScopeApi::EV), 2);
    EXPECT_FALSE(r.acq.validationActive());
}

} // namespace
