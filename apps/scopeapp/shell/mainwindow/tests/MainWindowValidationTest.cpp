// The main window's validation runs and its open, on two simulated scopes behind the USB layer
// (and on the demo instrument for the device requirement), under the offscreen platform: the EV
// settings entering EV mode, the run, stop and clear controls, the save question, the stop
// conditions, the wait for the worker through the clock seam, the remote EV commands once the
// window is in EV mode, the browse controls and the open's statuses.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/files/SaveAsSettingDlg.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/reports/JxEVHtmlReport_Detail.h"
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
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"
#include "common/scope/ev/EvSettings.h"
#include "common/stream/jXDataStream.h"

#include <QBuffer>
#include <QFileInfo>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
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
        mainWindowHooks().operationCalled = [this](const char *name, int a, int b) {
            operations << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(a).arg(b);
        };
        if (scopes > 0)
            bench.plug(ScopeBench::scope(504, "ZS-EV01"));
        if (scopes > 1)
            bench.plug(ScopeBench::scope(504, "ZS-EV02"));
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
        QDeadlineTimer deadline(20000);
        while (!window->activeSubWindow()->hasWaveData() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(window->activeSubWindow()->hasWaveData());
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
        QDeadlineTimer core(20000);
        while (!window->acquisitionWorker()->validationActive() && !core.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(window->acquisitionWorker()->validationActive());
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
    QDeadlineTimer deadline(20000);
    while (!window->activeSubWindow()->hasWaveData() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window->activeSubWindow()->hasWaveData());
    enterEvMode();
    quiet();
    WfmSubWnd *sub = window->activeSubWindow();
    CtrlPanelParam p = window->ctrlParam();
    p.SetRunState(false);
    p.SetEVRun(false);
    sub->setCtrlParam(p, 0);
    window->acquisitionWorker()->SetStopCount(0);
    window->form()->ckEVFailStop->setChecked(false);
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
    QDeadlineTimer deadline(20000);
    while (!window->activeSubWindow()->hasWaveData() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window->activeSubWindow()->hasWaveData());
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

} // namespace
