// The status bar of a shown window and the checks of its status refresh: the packet counter
// with and without a device, the search message, and, during a capture on a simulated analyser
// behind the USB layer, the device-memory bar over scripted trigger information (its fill,
// colour and full state, its pace in logger mode), the limits that stop a capture, and the
// record limit that pauses a repeating one.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/protocol/search/PASearch.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/EventLoopWait.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cstring>

namespace pawindow_test {
namespace status_bar {

namespace RL = RuntimeLibraryLoader;
namespace MS = PAModeSettings;

QNP_FW_TRIG_INFO TrigInfo(uint16_t write, uint16_t read, uint32_t flags = 0)
{
    QNP_FW_TRIG_INFO info;
    for (int i = 0; i < 8; ++i)
        std::memcpy(info.bytes + 4 * i, &QNP_FW_TRIG_INFO::kTag, 4);
    std::memcpy(info.bytes + QNP_FW_TRIG_INFO::kWriteOffset, &write, 2);
    std::memcpy(info.bytes + QNP_FW_TRIG_INFO::kReadOffset, &read, 2);
    std::memcpy(info.bytes + QNP_FW_TRIG_INFO::kFlagsOffset, &flags, 4);
    return info;
}

QString ColourStyle(int r, int g, int b)
{
    return QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(%1,%2,%3);").arg(r).arg(g).arg(b);
}

class StatusBar : public PaWindowFixture
{
protected:
    void TearDown() override
    {
        window.reset();
        PASubWindow::SetTrigInfoReader(nullptr);
        PaWindowFixture::TearDown();
    }
    QLabel *Label(int i) { return qobject_cast<QLabel *>(window->StatusFields().value(i)); }
    QProgressBar *Bar(int i) { return qobject_cast<QProgressBar *>(window->StatusFields().value(i)); }
    void SetMode(int offset, uint8_t byte) { window->Session()->GetParamData()[offset] = byte; }
    void SetMode32(int offset, int32_t v) { MS::SetInt(window->Session()->GetParamData(), offset, v); }
};

TEST_F(StatusBar, ThePacketCounterLeavesOutTheMarkersAndTheLostData)
{
    Open(2240);
    Fill(0, 10);
    window->OnDataLost(3);
    window->UpdateStatusBar();
    EXPECT_EQ(Label(0)->text(), QStringLiteral("Packet:---")) << "no device";
    EXPECT_TRUE(Label(0)->styleSheet().contains(QStringLiteral("255, 204, 153")));

    window->SetDeviceSlot(0, 0);
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->UpdateStatusBar();
    // Ten records after a stop: start and end markers, three lost.
    EXPECT_EQ(window->PacketCount(), 5);
    EXPECT_EQ(Label(0)->text(), QStringLiteral("Packet: 5 (E:3)"));
    EXPECT_TRUE(Label(0)->styleSheet().contains(QStringLiteral("204, 255, 204")));
    EXPECT_EQ(Label(1)->text(), QStringLiteral("Connected"));
    EXPECT_EQ(Label(3)->text(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(Bar(5)->isHidden()) << "no capture: no device memory";
    window->SetDeviceSlot(0, PASubWindow::kNoDevice);
}

TEST_F(StatusBar, TheSearchFieldShowsTheCurrentTablesMessage)
{
    Open(2240);
    Fill(0, 4);
    Append(0, TextRecord(9000, QStringLiteral("abc")));
    Refresh();
    window->SetDeviceSlot(0, 0);
    window->UpdateStatusBar();
    EXPECT_TRUE(Label(7)->isHidden()) << "no search";

    PASearch *search = window->SideLists()->Table(0).search;
    const auto find = [&](const QString &text) {
        search->Start(window->DataModel(0), window->FilterModel(0), window->DataModel(0)->Store(), text, 0, false);
        ASSERT_TRUE(search->WaitForIdle(60000));
        window->UpdateStatusBar();
    };
    find(QStringLiteral("abc"));
    EXPECT_FALSE(Label(7)->isHidden());
    EXPECT_EQ(Label(7)->text().simplified(), QStringLiteral("'abc' 1 Packet found"));
    EXPECT_TRUE(Label(7)->styleSheet().contains(QStringLiteral("204, 255, 204")));
    find(QStringLiteral("d"));
    EXPECT_EQ(Label(7)->text(), QStringLiteral("'d' 4 Packets found"));
    find(QStringLiteral("zz"));
    EXPECT_EQ(Label(7)->text(), QStringLiteral("Search text 'zz' not found!"));
    EXPECT_TRUE(Label(7)->styleSheet().contains(QStringLiteral("255, 153, 104")));
    window->SetDeviceSlot(0, PASubWindow::kNoDevice);
}

TEST_F(StatusBar, ApplyIsOfferedWhileTheFilterHasUnappliedChanges)
{
    Open(2240);
    Fill(0, 4);
    window->SetDeviceSlot(0, 0);
    cCommonFilterDlg *filter = window->FilterWidget(0);
    ASSERT_TRUE(filter);
    QPushButton *apply = window->Ui()->m_FilterApply;
    window->UpdateStatusBar();
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(apply->styleSheet().isEmpty());

    filter->m_u8Changed = 1;
    window->UpdateStatusBar();
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(apply->styleSheet(), QStringLiteral("background:rgb(204, 255, 204)"));

    filter->m_u8Changed = 0;
    window->UpdateStatusBar();
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(window->StatusFields().value(8)->isHidden()) << "nothing is being hidden";
    window->SetDeviceSlot(0, PASubWindow::kNoDevice);
}

// A capture that runs on a simulated analyser watching an idle bus: no record but the start
// marker, and the device memory as the test's trigger information says.
class CaptureStatus : public StatusBar
{
protected:
    void SetUp() override
    {
        StatusBar::SetUp();
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        RL::setSystemSearch(false);
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.capture.family = 4;
        c.serial = "SIM-0001";
        auto dev = bench.plug(c);
        {
            auto lock = dev->captureLock();
            dev->capture().setProtocolPattern([](int64_t) { return 0x80000000u; });
        }
        ASSERT_TRUE(RL::load());
        PASubWindow::SetTrigInfoReader([this](int, QNP_FW_TRIG_INFO &out) {
            ++reads;
            out = info;
            return true;
        });
        // Whatever stop the checks make runs without the wait dialog's own loop.
        for (int i = 0; i < 4; ++i)
            dialogs.clickNext(QStringLiteral("OK"));
    }
    void TearDown() override
    {
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        StatusBar::TearDown();
    }
    void Start()
    {
        Open(2240);
        int32_t slot = -1;
        ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
        window->SetDeviceSlot(0, slot);
        window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
        window->SetUsbGeneration(3);   // a real device: no demo capture
        window->onCaptureStart();
        ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    }
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    QNP_FW_TRIG_INFO info = TrigInfo(0, 0);
    int reads = 0;
};

TEST_F(CaptureStatus, ARunningCaptureWithOnlyItsStartMarkerHasNoPackets)
{
    Start();
    ASSERT_EQ(window->DataModel(0)->RecordCount(), 1u) << "the idle bus gives no record";
    window->UpdateStatusBar();
    EXPECT_EQ(window->PacketCount(), 0);
    EXPECT_EQ(Label(0)->text(), QStringLiteral("Packet:---"));
    EXPECT_FALSE(Bar(4)->isHidden()) << "buffering is shown while the analyser runs";
    EXPECT_TRUE(Bar(4)->format().startsWith(QStringLiteral("Buffering ")));
}

TEST_F(CaptureStatus, TheDeviceMemoryBarShowsTheFillAndItsColour)
{
    Start();
    SetMode(MS::kRTRepeat, 0);
    // The read position ahead of the write position: the write position has wrapped.
    info = TrigInfo(100, 60000);
    window->UpdateStatusBar();
    EXPECT_EQ(window->DeviceFillPercent(), 8) << "5636 of 65536";
    EXPECT_FALSE(Bar(5)->isHidden());
    EXPECT_EQ(Bar(5)->value(), 8);
    EXPECT_EQ(Bar(5)->format(), QStringLiteral("Device memory 8%"));
    EXPECT_EQ(Bar(5)->styleSheet(), ColourStyle(153, 204, 255));

    // With the limit at 50 %, 40 % fill is 80 % of what may be used.
    SetMode(MS::kRTDeviceRamLimit, 1);
    SetMode32(MS::kRTDeviceRamPercent, 50);
    info = TrigInfo(26215, 0);
    window->UpdateStatusBar();
    EXPECT_EQ(window->DeviceFillPercent(), 40);
    EXPECT_EQ(Bar(5)->format(), QStringLiteral("Device memory 40%"));
    EXPECT_EQ(Bar(5)->styleSheet(), ColourStyle(255, 102, 102));
    EXPECT_TRUE(window->IsCaptureRunning()) << "below the limit";

    // A damaged block's 0 % reads as 1 %: every fill is at the cap, nothing divides by zero.
    SetMode32(MS::kRTDeviceRamPercent, 0);
    info = TrigInfo(700, 0);   // 1 %
    window->UpdateStatusBar();
    EXPECT_EQ(Bar(5)->format(), QStringLiteral("Device memory is full!!"));
    EXPECT_FALSE(window->IsCaptureRunning()) << "the fill is at the 1 % limit: stopped";
    EXPECT_TRUE(window->DeviceFull());
}

TEST_F(CaptureStatus, OverTheLimitTheMemoryReadsFullAndTheCaptureStops)
{
    Start();
    SetMode(MS::kRTRepeat, 0);
    SetMode(MS::kRTDeviceRamLimit, 1);
    SetMode32(MS::kRTDeviceRamPercent, 50);
    info = TrigInfo(36045, 0);   // 55 %
    window->UpdateStatusBar();
    EXPECT_EQ(Bar(5)->format(), QStringLiteral("Device memory is full!!"));
    EXPECT_EQ(Bar(5)->value(), 0);
    EXPECT_EQ(Bar(5)->styleSheet(), ColourStyle(255, 30, 30));
    EXPECT_FALSE(window->IsCaptureRunning());
    EXPECT_FALSE(window->HasCaptureWorker());
    EXPECT_EQ(window->MarkerRows().last(), QStringLiteral("Capture Stopped"));
}

TEST_F(CaptureStatus, TheDevicesFullFlagStopsTheCaptureAsADeviceFullStop)
{
    Start();
    SetMode(MS::kRTRepeat, 0);
    // The device-full stop drains until the device reports itself halted, which the simulated
    // analyser never does: the stop request is watched here, and the teardown stops as the user.
    QObject::disconnect(window.get(), &VirtualSubWindow::sig_StopCapture, window.get(),
                        qOverload<bool>(&PASubWindow::onCaptureStopCheck));
    QList<bool> stops;
    QObject::connect(window.get(), &VirtualSubWindow::sig_StopCapture, [&](bool full) { stops << full; });
    info = TrigInfo(10, 10, QNP_FW_TRIG_INFO::kMemoryFull);
    window->UpdateStatusBar();
    EXPECT_EQ(stops, QList<bool>{true});
    EXPECT_EQ(Bar(5)->format(), QStringLiteral("Device memory is full!!"));
    EXPECT_TRUE(window->DeviceFull());
    window->UpdateStatusBar();
    EXPECT_EQ(stops, QList<bool>{true}) << "one stop request";
}

TEST_F(CaptureStatus, InLoggerModeTheDeviceMemoryIsAskedEverySecondRefresh)
{
    Start();
    SetMode(MS::kRTRepeat, 0);
    int loggerStops = 0;
    window->SetLoggerStop([&](bool) { ++loggerStops; });
    window->SetOperatingMode(MS::kLogger);
    std::vector<int> readsAfter;
    QStringList formats;
    for (int i = 0; i < 6; ++i) {
        info = TrigInfo(uint16_t(6554 * (i + 1)), 0);   // 10 %, 20 % ...
        window->UpdateStatusBar();
        readsAfter.push_back(reads);
        formats << Bar(5)->format();
    }
    EXPECT_EQ(reads, 3);
    // The bar changes on the refreshes that read, and stays on the others.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(formats[i] != formats[i - 1], readsAfter[size_t(i)] != readsAfter[size_t(i - 1)]) << i;
    EXPECT_TRUE(Bar(4)->isHidden()) << "no buffering bar in logger mode";

    // A full device ends the logging through the logger page.
    info = TrigInfo(10, 10, QNP_FW_TRIG_INFO::kMemoryFull);
    window->UpdateStatusBar();
    window->UpdateStatusBar();
    EXPECT_EQ(loggerStops, 1);
    window->SetOperatingMode(MS::kAnalyser);
}

TEST_F(CaptureStatus, TheRecordLimitPausesARepeatingCapture)
{
    Start();
    SetMode(MS::kRTRepeat, 1);
    SetMode32(MS::kRTRepeatTimes, 0);
    SetMode(MS::kLineLimit, 1);
    SetMode32(MS::kLineLimitMode, 2);   // 10,000 records
    info = TrigInfo(0, 0);
    for (int i = 0; i < 10000; ++i)
        Append(0, TextRecord(uint64_t(i + 1) * 1000, QStringLiteral("r")));
    window->UpdateStatusBar();
    EXPECT_TRUE(window->IsCaptureRunning()) << "paused, not stopped";
    EXPECT_TRUE(window->MarkerRows().contains(QStringLiteral("Repetitive 2 times")));
    EXPECT_EQ(window->RepeatCounter(), 1);
}

TEST_F(CaptureStatus, TheRecordLimitStopsACaptureThatDoesNotRepeat)
{
    Start();
    SetMode(MS::kLineLimit, 1);
    SetMode32(MS::kLineLimitMode, 2);
    // In monitor mode a capture that waits for its trigger does not repeat: the stop is final.
    window->SetOperatingMode(MS::kMonitor);
    SetMode32(MS::kMTWaitMode, 1);
    SetMode(MS::kMTRepeat, 0);
    for (int i = 0; i < 10000; ++i)
        Append(0, TextRecord(uint64_t(i + 1) * 1000, QStringLiteral("r")));
    window->UpdateStatusBar();
    EXPECT_TRUE(window->RepeatStop());
    EXPECT_TRUE(Bar(5)->isHidden()) << "no device-memory bar in monitor mode";
    EXPECT_FALSE(window->IsCaptureRunning());
    EXPECT_EQ(window->MarkerRows().last(), QStringLiteral("Capture Stopped"));
    window->SetOperatingMode(MS::kAnalyser);
}

} // namespace status_bar
} // namespace pawindow_test
