// The main window's control-panel operations on a simulated scope behind the USB layer, under
// the offscreen platform: the change-mask dispatcher and its builders, the state word of one
// acquisition, the tab rules, the run controls, the channel buttons, the display and cursor
// menus, the reference buttons, the screen layouts, the title, the EV side panel, the help menu
// after a language change and the remote monitor's settings in the user environment file. The
// settings are read back through the remote command tree where it answers for them.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopecalc/dialogs/scopecalcui.h"
#include "apps/scopeapp/dialogs/ChannelSetting.h"
#include "apps/scopeapp/dialogs/DataGenSetting.h"
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/JxAbout.h"
#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/dialogs/RefChannelSetting.h"
#include "apps/scopeapp/dialogs/TrigAdvSetting.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/files/tests/WaveFileFixture.h"
#include "apps/scopeapp/files/UserEnv.h"
#include "apps/scopeapp/remote/RemoteCommandTree.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/wave/DensitySource.h"
#include "common/scope/wave/WaveSegmentStore.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAMonitorDlg.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "sim/scope/StackCabling.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"
#include "testing/EventLoopWait.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QStandardItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace {

template <typename F> F DisplayEntry(int ordinal)
{
    return reinterpret_cast<F>(DsoDisplayOrdinal(ordinal));
}

class MainWindowOperationsTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        mainWindowHooks().exitProcess = [](int) {};
        mainWindowHooks().panelBuilt = [this](const char *name, int a, int) {
            built << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(a);
        };
        const char *serials[] = {"ZS-OP01", "ZS-OP02"};
        // Cabled as the program's bench: each scope's REF and TRIG inputs fed from the next.
        auto cabling = std::make_shared<sim::StackCabling>();
        for (int i = 0; i < scopes; ++i) {
            sim::SimScope::Options o = ScopeBench::scope(500, serials[i]);
            o.logicProbe = podOnFirst && i == 0;
            if (cabled) {
                o.cabling = cabling;
                if (i + 1 < scopes)
                    cabling->connect(serials[i], serials[i + 1], serials[i + 1]);
            }
            sims.push_back(bench.plug(o));
        }
        if (scopes > 1)
            dialogs.acceptNextDialog(); // the device choice, as it comes
        options.primaryInstance = true;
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
        DisplayEntry<DsoOrdinal::StopDrawThread>(DsoOrdinal::kStopDrawThread)(window->renderer(), true);
        QCoreApplication::processEvents();
    }

    // The remote client's answer to a query.
    QString ask(const char *command)
    {
        QSignalSpy answers(window.get(), &MainWindow::storeResponse);
        uint32_t job = 0;
        JxVISAPrivate::writeCommand(&job, command);
        if (answers.isEmpty())
            return QStringLiteral("<no answer>");
        return QString::fromUtf8(answers.last().at(3).toByteArray()).trimmed();
    }

    void store(const CtrlPanelParam &p) { window->activeSubWindow()->setCtrlParam(p, 0); }

    static QAction *actionWithData(QMenu *menu, qlonglong data)
    {
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->data().toLongLong() == data)
                return a;
        return nullptr;
    }

    ScopeBench bench;
    ScriptedModalDialogs dialogs;
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<JxVISA> visa;
    QStringList built;
    int scopes = 1;
    bool podOnFirst = false;   // the first instrument carries the 16-channel logic probe
    bool cabled = false;       // the scopes are cabled as a stack
    std::vector<std::shared_ptr<sim::SimScope>> sims;
};

// ---- The change-mask dispatcher.

TEST_F(MainWindowOperationsTest, EachMaskBitRunsItsBuildersInTheDispatchersOrder)
{
    quiet();
    struct Row
    {
        int mask;
        QStringList builders;
    } rows[] = {
        {0, {}},
        {0x40, {}},
        {0x1, {"RefreshTimeDivPanel 4"}},
        {0x2, {"RefreshSampleRatePanel 4", "RefreshHorzInfo 4"}},
        {0x8, {"RefreshHorzPosPanel 4"}},
        {0x4, {"RefreshRecordLengthPanel 4"}},
        {0x10, {"RefreshChannelButtons 4"}},
        {0x120, {"RefreshChannelButtons 4"}},
        {0x800, {"RefreshDemoSignalPanel 4"}},
        {0x8000, {"RefreshMathSettings 4"}},
        {0x1000, {"RefreshTriggerTypePanel 4"}},
        {0x2000, {"RefreshTriggerPanel 4"}},
        {0x80, {"RefreshAcquirePanel 4"}},
        {0x200, {"RefreshDisplayPanel 4"}},
        {0x400, {"RefreshCursorPanel 4"}},
        {0x7fffffff,
         {"RefreshTimeDivPanel 4", "RefreshHorzPosPanel 4", "RefreshSampleRatePanel 4", "RefreshHorzInfo 4",
          "RefreshRecordLengthPanel 4", "RefreshChannelButtons 4", "RefreshDemoSignalPanel 4", "RefreshMathSettings 4",
          "RefreshTriggerTypePanel 4", "RefreshTriggerPanel 4", "RefreshAcquirePanel 4", "RefreshDisplayPanel 4",
          "RefreshCursorPanel 4"}},
    };
    for (const Row &row : rows) {
        built.clear();
        window->setFlags(0, MainWindow::kRedraw);
        window->ApplyChangeFlags(row.mask, 4);
        QStringList expected = QStringList{QStringLiteral("ApplyChangeFlags %1").arg(row.mask)} + row.builders;
        EXPECT_EQ(built, expected) << std::hex << row.mask;
        // 0x40 (picture only), 0x400, 0x2000, 0x1 and 0x200 ask for a picture, and so do the
        // channel and math builders themselves; 0 does not.
        const bool picture = row.mask & (0x40 | 0x400 | 0x2000 | 0x1 | 0x200 | 0x130 | 0xC000);
        EXPECT_EQ(bool(window->flags() & MainWindow::kRedraw), picture) << std::hex << row.mask;
    }
}

TEST_F(MainWindowOperationsTest, TheRearmBitTakesAWaitingAcquisitionAway)
{
    quiet();
    window->setFlags(MainWindow::kAcqFinished, 0);
    window->ApplyChangeFlags(0x10, 2);
    EXPECT_TRUE(window->flags() & MainWindow::kAcqFinished);
    window->ApplyChangeFlags(int(0x80000000u), 0);
    EXPECT_FALSE(window->flags() & MainWindow::kAcqFinished);
}

// ---- One acquisition's state word, and the decode notice.

TEST_F(MainWindowOperationsTest, AFinishedAcquisitionIsTakenOnceAndRaisesThePendingBits)
{
    quiet();
    window->setFlags(0, 0xFFFFFFFFu);
    EXPECT_EQ(MainWindow::acquisitionFinishedCallback(), 1);
    EXPECT_EQ(window->flags(), MainWindow::kAcqFinished);
    QCoreApplication::processEvents();
    const uint32_t after = window->flags();
    EXPECT_FALSE(after & MainWindow::kAcqFinished);
    for (uint32_t bit : {MainWindow::kWaveform, MainWindow::kRedraw, MainWindow::kMeasPending, MainWindow::kMathPending,
                         MainWindow::kFFTPending, MainWindow::kDecodePending, MainWindow::kUnsaved})
        EXPECT_TRUE(after & bit) << std::hex << bit;
    // A second notice for the same acquisition finds nothing to take.
    const uint64_t frames = window->shownFrames();
    window->setFlags(0, MainWindow::kWaveform);
    emit window->sig_AcquisitionFinished();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->flags() & MainWindow::kWaveform);
    EXPECT_EQ(window->shownFrames(), frames);
    // Closing: a queued notice returns at once.
    window->setFlags(MainWindow::kAcqFinished | MainWindow::kClosing, 0);
    emit window->sig_AcquisitionFinished();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->flags() & MainWindow::kAcqFinished);
    window->setFlags(0, MainWindow::kClosing | MainWindow::kAcqFinished);
}

// ---- Tabs.

TEST_F(MainWindowOperationsTest, TabTextsAndTheSelectionAfterAClose)
{
    quiet();
    const QString forty = QStringLiteral("/tmp/some folder/") + QString(40, QLatin1Char('w')) + QStringLiteral(".MOW");
    WfmSubWnd *named = window->addWaveWindow(forty);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(window->form()->tbWaveWnd->tabText(1), QString(32, QLatin1Char('w')) + QStringLiteral("..."));
    EXPECT_EQ(window->form()->tbWaveWnd->tabToolTip(1), forty);
    EXPECT_EQ(MainWindow::WaveTabText(QStringLiteral("a/short.MOW")), QStringLiteral("short"));
    window->addWaveWindow(QString());
    ASSERT_EQ(window->waveformWindows().size(), 3);
    EXPECT_TRUE(window->form()->tbWaveWnd->tabsClosable());

    // Forced at 2, tab 1 closes: the selection moves to 1 (the same window).
    WfmSubWnd *third = window->waveformWindows().at(2);
    window->form()->tbWaveWnd->setCurrentIndex(2);
    EXPECT_EQ(window->forcedIndex(), 2);
    window->on_tbWaveWnd_tabCloseRequested(1);
    EXPECT_EQ(window->forcedIndex(), 1);
    EXPECT_EQ(window->activeSubWindow(), third);
    // Forced at 0, tab 0 closes: the selection stays 0.
    window->form()->tbWaveWnd->setCurrentIndex(0);
    EXPECT_EQ(window->forcedIndex(), 0);
    window->on_tbWaveWnd_tabCloseRequested(0);
    EXPECT_EQ(window->forcedIndex(), 0);
    EXPECT_EQ(window->activeSubWindow(), third);
    EXPECT_FALSE(window->form()->tbWaveWnd->tabsClosable());
    // The last window stays.
    window->on_tbWaveWnd_tabCloseRequested(0);
    EXPECT_EQ(window->waveformWindows().size(), 1);
}

// ---- Run controls.

TEST_F(MainWindowOperationsTest, RunStopAndSingleMoveTheRunStateAndTheIcons)
{
    quiet();
    struct Row
    {
        const char *name;
        int before;
        bool roll;
        bool single;  // press Single instead of Run/Stop
        int after;
        const char *runIcon;
        const char *singleIcon;
    } rows[] = {
        {"running", -1, false, false, 0, ":/Pic/res/STOP.png", ":/Pic/res/Single.png"},
        {"stopped", 0, false, false, -1, ":/Pic/res/run_G.png", ":/Pic/res/Single.png"},
        {"single armed", 1, false, false, 0, ":/Pic/res/STOP.png", ":/Pic/res/Single.png"},
        {"roll stopped", 0, true, false, -1, ":/Pic/res/run_G.png", ":/Pic/res/Single.png"},
        {"single", -1, false, true, 1, ":/Pic/res/run_Gray.png", ":/Pic/res/Single_G.png"},
    };
    for (const Row &row : rows) {
        CtrlPanelParam p = window->ctrlParam();
        p.SetRollMode(row.roll);
        p.i64HorzPos = row.roll ? 0 : p.i64HorzPos;
        if (row.roll)
            p.i64HorzPos = 123000; // to be reset when the run starts
        p.iRunState = row.before;
        store(p);
        if (row.single)
            window->form()->bnSingle->click();
        else
            window->form()->bnRunStop->click();
        const CtrlPanelParam q = window->ctrlParam();
        EXPECT_EQ(q.iRunState, row.after) << row.name;
        EXPECT_EQ(window->form()->bnRunStop->property("iconPath").toString(), QLatin1String(row.runIcon)) << row.name;
        EXPECT_EQ(window->form()->bnSingle->property("iconPath").toString(), QLatin1String(row.singleIcon)) << row.name;
        if (row.roll) {
            EXPECT_EQ(q.i64HorzPos, 0) << row.name;
        }
    }
    // The remote client reads the toggle it makes itself.
    CtrlPanelParam p = window->ctrlParam();
    p.SetRollMode(false);
    p.iRunState = -1;
    store(p);
    EXPECT_EQ(ask("RUNSTOP"), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ctrlParam().iRunState, 0);
    EXPECT_EQ(window->form()->bnRunStop->property("iconPath").toString(), QStringLiteral(":/Pic/res/STOP.png"));
}

TEST_F(MainWindowOperationsTest, DefaultAsksUnlessARemoteCommandRunsAndClearDropsTheWaveform)
{
    quiet();
    CtrlPanelParam p = window->ctrlParam();
    p.SetVoltDivValue(0, p.listVoltDiv.first());
    store(p);
    const int64_t changed = window->ctrlParam().i64VoltDiv[0];
    dialogs.rejectNextDialog(); // "No"
    window->form()->bnDefault->click();
    ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Restore Default Settings"));
    EXPECT_EQ(window->ctrlParam().i64VoltDiv[0], changed);
    dialogs.acceptNextDialog(); // "Yes"
    window->form()->bnDefault->click();
    CtrlPanelParam defaults = window->ctrlParam();
    defaults.SetDefault();
    EXPECT_EQ(window->ctrlParam().i64VoltDiv[0], defaults.i64VoltDiv[0]);
    EXPECT_EQ(ask("CH1:VOLTS?"), ask("CH2:VOLTS?"));
    // From a remote command nothing is asked.
    store(p);
    const int shown = dialogs.shownDialogs().size();
    window->setRemoteCommandRunning(true);
    window->on_bnDefault_clicked();
    window->setRemoteCommandRunning(false);
    EXPECT_EQ(dialogs.shownDialogs().size(), shown);
    EXPECT_EQ(window->ctrlParam().i64VoltDiv[0], defaults.i64VoltDiv[0]);
    ASSERT_NE(window->ctrlParam().GetTrigParam(), nullptr);
    EXPECT_EQ(window->ctrlParam().GetTrigParam()->GetLevel(0), 1600000);

    window->setFlags(MainWindow::kWaveform, MainWindow::kRedraw);
    window->form()->bnClear->click();
    EXPECT_FALSE(window->flags() & MainWindow::kWaveform);
    EXPECT_TRUE(window->flags() & MainWindow::kRedraw);
    EXPECT_FALSE(window->activeSubWindow()->hasWaveData());
    window->setFlags(0, MainWindow::kRedraw);
    window->form()->bnPersistenceClear->click();
    EXPECT_TRUE(window->flags() & MainWindow::kRedraw);
}

TEST_F(MainWindowOperationsTest, PersistenceClearEmptiesThePersistenceListAndKeepsTheHistory)
{
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_TRUE(WaitUntil([&] { return sub->hasWaveData(); })) << "waited for the first live acquisition";
    quiet();
    // The acquisition as the instrument's history capture and the persistence display left it:
    // two kept segments and one channel's histogram, shared with the record they came with.
    WAVE_DATA acquired = sub->waveData();
    acquired.segmentStore = std::make_shared<WaveSegmentStore>();
    const uint16_t header[4] = {1, 2, 3, 4};
    ASSERT_TRUE(acquired.segmentStore->Accept(0, 4, header, 4, 1));
    ASSERT_TRUE(acquired.segmentStore->Accept(0, 4, header, 4, 1));
    acquired.densitySource = std::make_shared<DensitySource>();
    DensityHistogram channel0;
    channel0.counts[5000] = 7;
    acquired.densitySource->Append(channel0);
    sub->setWaveData(acquired);
    ASSERT_EQ(sub->waveData().densitySource->size(), 1u);

    window->setFlags(0, MainWindow::kRedraw);
    window->form()->bnPersistenceClear->click();
    EXPECT_TRUE(window->flags() & MainWindow::kRedraw);
    EXPECT_FALSE(sub->hasWaveData()) << "the samples of the shown acquisition go with the persistence";
    const WAVE_DATA after = sub->waveData();
    ASSERT_TRUE(after.segmentStore) << "the history was thrown away";
    EXPECT_EQ(after.segmentStore->size(), 2);
    EXPECT_EQ(after.segmentStore->at(1).header, std::vector<uint16_t>(header, header + 4));
    ASSERT_TRUE(after.densitySource) << "the persistence list belongs to the record and stays";
    EXPECT_EQ(after.densitySource->size(), 0u);
    // What the display draws from is that same list: the acquisition's own copy is empty too.
    EXPECT_EQ(acquired.densitySource->size(), 0u);

    // Clear drops the samples only.
    sub->setWaveData(acquired);
    acquired.densitySource->Append(channel0);
    window->form()->bnClear->click();
    EXPECT_EQ(sub->waveData().segmentStore->size(), 2);
    EXPECT_EQ(sub->waveData().densitySource->size(), 1u);
}

TEST_F(MainWindowOperationsTest, RollModeSwitchesTheTriggerControlsOff)
{
    quiet();
    window->on_bnRollMode_clicked();
    EXPECT_TRUE(window->ctrlParam().IsRollMode());
    EXPECT_FALSE(window->form()->gbTrigger->isEnabled());
    EXPECT_FALSE(window->form()->bnAutoset->isEnabled());
    EXPECT_LE(window->ctrlParam().i64SampleRate, 1000000);
    window->on_bnRollMode_clicked();
    EXPECT_FALSE(window->ctrlParam().IsRollMode());
    EXPECT_TRUE(window->form()->gbTrigger->isEnabled());
}

// ---- Channel buttons and thresholds.

TEST_F(MainWindowOperationsTest, ChannelButtonsSwitchScaleAndPaint)
{
    quiet();
    CtrlPanelParam p = window->ctrlParam();
    p.SetChannelOn(1, false);
    store(p);
    window->ApplyChangeFlags(0x100, 3);
    EXPECT_EQ(ask("CH2:ON?"), QStringLiteral("OFF"));
    window->on_ChBtnMouseRClick(1);
    EXPECT_EQ(ask("CH2:ON?"), QStringLiteral("ON"));

    // One step along the volt/div list; an unlisted value stays.
    p = window->ctrlParam();
    const int at = p.listVoltDiv.indexOf(p.RawVoltDiv(0));
    ASSERT_GE(at, 0);
    const QString before = ask("CH1:VOLTS?");
    window->on_ChBtnMouseWheel(0, at + 1 < p.listVoltDiv.size() ? 120 : -120);
    EXPECT_NE(ask("CH1:VOLTS?"), before);
    p = window->ctrlParam();
    p.i64VoltDiv[0] = 1234567;
    store(p);
    window->on_ChBtnMouseWheel(0, 120);
    EXPECT_EQ(window->ctrlParam().i64VoltDiv[0], 1234567);

    // A channel beyond the instrument's count is disabled and painted dark gray.
    EXPECT_FALSE(window->form()->bnCh5->isEnabled());
    auto count = [](const QImage &image, const QColor &colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 31; ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    const QImage off = MainWindow::MakeChannelButtonIcon(4, dso::ChannelColor(4), false, false, true, false).toImage();
    EXPECT_GT(count(off, QColor(Qt::darkGray)), 50);
    EXPECT_EQ(count(off, dso::ChannelColor(4)), 0);
    const QImage on = MainWindow::MakeChannelButtonIcon(0, dso::ChannelColor(0), false, false, true, true).toImage();
    EXPECT_GT(count(on, dso::ChannelColor(0)), 50);

    // Clicking the selected channel's button opens the pop-up and keeps the selection.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    window->form()->bnCh1->click();
    EXPECT_EQ(window->ctrlParam().iCurChannel, 0);
    EXPECT_TRUE(window->form()->bnCh1->isChecked());
}

TEST_F(MainWindowOperationsTest, TheThresholdEditorTakes250mV)
{
    quiet();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    QPushButton *thres = window->form()->bnStdTrigThresA;
    thres->click();
    JxClickLineEditor *editor = thres->findChild<JxClickLineEditor *>();
    ASSERT_NE(editor, nullptr);
    emit editor->sig_TextEditFinished(0, QStringLiteral("250mV"));
    ASSERT_NE(window->ctrlParam().GetTrigParam(), nullptr);
    EXPECT_EQ(window->ctrlParam().GetTrigParam()->GetLevel(0), 250000);
}

TEST_F(MainWindowOperationsTest, DigitalDecodeCalibrationAndSelfTestButtons)
{
    quiet();
    // The digital/decode dialog: made for the call, gone after it.
    dialogs.rejectNextDialog();
    window->form()->bnDigital->click();
    ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("AdditionalChSetting"));
    int left = 0;
    for (QDialog *d : window->findChildren<QDialog *>())
        left += QString::fromLatin1(d->metaObject()->className()) == QLatin1String("AdditionalChSetting");
    EXPECT_EQ(left, 0);
    dialogs.rejectNextDialog();
    window->on_btnDecode_clicked();
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("AdditionalChSetting"));

    // Restore to factory settings: asked, then the outcome is told.
    QMenu *calibration = window->form()->bnCalibration->menu();
    ASSERT_NE(calibration, nullptr);
    const int before = dialogs.shownDialogs().size();
    dialogs.rejectNextDialog(); // "No"
    actionWithData(calibration, 2)->trigger();
    ASSERT_EQ(dialogs.shownDialogs().size(), before + 1);
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Restore Factory Settings"));
    dialogs.acceptNextDialog(); // "Yes"
    dialogs.acceptNextDialog(); // the outcome's OK
    actionWithData(calibration, 2)->trigger();
    ASSERT_EQ(dialogs.shownDialogs().size(), before + 3);
    EXPECT_TRUE(dialogs.shownDialogs().last().title.startsWith(QStringLiteral("Factory settings")))
        << dialogs.shownDialogs().last().title.toStdString();

    // The self test: the first press starts it at 1, the second stops it.
    window->on_bnSelfTest_clicked();
    EXPECT_EQ(window->selfTestCounter(), 1);
    window->on_bnSelfTest_clicked();
    EXPECT_EQ(window->selfTestCounter(), 0);
    window->on_bnSelfTest_clicked();
    EXPECT_EQ(window->selfTestCounter(), 1);
    window->on_bnSelfTest_clicked();

    // The voltmeter is raised while it exists and made again after it was closed.
    window->form()->btnDVM->click();
    QList<QDialog *> meters;
    for (QDialog *d : window->findChildren<QDialog *>())
        if (QString::fromLatin1(d->metaObject()->className()) == QLatin1String("DvmDlg"))
            meters << d;
    ASSERT_EQ(meters.size(), 1);
    meters.first()->setAttribute(Qt::WA_DeleteOnClose);
    meters.first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->form()->btnDVM->click();
    int again = 0;
    for (QDialog *d : window->findChildren<QDialog *>())
        again += QString::fromLatin1(d->metaObject()->className()) == QLatin1String("DvmDlg");
    EXPECT_EQ(again, 1);
}

// ---- The pop-ups the control panel opens: each works on its own copy, the main window stores
// what it hands back into the active window, re-arms for the changes that ask for it, and the
// open pop-up shows the stored record again.

TEST_F(MainWindowOperationsTest, EachPopUpsChangeIsStoredReArmsAndComesBackToIt)
{
    quiet();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    auto menuAction = [](QMenu *menu, const QString &text) -> QAction * {
        for (QAction *a : menu ? menu->actions() : QList<QAction *>())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    struct Row
    {
        const char *what;
        std::function<QWidget *()> open;     // presses the control-panel button, returns the pop-up
        std::function<void(QWidget *)> change;
        const char *query;
        const char *expected;
        std::function<QString(QWidget *)> shown; // what the pop-up shows after the round trip
        bool rearms;                             // the change reaches the instrument
    };
    const Row rows[] = {
        {"channel panel coupling",
         [&] {
             window->form()->bnCh1->click();
             return static_cast<QWidget *>(window->findChild<ChannelSetting *>());
         },
         [&](QWidget *w) { menuAction(static_cast<ChannelSetting *>(w)->bnCoupling->menu(), QStringLiteral("AC"))->trigger(); },
         "CH1:COUPLING?", "AC", [](QWidget *w) { return static_cast<ChannelSetting *>(w)->bnCoupling->text(); }, true},
        {"channel panel label",
         [&] {
             window->form()->bnCh2->click();
             return static_cast<QWidget *>(window->findChild<ChannelSetting *>());
         },
         [&](QWidget *w) {
             auto *edit = static_cast<ChannelSetting *>(w)->enLabelName;
             edit->setFocus();
             edit->selectAll();
             QTest::keyClicks(edit, QStringLiteral("SDA"));
             QTest::keyClick(edit, Qt::Key_Return);
         },
         "CH2:NAME?", "SDA", [](QWidget *w) { return static_cast<ChannelSetting *>(w)->enLabelName->text(); }, false},
        {"trigger pop-up coupling",
         [&] {
             window->form()->bnTrigAdv->click();
             return static_cast<QWidget *>(window->findChild<TrigAdvSetting *>());
         },
         [&](QWidget *w) { menuAction(static_cast<TrigAdvSetting *>(w)->bnCoupling->menu(), QStringLiteral("HF Reject"))->trigger(); },
         "TRIGGER:A:COUPLING?", "HFREJ", [](QWidget *w) { return static_cast<TrigAdvSetting *>(w)->bnCoupling->text(); }, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        window->setFlags(MainWindow::kAcqFinished, 0);
        QWidget *popup = row.open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isVisible());
        row.change(popup);
        EXPECT_EQ(ask(row.query), QLatin1String(row.expected));
        // A change that reaches the instrument re-arms: the waiting acquisition of the old
        // settings is dropped; a label only redraws.
        EXPECT_EQ(!(window->flags() & MainWindow::kAcqFinished), row.rearms);
        // The main window hands the stored record back; the pop-up still shows the change.
        window->ApplyChangeFlags(0x10, 3);
        CtrlPanelParam stored = window->ctrlParam();
        emit window->sig_UpdateCtrlParamToChSetting(&stored);
        EXPECT_EQ(row.shown(popup), QLatin1String(row.expected == QLatin1String("HFREJ") ? "HF Reject" : row.expected));
        // A click on a channel button closes every pop-up of the panel.
        QPointer<QWidget> guard(popup);
        emit window->sig_CloseChSetting();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!guard || !guard->isVisible());
    }

    // The demo-signal editors sit in the demo menu, one per channel; switching channel 1's
    // signal off is stored into the window.
    window->ApplyChangeFlags(0x800, 7);
    QMenu *demo = window->form()->bnDemoSignals->menu();
    ASSERT_NE(demo, nullptr);
    QList<DataGenSetting *> editors = demo->findChildren<DataGenSetting *>();
    ASSERT_EQ(editors.size(), window->ctrlParam().iChannelCount);
    const bool wasOn = window->ctrlParam().listDemoSignal.at(0).iOn;
    DataGenSetting *first = nullptr;
    for (DataGenSetting *e : editors)
        if (e->parentWidget() == demo->actions().at(0)->menu())
            first = e;
    ASSERT_NE(first, nullptr);
    first->ckSignalOn->click();
    EXPECT_EQ(bool(window->ctrlParam().listDemoSignal.at(0).iOn), !wasOn);
    EXPECT_EQ(first->ckSignalOn->isChecked(), !wasOn);
}

TEST_F(MainWindowOperationsTest, TheReferencePanelStoresItsEntryIntoTheWindow)
{
    quiet();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // A waveform file written by the program's own saver, loaded into REF 2.
    sub->setWaveData(wftest::PatternRecord(2, 500));
    wftest::FakeHost host;
    host.windows = {sub};
    host.current = sub;
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    const QString file = QDir(documentsFolder()).filePath(QStringLiteral("ref-source.MOW"));
    ASSERT_TRUE(SaveWaveformFile(host, file, 0, false, progress, cancel));
    ASSERT_TRUE(sub->load(1, 0, file));
    window->RefreshRefChButtons();
    QToolButton *button = window->refChannelButtons().at(1);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    auto *panel = window->findChild<RefChannelSetting *>();
    ASSERT_NE(panel, nullptr);
    const int64_t before = sub->at(1).voltPerDiv;
    panel->bnVDivL->click(); // one step along the reference's scale list
    EXPECT_NE(sub->at(1).voltPerDiv, before);
    EXPECT_EQ(panel->bnVoltDiv->text(), dso::FormatVoltage(double(sub->at(1).voltPerDiv), 0, true));
    // Switching it off in the panel hides it in the window; the button shows the hollow square.
    panel->ckOnOff->click();
    EXPECT_FALSE(sub->at(1).flags & REF_CH_INFO::kShown);
    EXPECT_FALSE(panel->ckOnOff->isChecked());
    // "Remove" empties the slot, closes the panel and greys the button.
    QPointer<RefChannelSetting> guard(panel);
    panel->bnRemove->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sub->at(1).flags & REF_CH_INFO::kLoaded);
    EXPECT_TRUE(!guard || !guard->isVisible());
    EXPECT_FALSE(button->isEnabled());
}

// ---- The Options dialog and the EV result colours.

TEST_F(MainWindowOperationsTest, AcceptedOptionsRepaintAndTheColourButtonRecoloursTheResultRows)
{
    quiet();
    window->form()->bnEnvSetting->click();
    auto *options = window->findChild<EnvSettingDlg *>();
    ASSERT_NE(options, nullptr);
    window->setFlags(0, MainWindow::kRedraw);
    emit options->accepted();
    EXPECT_TRUE(window->flags() & MainWindow::kRedraw);

    // Without a result table the button changes nothing; with one, the "Fail" rows of every
    // other run take the colour.
    window->on_btnApplyColor_clicked();
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    QStandardItemModel model(4, 2);
    const char *results[] = {"Pass", "Fail", "Fail", "Pass"};
    for (int r = 0; r < 4; ++r) {
        model.setItem(r, 0, new QStandardItem(QString::number(r)));
        model.setItem(r, 1, new QStandardItem(QLatin1String(results[r])));
    }
    const int widths[3] = {60, 60, 0};
    sub->showReport(QStringLiteral("EVOverview"), &model, 1, 0, widths);
    JxRichTextTable *table = sub->evOverviewTable();
    ASSERT_NE(table, nullptr);
    window->form()->spColor_R->setValue(10);
    window->form()->spColor_G->setValue(200);
    window->form()->spColor_B->setValue(30);
    window->form()->cbPass->setCurrentIndex(1); // Fail
    window->form()->cbEven->setCurrentIndex(0); // the first of each run
    window->on_btnApplyColor_clicked();
    const QColor colour(10, 200, 30);
    auto background = [&](int row) { return table->model()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color(); };
    EXPECT_EQ(background(1), colour);
    EXPECT_NE(background(2), colour);
    EXPECT_NE(background(0), colour);
    EXPECT_NE(background(3), colour);
}

// ---- Display and cursor menus.

TEST_F(MainWindowOperationsTest, HighUpdateRateAndPersistence)
{
    quiet();
    QMenu *menu = window->form()->bnPersistence->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 23); // HUR, a separator, 21 times
    QAction *hur = actionWithData(menu, -2);
    ASSERT_NE(hur, nullptr);
    struct Row
    {
        int persistence;
        int expected;
    } rows[] = {{0, 100}, {-1, -1}, {500, 500}};
    for (const Row &row : rows) {
        CtrlPanelParam p = window->ctrlParam();
        p.SetPersistence(row.persistence, false);
        store(p);
        window->ApplyChangeFlags(0x200, 2);
        hur->setChecked(false);
        hur->trigger(); // checks it: HUR on
        EXPECT_TRUE(window->ctrlParam().uModeFlags & ModeFlag::kPersistence) << row.persistence;
        EXPECT_EQ(window->ctrlParam().iPersistLevel, row.expected) << row.persistence;
        EXPECT_TRUE(window->form()->bnPersistence->text().endsWith(QStringLiteral(" (HUR)")));
        // A persistence time keeps HUR; OFF leaves it.
        actionWithData(menu, 200)->trigger();
        EXPECT_TRUE(window->ctrlParam().uModeFlags & ModeFlag::kPersistence);
        actionWithData(menu, 0)->trigger();
        EXPECT_FALSE(window->ctrlParam().uModeFlags & ModeFlag::kPersistence);
        EXPECT_EQ(window->form()->bnPersistence->text(), QStringLiteral("OFF"));
    }
    QMenu *zoom = window->form()->bnZoomView->menu();
    ASSERT_EQ(zoom->actions().size(), 3);
    EXPECT_EQ(zoom->actions().at(2)->text(), QStringLiteral("ON( Bottom)"));
    zoom->actions().at(2)->trigger();
    EXPECT_EQ(window->form()->bnZoomView->text(), QStringLiteral("ON (Bottom)"));
    EXPECT_EQ(window->ctrlParam().iZoomView, 2);
    window->form()->bnDrawType->menu()->actions().at(1)->trigger();
    const CtrlPanelParam p = window->ctrlParam();
    EXPECT_TRUE(p.i64ChannelWord[255] & 0x2000); // every channel, also those switched off
    EXPECT_EQ(window->form()->bnDrawType->text(), QStringLiteral("Dot"));
}

TEST_F(MainWindowOperationsTest, CursorGroupsReadoutsAndTracking)
{
    quiet();
    QMenu *groups = window->form()->bnCursorGrpIdx->menu();
    QMenu *mode = window->form()->bnCursor->menu();
    QMenu *track = window->form()->bnCursorTrack->menu();
    QMenu *vinfo = window->form()->bnVCursorInfo->menu();
    QMenu *target = window->form()->bnCursorTargetCh->menu();
    ASSERT_TRUE(groups && mode && track && vinfo && target);
    actionWithData(mode, 1)->trigger(); // group 1 vertical
    EXPECT_EQ(groups->actions().at(0)->text(), QStringLiteral("#1 (Vert.)"));
    EXPECT_EQ(window->form()->bnCursor->text(), QStringLiteral("Vertical"));
    EXPECT_TRUE(window->form()->bnVCursorInfo->isEnabled());
    EXPECT_FALSE(window->form()->bnHCursorInfo->isEnabled());
    // Track ON per group.
    actionWithData(track, 0x1000)->trigger();
    EXPECT_TRUE(window->ctrlParam().wCursorFlags[0] & 0x1000);
    actionWithData(groups, 1)->trigger();
    EXPECT_EQ(window->form()->bnCursorGrpIdx->text(), QStringLiteral("#2"));
    EXPECT_EQ(window->form()->bnCursorTrack->text(), QStringLiteral("OFF"));
    actionWithData(track, 0x1000)->trigger();
    EXPECT_TRUE(window->ctrlParam().wCursorFlags[1] & 0x1000);
    // A readout switches tracking off in all groups.
    actionWithData(vinfo, 0x10)->trigger();
    for (int g = 0; g < 4; ++g) {
        EXPECT_FALSE(window->ctrlParam().wCursorFlags[g] & 0x1000) << g;
        EXPECT_EQ(window->ctrlParam().wCursorFlags[g] & 0xF0, 0x10) << g;
    }
    EXPECT_EQ(window->form()->bnCursorTrack->text(), QStringLiteral("OFF"));
    // The target menu: Default and one entry per channel; a record without channels only Default.
    EXPECT_EQ(target->actions().size(), 1 + window->ctrlParam().iChannelCount);
    CtrlPanelParam none = window->ctrlParam();
    none.iChannelCount = 0;
    store(none);
    window->ApplyChangeFlags(0x400, 4);
    EXPECT_EQ(target->actions().size(), 1);
    EXPECT_EQ(target->actions().at(0)->text(), QStringLiteral("Default"));
}

// ---- Reference buttons and screen layouts.

TEST_F(MainWindowOperationsTest, ReferenceButtonsShowTheirSlots)
{
    quiet();
    const QList<QToolButton *> refs = window->refChannelButtons();
    ASSERT_EQ(refs.size(), 4);
    for (QToolButton *b : refs)
        EXPECT_FALSE(b->isEnabled()); // empty slots: faint and disabled
    const QColor colour(200, 40, 40);
    const QImage shown = MainWindow::RefChButtonIcon(0, colour, true, true).toImage();
    const QImage hidden = MainWindow::RefChButtonIcon(0, colour, false, true).toImage();
    const QImage faint = MainWindow::RefChButtonIcon(0, colour, true, false).toImage();
    EXPECT_EQ(shown.pixelColor(28, 28), colour);
    EXPECT_EQ(hidden.pixelColor(28, 28).alpha(), 0);
    EXPECT_LT(faint.pixelColor(28, 28).alpha(), 60);
    // An entry with bit 3 empties the slot; the buttons stay faint.
    REF_CH_INFO clear;
    clear.flags = REF_CH_INFO::kClear;
    window->on_RefChInfoUpdated(clear, 2);
    EXPECT_FALSE(refs.at(2)->isEnabled());
    // A cancelled open leaves the Display tab alone.
    window->form()->tabWidget->setCurrentIndex(0);
    dialogs.rejectNextDialog();
    window->on_bnOpenREF_clicked();
    EXPECT_EQ(window->form()->tabWidget->currentIndex(), 0);
}

TEST_F(MainWindowOperationsTest, TheEightLayoutsSetCodesPanesAndMasks)
{
    quiet();
    struct Row
    {
        QToolButton *button;
        int code;
        int panes;
    };
    Ui_MainWindow *ui = window->form();
    const Row rows[] = {{ui->bnScrnType1x1, 0, 1}, {ui->bnScrnType2x1, 1, 2}, {ui->bnScrnType1x2, 2, 2},
                        {ui->bnScrnType2x2, 3, 4}, {ui->bnScrnType3x1, 4, 3}, {ui->bnScrnType1x3, 5, 3},
                        {ui->bnScrnType4x1, 6, 4}, {ui->bnScrnType1x4, 7, 4}};
    CtrlPanelParam p = window->ctrlParam();
    ASSERT_GE(p.iChannelCount, 4);
    p.SetChannelOn(1, false);
    store(p);
    for (const Row &row : rows) {
        row.button->click();
        const CtrlPanelParam q = window->ctrlParam();
        EXPECT_EQ(q.iDisplayLayout, row.code);
        EXPECT_EQ(q.iPanelCount, row.panes);
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ(q.iPanelMask[ch], ch == 1 ? 0 : 1 << (ch % row.panes)) << row.code << " ch " << ch;
    }
    ui->bnScrnType2x2->click();
    const CtrlPanelParam q = window->ctrlParam();
    EXPECT_EQ((QList<int>{q.iPanelMask[0], q.iPanelMask[1], q.iPanelMask[2], q.iPanelMask[3]}), (QList<int>{1, 0, 4, 8}));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(JX_BUILD_DIR "/test-output"));
    ASSERT_TRUE(window->grab().save(QStringLiteral(JX_BUILD_DIR "/test-output/scopeapp-operations-2x2.png")));
}

// ---- Title, EV side panel, help menu, monitor settings.

TEST_F(MainWindowOperationsTest, TheTitleCarriesItsParts)
{
    quiet();
    const QString name = QCoreApplication::applicationName();
    window->UpdateTitle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("%1 (ver1.9.76)").arg(name));
    CtrlPanelParam p = window->ctrlParam();
    p.SetDemo(true);
    store(p);
    window->setReAnalysisMode(true);
    window->setReportModified(true);
    window->UpdateTitle();
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("%1 (ver1.9.76, Demo Mode) - Re-Analysis Mode [Modified - not original]").arg(name));
}

TEST_F(MainWindowOperationsTest, TheEVSidePanelFollowsTheValidationBits)
{
    quiet();
    Ui_MainWindow *ui = window->form();
    struct Row
    {
        uint32_t flags;
        int validation;
        int run;
        int page;
        bool ev2Visible, stopEnabled, freeRunVisible, stopCondEnabled;
    } rows[] = {
        {0, 0, -1, 0, false, true, true, false},
        {ModeFlag::kValidation, 0, 0, 1, true, false, true, true},
        {ModeFlag::kValidation | ModeFlag::kValidationFreeRun, 0, -1, 1, true, true, false, true},
        {ModeFlag::kValidation | ModeFlag::kValidationPaused, 1, -1, 1, false, false, true, false},
    };
    window->show();
    for (const Row &row : rows) {
        CtrlPanelParam p = window->ctrlParam();
        p.uModeFlags = (p.uModeFlags & ~(ModeFlag::kValidation | ModeFlag::kValidationFreeRun | ModeFlag::kValidationPaused)) | row.flags;
        p.iValidationMode = row.validation;
        p.iRunState = row.run;
        store(p);
        window->ApplyChangeFlags(0, 2);
        EXPECT_EQ(ui->wdCtrlPanel->currentIndex(), row.page) << row.flags;
        EXPECT_EQ(ui->btnEV_2->isVisibleTo(ui->btnEV_2->parentWidget()), row.ev2Visible) << row.flags;
        EXPECT_EQ(ui->bnStopEV->isEnabled(), row.stopEnabled) << row.flags;
        EXPECT_EQ(ui->bnFreeRunEV->isVisibleTo(ui->bnFreeRunEV->parentWidget()), row.freeRunVisible) << row.flags;
        EXPECT_EQ(ui->gbEVStopCond->isEnabled(), row.stopCondEnabled) << row.flags;
        EXPECT_FALSE(ui->btnSaveEVPrj->isEnabled()) << row.flags; // no test counted
    }
}

TEST_F(MainWindowOperationsTest, TheHelpMenuIsRebuiltOnceAfterALanguageChange)
{
    quiet();
    window->setLanguage(QStringLiteral("zh_CN"));
    window->setLanguage(QStringLiteral("en"));
    QMenu *help = window->form()->bnHelp->menu();
    int separators = 0, entries = 0;
    for (QAction *a : help->actions())
        a->isSeparator() ? ++separators : ++entries;
    EXPECT_EQ(entries, 5);
    EXPECT_EQ(separators, 1);
    // Without a document address kept in the settings a manual entry is disabled.
    EXPECT_FALSE(help->actions().at(2)->isEnabled());
    // The demo-signal menu reaches no slot.
    QMenu *demo = window->form()->bnDemoSignals->menu();
    ASSERT_NE(demo, nullptr);
    EXPECT_FALSE(QObject::disconnect(demo, SIGNAL(triggered(QAction *)), window.get(), nullptr));
    EXPECT_EQ(window->form()->bnLang->menu()->actions().size(), 3);
}

TEST_F(MainWindowOperationsTest, TheMonitorSettingsLiveInTheUserEnvironmentFile)
{
    quiet();
    int host = 0;
    QString address;
    ushort port = 0;
    ASSERT_TRUE(window->LoadRemoteMonitorConfig(host, address, port));
    EXPECT_EQ(host, 4);
    EXPECT_EQ(address, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(port, 5025);
    EXPECT_TRUE(window->LoadRemoteCommandTemplates().isEmpty());

    window->on_VISAMonitorSaveConfigSlot(8, QStringLiteral("127.0.0.1"), 6000);
    host = 0;
    window->LoadRemoteMonitorConfig(host, address, port);
    EXPECT_EQ(host, 8);
    EXPECT_EQ(address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(port, 6000); // the monitor shows it clamped to 5050
    // An unknown server kind stores nothing.
    window->on_VISAMonitorSaveConfigSlot(5, QStringLiteral("10.0.0.1"), 5030);
    window->LoadRemoteMonitorConfig(host, address, port);
    EXPECT_EQ(address, QStringLiteral("127.0.0.1"));

    window->on_VISAMonitorSaveCommand({"*IDN?", "RUNSTOP", "CH1:VOLTS?", "CH2:ON?", "*STB?"});
    EXPECT_EQ(window->LoadRemoteCommandTemplates().size(), 5);
    window->on_VISAMonitorSaveCommand({"CH3:ON?", "*NUMCHS?"});
    EXPECT_EQ(window->LoadRemoteCommandTemplates(), (QStringList{"CH3:ON?", "*NUMCHS?"}));

    // The monitor window shows the stored settings: a port of 6000 clamped to 5050, TCP for the
    // first start (the stored host is gRPC now, so switch back to TCP first).
    window->on_VISAMonitorSaveConfigSlot(4, QStringLiteral("0.0.0.0"), 6000);
    window->form()->btnVISAMonitor->click();
    window->form()->btnVISAMonitor->click();
    const QList<JxVISAMonitorDlg *> monitors = window->findChildren<JxVISAMonitorDlg *>();
    ASSERT_EQ(monitors.size(), 1);
    auto *portBox = monitors.first()->findChild<QSpinBox *>(QStringLiteral("spPort"));
    auto *tcp = monitors.first()->findChild<QRadioButton *>(QStringLiteral("raTcpServer"));
    ASSERT_TRUE(portBox && tcp);
    EXPECT_EQ(portBox->value(), 5050);
    EXPECT_TRUE(tcp->isChecked());
    auto *commands = monitors.first()->findChild<QComboBox *>(QStringLiteral("cbCommand"));
    ASSERT_NE(commands, nullptr);
    EXPECT_GE(commands->count(), 2);
    monitors.first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<JxVISAMonitorDlg *>().isEmpty());

    // The file as the independent reader sees it: the monitor's keys with what was stored.
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral(KZR_READER), UserEnvPath()});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonArray sections = QJsonDocument::fromJson(run.out).array();
    QMap<QString, QString> stored;
    for (const QJsonValue &v : sections)
        stored.insert(v.toObject().value(QStringLiteral("key")).toString(), v.toObject().value(QStringLiteral("text")).toString());
    EXPECT_EQ(stored.value(QStringLiteral("DSO_JXVISA_PORT")), QStringLiteral("6000")) << run.out.constData();
    EXPECT_EQ(stored.value(QStringLiteral("DSO_JXVISA_IP")), QStringLiteral("0.0.0.0")) << run.out.constData();
    EXPECT_EQ(stored.value(QStringLiteral("DSO_JXVISA_CMD_COUNT")), QStringLiteral("2")) << run.out.constData();
    EXPECT_EQ(stored.value(QStringLiteral("DSO_JXVISA_CMD_ITEM#2")), QStringLiteral("*NUMCHS?")) << run.out.constData();

    // A host text in another letter case leaves the starting value.
    ASSERT_TRUE(SaveUserEnv(QStringLiteral("DSO_JXVISA_HOST"), QStringLiteral("tcp")));
    host = 0;
    window->LoadRemoteMonitorConfig(host, address, port);
    EXPECT_EQ(host, 0);
    EXPECT_TRUE(QFile::exists(UserEnvPath()));
}

} // namespace

// ---- The horizontal group and the acquisition tab.

namespace {

QList<QAction *> Entries(QMenu *menu)
{
    QList<QAction *> out;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            out << a;
    return out;
}

} // namespace

TEST_F(MainWindowOperationsTest, HorizontalMenusListTheirValuesWithCustomizeAtTheCap)
{
    quiet();
    CtrlPanelParam p = window->ctrlParam();
    QList<int64_t> thirty;
    for (int i = 0; i < 30; ++i)
        thirty << int64_t(1000) * (i + 1);
    p.listTimeDiv = thirty;
    p.listSampleRate = thirty;
    p.i64TimeDiv = 1000000;
    store(p);
    window->ApplyChangeFlags(0x1 | 0x2 | 0x8, 3);
    struct Row
    {
        QPushButton *button;
        int entries;
        qlonglong firstData;
    } rows[] = {
        {window->form()->bnTimeDiv, 26, 0},
        {window->form()->bnSampleRate, 21, 29},
        {window->form()->bnTimeOfs, 12, -5000000},
    };
    for (const Row &row : rows) {
        const QList<QAction *> entries = Entries(row.button->menu());
        ASSERT_EQ(entries.size(), row.entries) << row.button->objectName().toStdString();
        EXPECT_EQ(entries.first()->data().toLongLong(), row.firstData) << row.button->objectName().toStdString();
        EXPECT_EQ(entries.last()->data().toLongLong(), -1) << row.button->objectName().toStdString();
        EXPECT_EQ(entries.last()->text(), QStringLiteral("Customize..."));
    }
    const QList<QAction *> position = Entries(window->form()->bnTimeOfs->menu());
    EXPECT_EQ(position.at(5)->text(), QStringLiteral("To Center"));
    EXPECT_TRUE(position.at(7)->text().startsWith(QStringLiteral("+2 Div (+"))) << position.at(7)->text().toStdString();
    EXPECT_EQ(position.at(7)->data().toLongLong(), 2000000);
    EXPECT_TRUE(position.at(0)->text().startsWith(QStringLiteral("-5 Div ("))) << position.at(0)->text().toStdString();
    // The sample-rate list runs from its highest entry down.
    EXPECT_EQ(Entries(window->form()->bnSampleRate->menu()).at(1)->data().toLongLong(), 28);
    EXPECT_TRUE(window->form()->lbHorzInfo->text().startsWith(QStringLiteral("(8 bits @ ")))
        << window->form()->lbHorzInfo->text().toStdString();
}

TEST_F(MainWindowOperationsTest, HorizontalChoicesWheelsAndTypedValuesReachTheRecord)
{
    quiet();
    window->ApplyChangeFlags(0x7fffffff, 7);
    QMenu *timeDiv = window->form()->bnTimeDiv->menu();
    ASSERT_GT(Entries(timeDiv).size(), 3);
    Entries(timeDiv).at(2)->trigger();
    EXPECT_EQ(window->ctrlParam().i64TimeDiv, window->ctrlParam().listTimeDiv.at(2));
    EXPECT_EQ(window->form()->bnTimeDiv->text(), dso::FormatTimeValue(double(window->ctrlParam().i64TimeDiv), 3, false));

    // The position wheel moves a tenth of a division a notch; a positive delta moves left.
    CtrlPanelParam p = window->ctrlParam();
    const int at = p.listTimeDiv.indexOf(1000000);
    ASSERT_GE(at, 0);
    p.SetTimeDivByIndex(at);
    p.SetHorzPos(0);
    store(p);
    struct Wheel
    {
        int delta;
        int64_t position;
    } wheels[] = {{-120, 100000}, {-120, 200000}, {120, 100000}, {0, 100000}};
    for (const Wheel &w : wheels) {
        window->on_TimeOfsMouseWheel(w.delta);
        EXPECT_EQ(window->ctrlParam().i64HorzPos, w.position) << w.delta;
    }
    EXPECT_EQ(window->form()->bnTimeOfs->text().left(1), QStringLiteral("+"));

    // The time/div wheel stops at the list's ends.
    p = window->ctrlParam();
    p.SetTimeDivByIndex(0);
    store(p);
    window->on_TimeScaleMouseWheel(120);
    EXPECT_EQ(window->ctrlParam().i64TimeDiv, window->ctrlParam().listTimeDiv.first());
    window->on_TimeScaleMouseWheel(-120);
    EXPECT_EQ(window->ctrlParam().i64TimeDiv, window->ctrlParam().listTimeDiv.at(1));

    // Typed record lengths: samples as prompted, bytes one sample each; anything else is refused.
    p = window->ctrlParam();
    const QList<int64_t> lengths = p.GetRecordLengthList();
    ASSERT_GE(lengths.size(), 2);
    QAction custom(QStringLiteral("Customize..."), nullptr);
    custom.setData(qlonglong(-1));
    struct Typed
    {
        QString text;
        int64_t expected; // 0: refused
    } typed[] = {
        {dso::FormatRecordLength(double(lengths.last()), 0, 4, -1), lengths.last()},
        {QString::number(lengths.at(0)) + QStringLiteral("B"), lengths.at(0)},
        {QString::number(lengths.at(1) * 8) + QStringLiteral("b"), lengths.at(1)},
        {QStringLiteral("3S"), 0},
    };
    for (const Typed &t : typed) {
        const int64_t before = window->ctrlParam().i64RecordLength;
        dialogs.actOnNextDialog([&](QDialog &d) {
            static_cast<QInputDialog &>(d).setTextValue(t.text);
            d.accept();
        });
        window->on_RecLenMenuTriggered(&custom);
        EXPECT_EQ(window->ctrlParam().i64RecordLength, t.expected ? t.expected : before) << t.text.toStdString();
    }
    // A cancelled entry changes nothing.
    const int64_t kept = window->ctrlParam().i64RecordLength;
    dialogs.actOnNextDialog([](QDialog &d) { d.reject(); });
    window->on_RecLenMenuTriggered(&custom);
    EXPECT_EQ(window->ctrlParam().i64RecordLength, kept);

    // HUR disables the record length.
    p = window->ctrlParam();
    p.uModeFlags |= ModeFlag::kPersistence;
    store(p);
    window->ApplyChangeFlags(0x4, 2);
    EXPECT_FALSE(window->form()->bnRecordLength->isEnabled());
    p.uModeFlags &= ~ModeFlag::kPersistence;
    store(p);
    window->ApplyChangeFlags(0x4, 2);
    EXPECT_TRUE(window->form()->bnRecordLength->isEnabled());
}

TEST_F(MainWindowOperationsTest, TheAdcResolutionKeepsItsLimits)
{
    quiet();
    CtrlPanelParam p = window->ctrlParam();
    QAction bits(QStringLiteral("bits"), nullptr);
    struct Row
    {
        bool digital;
        bool hur;
        int bits;
        bool accepted;
    } rows[] = {
        {true, false, 12, true},
        {true, false, 14, false},
        {false, true, 12, false},
        {false, false, 8, true},
    };
    for (const Row &row : rows) {
        p = window->ctrlParam();
        p.SetResolution(8);
        p.bDigitalOn = row.digital ? 1 : 0;
        if (row.hur)
            p.uModeFlags |= ModeFlag::kPersistence;
        else
            p.uModeFlags &= ~ModeFlag::kPersistence;
        store(p);
        const int before = window->ctrlParam().iAdcBits;
        const int shown = dialogs.shownDialogs().size();
        bits.setData(row.bits);
        window->on_ADCBitMenuTriggered(&bits);
        EXPECT_EQ(dialogs.shownDialogs().size(), shown + (row.accepted ? 0 : 1)) << row.bits;
        if (row.accepted)
            EXPECT_EQ(window->form()->bnADCBit->text(), QStringLiteral("%1 bits").arg(window->ctrlParam().iAdcBits));
        else
            EXPECT_EQ(window->ctrlParam().iAdcBits, before) << row.bits;
    }
    // The acquire-mode menu's choices.
    window->ApplyChangeFlags(0x80, 7);
    QAction mode(QStringLiteral("mode"), nullptr);
    mode.setData(512 + 16);
    window->on_AcquireMenuTriggered(&mode);
    EXPECT_EQ(window->ctrlParam().iAcqMode & 0xff00, 512);
    EXPECT_EQ(window->ctrlParam().iAvgCount, 16);
    EXPECT_EQ(window->form()->bnAcquireMode->text(), QStringLiteral("Average (16) "));
}

TEST_F(MainWindowOperationsTest, TheTriggerQuickMenuStaysShutInValidationMode)
{
    quiet();
    window->ApplyChangeFlags(0x7fffffff, 7);
    CtrlPanelParam p = window->ctrlParam();
    p.uModeFlags |= ModeFlag::kValidation;
    store(p);
    const int menus = dialogs.shownMenus().size();
    window->on_WfmWndTrigInfoClicked(QRect(10, 10, 40, 20));
    EXPECT_EQ(dialogs.shownMenus().size(), menus);
    window->on_WfmWndHorzInfoClicked(QRect(10, 10, 40, 20));
    EXPECT_EQ(dialogs.shownMenus().size(), menus + 1);
}

// ---- The walk on two simulated scopes: each operation read back through the remote command
// tree and, where it reaches an instrument, from what the simulated scopes were last sent.

namespace {

class MainWindowOnTwoScopesTest : public MainWindowOperationsTest
{
protected:
    MainWindowOnTwoScopesTest() { scopes = 2; }

    // Processes events until `done` holds or the bound passes.
    template <typename P> bool waitFor(P done) { return WaitUntil(done); }

    // The dialogs of one class that exist (the modal seam runs them without showing them).
    static int dialogsOfClass(const char *name)
    {
        int n = 0;
        for (QWidget *w : QApplication::allWidgets())
            n += qobject_cast<QDialog *>(w) && !qstrcmp(w->metaObject()->className(), name);
        return n;
    }
};

TEST_F(MainWindowOnTwoScopesTest, ClosingTheWindowDuringAnAutosetEndsItBeforeTheInstrumentsClose)
{
    DsoAcquisition *worker = window->acquisitionWorker();
    ASSERT_NE(worker, nullptr);
    // Whether the autoset still walks the instruments when the window is about to close them.
    int walkingAtClose = -1;
    mainWindowHooks().teardownStep = [&](const char *step) {
        if (!qstrcmp(step, "worker stopped"))
            walkingAtClose = worker->IsAutoSetIdle() ? 0 : 1;
    };
    worker->StartAutoSet();
    // The loop parks for the walk: from then on the autoset reads the instruments.
    ASSERT_TRUE(waitFor([&] { return worker->isParked() || worker->IsAutoSetIdle(); }));
    ASSERT_FALSE(worker->IsAutoSetIdle()) << "the autoset ended before its walk began";
    dialogs.clickNext(QStringLiteral("Exit"));
    window->close();
    mainWindowHooks().teardownStep = nullptr;
    EXPECT_EQ(walkingAtClose, 0) << "the autoset was still walking the instruments as they closed";
}

TEST_F(MainWindowOnTwoScopesTest, OperationsReachBothInstrumentsAndReadBack)
{
    ASSERT_EQ(sims.size(), 2u);
    ASSERT_NE(window->acquisitionWorker(), nullptr);
    // Both instruments' channels, and no demo tab.
    const int channels = window->ctrlParam().iChannelCount;
    EXPECT_EQ(channels, 8);
    EXPECT_EQ(ask("*NUMCHS?"), QString::number(channels));
    for (int i = 0; i < window->form()->tabWidget->count(); ++i)
        EXPECT_FALSE(window->form()->tabWidget->tabText(i).contains(QLatin1String("Demo"))) << i;

    // A volt/div step up over channel 1 and over channel 5 (the first of the other instrument
    // in the stack) reaches the front end of one instrument each, in the list's ratio.
    std::vector<int> reached;
    for (int channel : {0, 4}) {
        CtrlPanelParam p = window->ctrlParam();
        const int at = p.listVoltDiv.indexOf(p.RawVoltDiv(channel));
        ASSERT_GE(at, 0) << channel;
        const int64_t before = p.RawVoltDiv(channel);
        ASSERT_TRUE(waitFor([&] { return sims[0]->frontEnd(0).voltsPerDiv > 0 && sims[1]->frontEnd(0).voltsPerDiv > 0; }));
        // Two more frames shown: the settings the window holds have reached both instruments (a
        // slow start may still be sending its first ones).
        const uint64_t framesBefore = window->shownFrames();
        ASSERT_TRUE(waitFor([&] { return window->shownFrames() > framesBefore + 1; })) << channel;
        const double simBefore[2] = {sims[0]->frontEnd(0).voltsPerDiv, sims[1]->frontEnd(0).voltsPerDiv};
        const QByteArray query = QStringLiteral("CH%1:VOLTS?").arg(channel + 1).toLatin1();
        const QString shown = ask(query.constData());
        // The list runs from the largest value down: a negative delta steps up.
        window->on_ChBtnMouseWheel(channel, -120);
        const int64_t after = window->ctrlParam().RawVoltDiv(channel);
        ASSERT_GT(after, before) << channel;
        EXPECT_NE(ask(query.constData()), shown) << channel;
        const double ratio = double(after) / double(before);
        int hit = -1;
        waitFor(
            [&] {
                for (int s = 0; s < 2; ++s)
                    if (std::abs(sims[s]->frontEnd(0).voltsPerDiv / simBefore[s] - ratio) < 1e-6)
                        hit = s;
                return hit >= 0;
            });
        EXPECT_GE(hit, 0) << channel << ": " << before << " -> " << after << ", the scopes at "
                          << sims[0]->frontEnd(0).voltsPerDiv << " and " << sims[1]->frontEnd(0).voltsPerDiv;
        reached.push_back(hit);
    }
    EXPECT_NE(reached.at(0), reached.at(1));

    // Force while a single capture waits on a trigger it never sees: the capture comes.
    CtrlPanelParam p = window->ctrlParam();
    p.SetTrigLevel(0, 40000000); // 40 V over a signal of a few volts
    p.iRunState = 1;
    window->activeSubWindow()->setCtrlParam(p, 0);
    window->acquisitionWorker()->RequestRearm();
    const uint64_t frames = window->shownFrames();
    window->form()->bnForceTrig->click();
    EXPECT_TRUE(waitFor(
        [&] {
            if (window->shownFrames() == frames)
                window->form()->bnForceTrig->click(); // a press before the arm finds nothing to force
            return window->shownFrames() > frames;
        }));

    // Autoset comes back with the acquisition's settings stored in the window.
    p = window->ctrlParam();
    p.iRunState = -1;
    window->activeSubWindow()->setCtrlParam(p, 0);
    window->form()->bnAutoset->click();
    EXPECT_TRUE(window->acquisitionWorker()->IsAutoSetIdle());
    if (window->acquisitionWorker()->autoSetResult()) {
        EXPECT_EQ(window->ctrlParam().i64VoltDiv[0], window->acquisitionWorker()->ctrlParam().i64VoltDiv[0]);
    }

    quiet();
    // The display and cursor choices read back through the remote tree.
    QMenu *persistence = window->form()->bnPersistence->menu();
    actionWithData(persistence, -1)->trigger();
    EXPECT_EQ(window->form()->bnPersistence->text(), QStringLiteral("Infinite"));
    EXPECT_EQ(ask("DISPLAY:PERSISTENCE?"), QStringLiteral("Infinite"));
    actionWithData(persistence, 0)->trigger();
    EXPECT_EQ(ask("DISPLAY:PERSISTENCE?"), QStringLiteral("OFF"));
    EXPECT_EQ(ask("CURSOR:FUNCTION?"), QStringLiteral("OFF"));
    actionWithData(window->form()->bnCursor->menu(), 1)->trigger();
    EXPECT_EQ(ask("CURSOR:FUNCTION?"), QStringLiteral("VERTICAL"));

    // FFT pressed again while its dialog is open: still the one dialog.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    ASSERT_NE(window->analyser(), nullptr);
    RegisterScopecalcDialogs(); // as the program does at its start
    QString fftClass;
    int fftDialogs = 0;
    bool openMeanwhile = false;
    const int shownBefore = dialogs.shownDialogs().size();
    dialogs.actOnNextDialog([&](QDialog &d) {
        fftClass = QString::fromLatin1(d.metaObject()->className());
        openMeanwhile = window->analyser()->isFFTUIOpen();
        window->form()->btnFFT->click();
        QCoreApplication::processEvents();
        fftDialogs = dialogsOfClass(d.metaObject()->className());
        d.reject();
    });
    window->form()->btnFFT->click();
    EXPECT_FALSE(fftClass.isEmpty());
    EXPECT_FALSE(openMeanwhile); // the seam runs it off the screen, where a second press reaches the facade
    EXPECT_EQ(fftDialogs, 1) << fftClass.toStdString();
    EXPECT_EQ(dialogs.shownDialogs().size(), shownBefore + 1);
    EXPECT_FALSE(window->analyser()->isFFTUIOpen());

    // A reference loaded through the open dialog: the slot's button lights up and the Display
    // tab comes to the front.
    WfmSubWnd *sub = window->activeSubWindow();
    sub->setWaveData(wftest::PatternRecord(2, 500));
    wftest::FakeHost host;
    host.windows = {sub};
    host.current = sub;
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    const QString file = QDir(documentsFolder()).filePath(QStringLiteral("ref-open.MOW"));
    ASSERT_TRUE(SaveWaveformFile(host, file, 0, false, progress, cancel));
    window->form()->tabWidget->setCurrentIndex(0);
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *name = d.findChild<QComboBox *>(QStringLiteral("cbFile"));
        ASSERT_NE(name, nullptr);
        name->setEditText(file);
        QMetaObject::invokeMethod(&d, "on_Timer"); // the inspection, without waiting for its timer
        auto *ok = d.findChild<QPushButton *>(QStringLiteral("bnOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    window->on_bnOpenREF_clicked();
    EXPECT_EQ(window->form()->tabWidget->currentIndex(), 1);
    int lit = 0;
    for (QToolButton *b : window->refChannelButtons())
        lit += b->isEnabled();
    EXPECT_EQ(lit, 1);
}


// The stack as the program cables it, acquiring on its own: passes without edits leave both
// instruments running as they were armed (no stop, no register write), and a volt/div edit on
// the second instrument's channel stops and re-arms the stack once.
class MainWindowOnCabledScopesTest : public MainWindowOnTwoScopesTest
{
protected:
    MainWindowOnCabledScopesTest() { cabled = true; }

    static int stops(const sim::SimScope &s)
    {
        int n = 0;
        for (const sim::SimScope::Command &c : s.commands())
            n += c.command == 8;
        return n;
    }
};

TEST_F(MainWindowOnCabledScopesTest, PassesWithoutEditsLeaveTheStackRunningAndAnEditReArmsItOnce)
{
    ASSERT_EQ(sims.size(), 2u);
    ASSERT_EQ(window->ctrlParam().iChannelCount, 8);
    ASSERT_TRUE(waitFor([&] { return sims[0]->frontEnd(0).voltsPerDiv > 0 && sims[1]->frontEnd(0).voltsPerDiv > 0; }));
    // Settled: the first settings have reached both and frames are coming.
    uint64_t frames = window->shownFrames();
    ASSERT_TRUE(waitFor([&] { return window->shownFrames() > frames + 2; }));

    const int stopped[2] = {stops(*sims[0]), stops(*sims[1])};
    const size_t written[2] = {sims[0]->registerWrites().size(), sims[1]->registerWrites().size()};
    frames = window->shownFrames();
    ASSERT_TRUE(waitFor([&] { return window->shownFrames() > frames + 5; }));
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(stops(*sims[s]), stopped[s]) << s;
        EXPECT_EQ(sims[s]->registerWrites().size(), written[s]) << s;
    }

    // Channel 5, the second instrument's first: one step up the list.
    const double before[2] = {sims[0]->frontEnd(0).voltsPerDiv, sims[1]->frontEnd(0).voltsPerDiv};
    window->on_ChBtnMouseWheel(4, -120);
    int moved = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int s = 0; s < 2; ++s)
                if (sims[s]->frontEnd(0).voltsPerDiv != before[s])
                    moved = s;
            return moved >= 0;
        }));
    frames = window->shownFrames();
    ASSERT_TRUE(waitFor([&] { return window->shownFrames() > frames + 5; }));
    EXPECT_EQ(sims[1 - moved]->frontEnd(0).voltsPerDiv, before[1 - moved]);
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(stops(*sims[s]), stopped[s] + 1) << s;
}


// The first instrument of the stack carries a logic probe, as a mixed-signal bench would.
class MainWindowOnTwoScopesWithPodTest : public MainWindowOnTwoScopesTest
{
protected:
    MainWindowOnTwoScopesWithPodTest() { podOnFirst = true; }
};

TEST_F(MainWindowOnTwoScopesWithPodTest, LanguageExitAndAboutCases)
{
    quiet();
    // The same language twice: the second call changes nothing (the language button keeps the
    // icon the first call gave it, and the help menu its entries).
    QMenu *help = window->form()->bnHelp->menu();
    ASSERT_NE(help, nullptr);
    window->setLanguage(QStringLiteral("zh_CN"));
    const qint64 icon = window->form()->bnLang->icon().cacheKey();
    const QList<QAction *> entries = help->actions();
    window->setLanguage(QStringLiteral("zh_CN"));
    EXPECT_EQ(window->form()->bnLang->icon().cacheKey(), icon);
    EXPECT_EQ(window->form()->bnHelp->menu()->actions(), entries);
    window->setLanguage(QStringLiteral("en"));
    EXPECT_NE(window->form()->bnLang->icon().cacheKey(), icon);

    // "Save" on the exit question, then a cancelled save-as: the program keeps running.
    window->setFlags(MainWindow::kUnsaved, 0);
    dialogs.clickNext(QStringLiteral("Save"));
    dialogs.rejectNextDialog(); // the save-as settings
    EXPECT_FALSE(window->confirmExit(QStringLiteral("Exit Software"), true));
    EXPECT_TRUE(window->flags() & MainWindow::kUnsaved);
    EXPECT_FALSE(window->flags() & MainWindow::kClosing);
    EXPECT_NE(window->acquisitionWorker(), nullptr);

    // The about text: one block per instrument, the blocks apart by a dashed line, each with its
    // name and model, its pod line when it has a pod, and its external clock.
    QAction about(QStringLiteral("About"), nullptr);
    about.setData(0);
    window->on_FileInformationMenuTriggered(&about);
    auto *box = window->findChild<JxAbout *>();
    ASSERT_NE(box, nullptr);
    const QString text = box->lbDevInfo->text();
    const QStringList blocks = text.split(QStringLiteral("--------\n"));
    ASSERT_EQ(blocks.size(), 2) << text.toStdString();
    // The instrument with the probe has the pod line, the other none (the blocks come in the
    // stack's order).
    QMap<QString, QStringList> byInstrument;
    for (const QString &block : blocks) {
        const QStringList lines = block.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        byInstrument[lines.value(0)] = lines.mid(1);
    }
    const QMap<QString, QStringList> expected{
        {QStringLiteral("ZS-OP01(LP7410H)"), {QStringLiteral("Pod: ZLP16-2G"), QStringLiteral("Ext Clock = No")}},
        {QStringLiteral("ZS-OP02(LP7410H)"), {QStringLiteral("Ext Clock = No")}}};
    EXPECT_EQ(byInstrument, expected) << text.toStdString();
}

} // namespace
