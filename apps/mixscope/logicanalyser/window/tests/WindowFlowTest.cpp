// The window's own flow around a capture: the close question and its save, repeat through
// event 1005, and the keys that a running capture ignores.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/logicanalyser/window/tests/DemoRunFixture.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/settings/EnvProperties.h"
#include "common/stream/jXDataStream.h"
#include "apps/mixscope/reports/custom/LaCustomizeRptHandler.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// In a home of its own: the repeat test writes an environment setting.
class WindowFlow : public ShellFolderTest
{
protected:
    void TearDown() override
    {
        LaSubWindow::SetSaveRequest({});
        // A status tick without a device loads the run time to look for one; it goes with the test.
        RuntimeLibraryLoader::unload();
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
    EXPECT_TRUE(WaitUntil([&] { return starts.count() == 2; }));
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


// A settings change that no slot reported is found by the status tick's snapshot: the first
// tick takes one, an unchanged window stays unmodified, a change marks it once, and a modified
// window keeps no snapshot until it is saved.
TEST_F(WindowFlow, TheStatusTickMarksTheWindowModifiedWhenItsSettingsChange)
{
    LaSubWindow window(&host);
    QSignalSpy changes(&window, &VirtualSubWindow::sig_DataChange);
    window.OnStatusTimer();
    EXPECT_FALSE(window.SettingsSnapshot().isEmpty());
    window.OnStatusTimer();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(window.IsModified());

    window.SetReportKind(3);
    window.OnStatusTimer();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(window.IsModified());
    window.OnStatusTimer();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(window.SettingsSnapshot().isEmpty());

    // A save leaves the snapshot of what it wrote: the next ticks see no change.
    QByteArray section;
    {
        jXDataStream out(&section, QIODevice::WriteOnly);
        ASSERT_TRUE(window.SaveToStream(&out, false, false, -1, -1, nullptr));
    }
    window.SetModified(false);
    window.OnStatusTimer();
    window.OnStatusTimer();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(window.IsModified());
}

TEST_F(WindowFlow, TheStatusBarsCancelButtonStopsTheCustomisedReport)
{
    LaSubWindow window(&host);
    QSignalSpy stops(&window, &LaSubWindow::sigStopSearchThread);
    window.onStopButtonClicked();
    EXPECT_TRUE(window.CustomReport()->IsStopped());
    EXPECT_EQ(stops.count(), 1);
}

// A finished load reports its end as phase 13 (no text, a full bar, the report controls free),
// and the load's fresh snapshot makes the next tick take the loaded settings, not flag them.
TEST_F(WindowFlow, AFinishedLoadEndsTheProgressAndTakesTheLoadedSettings)
{
    LaSubWindow saved(&host);
    saved.SetReportKind(3);
    LaSubWindow window(&host);
    window.onCaptureProgress(0.5, 1);
    ASSERT_EQ(window.ProgressBar()->format(), "Data Transferring... 50.00%");
    ASSERT_TRUE(CopySection(saved, window, QStringLiteral("loaded.MSW")));
    window.FinishFileLoad();
    EXPECT_EQ(window.ProgressBar()->format(), QString());
    EXPECT_EQ(window.ProgressBar()->value(), 10000);
    EXPECT_EQ(window.ReportKind(), 3);
    window.resize(900, 600);
    window.grab().toImage().save(QCoreApplication::applicationDirPath() + "/lawindow_loaded.png");

    QSignalSpy changes(&window, &VirtualSubWindow::sig_DataChange);
    window.OnStatusTimer();
    window.OnStatusTimer();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(window.IsModified());
}

// A new window's default rows: four logic channels of each device and two scope channels, the
// first two of the device (or, for a scope model, its own two analog inputs).
TEST_F(WindowFlow, ANewWindowsSetUpAddsFourLogicAndTwoScopeRows)
{
    const struct
    {
        int model;
        QStringList names;
    } kRows[] = {
        {0, {"CH-00", "CH-01", "CH-02", "CH-03", "DSO CH0", "DSO CH1"}},
        {500, {"CH-00", "CH-01", "CH-02", "CH-03", "DSO CH1", "DSO CH2"}},
    };
    for (const auto &r : kRows) {
        LaSubWindow window(&host);
        if (r.model)
            window.SetModelIdOverride(r.model);
        ASSERT_TRUE(window.SetupDevice());
        QStringList names;
        for (int i = 0; i < window.Waveform()->LabelCount(); ++i)
            names << QString::fromLatin1(window.Waveform()->LabelTable()[i].szName);
        EXPECT_EQ(names, r.names) << "model " << r.model;
    }
}

// The end of a capture or a load (phases 4 and 13) tells the engine that samples exist, so
// that a glitch filter set afterwards runs on them; an empty capture leaves it nothing to run.
TEST_F(WindowFlow, TheEndOfACaptureOrLoadLetsTheGlitchFilterRunOnItsSamples)
{
    for (const auto &[phase, entries, runs] : {std::tuple{4, 3, true}, std::tuple{13, 3, true},
                                               std::tuple{13, 0, false}}) {
        LaSubWindow window(&host);
        CaptureLists *lists = window.Waveform()->GetCaptureLists();
        lists->Clear();
        for (int i = 0; i < entries; ++i) {
            const uint16_t v = uint16_t(i & 1);
            lists->AppendEntry(uint64_t(i) * 100, reinterpret_cast<const uint8_t *>(&v));
        }
        lists->PrepareForRead();
        ZUV_LaCapture *engine = window.Capture();
        engine->SetCaptureLists(lists);
        engine->SetCaptureDataPresent(false);
        engine->SetNewCaptureData(true);
        window.onCaptureProgress(0.0, phase);

        QSignalSpy progress(engine, &ZUV_LaCapture::sig_UpdateWFTConvertProgress);
        uint8_t flags[128] = {};
        flags[0] = 1;
        engine->onSWFilterUpdate(flags, 0, 10.0);
        const bool started = !progress.isEmpty() && progress.first().at(1).toInt() == 17;
        EXPECT_EQ(started, runs) << "phase " << phase << ", " << entries << " entries";
        EXPECT_TRUE(WaitUntil([&] { return !engine->SWFilter().IsBusy(); }));
    }
}

// Each of the display ids 11 to 14 restarts or stops the channel-activity timer as setting 14
// says; two of them end as one does.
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
