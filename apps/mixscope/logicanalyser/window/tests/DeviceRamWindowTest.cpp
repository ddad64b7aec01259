// A capture through the window, end to end: a simulated analyser behind the USB layer, the built
// run time bound by name, the window's start, the engine's polls and the conversion into the
// waveform area's lists; then the window is grabbed as a user would see it.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/services/binding/tests/RunTimeSlots.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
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

class WindowCapture : public ::testing::Test
{
protected:
    static std::shared_ptr<sim::SimAnalyser> Analyser(const std::string &serial)
    {
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.serial = serial;
        c.capture.family = 3;
        c.capture.packedBits = 16;
        return std::make_shared<sim::SimAnalyser>(c);
    }
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        // A window's status tick in an earlier test may have loaded a run time of its own.
        RunTimeSlots::Reset();
        clock.setAutoAdvance(true);
        analyser = Analyser("SIM-0001");
        {
            auto lock = analyser->captureLock();
            analyser->capture().setPattern([](int64_t i) { return Pattern(i); });
            sim::SimCapture::InfoBlock info;
            info.unfinishedPolls = 2;
            analyser->capture().setInfoBlock(info);
        }
        bench.registry.plug("sim:01", analyser);
        ASSERT_TRUE(RunTimeSlots::Bind(lib.folder()));
        ASSERT_TRUE(RL::connectSlot(slot, 0, 0, 4));
    }
    void TearDown() override { RunTimeSlots::Release(slot); }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    StreamBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::shared_ptr<sim::SimAnalyser> analyser;
    int32_t slot = -1;
    TestSubWindowHost host;
};

} // namespace

TEST_F(WindowCapture, StartFillsTheWaveformListsWithThePatternAndTheWindowShowsIt)
{
    LaSubWindow window(&host);
    window.SetDeviceSlot(0, slot);
    window.SetSerialNumber(0, "SIM-0001");
    ASSERT_TRUE(window.SetupDevice());
    EXPECT_GT(window.Waveform()->LabelCount(), 0);

    LaCaptureConfig config;
    config.iLaWorkMode = LA_WORK_DEVICE_RAM;
    config.iLASel = 0xFFFF;
    config.i64SampleRate = kRate;
    config.i64DsoSampleRate = 50000000;
    for (int64_t &t : config.i64Threshold_uv)
        t = 1600000;
    window.Capture()->ApplyCaptureConfig(config);
    window.Capture()->SetMemoryDepth(kDepth);

    QSignalSpy enables(&window, &VirtualSubWindow::sig_CaptureEnable);
    window.onStartCapture();
    ASSERT_TRUE(window.IsCaptureRunning());
    EXPECT_TRUE(window.IsBusy());
    window.Capture()->CheckDsoReady();
    for (int poll = 0; poll < 20 && window.Capture()->IsPolling(); ++poll)
        window.Capture()->on_CheckDataReady();
    ASSERT_TRUE(WaitUntil([&] { return !window.IsCaptureRunning(); }));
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
