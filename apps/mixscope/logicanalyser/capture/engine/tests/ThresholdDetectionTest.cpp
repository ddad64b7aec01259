// The window's thresholds: detected on the run time's demonstration model, rounded to the
// instrument's step, and sent again per controller when they changed.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "apps/mixscope/services/binding/tests/RunTimeSlots.h"
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

namespace {

class DemoThresholds : public ::testing::Test
{
protected:
    void TearDown() override { RunTimeSlots::Release(slot); }
    void ConnectDemo()
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        ASSERT_TRUE(RunTimeSlots::Bind(lib.folder()));
        // The family's demonstration model, whose histogram mode the run time answers itself.
        ASSERT_TRUE(RunTimeSlots::ConnectIntoSlotZero(slot, -1, 4));
    }

    StreamBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    ScriptedModalDialogs dialogs;
    TestCaptureWindow window;
    int32_t slot = -1;
};

class ThresholdResend : public StandInCapture<::testing::Test>
{
};

} // namespace

TEST_F(DemoThresholds, QuickDetectionOnTheDemonstrationModelSetsBothGroups)
{
    ConnectDemo();
    // The ASSERTs inside ConnectDemo() return only from that helper, so the test has to stop
    // itself when the connection failed.
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    int vm[1] = {slot};
    capture.setVMIndex(vm, 1);
    LaCaptureConfig sixteen;
    // Starts from the controller's current settings so that only the channel mask changes when the
    // configuration is applied.
    capture.FillCaptureConfig(&sixteen);
    sixteen.iLASel = 0xFFFF; // both groups recorded
    capture.ApplyCaptureConfig(sixteen);
    int pictures = 0;
    QObject::connect(&capture, &ZUV_LaCapture::sig_UpdateCaptureInfoPic, [&] { ++pictures; });
    const QString report = capture.autoDetectThresholds(nullptr);
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty()) << "found at once: no dialog";
    EXPECT_EQ(capture.Thresholds()[0], 1740);
    EXPECT_EQ(capture.Thresholds()[1], 1740);
    EXPECT_EQ(capture.Thresholds()[2], 1600) << "only the first instrument's groups";
    EXPECT_EQ(report.toStdString(), "Threshold detected successful\r\n\tGroup 1 : 1.74V\r\n\tGroup 2 : 1.74V");
    EXPECT_EQ(pictures, 1);
}

TEST_F(ThresholdResend, NothingDetectedShowsTheDialogAndACancelChangesNothing)
{
    ZUV_LaCapture capture(&window);
    int vm[1] = {1};
    capture.setVMIndex(vm, 1);
    const QString report = capture.autoDetectThresholds(nullptr); // the dialog is rejected
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "ZUV_AutoThresDlg");
    EXPECT_TRUE(report.isEmpty());
    // 1600 is the level a new controller holds, so all 16 entries must still have it after the
    // cancel.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(capture.Thresholds()[i], 1600);
}

TEST(ThresholdRounding, DetectedLevelsGoToTheNearestStep)
{
    // Levels are in millivolts and steps in microvolts: 1615 in steps of 20 mV is 80.75 steps,
    // which rounds to 81 and gives 1620. Halves go towards the higher value, also below zero: 1610
    // is 80.5 steps of 20 mV and gives 1620, while -1615 is -161.5 steps of 10 mV and gives -1610.
    const std::tuple<int32_t, int32_t, int32_t> rows[] = {
        {1615, 20000, 1620}, {1615, 10000, 1620}, {1614, 10000, 1610}, {1609, 20000, 1600},
        {1610, 20000, 1620}, {1744, 10000, 1740}, {-1615, 10000, -1610}, {0, 10000, 0}};
    for (const auto &[mv, step, out] : rows)
        EXPECT_EQ(RoundThresholdToStep(mv, step), out) << mv << " in steps of " << step;
}

TEST_F(ThresholdResend, EachControllerSendsItsOwnThresholdsOnceTheyChange)
{
    ZUV_LaCapture first(&window), second(&window);
    int vmFirst[2] = {1, 2}, vmSecond[1] = {3};
    first.setVMIndex(vmFirst, 2);
    second.setVMIndex(vmSecond, 1);
    standIn.reset();
    first.resendChangedThresholds();
    second.resendChangedThresholds(); // equal thresholds: sent all the same, to its own instrument
    // Each instrument takes two entries, and the last argument counts on across one controller's
    // instruments: 0 and 1 for its first, 2 and 3 for its second. The other controller starts
    // again at 0.
    EXPECT_EQ(standIn.callsOf("paSetLAThresholdEx"),
              (std::vector<std::string>{"paSetLAThresholdEx(1,1600,0)", "paSetLAThresholdEx(1,1600,1)",
                                        "paSetLAThresholdEx(2,1600,2)", "paSetLAThresholdEx(2,1600,3)",
                                        "paSetLAThresholdEx(3,1600,0)", "paSetLAThresholdEx(3,1600,1)"}));
    // One command for each of the three instruments, on top of the six threshold calls.
    EXPECT_EQ(standIn.callsOf("paSendCmd").size(), 3u);
    standIn.reset();
    first.resendChangedThresholds();
    second.resendChangedThresholds();
    EXPECT_TRUE(standIn.calls().empty()) << "unchanged: nothing sent";
    // Entry 3 is the second group of the first controller's second instrument, so the new level
    // shows up as paSetLAThresholdEx(2,1200,3).
    first.setThreshold(1200, 3);
    standIn.reset();
    first.resendChangedThresholds();
    // One changed entry makes the controller send all four of its thresholds again, to both
    // instruments.
    EXPECT_EQ(standIn.callsOf("paSetLAThresholdEx").size(), 4u);
    ASSERT_EQ(standIn.callsOf("paSendCmd").size(), 2u);
    EXPECT_EQ(standIn.callsOf("paSetLAThresholdEx")[3], "paSetLAThresholdEx(2,1200,3)");
    standIn.reset();
    // The change was made on the other controller, so this one still has nothing new to send,
    // although both share a window.
    second.resendChangedThresholds();
    EXPECT_TRUE(standIn.calls().empty());
}
