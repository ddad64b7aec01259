// The window's own flow around a capture: the close question and its save, repeat through
// event 1005, and the keys that a running capture ignores.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// In a home of its own: the repeat test writes an environment setting.
class WindowFlow : public ShellFolderTest
{
protected:
    void TearDown() override
    {
        LaSubWindow::SetSaveRequest({});
        ShellFolderTest::TearDown();
    }
    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
};

} // namespace

TEST_F(WindowFlow, TheCloseQuestionClosesOnlyWhenTheAnswerLetsTheCaptureGo)
{
    const struct
    {
        const char *answer;
        bool saveSucceeds;
        bool closed;
        int saves;
    } kRows[] = {
        {"Yes", true, true, 1},
        {"Yes", false, false, 1}, // the save failed: the window and its capture stay
        {"No", true, true, 0},
        {"Cancel", true, false, 0},
    };
    for (const auto &r : kRows) {
        int saves = 0;
        LaSubWindow::SetSaveRequest([&](LaSubWindow *) {
            ++saves;
            return r.saveSucceeds;
        });
        LaSubWindow window(&host);
        window.SetModified(true);
        dialogs.clickNext(QString::fromLatin1(r.answer));
        EXPECT_EQ(window.close(), r.closed) << r.answer << " " << r.saveSucceeds;
        EXPECT_EQ(saves, r.saves) << r.answer;
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().title, "ZUV");
        EXPECT_TRUE(dialogs.shown().last().text.startsWith("Save changes to..."));
    }
}

TEST_F(WindowFlow, AnUnmodifiedWindowClosesWithoutAQuestion)
{
    LaSubWindow window(&host);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(WindowFlow, RepeatWithIntervalZeroStartsTheNextCaptureThroughEvent1005)
{
    ASSERT_TRUE(SetEnvSettingValue(6, 0));
    LaSubWindow window(&host);
    QSignalSpy starts(window.Capture(), &ZUV_LaCapture::SetRunning);
    window.onRepeatStartCapture();
    ASSERT_TRUE(window.IsCaptureRunning());
    ASSERT_EQ(starts.count(), 1);

    window.onFinishedCapture(); // the engine's end of the first capture
    EXPECT_FALSE(window.IsCaptureRunning());
    EXPECT_TRUE(window.IsRepeat());
    EXPECT_EQ(window.RepeatDelayTimer().interval(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return starts.count() == 2; }, 5000));
    EXPECT_TRUE(window.IsCaptureRunning());
    window.onStopCapture();
    EXPECT_FALSE(window.IsRepeat());
}

TEST_F(WindowFlow, F8ShowsTheDeviceInformationOnlyWhileNoCaptureRuns)
{
    LaSubWindow window(&host);
    QTest::keyClick(&window, Qt::Key_F8);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().last().title, "Device Info");

    window.onStartCapture();
    ASSERT_TRUE(window.IsCaptureRunning());
    const int shown = dialogs.shown().size(); // the demo warning of the start
    QTest::keyClick(&window, Qt::Key_F8);
    EXPECT_EQ(dialogs.shown().size(), shown);
    window.onStopCapture();
}

TEST_F(WindowFlow, ATriggerChannelOutsideTheRecordingAsksBeforeTheStart)
{
    LaSubWindow window(&host);
    LaCaptureConfig config;
    window.Capture()->FillCaptureConfig(&config);
    config.iLASel = 0x0003;  // logic channels 0 and 1
    config.iDsoSel = 0x0001; // scope channel 0
    window.Capture()->ApplyCaptureConfig(config);

    window.Capture()->SetTriggerChannels({1, 0});
    window.onStartCapture();
    EXPECT_TRUE(window.IsCaptureRunning()) << "a subset of the recording asks nothing";
    window.onStopCapture();
    window.onFinishedCapture();
    for (const ShownMessageBox &b : dialogs.shown())
        EXPECT_NE(b.title, "Warning");

    window.Capture()->SetTriggerChannels({5, 0, 8193});
    dialogs.clickNext("No");
    const int before = dialogs.shown().size();
    window.onStartCapture();
    EXPECT_FALSE(window.IsCaptureRunning()) << "No stops the start";
    ASSERT_GT(dialogs.shown().size(), before);
    const ShownMessageBox &q = dialogs.shown().last();
    EXPECT_EQ(q.buttonTexts, (QStringList{"Yes", "No"}));
    EXPECT_TRUE(q.text.startsWith("The selected trigger channel is not included in the recording channels.\n"))
        << q.text.toStdString();
    EXPECT_TRUE(q.text.contains(", 5, \n\tDSO CH1\n")) << q.text.toStdString();
    EXPECT_TRUE(q.text.endsWith("Recording Channels:\n\t0, 1, \n\tDSO CH0\n\nDo you want to continue?"))
        << q.text.toStdString();
}


// 12 and 13 each restart or stop the channel-activity timer as setting 14 says; the end state
// is the same as for one of them.
TEST_F(WindowFlow, TheChannelActivityTimerFollowsSetting14ForEachChangedDisplayId)
{
    LaSubWindow window(&host);
    const struct
    {
        bool activity;
        QList<int> ids;
        bool running;
    } kRows[] = {
        {true, {12, 13}, true}, {false, {12, 13}, false}, {true, {13}, true},
        {false, {11}, false},   {true, {3, 99}, false}, // ids outside 11 to 14 leave it alone
    };
    for (const auto &r : kRows) {
        ASSERT_TRUE(SetEnvSettingValue(14, r.activity));
        window.ApplyEnvSettings(r.ids);
        EXPECT_EQ(window.ChannelActivityTimer().isActive(), r.running) << r.activity << " " << r.ids.size();
        if (r.running) {
            EXPECT_EQ(window.ChannelActivityTimer().interval(), 1000);
        }
    }
}
