// The main window's validation runs and its open, on two simulated scopes behind the USB layer
// (and on the demo instrument for the device requirement), under the offscreen platform: the EV
// settings entering EV mode, the run, stop and clear controls, the save question, the stop
// conditions, the wait for the worker through the clock seam, the remote EV commands once the
// window is in EV mode, the browse controls and the open's statuses; and an EV run of the
// automation library on scopes playing I2C traffic, its report's pictures and its records shown
// by the remote record command.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/reports/JxEVHtmlReport_Detail.h"
#include "apps/scopeapp/reports/JxPwrSeqHtmlReportDlg.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/remote/RemoteCommandTree.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "sim/scope/BusSignals.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedDesktop.h"
#include "testing/scopeapi_fake/FakeScopeApi.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"
#include "testing/EventLoopWait.h"
#include "common/scope/ev/EvSettings.h"
#include "common/stream/jXDataStream.h"

#include <QBuffer>
#include <QFileInfo>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

template <typename F> F DisplayEntry(int ordinal)
{
    return reinterpret_cast<F>(DsoDisplayOrdinal(ordinal));
}

class ValidationFixture : public ShellFolderTest
{
protected:
    void start(int scopes)
    {
        useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        mainWindowHooks().exitProcess = [](int) {};
        mainWindowHooks().makeAutomation = makeAutomation;
        mainWindowHooks().operationCalled = [this](const char *name, int a, int b) {
            operations << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(a).arg(b);
        };
        const char *serials[] = {"ZS-EV01", "ZS-EV02"};
        for (int i = 0; i < scopes && i < 2; ++i) {
            sim::SimScope::Options o = ScopeBench::scope(504, serials[i]);
            if (inputs)
                inputs(o.signal);
            bench.plug(o);
        }
        options.primaryInstance = true;
        // Instruments of a model that validates (hardware version 19). Two: the device dialog
        // of the start is answered with OK.
        if (scopes > 1)
            dialogs.acceptNextDialog();
        window = std::make_unique<MainWindow>(nullptr, &options);
        window->resize(1280, 800);
        visa = std::make_unique<JxVISA>();
        visa->setCommandTable(scopeapp::RemoteCommandTree, scopeapp::RemoteCommandTreeRows);
        QObject::connect(visa.get(), &JxVISA::receivedCommand, window.get(), &MainWindow::receivedCommand);
        QObject::connect(window.get(), &MainWindow::storeResponse, visa.get(), &JxVISA::storeResponse);
    }
    void TearDown() override
    {
        visa.reset();
        window.reset();
        mainWindowHooks() = MainWindowHooks();
        ShellFolderTest::TearDown();
    }
    // Only the test drives the window: the worker and the draw loop stand still.
    void quiet()
    {
        window->acquisitionWorker()->Stop(true);
        window->acquisitionWorker()->SetStatus(DsoAcquisition::kIdle);
        DisplayEntry<DsoOrdinal::StopDrawThread>(DsoOrdinal::kStopDrawThread)(window->renderer(), true);
        QCoreApplication::processEvents();
    }
    QString ask(const char *command)
    {
        QSignalSpy answers(window.get(), &MainWindow::storeResponse);
        uint32_t job = 0;
        JxVISAPrivate::writeCommand(&job, command);
        if (answers.isEmpty())
            return QStringLiteral("<no answer>");
        return QStringLiteral("%1 %2").arg(answers.last().at(2).toUInt()).arg(
            QString::fromUtf8(answers.last().at(3).toByteArray()).trimmed());
    }
    // Enters EV mode through the EV button, the wizard accepted with its settings.
    bool workerStopped() const { return (window->acquisitionWorker()->Status() >> 8) == 4; }
    void enterEvMode()
    {
        dialogs.acceptNextDialog();
        window->form()->btnEV->click();
    }
    int boxesTitled(const QString &title) const
    {
        int n = 0;
        for (const ShownDialog &d : dialogs.shownDialogs())
            n += d.title == title ? 1 : 0;
        for (const ShownMessageBox &b : dialogs.shown())
            n += b.title == title ? 1 : 0;
        return n;
    }

    // The inputs of a capture log as the library logs them (the settings, one acquisition of the
    // simulated scopes and the EV settings), with the library's core made by a first EV pass.
    void writeReplayInputs()
    {
        ASSERT_TRUE(WaitUntil([&] { return window->activeSubWindow()->hasWaveData(); }));
        // One record's bytes as the library logs them: the settings and the acquisition.
        const WAVE_DATA shown = window->activeSubWindow()->waveData();
        QByteArray wave;
        {
            QBuffer buffer(&wave);
            buffer.open(QIODevice::WriteOnly);
            jXDataStream stream(&buffer);
            ASSERT_TRUE(shown.WriteTo(stream, nullptr, nullptr, true, true));
            stream.finish();
        }
        ASSERT_GT(wave.size(), 8192);   // read in more than one piece
        const auto writeFile = [](const QString &name, const QByteArray &bytes) {
            QFile f(name);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        ASSERT_TRUE(QDir().mkpath(path("logs")));
        ASSERT_TRUE(writeFile(path("logs/SETTINGS"), CtrlPanelParam::Save(window->ctrlParam())));
        ASSERT_TRUE(writeFile(path("logs/WAVE"), wave));
        ASSERT_TRUE(writeFile(path("logs/EVSETTINGS"), SerializeEVSettings(window->activeSubWindow()->evSettings())));

        // The library's core is made by the first validation pass.
        enterEvMode();
        ASSERT_TRUE(WaitUntil([&] { return window->acquisitionWorker()->validationActive(); }));
    }
    // Writes and replays a log of `count` records of the inputs above.
    void replayLog(const QString &log, int count)
    {
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/scopeapp/shell/mainwindow/tests/ev_capture_log_writer.py"),
            {log, QStringLiteral("3"), QStringLiteral("0"), path("logs/SETTINGS"), path("logs/WAVE"), QString::number(count)});
        ASSERT_TRUE(run.ok()) << run;
        window->on_bnEVClear_clicked();
        window->EVReplay(log);
    }

    // What the scopes' inputs carry (none: the simulator's idle inputs).
    std::function<void(sim::SignalModel &)> inputs;
    // The automation library the window drives (none: the library itself).
    std::function<std::unique_ptr<AcqAutomation>()> makeAutomation;
    ScopeBench bench;
    ScriptedModalDialogs dialogs;
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<JxVISA> visa;
    QStringList operations;
};

class ValidationOnDemo : public ValidationFixture
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        start(0);
    }
};

class ValidationOnScopes : public ValidationFixture
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        start(2);
        ASSERT_TRUE(window->hasRealDevice());
    }
};

// A stand-in for the automation library without a test for I2C, which the library itself will
// always have: a standard the library does not know.
class ValidationWithoutAnI2cTest : public ValidationFixture
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        makeAutomation = [this] {
            auto api = std::make_unique<FakeScopeApi>();
            api->setUnknownStandards({"I2C"});
            api->scriptStatus(FakeScopeApi::EV, {7});
            fake = api.get();
            return std::unique_ptr<AcqAutomation>(std::move(api));
        };
        start(2);
        ASSERT_TRUE(window->hasRealDevice());
    }
    int starts() const { return fake->starts(FakeScopeApi::EV, false) + fake->starts(FakeScopeApi::EV, true); }
    // The text of the next box, which is closed.
    void readNextBox(QString *text)
    {
        dialogs.actOnNextDialog([text](QDialog &d) {
            if (QLabel *message = d.findChild<QLabel *>(QStringLiteral("lbMsg")))
                *text = message->text();
            d.reject();
        });
    }
    FakeScopeApi *fake = nullptr;
};

TEST_F(ValidationWithoutAnI2cTest, AnEvRunOnAStandardTheLibraryDoesNotKnowSaysSoAndStartsNothing)
{
    const QString title = QStringLiteral("Validation Not Available");
    // The EV settings applied on I2C ask for a free run: the worker finds no test, starts
    // nothing and the run is stopped with the box naming the standard.
    QString said;
    dialogs.acceptNextDialog();   // the wizard, as it comes
    readNextBox(&said);
    window->form()->btnEV->click();
    ASSERT_TRUE(WaitUntil([&] { return boxesTitled(title) == 1 && window->ctrlParam().iRunState == 0; }))
        << "waited for the box and the stop; boxes " << boxesTitled(title) << ", run state "
        << window->ctrlParam().iRunState << ", standards asked " << fake->standards().size();
    EXPECT_TRUE(said.contains(QLatin1String("I2C"))) << said.toStdString();
    EXPECT_TRUE(window->ctrlParam().IsEVMode());
    EXPECT_EQ(window->ctrlParam().iRunState, 0);
    EXPECT_EQ(starts(), 0);
    EXPECT_EQ(fake->statusPolls(FakeScopeApi::EV), 0);
    EXPECT_EQ(window->form()->lbEVInfo->text(), QStringLiteral("---"));

    // Each run button now says so at once and publishes nothing: the settings stay stopped, the
    // results and the capture log stay as they were.
    window->acquisitionWorker()->setTestCount(3);
    for (auto slot : {&MainWindow::on_bnRunStopEV_clicked, &MainWindow::on_bnFreeRunEV_clicked,
                      &MainWindow::on_bnSingleEV_clicked}) {
        const int boxes = boxesTitled(title);
        said.clear();
        readNextBox(&said);
        (window.get()->*slot)();
        EXPECT_EQ(boxesTitled(title), boxes + 1);
        EXPECT_TRUE(said.contains(QLatin1String("I2C"))) << said.toStdString();
        EXPECT_EQ(window->ctrlParam().iRunState, 0);
    }
    EXPECT_EQ(window->acquisitionWorker()->testCount(), 3u) << "the results were cleared for a run that never started";
    EXPECT_EQ(starts(), 0);
}

TEST_F(ValidationOnDemo, TheDemoInstrumentGivesDeviceRequiredAndChangesNothing)
{
    const CtrlPanelParam before = window->ctrlParam();
    const int boxes = boxesTitled(QStringLiteral("Device Required"));
    window->form()->btnEV->click();
    EXPECT_EQ(boxesTitled(QStringLiteral("Device Required")), boxes + 1);
    EXPECT_FALSE(window->ctrlParam().IsValidationMode());
    EXPECT_FALSE(window->bEVMode);
    // A window in EV mode on the demo instrument: the run buttons ask for a device too.
    WfmSubWnd *sub = window->activeSubWindow();
    sub->setWorkMode(WfmSubWnd::kEvMode);
    CtrlPanelParam p = window->ctrlParam();
    p.SetValidationMode(0);
    p.iRunState = 0;
    sub->setCtrlParam(p, 0);
    window->on_bnRunStopEV_clicked();
    window->on_bnFreeRunEV_clicked();
    window->on_bnSingleEV_clicked();
    EXPECT_EQ(boxesTitled(QStringLiteral("Device Required")), boxes + 4);
    EXPECT_EQ(window->ctrlParam().iRunState, 0);
    EXPECT_EQ(before.iChannelCount, window->ctrlParam().iChannelCount);
}

TEST_F(ValidationOnScopes, TheEvSettingsEnterEvModeAndTheRemoteEvCommandsAnswer)
{
    EXPECT_TRUE(ask("EV:ACQUISITIONCOUNT?").startsWith(QStringLiteral("9995"))) << ask("EV:ACQUISITIONCOUNT?").toStdString();
    enterEvMode();
    const CtrlPanelParam p = window->ctrlParam();
    EXPECT_EQ(window->activeSubWindow()->workMode(), int(WfmSubWnd::kEvMode));
    EXPECT_TRUE(p.IsEVMode());
    EXPECT_TRUE(p.uModeFlags & ModeFlag::kValidationFreeRun);
    EXPECT_EQ(p.iRunState, -1);
    EXPECT_TRUE(window->bEVMode);
    EXPECT_FALSE(window->form()->bnOpenFile->isEnabled());
    EXPECT_FALSE(window->form()->bnSaveAs->isEnabled());
    EXPECT_FALSE(window->evCaptureLog().isEmpty());
    const QString answer = ask("EV:ACQUISITIONCOUNT?");
    EXPECT_FALSE(answer.startsWith(QStringLiteral("9995"))) << answer.toStdString();

    // Exit: standard mode with the standard settings as they were.
    window->setRemoteCommandRunning(true);
    window->on_bnExitEV_clicked();
    window->setRemoteCommandRunning(false);
    EXPECT_EQ(window->activeSubWindow()->workMode(), int(WfmSubWnd::kScopeMode));
    EXPECT_FALSE(window->ctrlParam().IsValidationMode());
    EXPECT_FALSE(window->bEVMode);
    EXPECT_TRUE(window->form()->bnOpenFile->isEnabled());
    EXPECT_TRUE(ask("EV:ACQUISITIONCOUNT?").startsWith(QStringLiteral("9995")));
}

// Settings of a bus the wizard has no pages for (JEDEC I3C (DDR5), as an EV file or a capture log
// brings them): the EV button says so and keeps them; only asked to replace them does it open
// the wizard, on its first bus's defaults.
TEST_F(ValidationOnScopes, TheEvButtonKeepsSettingsTheWizardCannotShowUnlessAskedToReplaceThem)
{
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EV_SETTINGS ddr5 = sub->evSettings();
    EVSettings_UI::defaultSettings(ddr5);
    ddr5.fDefault = 0;
    ddr5.iBusType = 9;
    ASSERT_TRUE(sub->setEvSettings(ddr5));
    const int before = dialogs.shownDialogs().size();
    QString said;
    dialogs.actOnNextDialog([&said](QDialog &d) {
        if (QLabel *message = d.findChild<QLabel *>(QStringLiteral("lbMsg")))
            said = message->text();
        d.reject();
    });
    window->form()->btnEV->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), before + 1) << "the wizard opened after the box";
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("JxMessageBox"));
    EXPECT_TRUE(said.contains(QLatin1String("JEDEC I3C (DDR5)"))) << said.toStdString();
    EXPECT_EQ(int(sub->evSettings().iBusType), 9);
    EXPECT_EQ(sub->evSettings().fDefault, 0);

    // Asked to replace them: the wizard opens on the first bus; closed, it changes nothing.
    QString shownBus;
    dialogs.acceptNextDialog();
    dialogs.actOnNextDialog([&shownBus](QDialog &d) {
        if (auto *wizard = qobject_cast<EVSettings_UI *>(&d))
            shownBus = QString::number(wizard->settings().iBusType) + QLatin1Char('/') +
                       QString::number(wizard->settings().fDefault);
        d.reject();
    });
    window->form()->btnEV->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), before + 3);
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("EVSettings_UI"));
    EXPECT_EQ(shownBus, QStringLiteral("0/1")) << "the wizard was given " << shownBus.toStdString();
    EXPECT_EQ(int(sub->evSettings().iBusType), 9);
}

TEST_F(ValidationOnScopes, AnAnalysingRunAsksAboutUnsavedResultsUnlessARemoteCommandRuns)
{
    enterEvMode();
    quiet();
    window->on_bnStopEV_clicked();
    DsoAcquisition *worker = window->acquisitionWorker();
    const auto prepare = [&] {
        CtrlPanelParam p = window->ctrlParam();
        p.iRunState = 0;
        window->activeSubWindow()->setCtrlParam(p, 0);
        worker->setTestCount(5);
        window->setFlags(MainWindow::kUnsaved, 0);
    };
    const QString question =
        QStringLiteral("All unsaved result will be lost when start new EV analysis, do you wish to save current EV result?");
    const auto asked = [&] {
        int n = 0;
        for (const ShownMessageBox &b : dialogs.shown())
            n += b.text == question ? 1 : 0;
        return n;
    };

    // Cancel: no run.
    prepare();
    dialogs.clickNext(QStringLiteral("Cancel"));
    window->on_bnRunStopEV_clicked();
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(window->ctrlParam().iRunState, 0);
    QStringList buttons = dialogs.shown().last().buttonTexts;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "No", "Yes"}));

    // Yes, then a save that is cancelled: the bit stays, no run.
    prepare();
    mainWindowHooks().saveAs = [](MainWindow &) {};
    dialogs.clickNext(QStringLiteral("Yes"));
    window->on_bnRunStopEV_clicked();
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(window->ctrlParam().iRunState, 0);

    // No: the analysing run starts with the limit of the unchecked box (none).
    prepare();
    window->form()->ckEVAcqStop->setChecked(false);
    dialogs.clickNext(QStringLiteral("No"));
    window->on_bnRunStopEV_clicked();
    EXPECT_EQ(asked(), 3);
    CtrlPanelParam p = window->ctrlParam();
    EXPECT_EQ(p.iRunState, -1);
    EXPECT_FALSE(p.uModeFlags & ModeFlag::kValidationFreeRun);
    EXPECT_EQ(worker->stopCount(), uint64_t(-1));
    EXPECT_EQ(worker->testCount(), 0u);   // cleared

    // Under a remote command: never asked; the checked limit goes to the worker.
    prepare();
    window->form()->ckEVAcqStop->setChecked(true);
    window->form()->spEVAcqStop->setValue(25);
    window->setRemoteCommandRunning(true);
    window->on_bnRunStopEV_clicked();
    window->setRemoteCommandRunning(false);
    EXPECT_EQ(asked(), 3);
    EXPECT_EQ(window->ctrlParam().iRunState, -1);
    EXPECT_EQ(worker->stopCount(), 25u);
}

TEST_F(ValidationOnScopes, StopWaitsForTheWorkerThroughTheClockAndGivesUpAfterTenSeconds)
{
    enterEvMode();
    quiet();
    DsoAcquisition *worker = window->acquisitionWorker();
    ScriptedClock clock(1000);
    clock.setAutoAdvance(true);
    // A stopped worker: no wait at all.
    worker->SetStatus(DsoAcquisition::kIdle);
    window->on_bnStopEV_clicked();
    EXPECT_EQ(clock.elapsedMs(), 1000);
    EXPECT_EQ(window->ctrlParam().iRunState, 0);
    EXPECT_EQ(window->form()->lbEVInfo->text(), QStringLiteral("Acquisition Count: 0\nFail Count: 0"));
    // A worker that never stops: 10 s of the program's clock, then the stop completes.
    worker->SetStatus(DsoAcquisition::kArmed);
    window->on_bnStopEV_clicked();
    EXPECT_GE(clock.elapsedMs() - 1000, 10000);
    EXPECT_LT(clock.elapsedMs() - 1000, 10100);
    EXPECT_EQ(window->ctrlParam().iRunState, 0);
}

TEST_F(ValidationOnScopes, TheStopConditionsOfEvAndPowerSequenceRuns)
{
    enterEvMode();
    quiet();
    DsoAcquisition *worker = window->acquisitionWorker();
    WfmSubWnd *sub = window->activeSubWindow();
    struct Case
    {
        int type;         // 0 EV, 1 power sequence
        bool failBox;
        int failLimit;
        uint64_t fails, stopCount, tests;
        bool stops;
    };
    const Case cases[] = {
        {0, true, 3, 3, 0, 10, false},  // EV: not at the limit
        {0, true, 3, 4, 0, 10, true},   // EV: past it
        {1, true, 3, 3, 0, 10, true},   // power sequence: at it
        {1, true, 3, 2, 0, 10, false},
        {0, false, 0, 9, 0, 10, false}, // the box unchecked
        {0, false, 0, 0, 10, 10, true}, // the acquisition limit reached
        {0, false, 0, 0, 10, 9, false},
        {1, false, 0, 0, 4, 4, true},
    };
    for (const Case &c : cases) {
        CtrlPanelParam p = window->ctrlParam();
        p.SetValidationMode(c.type);
        p.SetEVRun(false);
        p.SetRunState(true);
        sub->setCtrlParam(p, 0);
        window->form()->ckEVFailStop->setChecked(c.failBox);
        window->form()->spEVFailStopCount->setValue(c.failLimit);
        worker->SetStopCount(c.stopCount);
        worker->setTestCount(c.tests);
        worker->setFailCount(c.fails);
        window->takeValidationAcquisition(sub);
        EXPECT_EQ(window->ctrlParam().iRunState == 0, c.stops)
            << "type " << c.type << " fails " << c.fails << " limit " << c.failLimit << " count " << c.stopCount;
        EXPECT_EQ(window->form()->lbEVInfo->text(),
                  QStringLiteral("Acquisition Count: %1\nFail Count: %2").arg(c.tests).arg(c.fails));
    }
}

TEST_F(ValidationOnScopes, BrowsingReloadsTheKeptAcquisitionsAndNextOnTheLastStaysThere)
{
    ASSERT_TRUE(WaitUntil([&] { return window->activeSubWindow()->hasWaveData(); }));
    // The worker is stopped before EV mode starts its free acquisition: a worker that began one
    // would keep counting these passes as free ones.
    quiet();
    enterEvMode();
    WfmSubWnd *sub = window->activeSubWindow();
    CtrlPanelParam p = window->ctrlParam();
    p.SetRunState(false);
    p.SetEVRun(false);
    sub->setCtrlParam(p, 0);
    window->acquisitionWorker()->SetStopCount(0);
    window->form()->ckEVFailStop->setChecked(false);
    ASSERT_FALSE(window->acquisitionWorker()->isFreeRunValidation());
    // Three kept acquisitions, as three finished analysing passes leave them.
    for (int i = 0; i < 3; ++i)
        window->takeValidationAcquisition(sub);
    ASSERT_EQ(sub->waveBufferFileCount(), 3);
    EXPECT_EQ(window->form()->spEVBrowse->suffix(), QStringLiteral(" / 3"));
    EXPECT_EQ(window->form()->spEVBrowse->value(), 3);
    operations.clear();
    window->on_bnEVBrowseNext_clicked();
    EXPECT_EQ(window->form()->spEVBrowse->value(), 3);
    EXPECT_EQ(sub->waveBufferIndex(), 2);
    window->on_bnEVBrowseFirst_clicked();
    EXPECT_EQ(sub->waveBufferIndex(), 0);
    window->on_bnEVBrowsePrev_clicked();
    EXPECT_EQ(window->form()->spEVBrowse->value(), 1);
    window->on_bnEVBrowseLast_clicked();
    EXPECT_EQ(sub->waveBufferIndex(), 2);
    // Without analysis only a repaint; an index outside the range reloads nothing.
    window->on_ReloadEVBrowse(2, false);
    EXPECT_EQ(sub->waveBufferIndex(), 1);
    window->on_ReloadEVBrowse(9, true);
    EXPECT_EQ(sub->waveBufferIndex(), 1);
    EXPECT_TRUE(operations.contains(QStringLiteral("on_ReloadEVBrowse 2 0")));

    // Clear: the kept files and the browse range go.
    window->on_bnEVClear_clicked();
    EXPECT_EQ(sub->waveBufferFileCount(), 0);
    EXPECT_EQ(window->form()->spEVBrowse->suffix(), QStringLiteral(" / 0"));
    EXPECT_EQ(window->form()->lbEVInfo->text(), QStringLiteral("---"));
}

TEST_F(ValidationOnScopes, OpeningTellsEachStatusAndASavedWaveformComesBackInANewWindow)
{
    ASSERT_TRUE(WaitUntil([&] { return window->activeSubWindow()->hasWaveData(); }));
    const int before = window->waveformWindows().size();
    // A cancelled file dialog: nothing.
    window->form()->bnOpenFile->click();
    EXPECT_EQ(window->waveformWindows().size(), before);
    EXPECT_EQ(dialogs.shownChoosers().last().caption, QStringLiteral("Select File"));
    EXPECT_EQ(dialogs.shownChoosers().last().filter,
              QStringLiteral("DSO / EV Files (*.MOW *.MEV);;DSO Files (*.MOW);;Mirel EV Files (*.MEV)"));

    // Files that are not ours: the statuses' texts, no window.
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    QByteArray analyser;
    {
        QDataStream s(&analyser, QIODevice::WriteOnly);
        s << qint32(12) << quint32(0x16118B03) << qint64(0);
    }
    QByteArray foreign;
    {
        QDataStream s(&foreign, QIODevice::WriteOnly);
        s << qint32(12) << quint32(0x12345678) << qint64(0);
    }
    const Case cases[] = {
        {analyser, QStringLiteral("This file was saved by Mirel ZUV (Logic Analyzer / Protocol Analyzer).")},
        {foreign, QStringLiteral("File format invalid!")},
    };
    for (const Case &c : cases) {
        QFile f(path("odd.MOW"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        dialogs.chooseNext(path("odd.MOW"));
        window->form()->bnOpenFile->click();
        EXPECT_EQ(window->waveformWindows().size(), before);
        ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
        EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("File Load Error"));
    }

    // Save the shown waveform, then open it: a new, current window with the same samples.
    quiet();
    const WAVE_DATA shown = window->activeSubWindow()->waveData();
    dialogs.actOnNextDialog([this](QDialog &d) {
        auto &dlg = static_cast<SaveAsSettingDlg &>(d);
        dlg.cbFileType->setCurrentIndex(FILE_WFM);
        dlg.cbFileDir->setCurrentText(path("saved"));
        dlg.bnOK->click();
    });
    window->form()->bnSaveAs->click();
    ASSERT_TRUE(QFileInfo::exists(path("saved.MOW")));
    EXPECT_FALSE(window->flags() & MainWindow::kUnsaved);
    dialogs.chooseNext(path("saved.MOW"));
    window->form()->bnOpenFile->click();
    ASSERT_EQ(window->waveformWindows().size(), before + 1);
    WfmSubWnd *opened = window->activeSubWindow();
    EXPECT_EQ(opened, window->waveformWindows().last());
    const WAVE_DATA back = opened->waveData();
    ASSERT_TRUE(back.dataPresent);
    ASSERT_EQ(back.buffers.size(), shown.buffers.size());
    EXPECT_EQ(back.bufferSizes, shown.bufferSizes);
    EXPECT_EQ(back.analogCodes, shown.analogCodes);
    for (int d = 0; d < shown.buffers.size(); ++d) {
        ASSERT_EQ(bool(back.buffers.at(d)), bool(shown.buffers.at(d)));
        // The samples the acquisition holds (a buffer may be larger than its fill).
        if (shown.buffers.at(d)) {
            const size_t n = size_t(shown.bufferSizes.value(d));
            ASSERT_GE(back.buffers.at(d)->size(), n);
            ASSERT_GE(shown.buffers.at(d)->size(), n);
            EXPECT_TRUE(std::equal(shown.buffers.at(d)->begin(), shown.buffers.at(d)->begin() + n,
                                   back.buffers.at(d)->begin()))
                << "device " << d;
        }
    }

    // Ten windows: the eleventh file is refused with 260's text.
    while (window->waveformWindows().size() < MainWindow::kMaxWaveWindows)
        window->addWaveWindow(QStringLiteral("extra"));
    dialogs.chooseNext(path("saved.MOW"));
    window->form()->bnOpenFile->click();
    EXPECT_EQ(window->waveformWindows().size(), MainWindow::kMaxWaveWindows);
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("File Load Error"));
}

TEST_F(ValidationOnScopes, CaptureLogsOfAnIndependentWriterReplayIntoTheBrowse)
{
    ASSERT_NO_FATAL_FAILURE(writeReplayInputs());
    const auto writeFile = [](const QString &name, const QByteArray &bytes) {
        QFile f(name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };

    struct Case
    {
        int version, standardType, count;
        const char *damage;
        int read, cached;
    };
    const Case cases[] = {
        {3, 0, 3, "", 3, 3},
        {2, -1, 2, "", 2, 2},          // no settings blob: the window's settings
        {3, 12, 3, "cut", 2, 2},       // ends inside the last record
        {3, 0, 3, "settings", 3, 2},   // the last record's settings do not load
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString log = path(QStringLiteral("logs/log%1.bin").arg(++n));
        QStringList args{log, QString::number(c.version), QString::number(c.standardType), path("logs/SETTINGS"),
                         path("logs/WAVE"), QString::number(c.count)};
        if (*c.damage)
            args << QLatin1String(c.damage);
        const jxtest::PythonRun run =
            jxtest::RunPythonScript(QStringLiteral("apps/scopeapp/shell/mainwindow/tests/ev_capture_log_writer.py"), args);
        ASSERT_TRUE(run.ok()) << run;
        // Each replay is a first one: leave re-analysis mode between them.
        window->on_bnEVClear_clicked();
        window->EVReplay(log);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        const ShownMessageBox box = dialogs.shown().last();
        EXPECT_EQ(box.title, QStringLiteral("Replay Complete")) << log.toStdString();
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Records read: %1\nRecords decoded: %2\nCached for browsing: %2\n")
                                            .arg(c.read)
                                            .arg(c.cached)))
            << box.text.toStdString();
        EXPECT_EQ(window->activeSubWindow()->waveBufferFileCount(), c.cached);
        EXPECT_EQ(window->form()->spEVBrowse->maximum(), c.cached);
        const CtrlPanelParam p = window->ctrlParam();
        EXPECT_TRUE(p.IsEVMode());
        EXPECT_TRUE(p.uModeFlags & ModeFlag::kValidationPaused);
        EXPECT_EQ(p.iRunState, 0);
        EXPECT_FALSE(window->form()->bnStopEV->isEnabled());
        EXPECT_EQ(window->evCaptureLog(), log);
    }
    // A foreign file: the error box, nothing changes.
    ASSERT_TRUE(writeFile(path("logs/foreign.bin"), QByteArray(64, 'x')));
    window->EVReplay(path("logs/foreign.bin"));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Invalid or unsupported EV Capture Log file."));
}

TEST_F(ValidationOnScopes, RowMarksFromTheWindowReachTheListAndTheWindowsCopy)
{
    enterEvMode();
    quiet();
    WfmSubWnd *sub = window->activeSubWindow();
    window->bEVSettingsChanged = false;
    // The detail table's context menu marks a whole row.
    emit sub->sig_EVDetailBulkMarkChanged(0, 4, 3, 1, 2, true);
    ASSERT_EQ(window->lstExclusionMarks.size(), 1);
    EXPECT_EQ(window->lstExclusionMarks.first().iMeasIdx, -1);
    EXPECT_EQ(sub->exclusionMarks().size(), 1);
    EXPECT_TRUE(window->fExclusionMarksChanged);
    // Marked twice: still one.
    emit sub->sig_EVDetailBulkMarkChanged(0, 4, 3, 1, 2, true);
    EXPECT_EQ(window->lstExclusionMarks.size(), 1);
    // With new settings pending, marking is refused and unmarking works.
    window->bEVSettingsChanged = true;
    emit sub->sig_EVDetailBulkMarkChanged(0, 5, 3, 2, 2, true);
    EXPECT_EQ(window->lstExclusionMarks.size(), 1);
    emit sub->sig_EVDetailBulkMarkChanged(0, 4, 3, 1, 2, false);
    EXPECT_TRUE(window->lstExclusionMarks.isEmpty());
    EXPECT_TRUE(sub->exclusionMarks().isEmpty());
    // Locked marks change not at all; Clear empties the list and unlocks it.
    window->bEVSettingsChanged = false;
    emit sub->sig_EVDetailBulkMarkChanged(1, 0, 7, 0, 1, true);
    window->fExclusionMarksLocked = true;
    emit sub->sig_EVDetailBulkMarkChanged(1, 0, 7, 0, 1, false);
    EXPECT_EQ(window->lstExclusionMarks.size(), 1);
    window->on_bnEVClear_clicked();
    EXPECT_TRUE(window->lstExclusionMarks.isEmpty());
    EXPECT_FALSE(window->fExclusionMarksLocked);
    EXPECT_TRUE(sub->exclusionMarks().isEmpty());
}

TEST_F(ValidationOnScopes, TheExcludeListShowsTheMarksInPlaceOfTheRunSettingsAndClosesWithTheLast)
{
    enterEvMode();
    quiet();
    window->bEVSettingsChanged = false;
    WfmSubWnd *sub = window->activeSubWindow();
    QWidget *side = window->form()->wdSidePanelEV;
    // Nothing marked: the list button does nothing.
    window->on_btnEVMarkList_clicked();
    EXPECT_FALSE(window->isExclusionPanelVisible());
    const bool stopConditionsShown = window->form()->gbEVStopCond->isVisibleTo(side);

    emit sub->sig_EVDetailBulkMarkChanged(5, 0, 3, 1, 1, true);
    emit sub->sig_EVDetailBulkMarkChanged(5, 0, 4, 0, 1, true);
    EXPECT_EQ(window->form()->bnRunStopEV->text(), QStringLiteral("Re-Analysis"));
    EXPECT_TRUE(window->form()->btnEVMarkList->isEnabled());
    window->on_btnEVMarkList_clicked();
    ASSERT_TRUE(window->isExclusionPanelVisible());
    ASSERT_NE(window->exclusionPanel(), nullptr);
    EXPECT_TRUE(window->exclusionPanel()->isVisibleTo(side));
    EXPECT_FALSE(window->form()->gbEVStopCond->isVisibleTo(side));
    EXPECT_EQ(window->exclusionPanelTitle()->text(), QStringLiteral("Exclude List (2)"));
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR")) {
        window->show();
        QCoreApplication::processEvents();
        side->grab().save(qEnvironmentVariable("JX_GRAB_DIR") + QStringLiteral("/exclude_list.png"));
    }
    const QList<JxEVMarkListPanel::Entry> entries = window->exclusionPanel()->entries();
    ASSERT_EQ(entries.size(), 2);
    // The window has no detail tab 5 (any more): the entry says so.
    EXPECT_EQ(entries[0].name, QStringLiteral("Tab 5 (stale)"));
    EXPECT_EQ(entries[0].waveform, 3);
    EXPECT_EQ(entries[0].frame, 1);
    EXPECT_EQ(entries[0].measurement, -1);

    window->on_ExclusionPanelClearRequested({entries[0]});
    EXPECT_TRUE(window->isExclusionPanelVisible());
    EXPECT_EQ(window->exclusionPanelTitle()->text(), QStringLiteral("Exclude List (1)"));
    EXPECT_EQ(sub->exclusionMarks().size(), 1);
    window->form()->btnEVMarkList->setCheckable(true);
    window->form()->btnEVMarkList->setChecked(true);
    window->on_ExclusionPanelClearRequested({entries[1]});
    EXPECT_FALSE(window->isExclusionPanelVisible());
    EXPECT_FALSE(window->form()->btnEVMarkList->isChecked());
    EXPECT_TRUE(window->lstExclusionMarks.isEmpty());
    EXPECT_EQ(window->form()->gbEVStopCond->isVisibleTo(side), stopConditionsShown);
    EXPECT_TRUE(window->form()->bnRunStopEV->text().isEmpty());
}

TEST_F(ValidationOnScopes, TheReportButtonRefusesWhatItCannotExportAndNamesTheInstruments)
{
    enterEvMode();
    quiet();
    // The header line's instrument texts: each model once, the serial numbers joined by a comma.
    EXPECT_EQ(window->reportModelText(), QStringLiteral("LP7410V; "));
    QStringList serials = window->reportSerialText().split(QLatin1Char(','));
    serials.sort();
    EXPECT_EQ(serials, QStringList({QStringLiteral("ZS-EV01"), QStringLiteral("ZS-EV02")}));
    // A remote report request of a window without results: nothing to export, nothing written.
    window->remoteFileRequest().bRemoteRequest = true;
    window->remoteFileRequest().strRemoteFile = path("reports/ev.html");
    window->on_btnSaveHtml_clicked();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Save EV Report"));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("No EV report data to export."));
    EXPECT_FALSE(QFileInfo::exists(path("reports/ev/ev.html")));
    // A validation type that has no report.
    CtrlPanelParam p = window->ctrlParam();
    p.iValidationMode = 2;
    window->setCtrlParam(p);
    window->on_btnSaveHtml_clicked();
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Not Support"));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Report Type Not Support"));
}

TEST_F(ValidationOnScopes, AReplayedRunsReportPageCarriesTheOverviewWithItsMarginsAndTheInstruments)
{
    ScriptedDesktop desk;
    ASSERT_NO_FATAL_FAILURE(writeReplayInputs());
    ASSERT_NO_FATAL_FAILURE(replayLog(path("logs/report.bin"), 2));
    std::unique_ptr<QAbstractItemModel> overview(window->activeSubWindow()->overviewReportModel(true));
    ASSERT_TRUE(overview);
    ASSERT_GT(overview->rowCount(), 0);
    // A re-analysed result with a note on its first parameter.
    window->setReportModified(true);
    EVReportItemOption note;
    note.strUserName = QStringLiteral("probe A");
    const QList<EVReportItemOption> notes{note};
    window->activeSubWindow()->setEvReportOptions(notes);
    // A remote report request: no dialog, the page in a folder named after it.
    window->remoteFileRequest().bRemoteRequest = true;
    window->remoteFileRequest().strRemoteFile = path("reports/ev.html");
    window->on_btnSaveHtml_clicked();
    const QString page = path("reports/ev/ev.html");
    ASSERT_TRUE(QFileInfo::exists(page));
    EXPECT_FALSE(window->remoteFileRequest().bRemoteRequest);
    // The written page is shown in the file manager.
    EXPECT_EQ(desk.shownInFolder(), QStringList{page});

    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/shell/mainwindow/tests/read_report_tables.py"), {page});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The configuration table names the connected model once and both serial numbers.
    EXPECT_TRUE(lines.contains(QStringLiteral("Test Instrument Model\tLP7410V;"))) << run.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Protocol\tI2C"))) << run.out.toStdString();
    const QString serials = lines.filter(QStringLiteral("Test Instruments Serial Number\t")).value(0);
    EXPECT_TRUE(serials.contains(QStringLiteral("ZS-EV01,ZS-EV02")) || serials.contains(QStringLiteral("ZS-EV02,ZS-EV01")))
        << serials.toStdString();
    // The summary: the margins stand before the result column, one numbered line per parameter.
    QStringList header{QStringLiteral("Index")};
    for (int c = 0; c < overview->columnCount(); ++c)
        header << overview->headerData(c, Qt::Horizontal).toString();
    header.insert(header.size() - 1, QStringLiteral("Margin Min"));
    header.insert(header.size() - 1, QStringLiteral("Margin Max"));
    const int at = lines.indexOf(header.join(QLatin1Char('\t')));
    ASSERT_GE(at, 0) << run.out.toStdString();
    for (int r = 0; r < overview->rowCount(); ++r) {
        ASSERT_LT(at + 1 + r, lines.size());
        // The note follows the first parameter's name in parentheses.
        const QString name = overview->index(r, 0).data().toString() + (r == 0 ? QStringLiteral("(probe A)") : QString());
        EXPECT_TRUE(lines[at + 1 + r].startsWith(QStringLiteral("%1\t%2\t").arg(r + 1).arg(name)))
            << lines[at + 1 + r].toStdString();
        EXPECT_TRUE(lines[at + 1 + r].endsWith(QStringLiteral("\t---\t---\t") + overview->index(r, overview->columnCount() - 1).data().toString()))
            << lines[at + 1 + r].toStdString();
    }
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("  [Modified - not original]")));
    // A browser shows the page without a script error.
    const jxtest::PythonRun browser = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/shell/mainwindow/tests/report_in_browser.py"), {page, path("reports/ev.png")});
    ASSERT_TRUE(browser.ok()) << browser;
    EXPECT_FALSE(browser.out.contains("error:")) << browser.out.toStdString();
    EXPECT_FALSE(browser.out.contains("tables=0")) << browser.out.toStdString();
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        QFile::copy(path("reports/ev.png"), qEnvironmentVariable("JX_GRAB_DIR") + QStringLiteral("/ev_report.png"));
}

TEST_F(ValidationOnScopes, ReanalysisOfAReplayedRunBuildsModifiedCopiesAndKeepsTheMarks)
{
    ASSERT_NO_FATAL_FAILURE(writeReplayInputs());
    const QString log = path("logs/reanalyse.bin");
    ASSERT_NO_FATAL_FAILURE(replayLog(log, 2));
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_TRUE(sub->evOverviewTable());
    const int rows = sub->evOverviewTable()->tableModel()->rowCount();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(sub->evOverviewModTable(), nullptr);
    window->bEVSettingsChanged = false;
    emit sub->sig_EVDetailBulkMarkChanged(0, 0, 1, 0, 1, true);
    ASSERT_EQ(window->lstExclusionMarks.size(), 1);
    EXPECT_EQ(window->form()->bnRunStopEV->text(), QStringLiteral("Re-Analysis"));

    // The paused result with a mark: the log is decoded again and the modified tables are built.
    window->on_bnRunStopEV_clicked();
    sub = window->activeSubWindow();
    ASSERT_TRUE(sub->evOverviewModTable());
    EXPECT_EQ(sub->evOverviewModTable()->tableModel()->rowCount(), rows);
    EXPECT_EQ(sub->modDetailTableCount(), sub->detailTableCount());
    EXPECT_EQ(window->lstExclusionMarks.size(), 1);   // marks survive a re-analysis
    EXPECT_FALSE(window->fExclusionMarksChanged);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" [Modified - not original]")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(window->evCaptureLog(), log);
    // The run stays paused: no new acquisition overwrote the results.
    EXPECT_TRUE(window->ctrlParam().uModeFlags & ModeFlag::kValidationPaused);
}

TEST_F(ValidationOnScopes, EvSettingsOpenFromJsonEnterEvModeWithTheFilesModifiedMarkAndBadFilesAreRefused)
{
    quiet();
    // Cancelled: nothing.
    dialogs.chooseNext(QString());
    window->on_bnOpenMEVFile_clicked();
    ASSERT_FALSE(dialogs.shownChoosers().isEmpty());
    EXPECT_EQ(dialogs.shownChoosers().last().caption, QStringLiteral("Select EV File"));
    EXPECT_EQ(dialogs.shownChoosers().last().filter, QStringLiteral("Mirel EV Files (*.MEV);;JSON Files (*.json)"));
    EXPECT_FALSE(window->ctrlParam().IsValidationMode());

    // The settings of a wizard run, saved with the modified mark, come back through the button.
    RegisterEVI2C();
    enterEvMode();
    quiet();
    const QString json = path("settings.json");
    int32_t error = 0;
    ASSERT_TRUE(SaveEVSettingsJsonFile(json, window->activeSubWindow()->evSettings(), true, &error)) << error;
    window->bEVSettingsChanged = false;
    ASSERT_FALSE(window->windowTitle().contains(QStringLiteral("Modified")));
    dialogs.chooseNext(json);
    window->on_bnOpenMEVFile_clicked();
    EXPECT_TRUE(window->ctrlParam().IsEVMode());
    EXPECT_TRUE(window->bEVSettingsChanged);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" [Modified - not original]")))
        << window->windowTitle().toStdString();

    const int boxes = dialogs.shown().size();
    for (const char *name : {"broken.json", "broken.MEV"}) {
        QFile f(path(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not settings");
        f.close();
        dialogs.chooseNext(f.fileName());
        window->on_bnOpenMEVFile_clicked();
    }
    ASSERT_EQ(dialogs.shown().size(), boxes + 2);
    for (int k = boxes; k < boxes + 2; ++k) {
        EXPECT_EQ(dialogs.shown()[k].title, QStringLiteral("Error"));
        EXPECT_EQ(dialogs.shown()[k].text, QStringLiteral("Unable to load the selected file!"));
    }
}

TEST_F(ValidationOnScopes, ATimingCheckImportEntersPowerSequenceModeNamedAfterItsFile)
{
    quiet();
    const QByteArray good = "[SampleRate]\r\n1MHz\r\n;\r\n[RecordLength]\r\n1Mb\r\n;\r\n"
                            "[Channel]\r\nCH(A)0,VDD\r\nCH(A)1,VIO,TimingCheck\r\n;\r\n"
                            "[Trigger]\r\nVDD,ANALOG_CH_RISING,TimingCheck,1.65V\r\n;\r\n[TriggerPosition]\r\n25%\r\n;\r\n";
    const auto write = [this](const char *name, const QByteArray &bytes) {
        QFile f(path(QLatin1String(name)));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? f.fileName() : QString();
    };
    // A file the importer refuses: its error, and the window stays as it was.
    dialogs.chooseNext(write("no_brackets.csv", "SampleRate\n100\n;\n"));
    window->on_bnImportPS_clicked();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Error"));
    EXPECT_FALSE(dialogs.shown().last().text.isEmpty());
    EXPECT_FALSE(window->ctrlParam().IsValidationMode());
    EXPECT_EQ(dialogs.shownChoosers().last().caption, QStringLiteral("Select Timing Check Config File"));
    EXPECT_EQ(dialogs.shownChoosers().last().filter,
              QStringLiteral("Comma Separated Values Files (*.csv);;Text Files (*.txt);;JSON Files (*.json)"));

    const QString file = write("a_timing_check_configuration_of_forty.csv", good);
    dialogs.chooseNext(file);
    window->on_bnTimingSeq_clicked();
    const CtrlPanelParam p = window->ctrlParam();
    EXPECT_TRUE(p.IsValidationMode());
    EXPECT_EQ(p.iValidationMode, 1);
    EXPECT_TRUE(p.uModeFlags & ModeFlag::kValidationFreeRun);
    EXPECT_EQ(window->activeSubWindow()->powerSeqReferenceFile(), file);
    // The tab: the file name without folder and extension, cut to 32 characters.
    const QTabWidget *tabs = window->form()->tbWaveWnd;
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("a_timing_check_configuration_of_..."));
}

TEST_F(ValidationOnScopes, TheDetailReportWritesTheChosenParametersWithTheOverview)
{
    ScriptedDesktop desk;
    ASSERT_NO_FATAL_FAILURE(writeReplayInputs());
    ASSERT_NO_FATAL_FAILURE(replayLog(path("logs/detail.bin"), 2));
    std::unique_ptr<QAbstractItemModel> overview(window->activeSubWindow()->overviewReportModel(true));
    ASSERT_TRUE(overview && overview->rowCount() > 1);
    QStringList offered;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &detail = static_cast<JxEVHtmlReport_Detail &>(d);
        for (const DetailItemRow &row : detail.rows())
            offered << row.name->text();
        detail.setReportPath(path("reports/detail.html"));
        detail.rows()[1].check->setChecked(true);
        detail.on_bnOKCancel_accepted();
        d.done(QDialog::Accepted);
    });
    window->on_btnSaveHtml_Detail_clicked();
    // The dialog offers every parameter of the overview.
    ASSERT_EQ(offered.size(), overview->rowCount());
    EXPECT_EQ(offered[1], overview->index(1, 0).data().toString());
    const QString page = path("reports/detail/detail.html");
    ASSERT_TRUE(QFileInfo::exists(page));
    // The detail report's page is written; unlike the report's, it is not shown in a file manager.
    EXPECT_TRUE(desk.shownInFolder().isEmpty()) << desk.shownInFolder().join(QLatin1Char(' ')).toStdString();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/shell/mainwindow/tests/read_report_tables.py"), {page});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_TRUE(run.out.contains("Test Instrument Model\tLP7410V;")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(overview->index(1, 1).data().toString().toUtf8())) << run.out.toStdString();
    const jxtest::PythonRun browser = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/shell/mainwindow/tests/report_in_browser.py"), {page, path("reports/detail.png")});
    ASSERT_TRUE(browser.ok()) << browser;
    EXPECT_FALSE(browser.out.contains("error:")) << browser.out.toStdString();
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        QFile::copy(path("reports/detail.png"), qEnvironmentVariable("JX_GRAB_DIR") + QStringLiteral("/ev_detail_report.png"));
}

// Two scopes whose first inputs carry the bench's I2C traffic (SCL on CH1, SDA on CH2 at 100 kHz)
// through the default x10 probe, so that an EV run of the library measures real packets.
class ValidationOnI2cTraffic : public ValidationFixture
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        inputs = [](sim::SignalModel &signal) { sim::BenchI2cInputs(signal, 0.1); };
        start(2);
        ASSERT_TRUE(window->hasRealDevice());
    }
    // An analysing run of `count` short acquisitions (150 clocks of the bus, 1.5 ms), to its stop.
    void runEv(int count)
    {
        EV_SETTINGS settings = window->activeSubWindow()->evSettings();
        EVSettings_UI::defaultSettings(settings);
        settings.fDefault = 0;
        settings.general.iClockCount = 150;
        // As the wizard's page sets them for the 100 kHz bus: the clock period in ps and the
        // traces' position, which keeps a 3.3 V line on the screen.
        settings.general.i64ClockPeriod = 10000000;
        settings.general.dbVerticalPosition = -3.5;
        ASSERT_TRUE(window->activeSubWindow()->setEvSettings(settings));
        enterEvMode();
        ASSERT_TRUE(window->bEVMode);
        window->form()->ckEVFailStop->setChecked(false);
        window->form()->ckEVAcqStop->setChecked(true);
        window->form()->spEVAcqStop->setValue(count);
        window->setRemoteCommandRunning(true);
        window->on_bnRunStopEV_clicked();
        window->setRemoteCommandRunning(false);
        // The run has ended once the worker has stopped as well: the detail reports reload kept
        // acquisitions only from a stopped worker.
        ASSERT_TRUE(WaitUntil([&] { return window->ctrlParam().iRunState == 0 && workerStopped(); }))
            << "waited for the run to stop: run state " << window->ctrlParam().iRunState << ", "
            << window->acquisitionWorker()->testCount() << " tests, status " << window->acquisitionWorker()->Status();
        ASSERT_GE(window->acquisitionWorker()->testCount(), uint64_t(count));
    }
    // The overview's rows with measured values, by row.
    static QList<int> measuredRows(const QAbstractItemModel &overview)
    {
        QList<int> rows;
        for (int r = 0; r < overview.rowCount(); ++r)
            if (overview.index(r, 8).data().toLongLong() > 0 && overview.index(r, 5).data().toString() != QLatin1String("---"))
                rows << r;
        return rows;
    }
};

int ColourCount(const QImage &picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    return colours.size();
}

TEST_F(ValidationOnI2cTraffic, AnEvRunMeasuresTheBusAndItsReportDrawsHistogramsAndWorstCases)
{
    ASSERT_NO_FATAL_FAILURE(runEv(2));
    std::unique_ptr<QAbstractItemModel> overview(window->activeSubWindow()->overviewReportModel(true));
    ASSERT_TRUE(overview);
    ASSERT_GT(overview->rowCount(), 0);
    const QList<int> measured = measuredRows(*overview);
    QString table;
    for (int r = 0; r < overview->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < overview->columnCount(); ++c)
            cells << overview->index(r, c).data().toString();
        table += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    // The bus's timings and levels are measured, not "---".
    ASSERT_GE(measured.size(), 5) << table.toStdString();
    const auto mean = [&](const char *name) {
        for (int r = 0; r < overview->rowCount(); ++r)
            if (overview->index(r, 0).data().toString() == QLatin1String(name))
                return overview->index(r, 5).data().toString();
        return QStringLiteral("<none>");
    };
    // The simulator's bus: SCL at 100 kHz, a swing of 3.3 V between its levels (within the
    // uncalibrated front end's tenth: the offset DAC's position moves both levels alike).
    EXPECT_EQ(mean("f_SCL"), QStringLiteral("100.000 KHz")) << table.toStdString();
    const auto volts = [](const QString &text) {
        const double v = text.section(QLatin1Char(' '), 0, 0).toDouble();
        return text.endsWith(QLatin1String(" mV")) ? v / 1000 : text.endsWith(QLatin1String(" V")) ? v : NAN;
    };
    const double swing = volts(mean("V_CLK,High")) - volts(mean("V_CLK,Low"));
    EXPECT_NEAR(swing, 3.3, 0.33) << table.toStdString();
    // The report of the run, as a remote request writes it: no dialog, the page in its folder.
    window->remoteFileRequest().bRemoteRequest = true;
    window->remoteFileRequest().strRemoteFile = path("reports/bus.html");
    window->on_btnSaveHtml_clicked();
    const QString page = path("reports/bus/bus.html");
    ASSERT_TRUE(QFileInfo::exists(page)) << table.toStdString();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/shell/mainwindow/tests/read_report_tables.py"), {page});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    // Each measured parameter: its histogram's occurrence counts add up to the overview's Count,
    // its three pictures are carried by the page, the bars drawn in the histogram and the traces
    // in the worst cases.
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    int histograms = 0;
    for (int at = 0; at < lines.size(); ++at) {
        if (!lines[at].endsWith(QStringLiteral("Value Range\tOccurance Count")))
            continue;
        const int parameter = histograms++;
        ASSERT_LT(parameter, measured.size()) << run.out.toStdString();
        const int r = measured[parameter];
        qlonglong sum = 0;
        int bins = 0;
        for (int k = at + 1; k < lines.size(); ++k) {
            const QStringList cells = lines[k].split(QLatin1Char('\t'));
            bool number = false;
            const qlonglong n = cells.value(1).toLongLong(&number);
            if (cells.size() != 2 || !number)
                break;
            sum += n;
            bins += n > 0 ? 1 : 0;
        }
        EXPECT_EQ(sum, overview->index(r, 8).data().toLongLong()) << overview->index(r, 0).data().toString().toStdString();
        EXPECT_GE(bins, 1);
        // The page carries its pictures: the histogram, then the minimum's and the maximum's
        // waveforms, in the parameter's own section.
        const int from = html.indexOf(QStringLiteral("<a name=\"Link%1\">").arg(r));
        ASSERT_GE(from, 0) << r;
        const int to = html.indexOf(QStringLiteral("<a name=\"Link"), from + 1);
        const QString section = html.mid(from, to < 0 ? -1 : to - from);
        QList<QImage> pictures;
        static const QRegularExpression image(QStringLiteral("src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\""));
        for (auto m = image.globalMatch(section); m.hasNext();)
            pictures << QImage::fromData(QByteArray::fromBase64(m.next().captured(1).toLatin1()), "PNG");
        ASSERT_EQ(pictures.size(), 3) << r;
        const QImage hist = pictures[0];
        const QImage worst[] = {pictures[1], pictures[2]};
        ASSERT_FALSE(hist.isNull()) << r;
        if (parameter == 0 && qEnvironmentVariableIsSet("JX_GRAB_DIR")) {
            hist.save(qEnvironmentVariable("JX_GRAB_DIR") + QStringLiteral("/ev_bus_hist.png"));
            worst[0].save(qEnvironmentVariable("JX_GRAB_DIR") + QStringLiteral("/ev_bus_min.png"));
        }
    }
    EXPECT_EQ(histograms, measured.size()) << run.out.toStdString();
}

// The library's core outlives a window; the window's teardown shuts its devices down and
// deletes the controller, renderer and facade the core borrowed. A second window of the same
// process then runs its EV acquisitions on its own controller, never on the deleted one.
TEST_F(ValidationOnI2cTraffic, ASecondWindowOfTheProcessRunsTheLibraryOnItsOwnScopes)
{
    ASSERT_NO_FATAL_FAILURE(runEv(1));
    window.reset();
    dialogs.acceptNextDialog();   // the two scopes' device choice
    window = std::make_unique<MainWindow>(nullptr, &options);
    window->resize(1280, 800);
    ASSERT_TRUE(window->hasRealDevice());
    ASSERT_NO_FATAL_FAILURE(runEv(1));
}

TEST_F(ValidationOnI2cTraffic, TheRecordCommandShowsAMeasuredPacketOfTheRun)
{
    ASSERT_NO_FATAL_FAILURE(runEv(2));
    std::unique_ptr<QAbstractItemModel> overview(window->activeSubWindow()->overviewReportModel(true));
    ASSERT_TRUE(overview);
    const QList<int> measured = measuredRows(*overview);
    ASSERT_FALSE(measured.isEmpty());
    const int page = measured.first();
    std::unique_ptr<QAbstractItemModel> detail(window->activeSubWindow()->detailReportModel(page, true));
    ASSERT_TRUE(detail);
    ASSERT_GT(detail->rowCount(), 0);
    // The first packet's row with measured values: its record is shown.
    int row = -1;
    for (int r = 0; r < detail->rowCount() && row < 0; ++r)
        if (detail->index(r, 10).data().toLongLong() > 0)
            row = r;
    ASSERT_GE(row, 0);
    operations.clear();
    const QString shown = ask(QStringLiteral("EV:VIEW %1 %2 0").arg(page).arg(row).toUtf8().constData());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("0"))) << shown.toStdString();
    const QStringList records = operations.filter(QStringLiteral("setDetailRecords "));
    ASSERT_EQ(records.size(), 1) << operations.join(QLatin1Char('\n')).toStdString();
    const int count = records.first().split(QLatin1Char(' ')).value(1).toInt();
    EXPECT_GT(count, 0);
    // The packet's acquisition is loaded again for it.
    EXPECT_EQ(operations.filter(QStringLiteral("LoadEVAcquisition ")).size(), 1)
        << operations.join(QLatin1Char('\n')).toStdString();
    // The record after the packet's last: 1013, nothing shown.
    operations.clear();
    const QString beyond = ask(QStringLiteral("EV:VIEW %1 %2 %3").arg(page).arg(row).arg(count).toUtf8().constData());
    EXPECT_TRUE(beyond.startsWith(QStringLiteral("1013"))) << beyond.toStdString();
    EXPECT_TRUE(operations.filter(QStringLiteral("setDetailRecords ")).isEmpty());
    // The same record through the detail page the report shows.
    ASSERT_TRUE(ask(QStringLiteral("EV:DETAILREPORT:PAGE %1").arg(page).toUtf8().constData()).startsWith(QStringLiteral("0")));
    operations.clear();
    const QString again = ask(QStringLiteral("EV:DETAILREPORT:VIEW %1 0").arg(row).toUtf8().constData());
    EXPECT_TRUE(again.startsWith(QStringLiteral("0"))) << again.toStdString();
    EXPECT_EQ(operations.filter(QStringLiteral("setDetailRecords ")), records);
}

TEST_F(ValidationOnI2cTraffic, TheDetailDialogOfAParameterOfTheRunMarksAndSavesItsOccurrences)
{
    ASSERT_NO_FATAL_FAILURE(runEv(2));
    WfmSubWnd *sub = window->activeSubWindow();
    std::unique_ptr<QAbstractItemModel> overview(sub->overviewReportModel(true));
    ASSERT_TRUE(overview);
    const QList<int> measured = measuredRows(*overview);
    ASSERT_FALSE(measured.isEmpty());
    // A packet of the first measured parameter with more than one occurrence.
    int page = -1, row = -1;
    for (int m = 0; m < measured.size() && row < 0; ++m) {
        std::unique_ptr<QAbstractItemModel> detail(sub->detailReportModel(measured[m], true));
        for (int r = 0; detail && r < detail->rowCount() && row < 0; ++r)
            if (detail->index(r, 10).data().toLongLong() > 1) {
                page = measured[m];
                row = r;
            }
    }
    ASSERT_GE(row, 0);
    const JxRichTextTable *table = sub->detailTable(page);
    ASSERT_NE(table, nullptr);
    const EVRowValue v = table->rowValue(row);

    // The row's click opens the dialog on the packet's occurrences, as the library gives them.
    window->on_EVDetailReportClicked(page, row, v.waveform, v.frame);
    JxEVDetailDialog *dialog = sub->evDetailDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    QList<EV_PARAM_RECORD> records;
    ASSERT_TRUE(window->LoadEVAcquisition(v.waveform, page, v.frame, &records));
    const int occurrences = dialog->model()->rowCount();
    ASSERT_GE(occurrences, 2);
    EXPECT_EQ(occurrences, records.size());
    for (int r = 0; r < occurrences; ++r) {
        const QString verdict = dialog->model()->index(r, 4).data().toString();
        EXPECT_TRUE(verdict == QLatin1String("Pass") || verdict == QLatin1String("Fail") || verdict == QLatin1String("---"))
            << verdict.toStdString();
        EXPECT_FALSE(dialog->model()->index(r, 0).data().toString().isEmpty());
        // The levels are the records' microvolts: a 3.3 V bus's edges between 0 V and 3.3 V.
        const QString volts = dialog->model()->index(r, 2).data().toString();
        EXPECT_TRUE(volts.startsWith(QLatin1Char('(')) && !volts.contains(QLatin1String("kV"))) << volts.toStdString();
        EXPECT_NEAR(records[r].level1 / 1e6, 1.65, 1.65) << r;
        EXPECT_NEAR(records[r].level2 / 1e6, 1.65, 1.65) << r;
    }
    dialog->resize(640, 360);
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        dialog->grab().save(qEnvironmentVariable("JX_GRAB_DIR") + QStringLiteral("/ev_run_detail_dialog.png"));

    // Marking the first occurrence: the mark signal with the packet's keys, taken by the
    // window's exclusion list.
    QSignalSpy marks(dialog, &JxEVDetailDialog::sig_DetailReport_MarkChanged);
    dialogs.chooseNextMenuEntry(QStringLiteral("Mark to exclude"));
    dialog->openContextMenu(dialog->table()->visualRect(dialog->model()->index(0, 0)).center());
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0], (QVariantList{0, page, v.waveform, v.frame, 0, true}));
    EXPECT_FALSE(window->lstExclusionMarks.isEmpty());

    // The CSV leaves the marked occurrence out, keeps the header and doubles a quote in a cell.
    const QString marked = QLatin1Char('"') + dialog->model()->index(0, 0).data().toString() + QLatin1Char('"');
    dialog->model()->item(1, 3)->setText(QStringLiteral("1.32 \"V\""));
    dialogs.chooseNextMenuEntry(QStringLiteral("Save to CSV..."));
    dialogs.chooseNext(path("detail.csv"));
    dialog->openContextMenu(QPoint(-5, -5));
    QFile csv(path("detail.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), occurrences + 1);   // the header, the unmarked rows and the end
    EXPECT_TRUE(lines[0].startsWith("Time,")) << lines[0].toStdString();
    for (const QByteArray &line : lines)
        EXPECT_FALSE(QString::fromUtf8(line).startsWith(marked)) << line.toStdString();
    EXPECT_TRUE(lines[1].contains(",\"1.32 \"\"V\"\"\",")) << lines[1].toStdString();
}

// The detail report of a run: f_SCL's section lists every packet row of its table with the text
// of each column, the count among them, and the row's result as its verdict.
TEST_F(ValidationOnI2cTraffic, TheDetailReportListsEveryPacketWithItsCountAndResult)
{
    ASSERT_NO_FATAL_FAILURE(runEv(2));
    WfmSubWnd *sub = window->activeSubWindow();
    std::unique_ptr<QAbstractItemModel> overview(sub->overviewReportModel(true));
    ASSERT_TRUE(overview);
    ASSERT_EQ(overview->index(0, 0).data().toString(), QStringLiteral("f_SCL"));
    std::unique_ptr<QAbstractItemModel> detail(sub->detailReportModel(0, true));
    ASSERT_TRUE(detail);
    ASSERT_GT(detail->rowCount(), 1);
    ASSERT_EQ(detail->columnCount(), 12);
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &dialog = static_cast<JxEVHtmlReport_Detail &>(d);
        dialog.setReportPath(path("reports/scl.html"));
        for (int i = 0; i < dialog.rows().size(); ++i)
            dialog.rows()[i].check->setChecked(i == 0);
        dialog.on_bnOKCancel_accepted();
        d.done(QDialog::Accepted);
    });
    window->on_btnSaveHtml_Detail_clicked();
    const QString page = path("reports/scl/scl.html");
    ASSERT_TRUE(QFileInfo::exists(page));
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/shell/mainwindow/tests/read_report_tables.py"), {page});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    int at = -1;
    for (int k = 0; k < lines.size() && at < 0; ++k)
        if (lines[k].startsWith(QStringLiteral("Waveform No.\tTimeStamp\t")))
            at = k;
    ASSERT_GE(at, 0) << run.out.toStdString();
    // The table's headers, and the spare column the page keeps after them.
    QStringList headers;
    for (int c = 0; c < detail->columnCount(); ++c)
        headers << detail->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(lines[at], headers.join(QLatin1Char('\t')) + QLatin1Char('\t'));
    int passes = 0, fails = 0;
    for (int r = 0; r < detail->rowCount(); ++r) {
        SCOPED_TRACE(r);
        ASSERT_LT(at + 1 + r, lines.size());
        const QStringList cells = lines[at + 1 + r].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 12) << lines[at + 1 + r].toStdString();
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(cells[c], detail->index(r, c).data().toString().simplified()) << c;
        EXPECT_EQ(cells[11], QString());   // beside the page the verdict is its icon
        const QString result = detail->index(r, 11).data().toString();
        passes += result == QLatin1String("Pass") ? 1 : 0;
        fails += result == QLatin1String("Fail") ? 1 : 0;
    }
    // No row beyond the table's.
    static const QRegularExpression packetRow(QStringLiteral("^\\d+-\\d+\\t"));
    EXPECT_FALSE(packetRow.match(lines.value(at + 1 + detail->rowCount())).hasMatch());
    EXPECT_GT(passes + fails, 0);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The verdict icons of the section (the summary above it has its own).
    const QString text = QString::fromUtf8(file.readAll());
    const QString html = text.mid(text.indexOf(QStringLiteral("<b>Waveform No.</b>")));
    EXPECT_EQ(html.count(QStringLiteral("style=\"background-color:#BFFFBF\"><img src=\"Pass.png\">")), passes);
    EXPECT_EQ(html.count(QStringLiteral("style=\"background-color:#FFBFBF\"><img src=\"Fail.png\">")), fails);
}

// Once a run has stopped, the window's detail tables are those of the last acquisition the
// library committed: every packet row of f_SCL is numbered with the run's last acquisition, and
// the library's own table of it has the same rows.
TEST_F(ValidationOnI2cTraffic, TheDetailTablesAfterARunAreThoseOfItsLastAcquisition)
{
    ASSERT_NO_FATAL_FAILURE(runEv(2));
    WfmSubWnd *sub = window->activeSubWindow();
    std::unique_ptr<QAbstractItemModel> shown(sub->detailReportModel(0, true));
    ASSERT_TRUE(shown);
    const uint64_t tests = window->acquisitionWorker()->testCount();
    std::unique_ptr<QAbstractItemModel> overview(window->automation()->ReportModel(0, 0));
    ASSERT_TRUE(overview);
    ASSERT_GT(overview->rowCount(), 0);
    std::unique_ptr<QAbstractItemModel> library(window->automation()->ReportModel(1, 0));
    ASSERT_TRUE(library);
    ASSERT_GT(library->rowCount(), 0);
    // The library numbers each packet row with its acquisition; the window adds the packet's place.
    EXPECT_EQ(library->index(0, 0).data().toString(), QString::number(tests));
    QStringList column, expected, stamps, expectedStamps;
    for (int r = 0; r < shown->rowCount(); ++r) {
        column << shown->index(r, 0).data().toString();
        stamps << shown->index(r, 1).data().toString();
    }
    for (int r = 0; r < library->rowCount(); ++r) {
        expected << QStringLiteral("%1-%2").arg(library->index(r, 0).data().toString()).arg(r + 1);
        expectedStamps << library->index(r, 1).data().toString();
    }
    EXPECT_EQ(column.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(stamps, expectedStamps);
}

// A finished EV run kept from the side panel's project button as a project file, opened again
// into a new window: EV mode, stopped, with the run's acquisitions, tables and counts. A save
// that cannot be written says so.
TEST_F(ValidationOnI2cTraffic, AnEvRunSavedAsAProjectOpensAgainInEvModeWithItsAcquisitions)
{
    ASSERT_NO_FATAL_FAILURE(runEv(2));
    quiet();
    WfmSubWnd *source = window->activeSubWindow();
    const int kept = source->waveBufferFileCount();
    ASSERT_GT(kept, 0);
    const QByteArray firstKept = source->waveBufferFileBytes(0);
    const QByteArray tables = source->saveReportTables();
    const uint64_t tested = window->acquisitionWorker()->testCount();
    const uint64_t failed = window->acquisitionWorker()->failCount();
    const QString file = path("run.MOW");
    dialogs.chooseNext(file);
    window->form()->btnSaveEVPrj->click();
    ASSERT_FALSE(dialogs.shownChoosers().isEmpty());
    const ShownChooser chooser = dialogs.shownChoosers().last();
    EXPECT_EQ(chooser.kind, ShownChooser::SaveFileName);
    EXPECT_EQ(chooser.caption, QStringLiteral("Select Save File Path"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^EV_\\d{8}_\\d{6}$")).match(chooser.dir).hasMatch()) << chooser.dir.toStdString();
    EXPECT_EQ(chooser.filter, QStringLiteral("DSO Files (*.MOW)"));
    ASSERT_TRUE(wavefile::IsEVProjectFile(file));
    EXPECT_FALSE(window->flags() & MainWindow::kUnsaved);
    EXPECT_EQ(boxesTitled(QStringLiteral("Error")), 0);

    const int before = window->waveformWindows().size();
    dialogs.chooseNext(file);
    window->on_bnOpenFile_clicked();
    EXPECT_EQ(boxesTitled(QStringLiteral("File Load Error")), 0);
    ASSERT_EQ(window->waveformWindows().size(), before + 1);
    WfmSubWnd *opened = window->activeSubWindow();
    ASSERT_EQ(opened, window->waveformWindows().last());
    EXPECT_EQ(opened->workMode(), WfmSubWnd::kEvMode);
    EXPECT_EQ(opened->ctrlParam(WfmSubWnd::kEvMode).iRunState, 0);
    EXPECT_TRUE(window->ctrlParam().IsEVMode());
    ASSERT_EQ(opened->waveBufferFileCount(), kept);
    EXPECT_EQ(opened->waveBufferFileBytes(0), firstKept);
    EXPECT_EQ(SerializeEVSettings(opened->evSettings()), SerializeEVSettings(source->evSettings()));
    EXPECT_EQ(opened->saveReportTables(), tables);
    EXPECT_EQ(window->acquisitionWorker()->testCount(), tested);
    EXPECT_EQ(window->acquisitionWorker()->failCount(), failed);
    EXPECT_EQ(window->form()->lbEVInfo->text(), QStringLiteral("Acquisition Count: %1\nFail Count: %2").arg(tested).arg(failed));
    EXPECT_EQ(window->form()->spEVBrowse->maximum(), kept);
    EXPECT_EQ(window->form()->spEVBrowse->value(), 1);

    // A remote save in EV mode keeps the project too, whatever the type asked.
    window->remoteFileRequest().bRemoteRequest = true;
    window->remoteFileRequest().strRemoteFile = path("remote.MOW");
    window->remoteFileRequest().iRemoteFileType = FILE_PNG;
    window->on_bnSaveAs_clicked();
    EXPECT_TRUE(wavefile::IsEVProjectFile(path("remote.MOW")));

    // A folder that is not there: nothing written, the failure told, the results still unsaved.
    window->setFlags(MainWindow::kUnsaved, 0);
    dialogs.chooseNext(path("no/such/folder/run.MOW"));
    window->form()->btnSaveEVPrj->click();
    ASSERT_EQ(boxesTitled(QStringLiteral("Error")), 1);
    EXPECT_EQ(dialogs.shown().last().text,
              QStringLiteral("File saving failed. Please check your permission or close the opening file!!"));
    EXPECT_FALSE(QFileInfo::exists(path("no/such/folder/run.MOW")));
    EXPECT_TRUE(window->flags() & MainWindow::kUnsaved);
}

// Two scopes whose inputs carry the bench's supply rails (5 V, 3.3 V, 1.8 V and 1.2 V up 1 ms
// apart from 1 ms, over 500 us each, every 50 ms) through the default x10 probes.
class ValidationOnRails : public ValidationFixture
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        inputs = [](sim::SignalModel &signal) { sim::BenchPowerRails(signal, 0.1); };
        start(2);
        ASSERT_TRUE(window->hasRealDevice());
    }
};

TEST_F(ValidationOnRails, APowerSequenceRunMeasuresTheRailsAndItsReportShowsTheResults)
{
    // VIO 1 ms after VDD (at their middles: 2.5 V at 1.25 ms, 1.65 V at 2.25 ms) within
    // 0.5-1.5 ms; VCORE 1 ms after VIO, outside its 2-3 ms.
    const QByteArray settings = "[SampleRate]\r\n1MHz\r\n;\r\n[RecordLength]\r\n1Mb\r\n;\r\n"
                                "[Channel]\r\nCH(A)0,VDD\r\nCH(A)1,VIO,TimingCheck\r\nCH(A)2,VCORE,TimingCheck\r\n;\r\n"
                                "[Trigger]\r\nVDD,ANALOG_CH_RISING,TimingCheck,1.65V\r\n;\r\n[TriggerPosition]\r\n10%\r\n;\r\n"
                                "[TimingCheck]\r\n"
                                "vio,VIO after VDD,VDD,VIO,CHA_RISE_TO_CHB_RISE,0.5ms,1.5ms,50%,50%,0,0\r\n"
                                "vcore,VCORE after VIO,VIO,VCORE,CHA_RISE_TO_CHB_RISE,2ms,3ms,50%,50%,0,0\r\n;\r\n";
    QFile file(path("rails.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
    file.close();
    dialogs.chooseNext(file.fileName());
    window->on_bnTimingSeq_clicked();
    ASSERT_TRUE(window->ctrlParam().IsValidationMode())
        << (dialogs.shown().isEmpty() ? std::string() : dialogs.shown().last().text.toStdString());
    ASSERT_EQ(window->ctrlParam().iValidationMode, 1);

    // Two analysed acquisitions, then the stop.
    window->form()->ckEVFailStop->setChecked(false);
    window->form()->ckEVAcqStop->setChecked(true);
    window->form()->spEVAcqStop->setValue(2);
    window->setRemoteCommandRunning(true);
    window->on_bnRunStopEV_clicked();
    window->setRemoteCommandRunning(false);
    ASSERT_TRUE(WaitUntil([&] { return window->ctrlParam().iRunState == 0; }))
        << "waited for the run to stop: " << window->acquisitionWorker()->testCount() << " tests, status "
        << window->acquisitionWorker()->Status();
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_GE(sub->waveBufferFileCount(), 2);

    // The report of every acquisition, as the report button writes it.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &report = static_cast<JxPwrSeqHtmlReportDlg &>(d);
        report.lbPath->setText(path("psreport"));
        report.cbHtmlType->setCurrentIndex(0);
        report.raAllRange->setChecked(true);
        report.on_btnOKCancel_accepted();
        d.done(QDialog::Accepted);
    });
    window->on_btnSaveHtml_clicked();
    const QStringList pages = QDir(path("psreport/WFM_1")).entryList({QStringLiteral("PowerSeq_*.html")});
    ASSERT_EQ(pages.size(), 1) << QDir(path("psreport")).entryList().join(QLatin1Char(' ')).toStdString();
    const QString page = path("psreport/WFM_1/") + pages.first();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/scopeapp/shell/mainwindow/tests/read_report_tables.py"), {page});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Reference File Name\t") + file.fileName())) << run.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Waveform Index\t1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total:\t2")) && lines.contains(QStringLiteral("Pass:\t1")) &&
                lines.contains(QStringLiteral("Fail:\t1")))
        << run.out.toStdString();
    // Each check's delay: the rails cross their middles 1 ms apart (within a sample and the
    // time of a code on the ramps), the first inside its limits, the second outside.
    const struct
    {
        const char *head;
        const char *verdict;
    } checks[] = {
        {"1\tvio\tVIO after VDD\tVDD\tVIO\tCH A Rise to CH B Rise\t500us\t1.500ms\t", "Pass"},
        {"2\tvcore\tVCORE after VIO\tVIO\tVCORE\tCH A Rise to CH B Rise\t2ms\t3ms\t", "Fail"},
    };
    for (const auto &check : checks) {
        const QStringList rows = lines.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(QLatin1String(check.head))));
        ASSERT_FALSE(rows.isEmpty()) << check.head << run.out.toStdString();
        const QStringList cells = rows.first().split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 10) << rows.first().toStdString();
        ASSERT_TRUE(cells[8].endsWith(QStringLiteral("ms"))) << rows.first().toStdString();
        EXPECT_NEAR(cells[8].chopped(2).toDouble(), 1.0, 0.01) << rows.first().toStdString();
        EXPECT_EQ(cells[9], QLatin1String(check.verdict)) << rows.first().toStdString();
    }
    // The rules name the rails' middle levels; each check's picture lies beside the page.
    EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^VDD\tVIO\t.*\t50\\.0% \\(2\\.[45]\\d*V\\)\t"))).isEmpty())
        << run.out.toStdString();
    for (const char *name : {"vio.jpg", "vcore.jpg"}) {
        const QImage picture(path("psreport/WFM_1/") + QLatin1String(name));
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_GT(ColourCount(picture), 2) << name;
        if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
            picture.save(qEnvironmentVariable("JX_GRAB_DIR") + QStringLiteral("/ps_") + QLatin1String(name));
    }
    // The second acquisition has its page too.
    EXPECT_EQ(QDir(path("psreport/WFM_2")).entryList({QStringLiteral("PowerSeq_*.html")}).size(), 1);
}

// A power-sequence test kept as a project ("TS_" name) opens again in power-sequence mode with
// its channel list and acquisitions.
TEST_F(ValidationOnRails, APowerSequenceTestSavedAsAProjectOpensAgainInItsMode)
{
    const QByteArray settings = "[SampleRate]\r\n1MHz\r\n;\r\n[RecordLength]\r\n1Mb\r\n;\r\n"
                                "[Channel]\r\nCH(A)0,VDD\r\nCH(A)1,VIO,TimingCheck\r\n;\r\n"
                                "[Trigger]\r\nVDD,ANALOG_CH_RISING,TimingCheck,1.65V\r\n;\r\n[TriggerPosition]\r\n10%\r\n;\r\n"
                                "[TimingCheck]\r\n"
                                "vio,VIO after VDD,VDD,VIO,CHA_RISE_TO_CHB_RISE,0.5ms,1.5ms,50%,50%,0,0\r\n;\r\n";
    QFile file(path("rails.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
    file.close();
    dialogs.chooseNext(file.fileName());
    window->on_bnTimingSeq_clicked();
    ASSERT_EQ(window->ctrlParam().iValidationMode, 1);
    window->form()->ckEVFailStop->setChecked(false);
    window->form()->ckEVAcqStop->setChecked(true);
    window->form()->spEVAcqStop->setValue(2);
    window->setRemoteCommandRunning(true);
    window->on_bnRunStopEV_clicked();
    window->setRemoteCommandRunning(false);
    ASSERT_TRUE(WaitUntil([&] { return window->ctrlParam().iRunState == 0; }))
        << "waited for the run to stop: " << window->acquisitionWorker()->testCount() << " tests, status "
        << window->acquisitionWorker()->Status();
    quiet();
    WfmSubWnd *source = window->activeSubWindow();
    const int kept = source->waveBufferFileCount();
    ASSERT_GE(kept, 2);
    const int channels = source->powerSeqSettings().size();
    ASSERT_GT(channels, 0);

    const QString project = path("ts.MOW");
    dialogs.chooseNext(project);
    window->form()->btnSaveEVPrj->click();
    ASSERT_FALSE(dialogs.shownChoosers().isEmpty());
    EXPECT_TRUE(dialogs.shownChoosers().last().dir.startsWith(QLatin1String("TS_")));
    ASSERT_TRUE(wavefile::IsPowerSeqProjectFile(project));

    const int before = window->waveformWindows().size();
    dialogs.chooseNext(project);
    window->on_bnOpenFile_clicked();
    ASSERT_EQ(window->waveformWindows().size(), before + 1);
    WfmSubWnd *opened = window->activeSubWindow();
    ASSERT_EQ(opened, window->waveformWindows().last());
    EXPECT_EQ(opened->workMode(), WfmSubWnd::kPowerSeqMode);
    EXPECT_EQ(window->ctrlParam().iValidationMode, 1);
    EXPECT_EQ(opened->waveBufferFileCount(), kept);
    EXPECT_EQ(opened->powerSeqSettings().size(), channels);
    EXPECT_EQ(window->form()->spEVBrowse->maximum(), kept);
}

} // namespace
