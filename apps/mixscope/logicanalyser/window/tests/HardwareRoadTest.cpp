// The hardware road through the window on virtual time: a simulated streaming analyser behind
// the USB layer, the built run time bound by name, the firmware of the capture's mode sent at
// the start, the run time's read thread filling the PC-memory ring, the conversion into the
// waveform area's lists; then the cable pulled and plugged back.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/records/capture/StartRules.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StreamingAnalyser.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/triggers/LaTrigFwBlocks.h"
#include "testing/acqlink/StandInPack.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr uint64_t kMiB = 1024 * 1024;
constexpr uint64_t kPeriodPs = 10000; // 100 MHz
const std::string kSerial = "SIM-0001"; // the simulated analyser's own

// Two 16-bit samples a word, changing every few words; bit 30 stays clear for the trigger mark.
uint32_t StreamWord(uint64_t i)
{
    const uint32_t a = static_cast<uint32_t>((i / 7) & 0x3FFF) | 0x8000u;
    const uint32_t b = static_cast<uint32_t>((i / 5) & 0x7FFF) | 0x8000u;
    return a << 16 | b;
}

std::vector<uint8_t> Image(uint32_t uid)
{
    const standin::Mode *m = standin::find(uid);
    return m ? standin::image(*m) : std::vector<uint8_t>{};
}

bool StartsWith(const std::vector<uint8_t> &got, const std::vector<uint8_t> &want)
{
    return !want.empty() && got.size() >= want.size() && std::equal(want.begin(), want.end(), got.begin());
}

class HardwareRoad : public StreamingAnalyser
{
protected:
    void SetUp() override
    {
        // A window's status tick in an earlier test may have loaded a run time of its own.
        RuntimeLibraryLoader::unload();
        std::memset(RuntimeLibraryLoader::DeviceSlotTable, 0, sizeof RuntimeLibraryLoader::DeviceSlotTable);
        Connect(Plan());
    }
    virtual sim::SimStreamPlan Plan() const
    {
        sim::SimStreamPlan p;
        p.totalBytes = 16 * kMiB;
        p.bytesPerSecond = 400 * kMiB;
        p.word = StreamWord;
        p.triggerWord = static_cast<int64_t>(11 * kMiB / 4); // the window around it wraps the 4 MiB ring
        p.markTriggerWord = true;
        return p;
    }
    // A window on the simulated analyser, set up for a PC-memory stream with a 4 MiB ring.
    void Prepare(LaSubWindow &window)
    {
        window.SetDeviceSlot(0, slot);
        window.SetSerialNumber(0, QString::fromStdString(kSerial));
        window.SetUsbGeneration(3);
        window.SetProtocolId(2730); // as the main window gives a logic-analyser window its mode
        ASSERT_TRUE(window.SetupDevice());
        LaCaptureConfig config;
        config.iLaWorkMode = LA_WORK_PC_RAM;
        config.iLASel = 0xFFFF;
        config.i64SampleRate = 100000000;
        config.i64DsoSampleRate = 50000000;
        window.Capture()->ApplyCaptureConfig(config);
        window.Capture()->SetMemoryDepth(64 * kMiB); // a ring of at least 4 MiB
        window.Capture()->CurrentTrigger().trigType = 2;
        window.Capture()->SetFwTrigBlock(std::vector<uint8_t>(sizeof(jx::triggers::LaTrigFwBlock), 0));
    }
    // Polls the engine on its status tick until the window's capture has ended.
    static bool RunToTheEnd(LaSubWindow &window)
    {
        window.Capture()->CheckDsoReady();
        return WaitUntil(
            [&] {
                if (window.Capture()->IsPolling())
                    window.Capture()->on_CheckDataReady();
                return !window.IsCaptureRunning();
            });
    }
    static std::shared_ptr<sim::SimAnalyser> Plain(const std::string &serialNumber)
    {
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.capture.family = 4;
        c.serial = serialNumber;
        return std::make_shared<sim::SimAnalyser>(c);
    }

    TestSubWindowHost host;
};

} // namespace

TEST_F(HardwareRoad, CaptureThroughTheReadThreadThenUnplugAndPlugBack)
{
    ASSERT_FALSE(HasFatalFailure());
    LaSubWindow window(&host);
    Prepare(window);
    ASSERT_FALSE(HasFatalFailure());

    const int loadsBefore = analyser->configLoads();
    window.onStartCapture();
    ASSERT_TRUE(window.IsCaptureRunning());
    EXPECT_EQ(analyser->configLoads(), loadsBefore) << "the instrument is set up once the scope side is ready";
    window.Capture()->CheckDsoReady();
    // The set-up sent the image of the capture's mode (digital channels only, PC memory).
    EXPECT_GT(analyser->configLoads(), loadsBefore);
    const uint32_t mode = static_cast<uint32_t>(
        MappedModeId(static_cast<int32_t>(window.Capture()->UniqueId()), false, LA_WORK_PC_RAM));
    EXPECT_TRUE(StartsWith(analyser->configImage(), Image(mode))) << "mode " << mode;
    EXPECT_TRUE(analyser->configured());
    ASSERT_TRUE(RunToTheEnd(window));
    EXPECT_EQ(window.ProgressBar()->format(), "Capture Finished!!");
    EXPECT_FALSE(window.Capture()->IsReadStatus5()) << "a triggered stream ends on its own";
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The words the ring kept, oldest first, as the run time reports them.
    uint64_t r = 0, w = 0, t = 0;
    const uint64_t valid = lib.paReadThreadInfo(0, &r, &w, &t);
    ASSERT_GT(valid, 0u);
    ASSERT_LT(w, r) << "the ring has wrapped";
    const uint64_t ring = valid + r - w;
    const uint64_t firstWord = static_cast<uint64_t>(plan.triggerWord) - (t + ring - r) % ring / 4;
    std::vector<std::pair<uint64_t, uint16_t>> expected;
    uint32_t last = 0;
    uint64_t n = 0;
    for (uint64_t i = 0; i < valid / 4; ++i) {
        const uint32_t word = plan.dataWord(firstWord + i);
        for (uint32_t v : {word >> 16, word & 0xFFFF}) {
            if (n == 0 || v != last)
                expected.emplace_back(n * kPeriodPs, static_cast<uint16_t>(v));
            last = v;
            ++n;
        }
    }
    const CaptureLists *lists = window.Waveform()->GetCaptureLists();
    ASSERT_EQ(lists->EntryCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        uint16_t v;
        std::memcpy(&v, lists->Sample(i), 2);
        ASSERT_EQ(lists->TimeStamp(i), expected[i].first) << "entry " << i;
        ASSERT_EQ(v, expected[i].second) << "entry " << i;
    }

    // The cable pulled (with the test's reference gone too): the slot is released.
    window.OnStatusTimer();
    EXPECT_EQ(window.DeviceSlot(0), slot);
    bench.registry.unplug("sim:01");
    analyser.reset();
    window.OnStatusTimer();
    EXPECT_EQ(window.DeviceSlot(0), VirtualSubWindow::kNoDevice);
    EXPECT_EQ(window.StateLabel()->text(), "Disconnected");
    EXPECT_EQ(RuntimeLibraryLoader::DeviceSlotTable[slot], 0);
    window.resize(1200, 700);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.grab().toImage().save(QDir::current().absoluteFilePath("lawindow_disconnected.png")));
    slot = -1; // released by the window

    auto other = Plain("SIM-0099");
    bench.registry.plug("sim:02", other);
    window.OnStatusTimer();
    window.OnStatusTimer();
    EXPECT_EQ(window.DeviceSlot(0), VirtualSubWindow::kNoDevice) << "another serial is left alone";
    for (int32_t i = 0; i < RuntimeLibraryLoader::kSlotCount; ++i)
        EXPECT_EQ(RuntimeLibraryLoader::DeviceSlotTable[i], 0) << "slot " << i;

    bench.registry.unplug("sim:02");
    auto again = Plain(kSerial);
    bench.registry.plug("sim:03", again);
    // The tick that finds a stale list reads the run time's list again; the next one connects.
    window.OnStatusTimer();
    window.OnStatusTimer();
    ASSERT_LT(window.DeviceSlot(0), VirtualSubWindow::kNoDevice) << "the same serial is taken back";
    slot = window.DeviceSlot(0);
    EXPECT_EQ(window.SerialNumber(0).toStdString(), kSerial);
    // Taken back, it gets the window's mode again after the run time's own preparation (which
    // ends in its idle mode).
    EXPECT_TRUE(StartsWith(again->configImage(), Image(static_cast<uint32_t>(window.ProtocolId()))))
        << "mode " << window.ProtocolId();
    EXPECT_TRUE(again->configured());
    window.StopStatusTimer();
}

// The same analyser streaming without ever triggering: the ring fills, the run time's read
// thread ends as the instrument's memory full, and a repeated capture stops repeating and says why.
class HardwareRoadWithoutTrigger : public HardwareRoad
{
protected:
    sim::SimStreamPlan Plan() const override
    {
        sim::SimStreamPlan p = HardwareRoad::Plan();
        p.triggerWord = -1;
        return p;
    }
};

TEST_F(HardwareRoadWithoutTrigger, ARepeatedStreamThatFillsTheMemoryStopsRepeatingAndWarns)
{
    ASSERT_FALSE(HasFatalFailure());
    LaSubWindow window(&host);
    Prepare(window);
    ASSERT_FALSE(HasFatalFailure());
    window.onRepeatStartCapture();
    ASSERT_TRUE(window.IsCaptureRunning());
    ASSERT_TRUE(RunToTheEnd(window));
    EXPECT_TRUE(window.Capture()->IsReadStatus5());
    EXPECT_FALSE(window.IsRepeat());
    ASSERT_FALSE(dialogs.shown().isEmpty());
    const ShownMessageBox &box = dialogs.shown().last();
    EXPECT_EQ(box.title, "Warning!");
    EXPECT_EQ(box.text, "Streaming capture stopped on device memory full!\r\nThe DUT signal speed is faster than "
                        "device's USB data throughput, please use Device RAM mode instead of Streaming mode to "
                        "avoid unexpected memory full stop!");
    EXPECT_EQ(box.buttonTexts, QStringList{"OK"});
    window.StopStatusTimer();
}
