// Start, stop and repetition on the run time's demo analyser: the marker rows, the stop that
// waits for its worker only in the first run, the repeat limit, the record limit, and closing
// a window whose capture runs (its worker ends before the models go).
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/logicanalyser/window/tests/DemoRunFixture.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "testing/EventLoopWait.h"

#include <QTableView>

#include <cstring>

namespace pawindow_test {
namespace {

class CaptureControl : public PaWindowFixture
{
protected:
    void SetUp() override
    {
        PaWindowFixture::SetUp();
        runtime = std::make_unique<DemoRuntime>();
        if (!runtime->ready())
            GTEST_SKIP() << "the run time did not load: " << runtime->why();
        // The first run asks for the probe; the demo has none to report.
        for (int i = 0; i < 16; ++i)
            dialogs.clickNext(QStringLiteral("OK"));
    }
    void TearDown() override
    {
        window.reset();
        runtime.reset();
        PaWindowFixture::TearDown();
    }
    void OpenOnDemo()
    {
        Open(2240);
        window->SetDeviceSlot(0, DemoRuntime::kSlot);
    }
    void SetMode(int offset, uint8_t byte) { window->Session()->GetParamData()[offset] = byte; }
    void SetMode32(int offset, int32_t v) { std::memcpy(window->Session()->GetParamData() + offset, &v, 4); }
    void StartAndWaitRunning()
    {
        window->onCaptureStart();
        ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    }
    std::unique_ptr<DemoRuntime> runtime;
};

TEST_F(CaptureControl, WithoutADeviceTheStartDoesNothing)
{
    Open(2240);
    window->onCaptureStart();
    EXPECT_FALSE(window->HasCaptureWorker());
    EXPECT_TRUE(window->MarkerRows().isEmpty());
}

TEST_F(CaptureControl, ADemoCaptureStartsMarksAndStops)
{
    OpenOnDemo();
    SetMode(284, 0); // no repetition
    StartAndWaitRunning();
    EXPECT_EQ(window->MarkerRows(), (QStringList{"Capture Started", "Demo mode"}));
    EXPECT_TRUE(window->IsBusy());
    // The first run's stop runs the wait dialog, whose worker watches the capture until it ends.
    dialogs.actOnNextDialog([](QDialog &d) { d.exec(); });
    window->onCaptureStopCheck();
    EXPECT_FALSE(window->HasCaptureWorker());
    EXPECT_FALSE(window->IsCaptureRunning());
    EXPECT_EQ(window->MarkerRows().last(), QStringLiteral("Capture Stopped"));
    EXPECT_EQ(window->StopWaits(), 1);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("PAWaitStopDlg"));
    EXPECT_TRUE(dialogs.shownDialogs().last().hadParent);
    EXPECT_TRUE(window->Ui()->tableView->isEnabled());
    // The marker rows are records of the table.
    Refresh();
    EXPECT_GE(window->DataModel(0)->Store()->GetCount(), 3u);
    EXPECT_GE(window->DataModel(0)->rowCount(), 3);
    EXPECT_GE(window->Ui()->tableView->model()->rowCount(), 3);
}

TEST_F(CaptureControl, ARepeatLimitOfThreeGivesThreeRunsAndNoFourth)
{
    OpenOnDemo();
    SetMode(284, 1);
    SetMode32(288, 3);
    StartAndWaitRunning();
    int boundaries = 0;
    while (window->PauseCaptureRunning() && boundaries < 10)
        ++boundaries;
    EXPECT_EQ(boundaries, 2);
    EXPECT_EQ(window->MarkerRows(),
              (QStringList{"Repetitive 1 times", "Demo mode", "Repetitive 2 times", "Repetitive 3 times"}));
    window->onCaptureStopCheck();
    // A later run of a repetition stops without the wait dialog.
    EXPECT_EQ(window->StopWaits(), 0);
    for (const ShownDialog &d : dialogs.shownDialogs())
        EXPECT_NE(d.className, QStringLiteral("PAWaitStopDlg"));
}

TEST_F(CaptureControl, RepeatLimitZeroRepeatsUntilStopped)
{
    OpenOnDemo();
    SetMode(284, 1);
    SetMode32(288, 0);
    StartAndWaitRunning();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(window->PauseCaptureRunning()) << i;
    window->onCaptureStopCheck();
    EXPECT_FALSE(window->PauseCaptureRunning());
    EXPECT_EQ(window->MarkerRows().filter(QStringLiteral("Repetitive")).size(), 6);
}

TEST_F(CaptureControl, TheRecordLimitFollowsTheModeSettings)
{
    Open(2240);
    const struct { uint8_t on; int32_t mode; int32_t custom; int limit; } cases[] = {
        {1, 0, 60000000, 50000000}, {1, 0, 20000, 20000}, {1, 1, 0, 50000000}, {1, 2, 0, 10000},
    };
    for (const auto &c : cases) {
        SetMode(312, c.on);
        SetMode32(316, c.mode);
        SetMode32(320, c.custom);
        EXPECT_EQ(window->RecordLimit(), c.limit) << c.custom;
    }
    SetMode(312, 0);
    EXPECT_TRUE(window->RecordLimit() == 17510400 || window->RecordLimit() == 70041600);
}

TEST_F(CaptureControl, ClosingDuringACaptureEndsTheWorkerBeforeTheModelsGo)
{
    OpenOnDemo();
    StartAndWaitRunning();
    QTest::qWait(200);
    window.reset(); // the destructor stops the worker; AddressSanitizer watches the models
    SUCCEED();
}

TEST_F(CaptureControl, ClosingAModifiedWindowWithCancelLeavesItOpenWithTheCaptureStopped)
{
    OpenOnDemo();
    StartAndWaitRunning();
    window->SetModified(true);
    dialogs.clickNext(QStringLiteral("Cancel"));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->IsCaptureRunning());
    EXPECT_FALSE(window->HasCaptureWorker());
}

TEST(DevicePositionSpan, HalvedForEachDoublingASmallMemoryNeeds)
{
    const struct { qint64 mib; int span; } cases[] = {
        {0, 65536}, {-1, 65536}, {1024, 65536}, {4096, 65536}, {512, 32768}, {256, 16384}, {300, 16384}, {1, 64}};
    for (const auto &c : cases)
        EXPECT_EQ(PASubWindow::DevicePositionSpan(c.mib), c.span) << c.mib;
}

} // namespace
} // namespace pawindow_test
