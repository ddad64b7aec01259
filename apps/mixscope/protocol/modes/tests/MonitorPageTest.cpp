// The monitor page with the capture worker on the stand-in run time: the states the page shows
// while the device waits for its trigger, the stop at once at the first "Post-Trigger...", the
// transfer of the device memory (its information header skipped) and the decode after it; the
// page's when-triggered wait and activity bar on its own timer.
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"
#include "apps/mixscope/protocol/modes/cPAMonitor.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/EventLoopWait.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace pamonitor_test {
namespace {

using namespace pacapture_test;

constexpr uint32_t kTag = 0x96946217u;

// The page as the window has it, with the statuses it was given kept in order.
class WatchedMonitor : public cPAMonitor
{
public:
    void SetStatus(int index) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (statuses.empty() || statuses.back() != index)
                statuses.push_back(index);
        }
        cPAMonitor::SetStatus(index);
    }
    std::vector<int> seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return statuses;
    }
    std::mutex mutex;
    std::vector<int> statuses;
};

// The device's firmware information: write position, captured amount (64-byte units),
// complete flag and trigger state.
std::vector<uint8_t> fwInfo(uint16_t write, uint32_t amountUnits, bool complete, bool triggered)
{
    std::vector<uint8_t> fw(1024, 0);
    for (int i = 0; i < 8; ++i)
        std::memcpy(fw.data() + 4 * i, &kTag, 4);
    std::memcpy(fw.data() + 40, &amountUnits, 4);
    std::memcpy(fw.data() + 44, &write, 2);
    fw[48] = complete ? 1 : 0;
    const uint32_t state = triggered ? 0x40000u : 0;
    std::memcpy(fw.data() + 56, &state, 4);
    return fw;
}

class MonitorCapture : public StandInWorld
{
protected:
    bool has(const std::string &call)
    {
        const auto calls = standIn.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

struct MonitorForm
{
    explicit MonitorForm(QWidget &page)
        : m_Status(page.findChild<QLabel *>("m_Status")), m_ProtocolName(page.findChild<QLabel *>("m_ProtocolName")),
          m_Repeat_Times(page.findChild<QLabel *>("m_Repeat_Times")),
          m_BusyProgress(page.findChild<QProgressBar *>("m_BusyProgress")),
          m_DeviceMemProgress(page.findChild<QProgressBar *>("m_DeviceMemProgress")),
          m_btnStop(page.findChild<QPushButton *>("m_btnStop"))
    {
    }
    QLabel *m_Status, *m_ProtocolName, *m_Repeat_Times;
    QProgressBar *m_BusyProgress, *m_DeviceMemProgress;
    QPushButton *m_btnStop;
};

TEST_F(MonitorCapture, StopAtOnceClosesAtTheFirstPostTriggerAndTheMemoryIsDecodedAfterwards)
{
    WatchedMonitor page;
    page.SetProtocolId(2240);
    page.SetProtocolName(QStringLiteral("I2C"));
    page.SetMemory(1, 50);
    page.SetWaitMode(1);
    page.SetDeviceMemory(1048576);
    page.SetTriggeredAction(cPAMonitor::kStopImmediately);
    // Before the trigger three times, then after it until the window ends the wait.
    for (uint16_t w : {10, 20, 30}) {
        const auto fw = fwInfo(w, 0, false, false);
        standIn.queueBytes("laReadFWInfo", 0, fw.data(), int32_t(fw.size()));
    }
    const auto after = fwInfo(40, 0, false, true);
    standIn.setBytes("laReadFWInfo", 0, after.data(), int32_t(after.size()));
    // The memory: the first block with the information header in its second half.
    std::vector<uint8_t> first(4096), second(3000);
    for (size_t i = 0; i < first.size(); ++i)
        first[i] = uint8_t(i * 3 + 1);
    for (size_t i = 0; i < second.size(); ++i)
        second[i] = uint8_t(i * 5 + 2);
    std::memcpy(first.data() + 512, &kTag, 4);
    standIn.queueBytes("laRead", 0, first.data(), int32_t(first.size()));
    standIn.queueBytes("laRead", 0, second.data(), int32_t(second.size()));

    static const int slotList[2] = {0, -1};
    auto *cap = new PACapture(slotList, 1, &session, nullptr, PACapture::kMonitor, nullptr, &page);
    // The window's part: the page's stop ends the worker's wait, and the device then reports
    // its memory complete.
    int stops = 0;
    std::vector<int> atStop;
    bool visibleAtStop = true;
    QObject::connect(&page, &cPAMonitor::sig_MonitorStop, [&] {
        ++stops;
        atStop = page.seen();
        visibleAtStop = page.isVisible();
        const auto done = fwInfo(40, uint32_t((first.size() - 1536 + second.size()) / 64), true, true);
        standIn.setBytes("laReadFWInfo", 0, done.data(), int32_t(done.size()));
        cap->EndMonitorWait();
    });
    start(cap);
    ASSERT_TRUE(WaitUntil([&] { return stops > 0; }));
    ASSERT_TRUE(WaitUntil([&] { return ended.load(); }));
    ASSERT_TRUE(join());

    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(visibleAtStop);
    ASSERT_GE(atStop.size(), 3u);
    EXPECT_EQ(atStop[0], 0);   // "Preparing..."
    EXPECT_EQ(atStop[1], 4);   // "Pre-Trigger..."
    EXPECT_EQ(atStop[2], 3);   // "Post-Trigger..."
    EXPECT_EQ(cPAMonitor::StatusText(atStop[1]), "Pre-Trigger...");

    std::vector<uint8_t> expected(first.begin() + 1536, first.end());
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(moduleRecord().bytes(), expected);
    EXPECT_EQ(page.Transferred(), int64_t(expected.size()));
    EXPECT_TRUE(has("laSetTrigPos(0,1,50,0)"));
    delete capture;
    capture = nullptr;
}

// ---- The page on its own timer ------------------------------------------------------------------

TEST(MonitorPage, TheWaitAfterTheTriggerIsHeldWithinOneTo300Seconds)
{
    struct Case
    {
        int asked, held;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {300, 300}, {400, 300}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        cPAMonitor page;
        QSignalSpy stops(&page, &cPAMonitor::sig_MonitorStop);
        page.SetTriggeredAction(cPAMonitor::kWaitSeconds);
        page.SetWaitSeconds(c.asked);
        EXPECT_EQ(page.WaitSeconds(), c.held);
        page.On_Run(true);
        page.Timer()->stop();   // the test drives the half-second ticks
        page.UpdateUI();
        EXPECT_EQ(page.SecondsCounter(), -1);
        page.SetStatus(3);
        page.SetStatus(3);   // a second "Post-Trigger..." does not restart the count
        EXPECT_EQ(page.SecondsCounter(), 0);
        for (int tick = 1; tick < 2 * c.held; ++tick)
            page.UpdateUI();
        QCoreApplication::processEvents();
        EXPECT_TRUE(page.isVisible());
        page.UpdateUI();
        EXPECT_EQ(page.SecondsCounter(), -1);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(page.isVisible());
        EXPECT_EQ(stops.count(), 1);
    }
}

TEST(MonitorPage, FillingTheMemoryIgnoresTheTriggerAndTheActivityBarFollowsTheWritePosition)
{
    cPAMonitor page;
    QSignalSpy stops(&page, &cPAMonitor::sig_MonitorStop);
    page.SetProtocolName(QStringLiteral("CAN FD"));
    page.SetTriggeredAction(cPAMonitor::kFillMemory);
    page.SetWritePosition(1000);
    page.On_Run(true);
    page.Timer()->stop();
    const MonitorForm ui(page);
    ASSERT_TRUE(ui.m_btnStop && ui.m_BusyProgress && ui.m_Status && ui.m_Repeat_Times);
    EXPECT_FALSE(ui.m_Repeat_Times->isVisible());
    EXPECT_EQ(ui.m_ProtocolName->text(), "CAN FD");
    struct Step
    {
        int status, write, progress, bar;
        const char *text;
    } steps[] = {{1, 1000, 0, 0, "Waiting..."},        // standing still from the start
                 {2, 1030, 12, 30, "Capturing..."},
                 {2, 1030, 12, 0, "Capturing..."},      // standing still again
                 {3, 5000, 40, 100, "Post-Trigger..."}, // capped at 100
                 {3, 4990, 41, 10, "Post-Trigger..."}};
    for (const Step &s : steps) {
        page.SetStatus(s.status);
        page.SetWritePosition(s.write);
        page.SetProgress(s.progress);
        page.UpdateUI();
        EXPECT_EQ(ui.m_Status->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(ui.m_BusyProgress->value(), s.bar);
        EXPECT_EQ(ui.m_DeviceMemProgress->value(), s.progress);
    }
    EXPECT_EQ(page.SecondsCounter(), -1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.isVisible());
    SaveWidgetGrab(page.grab(), QStringLiteral("cPAMonitor"));
    QTest::mouseClick(ui.m_btnStop, Qt::LeftButton);
    EXPECT_FALSE(page.isVisible());
    EXPECT_FALSE(ui.m_btnStop->isEnabled());
    EXPECT_EQ(stops.count(), 1);
    page.On_Run(false);
    EXPECT_EQ(stops.count(), 1);
}

} // namespace
} // namespace pamonitor_test
