// Every button and menu entry with the one signal a spy sees, and the run state.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/StandardSampleRates.h"

#include "common/labels/CHINFO.h"

#include <QLabel>
#include <QMetaMethod>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>
#include <vector>

namespace {

// One spy per signal of the toolbar.
struct AllSignals
{
    // Finds the signals through the meta-object instead of a hand-written list, so a signal added
    // to the toolbar is watched at once and an unexpected emission shows up in seen().
    explicit AllSignals(LaToolBar *bar)
    {
        // QSignalSpy stores arguments as QVariant and needs their types registered before it is
        // built, so these calls must stay ahead of the loop.
        qRegisterMetaType<QAction *>();
        qRegisterMetaType<QLabel *>();
        // The meta-object knows a parameter type by its spelling, so the alias is registered under
        // the name used in the signal's declaration.
        qRegisterMetaType<CHINFO *>("LPCHINFO");
        // The lambda keeps this, with bar as context. The object must therefore stay at one
        // address, and bar must not emit the language signal after it is gone.
        QObject::connect(bar, &LaToolBar::sig_bnCh2Language, bar, [this](QString &code) { codes << code; });
        const QMetaObject *mo = bar->metaObject();
        // Starting at methodOffset leaves out signals inherited from the Qt base classes, such as
        // destroyed, which would otherwise add noise to the results.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            const QByteArray name = m.name();
            // The meta-object lists the full signature before its shortened form, so the first one
            // wins and the argument is kept. That is why a stop is seen as
            // sig_bnStopCapture_clicked(false) and not with empty brackets. A real overload of the
            // same name would be skipped as well.
            if (spies.count(name))
                continue;   // the default-argument form of the stop signal
            if (name == "sig_bnCh2Language")
                continue;   // a reference argument, which a spy cannot copy: recorded below
            // The leading 2 is the code the SIGNAL macro puts before a signature; QSignalSpy
            // expects its string in that form.
            spies[name] = std::make_unique<QSignalSpy>(bar, ("2" + m.methodSignature()).constData());
        }
    }
    // name(args) of every emission, in signal-name order.
    QStringList seen() const
    {
        QStringList out;
        // The map sorts by name, so the result does not tell which of two different signals came
        // first: sig_SampleRateChanged precedes sig_UpdateClkMode whatever the emission order.
        // Repeats of one signal do keep their order.
        for (const auto &s : spies)
            for (const QList<QVariant> &args : *s.second) {
                // Values that convert to text are printed, such as 1,true,true; the others give
                // only their type name, such as QWidget*. Expected strings thus never depend on an
                // address, but a wrong pointer of the right type goes unnoticed.
                QStringList parts;
                for (const QVariant &v : args)
                    parts << (v.canConvert<QString>() ? v.toString() : QString::fromLatin1(v.typeName()));
                out << QString::fromLatin1(s.first) + "(" + parts.join(",") + ")";
            }
        // Language codes come last, outside the name order, and in the order they were emitted.
        for (const QString &code : codes)
            out << "sig_bnCh2Language(" + code + ")";
        return out;
    }
    void clear()
    {
        for (auto &s : spies)
            s.second->clear();
        codes.clear();
    }
    // QSignalSpy is a QObject and cannot be copied, hence the unique_ptr.
    std::map<QByteArray, std::unique_ptr<QSignalSpy>> spies;
    QStringList codes;
};

} // namespace

// Each row gets a fresh toolbar, and the whole list of emissions is compared, so a button that
// fires a second signal fails just like one that fires none.
TEST_F(ToolBarFixture, EachButtonEmitsItsOneSignal)
{
    ConnectModel(403);
    struct Case { bool pa; const char *button; QString seen; };
    const Case cases[] = {
        {false, "bnNewLA", "sig_bnAddLA_clicked()"},
        {false, "bnNewPA", "sig_bnAddPA_clicked()"},
        {false, "bnSaveFile", "sig_bnSaveFile_clicked()"},
        {false, "bnSaveAsFile", "sig_bnSaveAsFile_clicked()"},
        {false, "bnSaveAllFile", "sig_bnSaveAllFile_clicked()"},
        {true, "bnCvtToLA", "sig_bnCvtToLa_clicked(false)"},
        {true, "bnStackDSO", "sig_bnCvtToLa_clicked(true)"},
        {true, "bnStackDSO2", "sig_bnCvtToLa_clicked(true)"},
        {false, "bnEnvSetting", "sig_bnEnvSettingClicked()"},
        {false, "bnFontSetting", "sig_bnFontSettingClicked()"},
        {false, "bnVISAMonitor", "sig_bnVISAMonitorClicked()"},
        {false, "bnSaveAnalog", "sig_bnSaveAnalogClicked()"},
        {false, "bnSaveRpt", "sig_bnSaveRptClicked()"},
        {false, "bnBatchCvt", "sig_bnBatchCvt_Clicked()"},
        {false, "bnImport", "sig_bnImportClicked()"},
        {false, "bnSaveAsPGV", "sig_bnSaveAsPGVFile_Clicked()"},
        {true, "bnConnectDevPa", "sig_bnConnectDevice_clicked()"},
        {false, "bnConnectDevLa", "sig_bnConnectDevice_clicked()"},
        {true, "bnPaProtocol", "sig_bnPaProtocol_clicked()"},
        {true, "bnPaMemory", "sig_bnPaMemory_clicked()"},
        {true, "bnPaStart", "sig_bnStartCapture_clicked()"},
        {false, "bnLaStart", "sig_bnStartCapture_clicked()"},
        {false, "bnLaRepeatStart", "sig_bnRepeatCapture_clicked()"},
        {true, "bnPaSaveCSV", "sig_bnSaveCSV_clicked()"},
        {true, "bnPaShowLatest", "sig_bnShowLatest_clicked()"},
        {true, "bnPaSearchUp", "sig_bnSearchNext(false)"},
        {true, "bnPaSearchDown", "sig_bnSearchNext(true)"},
        {false, "bnGlitchFilter", "sig_GlitchFilter_clicked(QWidget*)"},
        {false, "bnSWGlitchFilter", "sig_SWGlitchFilter_clicked(QWidget*)"},
        {false, "bnPhaseSet", "sig_PhaseSet_clicked(QWidget*)"},
        {false, "bnTimingCheck", "sig_bnTimingCheckClicked()"},
        {false, "bnAutoThres", "sig_bnAutoThresClicked()"},
        {false, "bnAddCursor", "sigAddCursor_clicked()"},
        {false, "pbConnectDSO", "sigConnectDSO_Clicked()"},
        {false, "bnLaMemory", "sig_bnLaMemory_clicked(QWidget*)"},
        {false, "bnZuvConfig", "sig_bnLaMemory_clicked(QWidget*)"},
        {false, "bnLaThreshold", ""},
        {false, "tbHide", "sig_bnHideToolBar()"},
        {true, "tbHide_2", "sig_bnHideToolBar()"},
        {false, "tbHide_3", "sig_bnHideToolBar()"},
        {false, "tbHide_4", "sig_bnHideToolBar()"},
        {false, "tbHide_5", "sig_bnHideToolBar()"},
    };
    for (const Case &c : cases) {
        LaToolBar *b = MakeToolBar(c.pa);
        // Comes before the spies are attached, so that anything emitted while the toolbar is
        // prepared is not counted as the button's.
        b->SetConvertAvailable(true);
        // Looks the button up by object name, so the names in the table must equal the object
        // names set in the form, not just the member names.
        auto *button = b->findChild<QToolButton *>(QLatin1String(c.button));
        ASSERT_TRUE(button) << c.button;
        AllSignals spies(b);
        // A hidden or disabled button is still clicked, as the window's remote commands may do.
        button->click();
        // No expected signal must become an empty list; a list holding one empty string would have
        // size one and never match.
        const QStringList want = c.seen.isEmpty() ? QStringList() : QStringList{c.seen};
        EXPECT_EQ(spies.seen(), want) << c.button;
        delete window;
    }
}

TEST_F(ToolBarFixture, EachMenuEntryEmitsItsSignals)
{
    ConnectModel(403);
    // The menu is stored as a pointer to member function, because the toolbar it is called on is
    // only created inside the loop.
    struct Case { bool pa; QMenu *(LaToolBar::*menu)() const; const char *entry; QStringList seen; };
    const Case cases[] = {
        {false, &LaToolBar::ZoomMenu, "Disable", {"sig_UpdateZoomWnd(-1)"}},
        {false, &LaToolBar::ZoomMenu, "2 Labels", {"sig_UpdateZoomWnd(2)"}},
        {false, &LaToolBar::ZoomMenu, "Selected Labels", {"sig_UpdateZoomWnd(0)"}},
        {false, &LaToolBar::ZoomMenu, "Overlapped All Waveform", {"sig_UpdateZoomWnd(-2)"}},
        {false, &LaToolBar::PhaseDelayMenu, "Reset Phase", {"sigResetDsoPhase()"}},
        {false, &LaToolBar::MoveToMenu, "Waveform Start", {"sig_MoveToAction(QAction*)"}},
        {true, &LaToolBar::MoveToMenu, "Trigger Position", {"sig_MoveToAction(QAction*)"}},
        {false, &LaToolBar::OpenFileMenu, "Open File...", {"sig_bnOpenFile_clicked()"}},
        // A qualified clock caps the rate: the fastest rate left is re-selected (by signal name here).
        {false, &LaToolBar::ClkModeMenu, "Async. Mode (Record When Clock = 1)",
         {"sig_SampleRateChanged(300000000)", "sig_UpdateClkMode(1)"}},
        {true, &LaToolBar::WaveformMenu, "Show Waveforms ", {"sig_bnIncludeWavefrom(1,true,true)"}},
        {true, &LaToolBar::WindowMenu, "Show Secondary Report", {"sig_TableView_Show(2)"}},
    };
    for (const Case &c : cases) {
        LaToolBar *b = MakeToolBar(c.pa);
        // The inner brackets are needed: the call operator binds tighter than the ->* operator.
        QMenu *menu = (b->*c.menu)();
        ASSERT_TRUE(menu) << c.entry;
        QAction *entry = Entry(menu, QString::fromLatin1(c.entry));
        ASSERT_TRUE(entry) << c.entry;
        AllSignals spies(b);
        entry->trigger();
        EXPECT_EQ(spies.seen(), c.seen) << c.entry;
        delete window;
    }

    // The three flags, in their order.
    LaToolBar *b = MakeToolBar(false);
    AllSignals spies(b);
    // Triggers the entries in menu order. The codes are kept in emission order, so this comparison
    // does check the order of the flags.
    for (QAction *flag : b->LangMenu()->actions())
        flag->trigger();
    EXPECT_EQ(spies.seen(),
              (QStringList{"sig_bnCh2Language(en)", "sig_bnCh2Language(zh_TW)", "sig_bnCh2Language(zh_CN)"}));
}

TEST_F(ToolBarFixture, StopEmitsFalseAndOnlyWhileRunning)
{
    ConnectModel(403);
    for (bool pa : {false, true}) {
        LaToolBar *b = MakeToolBar(pa);
        // An idle toolbar has its stop button disabled, and click() on a disabled button emits
        // nothing, so the run state must be set first.
        b->SetCaptureRunning(true);
        AllSignals spies(b);
        (pa ? b->Ui()->bnPaStop : b->Ui()->bnLaStop)->click();
        EXPECT_EQ(spies.seen(), QStringList{"sig_bnStopCapture_clicked(false)"});
        // Without this the stop signal recorded above would still be listed and the emptiness
        // check below would fail.
        spies.clear();
        // The stacked oscilloscope cannot be connected while a capture runs.
        b->Ui()->pbConnectDSO->click();
        EXPECT_TRUE(spies.seen().isEmpty());
        delete window;
    }
}

TEST_F(ToolBarFixture, EnterStartsOnlyOnTheIdleCapturePage)
{
    ConnectModel(403);
    LaToolBar *b = MakeToolBar(false);
    AllSignals spies(b);
    // No tab is selected beforehand, so this also relies on a new toolbar opening on its capture
    // page.
    b->HandleEnterKey();
    EXPECT_EQ(spies.seen(), QStringList{"sig_bnStartCapture_clicked()"});
    spies.clear();
    b->SetCaptureRunning(true);
    b->HandleEnterKey();
    EXPECT_TRUE(spies.seen().isEmpty());
    // Back to idle first, so that the page alone can be the reason why the next key press starts
    // nothing.
    b->SetCaptureRunning(false);
    b->SetCurrentTab(3);   // the cursor page, without a cursor-move panel
    b->HandleEnterKey();
    EXPECT_TRUE(spies.seen().isEmpty());
}

// Takes each row through running and back to idle. The running state is the same for all rows;
// what comes back afterwards depends on the device count and the sample rate.
TEST_F(ToolBarFixture, RunStateTable)
{
    ConnectModel(403);
    struct Case
    {
        int stacked;
        int rateIndex;   // -1 unknown
        bool autoThresIdle;
        bool glitchIdle;
    };
    const Case cases[] = {
        {1, 2, true, false},    // 2.4 GHz: no hardware filter
        {1, 4, true, true},     // 1 GHz
        {1, -1, true, true},    // unknown rate
        {2, 4, false, true},    // two stacked devices: no automatic threshold in either state
    };
    for (const Case &c : cases) {
        // A new toolbar per row keeps a rate index set by one row from leaking into the next,
        // which the unknown-rate row depends on.
        LaToolBar *b = MakeToolBar(false);
        window->SetDeviceCount(c.stacked);
        if (c.rateIndex >= 0) {
            // The empty braces zero the whole record, so the fields not set here reach the handler
            // as zero instead of as stray memory.
            jx::triggers::ClauseTrigRecord rec = {};
            rec.trigType = uint32_t(-1);
            rec.sampleRate = uint64_t(StandardSampleRates[c.rateIndex]);
            b->on_LaCaptureInfoUpdate(&rec, 0, nullptr, 0, 0, false, false);
        } else {
            jx::triggers::ClauseTrigRecord rec = {};
            rec.trigType = uint32_t(-1);
            rec.sampleRate = 300000000;   // not a standard rate: the index stays
            b->on_LaCaptureInfoUpdate(&rec, 0, nullptr, 0, 0, false, false);
        }
        Ui_LaToolBar &ui = *b->Ui();
        // Moves off the capture page on purpose: index 1 below then proves that starting the run
        // switched the page.
        b->SetCurrentTab(2);
        b->SetCaptureRunning(true);
        EXPECT_EQ(ui.tabWidget->currentIndex(), 1);
        for (int i : {0, 2, 3})
            EXPECT_FALSE(ui.tabWidget->isTabEnabled(i)) << i;
        EXPECT_TRUE(ui.tabWidget->isTabEnabled(1));
        for (QWidget *w : {ui.bnLaStart, ui.bnLaRepeatStart, ui.bnTrigger, ui.bnQuickEnv, ui.bnConnectDevLa,
                           ui.tbZoomWnd, ui.bnGlitchFilter, ui.bnAutoThres, ui.bnZuvConfig})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(ui.bnLaStop->isEnabled());
        // isHidden reports an explicit hide, while isVisible would also be false whenever a parent
        // is not shown.
        EXPECT_FALSE(ui.bnLaStop->isHidden());
        EXPECT_TRUE(ui.bnLaStart->isHidden());
        b->SetCaptureRunning(false);
        // The two buttons recover independently. One device at index 2 gets the automatic
        // threshold back but not the filter; two devices at index 4 get the filter back but not
        // the threshold.
        EXPECT_EQ(ui.bnAutoThres->isEnabled(), c.autoThresIdle) << c.stacked;
        EXPECT_EQ(ui.bnGlitchFilter->isEnabled(), c.glitchIdle) << c.rateIndex;
        for (int i : {0, 2, 3})
            EXPECT_TRUE(ui.tabWidget->isTabEnabled(i)) << i;
        EXPECT_FALSE(ui.bnLaStop->isEnabled());
        EXPECT_TRUE(ui.bnLaStop->isHidden());
        delete window;
    }
}

TEST_F(ToolBarFixture, StopEnabledAndProtocolSaveButtons)
{
    ConnectModel(403);
    LaToolBar *b = MakeToolBar(true);
    Ui_LaToolBar &ui = *b->Ui();
    // Busy but unable to stop, as the connection check sets it.
    b->SetCaptureRunning(true);
    // Must follow SetCaptureRunning(true), which enables the stop button itself and would undo
    // this call.
    b->SetStopEnabled(false);
    EXPECT_FALSE(ui.bnPaStop->isEnabled());
    EXPECT_FALSE(ui.bnPaStart->isEnabled());
    b->SetVisibleStopEnabled(true);
    EXPECT_FALSE(ui.bnLaStop->isEnabled());   // a stop button that is not visible keeps its state
    // A request made during a run is remembered, not dropped: the button stays disabled now and is
    // enabled after the run without a second call.
    b->SetSaveCsvEnabled(true);
    EXPECT_FALSE(ui.bnPaSaveCSV->isEnabled());
    b->SetPcapSupported(true);
    EXPECT_FALSE(ui.bnPaSavePCAP->isEnabled());
    b->SetCaptureRunning(false);
    // Acts apart from the run state: going idle disables the stop button, and this call enables it
    // again although nothing is running.
    b->SetStopEnabled(true);
    EXPECT_TRUE(ui.bnPaSaveCSV->isEnabled());
    EXPECT_TRUE(ui.bnPaSavePCAP->isEnabled());
    EXPECT_TRUE(ui.bnPaStop->isEnabled());
}
