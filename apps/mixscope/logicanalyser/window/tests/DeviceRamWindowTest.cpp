// A capture through the window, end to end: a simulated analyser behind the USB layer, the built
// run time bound by name, the window's start, the engine's polls and the conversion into the
// waveform area's lists; then the window is grabbed as a user would see it.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/transitions/RegisterTransitionReport.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/TransitionReportMaker.h"
#include "apps/mixscope/logicanalyser/window/tests/DemoRunFixture.h"
#include "apps/mixscope/services/binding/tests/RunTimeSlots.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"
#include "sim/analyser/SimAnalyser.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QDir>
#include <QLabel>
#include <QImage>
#include <QProgressBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace RL = RuntimeLibraryLoader;

namespace {

constexpr int64_t kDepth = 1 << 20;  // 1 MiB of device memory
constexpr int64_t kRate = 100000000; // 10 ns a sample
constexpr uint64_t kPeriodPs = 10000;
constexpr int64_t kSamples = kDepth / 2;

// Never zero (the free-running capture skips leading zeros); a change every 37 samples.
uint32_t Pattern(int64_t i)
{
    const int64_t u = i + (1 << 22);
    return 0x8000u | (static_cast<uint32_t>((u / 37) * 0x9E5) & 0x7FFF);
}

// Four channels: channel 0 rises at the trigger sample and stays high; channels 1 and 2 take
// turns every 37 samples, so that the value is never zero.
uint32_t FourChannelPattern(int64_t i)
{
    return (i >= 0 ? 1u : 0u) | (((i + (1 << 22)) / 37) % 2 ? 4u : 2u);
}

class WindowCapture : public ::testing::Test
{
protected:
    // packedBits -1: the memory holds samples as wide as the capture's parameter block says.
    // clockSamples: those of a trigger clock in the firmware image for 200 MHz and above.
    static std::shared_ptr<sim::SimAnalyser> Analyser(const std::string &serial, int packedBits = 16,
                                                      int clockSamples = 1)
    {
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.serial = serial;
        c.capture.family = 3;
        c.capture.packedBits = packedBits;
        c.capture.fastClockSamples = clockSamples;
        return std::make_shared<sim::SimAnalyser>(c);
    }
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        // A window's status tick in an earlier test may have loaded a run time of its own.
        RunTimeSlots::Reset();
        clock.setAutoAdvance(true);
        analyser = Analyser("SIM-0001", m_iPackedBits, m_iClockSamples);
        {
            auto lock = analyser->captureLock();
            analyser->capture().setPattern(m_pattern);
            sim::SimCapture::InfoBlock info;
            info.unfinishedPolls = 2;
            analyser->capture().setInfoBlock(info);
        }
        bench.registry.plug("sim:01", analyser);
        ASSERT_TRUE(RunTimeSlots::Bind(lib.folder()));
        ASSERT_TRUE(RL::connectSlot(slot, 0, 0, 4));
    }
    void TearDown() override { RunTimeSlots::Release(slot); }
    // A device-memory capture of the channels at the rate (100 MS/s unless given) into 1 MiB.
    static void Configure(LaSubWindow &window, uint32_t channels, int64_t rate = kRate)
    {
        LaCaptureConfig config;
        config.iLaWorkMode = LA_WORK_DEVICE_RAM;
        config.iLASel = channels;
        config.i64SampleRate = rate;
        config.i64DsoSampleRate = 50000000;
        for (int64_t &t : config.i64Threshold_uv)
            t = 1600000;
        window.Capture()->ApplyCaptureConfig(config);
        window.Capture()->SetMemoryDepth(kDepth);
    }
    // The engine's polls until the capture has been read and converted.
    static void Poll(LaSubWindow &window)
    {
        window.Capture()->CheckDsoReady();
        for (int poll = 0; poll < 20 && window.Capture()->IsPolling(); ++poll)
            window.Capture()->on_CheckDataReady();
        ASSERT_TRUE(WaitUntil([&] { return !window.IsCaptureRunning(); }));
    }

    int m_iPackedBits = 16;
    int m_iClockSamples = 1;
    sim::SimCapture::Pattern m_pattern = [](int64_t i) { return Pattern(i); };
    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    StreamBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::shared_ptr<sim::SimAnalyser> analyser;
    int32_t slot = -1;
    TestSubWindowHost host;
};

// A four-channel rate, with the samples a trigger clock of its firmware and the bits of a sample
// the instrument stores.
struct FourChannelRate
{
    int64_t rate;
    int clockSamples;
    int bits;
};

void PrintTo(const FourChannelRate &r, std::ostream *os) { *os << r.rate << " Hz"; }

class FourChannelCapture : public WindowCapture, public ::testing::WithParamInterface<FourChannelRate>
{
protected:
    FourChannelCapture()
    {
        m_iPackedBits = -1;
        m_iClockSamples = GetParam().clockSamples;
        m_pattern = FourChannelPattern;
    }
};

} // namespace

TEST_F(WindowCapture, StartFillsTheWaveformListsWithThePatternAndTheWindowShowsIt)
{
    LaSubWindow window(&host);
    window.SetDeviceSlot(0, slot);
    window.SetSerialNumber(0, "SIM-0001");
    ASSERT_TRUE(window.SetupDevice());
    EXPECT_GT(window.Waveform()->LabelCount(), 0);

    Configure(window, 0xFFFF);

    QSignalSpy enables(&window, &VirtualSubWindow::sig_CaptureEnable);
    window.onStartCapture();
    ASSERT_TRUE(window.IsCaptureRunning());
    EXPECT_TRUE(window.IsBusy());
    Poll(window);
    EXPECT_EQ(window.ProgressBar()->format(), "Capture Finished!!");
    EXPECT_EQ(window.ProgressBar()->value(), 10000);
    ASSERT_GE(enables.count(), 2);
    EXPECT_FALSE(enables.last().at(0).toBool());

    // Every entry holds the pattern's value at its time; each is a change from the one before.
    const CaptureLists *lists = window.Waveform()->GetCaptureLists();
    ASSERT_GT(lists->EntryCount(), static_cast<uint64_t>(kSamples / 37 / 2));
    const int64_t triggerSample = window.Capture()->TriggerAddress(0);
    uint16_t previous = 0;
    for (uint64_t i = 0; i < lists->EntryCount(); ++i) {
        ASSERT_EQ(lists->TimeStamp(i) % kPeriodPs, 0u) << "entry " << i;
        const int64_t sample = static_cast<int64_t>(lists->TimeStamp(i) / kPeriodPs);
        uint16_t v;
        std::memcpy(&v, lists->Sample(i), 2);
        if (sample < kSamples) {
            ASSERT_EQ(v, static_cast<uint16_t>(Pattern(sample - triggerSample))) << "entry " << i;
            if (i > 0) {
                ASSERT_NE(v, previous) << "entry " << i;
            }
        }
        previous = v;
    }

    window.resize(1200, 700);
    window.show();
    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    const QString out = QDir::current().absoluteFilePath("lawindow_capture.png");
    ASSERT_TRUE(shot.save(out));
    // The channel rows carry drawn traces: many colours inside the waveform area's rows.
    const QRect rows = window.Waveform()->WaveformRect().translated(window.Waveform()->mapTo(&window, QPoint()));
    QSet<QRgb> colours;
    for (int y = rows.top(); y < rows.bottom(); y += 2)
        for (int x = rows.left(); x < rows.right(); x += 3)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 2) << out.toStdString();
}

// A reopened capture's transition report tells the wall-clock times the capture's own told:
// both count from the start the window derives from the capture's trigger clock (the trigger's
// wall-clock time less the time before it), not from the stored start of the run.
TEST_F(WindowCapture, AReopenedCaptureTellsTheWallClockTimesItToldBefore)
{
    isolatedHome();
    ReloadEnvSettingCache();
    ASSERT_EQ(EnvSettingValue(16).toInt(), 1) << "the reports tell wall-clock times";
    RegisterTransitionReport();
    struct Unregister
    {
        ~Unregister()
        {
            SetTransitionReportMaker({});
            SetTransitionReportReset({});
            SetTransitionReportTimeModeRefresh({});
        }
    } unregister;
    const auto told = [](LaSubWindow &w) {
        std::vector<std::string> times;
        const QAbstractTableModel *report = w.TransitionReport();
        for (int row = 0; report && row < std::min(report->rowCount(), 3); ++row)
            times.push_back(report->index(row, 0).data().toString().toStdString());
        return times;
    };

    LaSubWindow window(&host);
    window.SetDeviceSlot(0, slot);
    window.SetSerialNumber(0, "SIM-0001");
    ASSERT_TRUE(window.SetupDevice());
    Configure(window, 0xFFFF);
    window.onStartCapture();
    Poll(window);
    ASSERT_TRUE(WaitUntil([&] { return told(window).size() == 3; }));
    const int64_t start = window.Waveform()->GetCaptureTime();
    ASSERT_NE(start, int64_t(window.Capture()->StartTime()))
        << "the trigger clock less the time before the trigger is not the run's start";
    const std::vector<std::string> times = told(window);

    LaSubWindow reopened(&host);
    ASSERT_TRUE(CopySection(window, reopened, QStringLiteral("reopened.MSW")));
    reopened.FinishFileLoad();
    ASSERT_TRUE(WaitUntil([&] { return told(reopened).size() == 3; }));
    EXPECT_EQ(reopened.Waveform()->GetCaptureTime(), start);
    EXPECT_EQ(told(reopened), times);
    window.StopStatusTimer();
}

TEST_F(WindowCapture, UnpluggingReleasesTheSlotAndOnlyTheSameSerialIsTakenBack)
{
    LaSubWindow window(&host);
    window.SetDeviceSlot(0, slot);
    window.SetSerialNumber(0, "SIM-0001");
    window.SetUsbGeneration(2);
    ASSERT_TRUE(window.SetupDevice());
    window.OnStatusTimer();
    EXPECT_EQ(window.DeviceSlot(0), slot);

    // With the test's reference gone too, the analyser is gone as when its cable is pulled.
    bench.registry.unplug("sim:01");
    analyser.reset();
    window.OnStatusTimer();
    EXPECT_EQ(window.DeviceSlot(0), VirtualSubWindow::kNoDevice);
    EXPECT_EQ(window.SavedSerial(0), "SIM-0001");
    EXPECT_EQ(window.StateLabel()->text(), "Disconnected");
    slot = -1; // released by the window

    bench.registry.plug("sim:02", Analyser("SIM-0099"));
    window.OnStatusTimer();
    EXPECT_EQ(window.DeviceSlot(0), VirtualSubWindow::kNoDevice) << "another serial is left alone";

    bench.registry.unplug("sim:02");
    bench.registry.plug("sim:03", Analyser("SIM-0001"));
    // The tick that finds a stale list reads the run time's list again; the next one connects.
    window.OnStatusTimer();
    window.OnStatusTimer();
    EXPECT_LT(window.DeviceSlot(0), VirtualSubWindow::kNoDevice) << "the same serial is taken back";
    EXPECT_EQ(window.SerialNumber(0), "SIM-0001");
    slot = window.DeviceSlot(0);
    window.StopStatusTimer();
}

// Four channels of device memory, the instrument told a 4-bit channel width: a clock a sample
// they take a byte each; at 1 GHz a 32-bit word holds a clock's four samples, a byte each; at
// 2 GHz its eight, a nibble each. The conversion reads them so, and the trigger mark lands on
// the sample where channel 0 rose, which the instrument placed where the trigger position
// (50 %) puts it.
TEST_P(FourChannelCapture, TheTriggerMarkLandsOnTheTriggeringEdge)
{
    const FourChannelRate r = GetParam();
    LaSubWindow window(&host);
    window.SetDeviceSlot(0, slot);
    window.SetSerialNumber(0, "SIM-0001");
    ASSERT_TRUE(window.SetupDevice());
    Configure(window, 0xF, r.rate);
    window.onStartCapture();
    ASSERT_TRUE(window.IsCaptureRunning());
    Poll(window);
    QCoreApplication::processEvents();

    // The stored samples as the pattern has them: the rising edge at half the memory.
    const int64_t period = 1000000000000 / r.rate;
    const CaptureLists *lists = window.Waveform()->GetCaptureLists();
    ASSERT_GT(lists->EntryCount(), 2u);
    int64_t edge = -1;
    for (uint64_t i = 0; i < lists->EntryCount() && edge < 0; ++i)
        if (*lists->Sample(i) & 1)
            edge = int64_t(lists->TimeStamp(i));
    const int64_t half = kDepth * 8 / r.bits / 2;   // samples before the trigger
    ASSERT_EQ(edge, half * period) << "the instrument's trigger sample, " << r.bits << " bits a sample";
    for (uint64_t i = 0; i < lists->EntryCount(); ++i) {
        const int64_t sample = int64_t(lists->TimeStamp(i)) / period;
        ASSERT_EQ(*lists->Sample(i), uint8_t(FourChannelPattern(sample - half))) << "entry " << i;
    }
    EXPECT_TRUE(window.Waveform()->IsTriggerValid());
    EXPECT_EQ(window.Waveform()->GetTriggerTimeStamp(), edge)
        << "trigger address " << window.Capture()->TriggerAddress(0) << " trigger clocks";
}

INSTANTIATE_TEST_SUITE_P(Rates, FourChannelCapture,
                         ::testing::Values(FourChannelRate{kRate, 1, 8}, FourChannelRate{1000000000, 4, 8},
                                           FourChannelRate{2000000000, 8, 4}));
