// The real main window on the demo instruments under the offscreen platform, driven through
// QTest and posted events: the wheel over the panel buttons, the keyboard shortcuts, the
// firmware-debug value, the queued command-line files, the language switch with a real .qm and
// the close sequence. The operations of later parts are recorded through the window's hooks.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/scope/TrigParamStandard.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "platform/os/UiLanguage.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "testing/EventLoopWait.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <memory>

// The trigger-type menu comes with the menu builders; a test gives the window one.
class MainWindowTestAccess
{
public:
    static void setTrigTypeMenu(MainWindow &w, QMenu *menu) { w.trigTypeMenu = menu; }
};

namespace {

// Sees what the main window's filter lets through to the button.
class ReachedButton : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++wheels;
        return false;
    }
    int wheels = 0;
};

class EventHandlingTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        mainWindowHooks().exitProcess = [](int code) { FAIL() << "start-up ended with " << code; };
        mainWindowHooks().operationCalled = [this](const char *name, int a, int b) {
            calls << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(a).arg(b);
        };
        mainWindowHooks().openFile = [this](MainWindow &, const QString &path) {
            opened << path;
            return !path.endsWith(QLatin1String("broken.wfm"));
        };
        mainWindowHooks().askOpenFile = [this](MainWindow &) { calls << QStringLiteral("ask open"); };
        mainWindowHooks().saveAs = [this](MainWindow &) { calls << QStringLiteral("save as"); };
        mainWindowHooks().teardownStep = [this](const char *step) { steps << QLatin1String(step); };
    }
    void TearDown() override
    {
        window.reset();
        clock.reset();
        mainWindowHooks() = MainWindowHooks();
        ShellFolderTest::TearDown();
    }

    void start(const QStringList &files = {})
    {
        options.primaryInstance = true;
        options.positionalArguments = files;
        window = std::make_unique<MainWindow>(nullptr, &options);
        ASSERT_NE(window->activeSubWindow(), nullptr);
        calls.clear();
    }

    // Stops the library threads, then time stands still: the wheel accumulator reads the
    // program's clock.
    void freezeTime()
    {
        window->acquisitionWorker()->Stop(true);
        reinterpret_cast<DsoOrdinal::StopDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStopDrawThread))(
            window->renderer(), true);
        clock = std::make_unique<ScriptedClock>(100000);
    }

    template <typename P> bool waitFor(P done) { return WaitUntil(done); }

    // A wheel event at the button's centre; true when the main window used it up.
    bool wheel(QWidget *button, int delta)
    {
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        QWheelEvent event(at, button->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        ReachedButton reached;
        // Filters run last installed first: the window's filter goes back on top.
        button->removeEventFilter(window.get());
        button->installEventFilter(&reached);
        button->installEventFilter(window.get());
        QCoreApplication::sendEvent(button, &event);
        button->removeEventFilter(&reached);
        return reached.wheels == 0;
    }

    void setTrigType(int type)
    {
        CtrlPanelParam settings = window->ctrlParam();
        // The trigger objects come with the trigger dialogs; the edge and pattern ones do here.
        if (!settings.listTrigType.contains(type))
            settings.SetTrigParams({0, 4}, {std::make_shared<TrigParam_Edge>(), std::make_shared<TrigParam_Pattern>()});
        settings.iTrigType = type;
        ASSERT_TRUE(window->activeSubWindow()->setCtrlParam(settings, 0));
        ASSERT_NE(window->ctrlParam().GetTrigParam(), nullptr);
        ASSERT_EQ(window->ctrlParam().GetTrigParam()->GetTypeId(), type);
    }

    // Sends a close with the exit prompt answered; true when the close was accepted. The pause
    // for the devices passes at once.
    bool closeAnswering(const char *button)
    {
        if (!clock) {
            clock = std::make_unique<ScriptedClock>();
            clock->setAutoAdvance(true);
        }
        dialogs.clickNext(QLatin1String(button));
        QCloseEvent event;
        QCoreApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }

    void key(int code, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(window.get(), Qt::Key(code), modifiers);
    }

    ScopeBench bench; // the USB layer with no instrument: demo mode
    ScriptedModalDialogs dialogs;
    std::unique_ptr<ScriptedClock> clock;
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
    QStringList calls, opened, steps;
};

TEST_F(EventHandlingTest, ANotchOverTheSampleRateStepsItAndStillReachesTheButton)
{
    start();
    EXPECT_FALSE(wheel(window->form()->bnSampleRate, -120));
    EXPECT_EQ(calls, QStringList{"on_SampleRateMouseWheel -120 0"});
}

TEST_F(EventHandlingTest, TouchPadDeltasOverTheTimeBaseMakeOneStepAfterThreeUsedUp)
{
    start();
    freezeTime();
    QWidget *timeDiv = window->form()->bnTimeDiv;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(wheel(timeDiv, 30)) << i;
        clock->advance(20);
    }
    EXPECT_TRUE(calls.isEmpty()) << calls.join('\n').toStdString();
    EXPECT_FALSE(wheel(timeDiv, 30));
    EXPECT_EQ(calls, QStringList{"on_TimeScaleMouseWheel 120 0"});
    // After a quiet spell a notch counts at once.
    clock->advance(150);
    EXPECT_FALSE(wheel(timeDiv, -120));
    EXPECT_EQ(calls.last(), "on_TimeScaleMouseWheel -120 0");
}

TEST_F(EventHandlingTest, PatternThresholdButtonsStepOnlyWithThePatternTrigger)
{
    start();
    setTrigType(0); // edge
    // Matching none of the later lists, the event goes on to the button.
    EXPECT_FALSE(wheel(window->form()->bnTrigPatternThres2, 120));
    EXPECT_TRUE(calls.isEmpty()) << calls.join('\n').toStdString();

    setTrigType(4); // pattern
    EXPECT_TRUE(wheel(window->form()->bnTrigPatternThres2, 120));
    // The step refreshes the pattern page, whose own operations follow it.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), QStringLiteral("on_ThresBtnMouseWheel 1 120"));
    EXPECT_EQ(calls.count(QStringLiteral("on_ThresBtnMouseWheel 1 120")), 1) << calls.join('\n').toStdString();
}

TEST_F(EventHandlingTest, ChannelButtonsTakeWheelStepsAndRightClicks)
{
    start();
    const QList<QToolButton *> channels = window->channelButtons();
    ASSERT_GE(channels.size(), 3);
    EXPECT_TRUE(wheel(channels[2], 120));
    QTest::mouseClick(channels[1], Qt::RightButton);
    EXPECT_EQ(calls, (QStringList{"on_ChBtnMouseWheel 2 120", "on_ChBtnMouseRClick 1 0"}));
}

TEST_F(EventHandlingTest, ConfigurableShortcutsRunTheirOperations)
{
    start();
    window->show(); // the splitters have sizes once laid out
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    key(Qt::Key_O, Qt::ControlModifier);
    key(Qt::Key_S, Qt::ControlModifier);
    key(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(calls, (QStringList{"ask open", "save as", "on_bnRunStop_clicked 0 0"}));

    // F11 hides the tool tabs and the control panel with the window's panels; Escape shows all.
    key(Qt::Key_F11, Qt::NoModifier);
    EXPECT_EQ(window->form()->splitterVert->sizes().value(0), 0);
    EXPECT_EQ(window->form()->splitterHorz->sizes().value(1), 0);
    EXPECT_FALSE(window->activeSubWindow()->isMeasPanelVisible());
    EXPECT_FALSE(window->activeSubWindow()->isReportAreaVisible());
    key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_GT(window->form()->splitterVert->sizes().value(0), 0);
    EXPECT_GT(window->form()->splitterHorz->sizes().value(1), 0);
    EXPECT_TRUE(window->activeSubWindow()->isMeasPanelVisible());
}

TEST_F(EventHandlingTest, CtrlF6TogglesTheFirstAcquisitionModeFlag)
{
    start();
    const uint32_t before = window->ctrlParam().uModeFlags;
    key(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(window->ctrlParam().uModeFlags, before ^ 0x1u);
    key(Qt::Key_F6, Qt::ControlModifier | Qt::AltModifier); // other modifiers are not looked at
    EXPECT_EQ(window->ctrlParam().uModeFlags, before);
}

TEST_F(EventHandlingTest, ShiftDSpreadsTheChannelGroupsAndPutsThemBack)
{
    start();
    CtrlPanelParam settings = window->ctrlParam();
    settings.iChannelCount = 8;
    settings.iPanelCount = 2;
    ASSERT_TRUE(window->activeSubWindow()->setCtrlParam(settings, 0));

    key(Qt::Key_D, Qt::ShiftModifier);
    // Four groups of two channels over eight divisions, from -4.
    const double spread[8] = {-4.0, -4.0, -2.0, -2.0, 0.0, 0.0, 2.0, 2.0};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(window->ctrlParam().dbPosition[i], spread[i]) << i;
    key(Qt::Key_D, Qt::ShiftModifier);
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(window->ctrlParam().dbPosition[i], 0.0) << i;
}

TEST_F(EventHandlingTest, ShiftSSwitchesAllChannelsOnThenEveryFourth)
{
    start();
    CtrlPanelParam settings = window->ctrlParam();
    settings.iChannelCount = 8;
    ASSERT_TRUE(window->activeSubWindow()->setCtrlParam(settings, 0));
    key(Qt::Key_S, Qt::ShiftModifier);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(window->ctrlParam().IsChannelOn(i)) << i;
    key(Qt::Key_S, Qt::ShiftModifier);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window->ctrlParam().IsChannelOn(i), i % 4 == 0) << i;
}

TEST_F(EventHandlingTest, CtrlTOpensTheTriggerTypeMenusFirstEntryWhenNoneIsCurrent)
{
    start();
    key(Qt::Key_T, Qt::ControlModifier); // the menu built at start-up: its first entry, Edge, runs
    EXPECT_EQ(calls.count(QStringLiteral("on_TrigTypeMenuTriggered 0 0")), 1) << calls.join(QLatin1Char('|')).toStdString();
    calls.clear();

    QMenu menu;
    MainWindowTestAccess::setTrigTypeMenu(*window, &menu);
    key(Qt::Key_T, Qt::ControlModifier); // an empty menu: nothing either
    EXPECT_FALSE(calls.contains(QStringLiteral("on_TrigTypeMenuTriggered 0 0")));
    menu.addAction(QStringLiteral("Edge"));
    menu.addAction(QStringLiteral("Pattern"));
    key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(calls.count(QStringLiteral("on_TrigTypeMenuTriggered 0 0")), 1) << calls.join(QLatin1Char('|')).toStdString();
    MainWindowTestAccess::setTrigTypeMenu(*window, nullptr);
}

TEST_F(EventHandlingTest, CtrlZeroAsksForTheFirmwareDebugValueInHexAndKeepsIt)
{
    start();
    int shownValue = -1, base = 0, maximum = 0;
    QString title, label;
    dialogs.actOnNextDialog([&](QDialog &dialog) {
        auto &input = static_cast<QInputDialog &>(dialog);
        title = input.windowTitle();
        label = input.labelText();
        shownValue = input.intValue();
        maximum = input.intMaximum();
        if (QSpinBox *box = input.findChild<QSpinBox *>())
            base = box->displayIntegerBase();
        input.setIntValue(0x1234ABCD);
        input.accept();
    });
    key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(title, "Input F/W Debug");
    EXPECT_EQ(label, "Input 32bit value (Hex)");
    EXPECT_EQ(shownValue, 0);
    EXPECT_EQ(maximum, 2147483647);
    EXPECT_EQ(base, 16);

    // The next time the dialog starts from the value sent; a cancelled one changes nothing.
    dialogs.actOnNextDialog([&](QDialog &dialog) {
        shownValue = static_cast<QInputDialog &>(dialog).intValue();
        static_cast<QInputDialog &>(dialog).setIntValue(7);
        dialog.reject();
    });
    key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(shownValue, 0x1234ABCD);
    dialogs.actOnNextDialog([&](QDialog &dialog) { shownValue = static_cast<QInputDialog &>(dialog).intValue(); });
    key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(shownValue, 0x1234ABCD);
}

TEST_F(EventHandlingTest, TwoCommandLineFilesAreBothOpenedWhenTheFirstFails)
{
    start({"broken.wfm", "good.wfm"});
    EXPECT_TRUE(waitFor([&] { return opened.size() >= 2; }));
    EXPECT_EQ(opened, (QStringList{"broken.wfm", "good.wfm"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.size(), 2); // nothing more posted
    // With no names left the event only asks.
    QCoreApplication::postEvent(window.get(), new QEvent(QEvent::Type(MainWindow::kOpenPendingFileEvent)));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, QStringList{"ask open"});
}

TEST_F(EventHandlingTest, LanguageSwitchTranslatesKeepsTheCodeAndDropsAMissingTranslation)
{
    start();
    const QString source = window->form()->bnOpenFile->text();
    ASSERT_EQ(source, "Open File");
    window->setLanguage("zh_CN"); // the file is lang/dso_lang_zh_CN.qm, in that case
    EXPECT_EQ(ThreadUILanguage(), 2052);
    EXPECT_EQ(QLocale().name(), "zh_CN");
    QCoreApplication::processEvents();
    EXPECT_EQ(window->form()->bnOpenFile->text(), QString::fromUtf8("打开文件"));

    // No such file, nor one the look-up falls back to: the old translation goes, source texts return.
    window->setLanguage("qq_QQ");
    EXPECT_EQ(ThreadUILanguage(), 1033);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->form()->bnOpenFile->text(), source);
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "Open File"), source);

    window->setLanguage("ZH_TW");
    EXPECT_EQ(ThreadUILanguage(), 1028);
    window->setLanguage("en");
}

TEST_F(EventHandlingTest, ADeclinedExitKeepsEverythingRunning)
{
    start();
    EXPECT_FALSE(closeAnswering("Cancel"));
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(g_pMainWindow.load(), window.get());
    EXPECT_EQ(window->flags() & MainWindow::kClosing, 0u);
}

TEST_F(EventHandlingTest, TheCloseStopsTheThreadsInOrderBeforeTheDevicesClose)
{
    start();
    EXPECT_TRUE(closeAnswering("Exit"));
    ASSERT_GE(steps.size(), 6);
    EXPECT_EQ(steps.mid(0, 6), (QStringList{"closing flag", "draw loop stopped", "worker stopped",
                                            "analysis stopped", "main window cleared", "devices closed"}));
    EXPECT_EQ(g_pMainWindow.load(), nullptr);
    EXPECT_NE(window->flags() & MainWindow::kClosing, 0u);
}

TEST_F(EventHandlingTest, TheCloseSavesTheInstrumentFileOnTheHardwareRoadOnly)
{
    QList<QPair<QString, int>> saved;
    mainWindowHooks().saveEnvironmentFile = [&](MainWindow &, const QString &path, int index) {
        saved.append({path, index});
        return true;
    };
    bench.plug(ScopeBench::scope(500, "ZS-HW01"));
    start();
    ASSERT_FALSE(window->demoMode());
    ASSERT_TRUE(SetEnvValue(kEnvLoadLastEnv, 1));
    EXPECT_TRUE(closeAnswering("Exit"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved[0].first.endsWith("/Mirel/ZUV/Env_ZS-HW01.MOW")) << saved[0].first.toStdString();
    EXPECT_EQ(saved[0].second, 0);
    EXPECT_EQ(EnvValue(kEnvLoadLastEnv).toInt(), 0);

    // A second close neither asks nor stops anything again.
    const int boxes = dialogs.shown().size();
    const int stepCount = steps.size();
    QCloseEvent again;
    QCoreApplication::sendEvent(window.get(), &again);
    EXPECT_TRUE(again.isAccepted());
    EXPECT_EQ(dialogs.shown().size(), boxes);
    EXPECT_EQ(steps.size(), stepCount);
}

TEST_F(EventHandlingTest, TheCloseOfDemoSettingsWritesNoFile)
{
    bool saved = false;
    mainWindowHooks().saveEnvironmentFile = [&](MainWindow &, const QString &, int) { return saved = true; };
    start();
    ASSERT_TRUE(window->demoMode());
    EXPECT_TRUE(closeAnswering("Exit"));
    EXPECT_FALSE(saved);
}

TEST_F(EventHandlingTest, TheCloseWritesTheLastSettingsFileThatTheNextStartLoads)
{
    bench.plug(ScopeBench::scope(500, "ZS-LAST1"));
    start();
    ASSERT_FALSE(window->demoMode());
    CtrlPanelParam p = window->ctrlParam();
    p.dbPosition[1] = 2.5;
    window->activeSubWindow()->setCtrlParam(p, WfmSubWnd::kScopeMode);
    const QString file = window->instrumentEnvFile();
    ASSERT_TRUE(file.endsWith("/Mirel/ZUV/Env_ZS-LAST1.MOW")) << file.toStdString();
    EXPECT_TRUE(closeAnswering("Exit"));
    ASSERT_TRUE(QFile::exists(file));
    // A settings-only waveform file, walked by the independent reader.
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/scopeapp/files/tests/mow_reader.py"), {file});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_TRUE(run.out.contains("settings_only=1\n"));
    EXPECT_TRUE(run.out.contains("windows=1\n"));
    EXPECT_TRUE(run.out.contains("trailing=0\n"));
    window.reset();
    clock.reset();

    ASSERT_TRUE(SetEnvValue(kEnvLoadLastEnv, 0));
    start();
    EXPECT_EQ(window->ctrlParam().dbPosition[1], 2.5);
    EXPECT_EQ(window->ctrlParam().iRunState, -1);
}

} // namespace
